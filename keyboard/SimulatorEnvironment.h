// Where the simulated keyboard takes its settings from: the process environment, and the
// folder of the module that holds it.
#pragma once

#include <filesystem>

// The value of the environment variable name, empty when it is not set.
std::filesystem::path EnvironmentPath(const char* name);

// The state file to use when ZELVO_SIM_STATE names none: "ZelvoSim.state" beside the module
// (the demonstration DLL) on Windows; empty on the host, where the keyboard keeps no state.
std::filesystem::path DefaultStatePath();
