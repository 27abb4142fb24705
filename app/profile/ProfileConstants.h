// Constants of the keyboard profile: key slots, key modes, hardware codes, key codes, list
// windows and the limits that the key records and the profile file impose.
#pragma once

#include "LocalizedText.h"
#include "ZelvoHWI.h"

#include <cstddef>

constexpr int LAYER_COUNT = 2;
constexpr int PROFILE_KEY_SLOTS = 176;        // slot = 2 x key + layer, key 0 to 87
constexpr int KEY_TABLE_SIZE = KEY_COUNT + 1; // per-key arrays: entry 0 belongs to no key
constexpr int COLOR_CHANNELS = 3;             // red, green, blue
constexpr int COLOR_MAX = 255;

constexpr int SlotOf(int key, int layer) {
    return 2 * key + layer;
}
constexpr int KeyOfSlot(int slot) {
    return slot / 2;
}
constexpr int LayerOfSlot(int slot) {
    return slot % 2;
}
// Whether SlotOf(key, layer) is an entry of the per-slot arrays.
constexpr bool HasProfileSlot(int key, int layer) {
    const long long slot = 2LL * key + layer;
    return slot >= 0 && slot < PROFILE_KEY_SLOTS;
}

enum KeyMode {
    KEY_MODE_NOT_SET = 0,
    KEY_MODE_SINGLE = 1,
    KEY_MODE_COMBO = 2,
    KEY_MODE_MACRO = 3,
    KEY_MODE_EMULATION = 4,
    KEY_MODE_MULTIMEDIA = 5,
    KEY_MODE_MOUSE = 6,
    KEY_MODE_FUNCTION = 7,
    KEY_MODE_POWER = 8,
};
constexpr int KEY_MODE_COUNT = 9;

// Every byte of PressCounts is this value until the counters are read.
constexpr unsigned char PRESS_COUNT_UNREAD = 0xC8;

// Hardware codes: the one-byte codes of the keyboard's key records.
struct HWCodeRange {
    int First;
    int Last;
    constexpr bool Contains(int code) const { return code >= First && code <= Last; }
};
// A set of hardware codes made of N ranges.
template <std::size_t N> struct HWCodeSet {
    HWCodeRange Ranges[N];
    constexpr bool Contains(int code) const {
        for (const HWCodeRange& range : Ranges) {
            if (range.Contains(code)) {
                return true;
            }
        }
        return false;
    }
};
constexpr int HWCODE_NONE = 0;
constexpr int HWCODE_MAX = 255;
constexpr int HWCODE_OEM_102 = 204;
constexpr HWCodeSet<3> HWCODES_KEY{{{1, 74}, {78, 107}, {HWCODE_OEM_102, HWCODE_OEM_102}}};
constexpr HWCodeRange HWCODES_POWER{75, 77};
constexpr int HWCODE_WAKE_UP = 75;
constexpr int HWCODE_SLEEP = 76;
constexpr int HWCODE_POWER = 77;
constexpr HWCodeRange HWCODES_MULTIMEDIA{108, 125};
constexpr HWCodeRange HWCODES_MOUSE{126, 134}; // and HWCODE_LEFT_DOUBLE_CLICK
constexpr int HWCODE_MOUSE_KEY_LEFT = 130;
constexpr int HWCODE_MOUSE_KEY_RIGHT = 131;
constexpr int HWCODE_MOUSE_KEY_MIDDLE = 132;
constexpr int HWCODE_MOUSE_WHEEL_UP = 133;
constexpr int HWCODE_MOUSE_WHEEL_DOWN = 134;
constexpr HWCodeRange HWCODES_FUNCTION{135, 198}; // except the mouse parameters
constexpr int HWCODE_FN = 156;
constexpr int HWCODE_UNIT_PIXEL = 157;
constexpr int HWCODE_UNIT_TIME = 158;
constexpr int HWCODE_FIRST_DELAY = 173;
constexpr HWCodeSet<2> HWCODES_MOUSE_PARAM{
    {{HWCODE_UNIT_PIXEL, HWCODE_UNIT_TIME}, {HWCODE_FIRST_DELAY, HWCODE_FIRST_DELAY}}};
constexpr HWCodeSet<2> HWCODES_BACKLIGHT{{{135, 148}, {160, 165}}}; // among the functions
constexpr HWCodeRange HWCODES_WIRELESS{167, 172};                   // among the functions
constexpr int HWCODE_LEFT_DOUBLE_CLICK = 199;

