// The shipped ZelvoHWI.dll through its import library, as the program uses it. Wine has no
// keyboard among its HID interfaces, so the scan finds none and the facade stays closed.
#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A fill value that none of the refused calls below may overwrite: every element of buffer is
// checked for it at the end.
constexpr int UNTOUCHED = 0x5A5A5A5A;

TEST(DllScanTest, FindsNoKeyboardOnWine) {
    CVornHWI device;
    EXPECT_EQ(device.DetectDeviceType(), DEVICE_TYPE_NONE);
    EXPECT_FALSE(device.DetectDevice());
    // Creating the device fails as well, and it leaves Util and Keyboard null, which is the closed
    // state that the other tests start from.
    EXPECT_FALSE(device.__createDev());
    EXPECT_EQ(device.Util, nullptr);
    EXPECT_EQ(device.Keyboard, nullptr);
}

TEST(DllFacadeTest, ClosedFacadeRefusesAndTouchesNoCallerArray) {
    CVornHWI device;
    // On a closed facade the version is an empty text, and the pointer returned is the
    // HardwareVersion member itself.
    EXPECT_STREQ(device.getHardwareVersion(), L"");
    EXPECT_EQ(device.getHardwareVersion(), device.HardwareVersion);

    wchar_t version[64];
    // Every element holds '?', so any write by ReadKeyboardVersion would show at index 0, even a
    // lone terminating zero.
    std::fill(std::begin(version), std::end(version), L'?');
    EXPECT_FALSE(device.ReadKeyboardVersion(version));
    EXPECT_EQ(version[0], L'?');

    std::vector<int> buffer(KEY_DESCRIPTOR_CAPACITY, UNTOUCHED);
    EXPECT_FALSE(device.prepare());
    EXPECT_FALSE(device.setKeyConfiguration(LAYER_TOP, 1, buffer.data(), 4));
    EXPECT_FALSE(device.getKeyConfiguration(LAYER_TOP, 1, buffer.data(), KEY_DESCRIPTOR_CAPACITY));
    EXPECT_FALSE(device.writeKeyConfigurationToDev(nullptr));
    EXPECT_FALSE(device.readKeyDefinationFromDev(nullptr));
    EXPECT_FALSE(device.setKeyboardLightArea(buffer.data()));
    EXPECT_FALSE(device.readKeyLightFromDev());
    EXPECT_FALSE(device.getKeyboardLightArea(buffer.data()));
    EXPECT_FALSE(device.getPressCounterFromDev(buffer.data()));
    char firmware[] = ":00000001FF\r\n";
    // sizeof counts the array's terminating zero, so subtracting one passes the length of the text
    // alone: 13 characters.
    EXPECT_FALSE(device.WriteFirmwareToKeyboard(firmware, sizeof firmware - 1, nullptr));
    for (int value : buffer) {
        ASSERT_EQ(value, UNTOUCHED);
    }

    // Closing a facade that was never opened succeeds, and closing it a second time succeeds too.
    EXPECT_TRUE(device.__closeDev());
    EXPECT_TRUE(device.__closeDev());
}

TEST(DllFacadeTest, AssignmentOfClosedFacades) {
    CVornHWI source;
    CVornHWI target;
    // Assignment returns the target itself, and copying a closed facade leaves the target with no
    // Util and no Keyboard.
    EXPECT_EQ(&(target = source), &target);
    EXPECT_EQ(target.Util, nullptr);
    EXPECT_EQ(target.Keyboard, nullptr);
}

} // namespace
