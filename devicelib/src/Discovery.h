// Finding the keyboard. The path test is portable; the scan over the machine's HID
// interfaces is the platform's (SetupAPI), or the simulated keyboard's in the
// demonstration library and the host build.
#pragma once

#include "ZelvoHWI.h"

#include <functional>
#include <string>

class CVornUtil;

// DeviceType of a device interface path, DEVICE_TYPE_NONE when it is not the keyboard's
// interface 1. Case-sensitive, as the system writes the paths.
int MatchKeyboardPath(const wchar_t* path);

struct KeyboardInterface {
    std::wstring Path;
    int Type = DEVICE_TYPE_NONE;
};

// Gives the path of interface index of the machine's set; false when there is none or it
// cannot be read.
using InterfacePathAt = std::function<bool(unsigned index, std::wstring& path)>;

// The first keyboard interface in enumeration order (index 0, 1, ...): the first match wins.
// An index without a path ends the search with no keyboard.
KeyboardInterface FindFirstKeyboard(const InterfacePathAt& pathAt);

// The three uses of the scan; each scans afresh and keeps nothing.
bool FindKeyboardDevice();
int DetectKeyboardType();
CVornUtil* OpenKeyboardDevice(); // the caller owns the result; null when none is found