// Key codes: virtual-key codes and the program's own pseudo codes, 0 to 1023.
constexpr int KEY_CODE_TABLE_SIZE = 1024;
constexpr int KEYCODE_NUMPAD_ENTER = 0x10D;
constexpr int KEYCODE_UP = 0x200;        // added to a recorded key release
constexpr int KEYCODE_NAME_MASK = 0x1FF; // names are filed under the low nine bits
constexpr int KEYCODE_PSEUDO_BASE = 256; // 256 + hardware code for codes no PC key produces

// Texts of the vocabulary.
constexpr const char16_t* NO_NAME_TEXT = u"-- --";
constexpr const char16_t* DOWN_SUFFIX = u" Down";
constexpr const char16_t* UP_SUFFIX = u" UP";
constexpr const char16_t* DELAY_ROW_FORMAT = u"<%d ms>";
constexpr const char16_t* DELAY_ROW_MARK = u"ms>";
constexpr const char16_t* SUMMARY_LIST_SEPARATOR = u" | ";
constexpr const char16_t* SUMMARY_MACRO_SEPARATOR = u",";
constexpr const char16_t* SUMMARY_ELLIPSIS = u" ... ...";
constexpr int SUMMARY_MAX_LENGTH = 120;

// Sequence lists.
enum PlayMode {
    PLAY_MODE_LOOP = 0,
    PLAY_MODE_HOLD = 1,
    PLAY_MODE_TOGGLE = 2,
};
constexpr int APPEND_ROW_INDEX = 20000;
constexpr int APPEND_ENTRY_INDEX = 200000;
constexpr int LIST_DEFAULT_CYCLES = 1;
constexpr int LIST_DEFAULT_DELAY = 30;
constexpr int COMBO_VIEW_ROWS = 6;
constexpr int MACRO_VIEW_ROWS = 9; // macro and emulation lists
constexpr const char16_t* DEFAULT_ENTRY_NAME = u"default";
constexpr int VIRTUAL_COMBO_CODE_COUNT = 6; // a combination picked on the virtual keyboard

// Key descriptors (the device library's KeyConfigDescriptor shapes).
constexpr int KEY_CONFIG_BUFFER_INTS = KEY_DESCRIPTOR_CAPACITY;
constexpr int DESCRIPTOR_NORMAL = 0;
constexpr int DESCRIPTOR_CONTINUOUS = 1;
constexpr int DESCRIPTOR_MACRO = 2;
constexpr int NORMAL_HEADER_INTS = 2; // elements before the codes of each shape
constexpr int CONTINUOUS_HEADER_INTS = 3;
constexpr int MACRO_HEADER_INTS = 6;
// The limits of a key record and the macro delay modes are the library's (ZelvoHWI.h).
// The largest list a descriptor buffer can describe.
constexpr int LIST_MAX_ITEMS = KEY_CONFIG_BUFFER_INTS - MACRO_HEADER_INTS;

// Profile files: an XML declaration, then the root named after the model.
constexpr const char16_t* XML_DECLARATION = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr const char16_t* COMBO_SECTION = u"PredefinedCombo";
constexpr const char16_t* MACRO_SECTION = u"PredefinedMacro";
constexpr const char16_t* EMULATION_SECTION = u"PredefinedEmu";
constexpr const char16_t* COLORS_SECTION = u"BackgroundLightSettings";
constexpr const char16_t* KEYS_SECTION = u"CurrentSettings";
constexpr const char16_t* AREA_ELEMENT = u"AREA";
constexpr const char16_t* KEY_ELEMENT = u"KEY";
constexpr const char16_t* KEY_CONTENT_ELEMENT = u"ComboKey";
constexpr const char16_t* LIST_ELEMENT = u"List";
constexpr const char16_t* ITEM_ELEMENT = u"x";
// The program writes lists three levels deep (library, entry, row); files may nest them
// deeper, and a load reads them to this depth.
constexpr int LIST_MAX_DEPTH = 32;
// A list from a file gets no item at or beyond twice the number of its distinct item IDs (those
// below LIST_MAX_ITEMS), plus one: IDs that the file skips give empty items, so a file may leave
// a gap after each item it holds, but it cannot ask for many more items than it holds, however
// many item elements repeat an ID.
constexpr int ListItemBound(int distinctIds) {
    return 2 * distinctIds + 1;
}
constexpr int LIST_MAX_VIEW_ROWS = MACRO_VIEW_ROWS;
