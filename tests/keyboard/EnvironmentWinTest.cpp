// Where the simulator looks on Windows: the process environment and the module's folder.
#include "KeyboardTestSupport.h"

#include "SimulatorEnvironment.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(SimulatorEnvironmentWin, DefaultStateFileIsBesideTheModule) {
    wchar_t module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    // The default state file is the running executable's path with its file name replaced, so it
    // sits in the executable's folder.
    EXPECT_EQ(DefaultStatePath(), std::filesystem::path(module).replace_filename("ZelvoSim.state"));
}

TEST(SimulatorEnvironmentWin, VariablesSetInTheProcessAreSeen) {
    // The accented characters check that a wide value set in the process comes back unchanged.
    ScopedEnvironment state("ZELVO_SIM_STATE", L"C:\\x\\\u00e9t\u00e9.state");
    EXPECT_EQ(EnvironmentPath("ZELVO_SIM_STATE").native(), L"C:\\x\\\u00e9t\u00e9.state");
    EXPECT_TRUE(EnvironmentPath("ZELVO_SIM_NOT_SET").empty());
}
