// The scan of the demonstration library and of the tests: instead of the machine's HID
// interfaces it finds one simulated keyboard (FindKeyboardDevice, DetectKeyboardType and
// OpenKeyboardDevice of Discovery.h). Unless a test chose the keyboard, the first use builds
// it from the environment: ZELVO_SIM_MODEL (1..4, default 4) and ZELVO_SIM_STATE (the state
// file; by default "ZelvoSim.state" beside the library on Windows, none on the host).
#pragma once

#include "SimulatedKeyboard.h"

#include <memory>

// The keyboard that the scan finds from now on; null: no keyboard is connected.
void UseSimulatedKeyboard(std::shared_ptr<SimulatedKeyboard> keyboard);

// The keyboard that the scan sees (built from the environment at the first use), null when
// none is connected. An unplugged keyboard is not found.
std::shared_ptr<SimulatedKeyboard> CurrentSimulatedKeyboard();

// A keyboard as the environment describes it, with its state file loaded.
std::shared_ptr<SimulatedKeyboard> SimulatedKeyboardFromEnvironment();
