// The constant tables of the key vocabulary: key names, the hardware code of each key code,
// the display names of the key modes and the default key codes of each model.
#pragma once

#include "ModelNames.h"
#include "ProfileConstants.h"

#include <array>
#include <cstdint>
#include <span>

struct KeyNameEntry {
    int KeyCode;
    const char16_t* Name;
};
struct KeyCodeMapping {
    int KeyCode;
    int HardwareCode;
};
using DefaultKeyTable = std::array<std::uint8_t, PROFILE_KEY_SLOTS>;

constexpr int KEY_NAME_COUNT = 250;
// Every named key code with its name, in ascending key-code order.
extern const KeyNameEntry KEY_NAMES[KEY_NAME_COUNT];
// CodeOfVk: the key codes that map to a hardware code (every other key code maps to 0).
std::span<const KeyCodeMapping> KeyCodeMappings();

extern const char16_t* const MODE_NAMES_ZH[KEY_MODE_COUNT];
extern const char16_t* const MODE_NAMES_EN[KEY_MODE_COUNT];

// DEFAULT_KEY_CODES: the table of a ModelType (entry 2 x key + layer).
const DefaultKeyTable& DefaultKeyCodesOf(int modelType);
