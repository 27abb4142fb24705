// KeyColor: one key's backlight colour, and its form as a platform colour (COLORREF,
// 0x00BBGGRR) that the colour dialog and the painting take. The profile keeps its colour
// tables (AreaColors, MultiSelectColors, ChosenColor) as rows of three ints in the same
// order, red, green, blue.
#pragma once

#include "ProfileConstants.h"

#include <array>
#include <cstdint>

struct KeyColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    constexpr bool operator==(const KeyColor&) const = default;
};

// Entry k belongs to key k; entry 0 to no key.
using KeyColorTable = std::array<KeyColor, KEY_TABLE_SIZE>;

// The platform colour of the low bytes of the three ints: Blue << 16 | Green << 8 | Red.
constexpr std::uint32_t ColorRefOf(const KeyColor& color) {
    return static_cast<std::uint32_t>(color.Red & 0xFF) |
           static_cast<std::uint32_t>(color.Green & 0xFF) << 8 |
           static_cast<std::uint32_t>(color.Blue & 0xFF) << 16;
}

constexpr KeyColor KeyColorOf(std::uint32_t colorRef) {
    return {static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
            static_cast<int>((colorRef >> 16) & 0xFF)};
}

// Between a profile row of three ints and a KeyColor.
constexpr KeyColor KeyColorOf(const int (&channels)[COLOR_CHANNELS]) {
    return {channels[0], channels[1], channels[2]};
}

constexpr void StoreKeyColor(const KeyColor& color, int (&channels)[COLOR_CHANNELS]) {
    channels[0] = color.Red;
    channels[1] = color.Green;
    channels[2] = color.Blue;
}

// Whole tables, all KEY_TABLE_SIZE entries (entry 0 included).
inline KeyColorTable KeyColorTableOf(const int (&rows)[KEY_TABLE_SIZE][COLOR_CHANNELS]) {
    KeyColorTable table;
    for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
        table[key] = KeyColorOf(rows[key]);
    }
    return table;
}

inline void StoreKeyColorTable(const KeyColorTable& table,
                               int (&rows)[KEY_TABLE_SIZE][COLOR_CHANNELS]) {
    for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
        StoreKeyColor(table[key], rows[key]);
    }
}
