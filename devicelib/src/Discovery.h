// Finding the keyboard. The path test is portable; the scan over the machine's HID
// interfaces is the platform's (SetupAPI), or the simulated keyboard's in the
// demonstration library and the host build.
#pragma once

#include "ZelvoHWI.h"

class CVornUtil;

// DeviceType of a device interface path, DEVICE_TYPE_NONE when it is not the keyboard's
// interface 1. Case-sensitive, as the system writes the paths.
int MatchKeyboardPath(const wchar_t* path);

// The three uses of the scan; each scans afresh and keeps nothing.
bool FindKeyboardDevice();
int DetectKeyboardType();
CVornUtil* OpenKeyboardDevice(); // the caller owns the result; null when none is found
