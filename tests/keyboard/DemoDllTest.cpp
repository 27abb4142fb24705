// The demonstration ZelvoHWI.dll, linked as the program links the library: its scan finds
// the simulated keyboard of the model that ZELVO_SIM_MODEL names (set by CTest) and keeps
// its memory in the state file that ZELVO_SIM_STATE names.
#include "TemporaryFolder.h"
#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(DemoLibrary, FindsTheModelOfTheEnvironmentAndKeepsItsMemory) {
    const TemporaryFolder folder;
    const auto state = folder.Path("demo.state");
    // Before the library's first use, which reads the environment.
    ASSERT_TRUE(SetEnvironmentVariableW(L"ZELVO_SIM_STATE", state.c_str()));

    CVornHWI device;
    EXPECT_TRUE(device.DetectDevice());
    EXPECT_EQ(device.DetectDeviceType(), DEVICE_TYPE_S_BLE);
    ASSERT_TRUE(device.__createDev());
    wchar_t version[64] = {};
    ASSERT_TRUE(device.ReadKeyboardVersion(version));
    EXPECT_EQ(std::wstring(version), L"T6DA(S)RM.BLe V2.03");

    int descriptor[] = {0, 2, 0xE0, 0x04};
    device.setKeyConfiguration(LAYER_FN, 9, descriptor, 4);
    ASSERT_TRUE(device.writeKeyConfigurationToDev(nullptr));
    EXPECT_TRUE(std::filesystem::exists(state));

    device.__closeDev();
    ASSERT_TRUE(device.__createDev());
    ASSERT_TRUE(device.readKeyDefinationFromDev(nullptr));
    int read[8] = {};
    device.getKeyConfiguration(LAYER_FN, 9, read, 8);
    EXPECT_EQ(std::vector<int>(read, read + 4), std::vector<int>(descriptor, descriptor + 4));
    device.__closeDev();
}
