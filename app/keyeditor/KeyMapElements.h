// The key settings dialog's element table and descriptor: every painted element of its seven
// tabs, in drawing order, with the model groups that decide which function buttons exist. The
// dialog fills its elements from it and the skin generator draws the tab pictures from it, so
// a rectangle moved here moves in both.
#pragma once

#include "SkinDialogs.h"

#include <span>

constexpr int KEYMAP_ELEMENT_COUNT = 221;
// The size of every tab picture (design pixels): it holds every element with a margin.
constexpr int KEYMAP_SKIN_WIDTH = 590;
constexpr int KEYMAP_SKIN_HEIGHT = 370;
constexpr int KEYMAP_TAB_SINGLE = 1;
constexpr int KEYMAP_TAB_MACRO = 2;
constexpr int KEYMAP_TAB_EMULATE = 3;
constexpr int KEYMAP_TAB_MULTIMEDIA = 4;
constexpr int KEYMAP_TAB_MOUSE = 5;
constexpr int KEYMAP_TAB_FUNCTION = 6;
constexpr int KEYMAP_TAB_POWER = 7;
constexpr int KEYMAP_TABS = 7;
// Ids below the band belong to every tab; from it on, id / KEYMAP_ID_BAND is the tab.
constexpr int KEYMAP_ID_BAND = 100;

// Elements of every tab.
constexpr int KEYMAP_ID_CLEAR = 86;
constexpr int KEYMAP_ID_DEFAULT = 87;
constexpr int KEYMAP_ID_OK = 88;
constexpr int KEYMAP_ID_CANCEL = 89;
constexpr int KEYMAP_ID_FIRST_TAB = 90; // tab n + 1 is KEYMAP_ID_FIRST_TAB + n
constexpr int KEYMAP_ID_CLOSE = 97;
// Tab 1.
constexpr int KEYMAP_ID_SINGLE = 101;
constexpr int KEYMAP_ID_COMBO = 102;
constexpr int KEYMAP_ID_PROMPT = 103;
constexpr int KEYMAP_ID_RECORD_SINGLE = 104;
constexpr int KEYMAP_ID_NEW_COMBO = 105;
constexpr int KEYMAP_ID_DELETE_COMBO = 106;
constexpr int KEYMAP_ID_RECORD_COMBO = 107;
constexpr int KEYMAP_ID_VIRTUAL_SINGLE = 108;
constexpr int KEYMAP_ID_VIRTUAL_COMBO = 109;
constexpr int KEYMAP_ID_COMBO_ROWS = 121;
constexpr int KEYMAP_ID_COMBO_KEY_ROWS = 141;
constexpr int KEYMAP_ID_SINGLE_LABEL = 151;
constexpr int KEYMAP_ID_COMBO_LABEL = 152;
constexpr int KEYMAP_ID_KEY_NAME = 158;
// Tab 2.
constexpr int KEYMAP_ID_LOOP = 201;
constexpr int KEYMAP_ID_AUTO_DELAY = 203;
constexpr int KEYMAP_ID_NEW_MACRO = 205;
constexpr int KEYMAP_ID_DELETE_MACRO = 206;
constexpr int KEYMAP_ID_RECORD_MACRO = 207;
constexpr int KEYMAP_ID_HOLD_PLAY = 208;
constexpr int KEYMAP_ID_TOGGLE_PLAY = 209;
constexpr int KEYMAP_ID_RECORD_DELAY = 210;
constexpr int KEYMAP_ID_MACRO_ROWS = 221;
constexpr int KEYMAP_ID_EVENT_ROWS = 241;
// Tab 3.
constexpr int KEYMAP_ID_EMU_DELAY = 301;
constexpr int KEYMAP_ID_RECORD_EMU = 302;
constexpr int KEYMAP_ID_NEW_EMU = 305;
constexpr int KEYMAP_ID_DELETE_EMU = 306;
constexpr int KEYMAP_ID_EMU_ROWS = 321;
constexpr int KEYMAP_ID_EMU_KEY_ROWS = 341;
// The code buttons of tabs 4 to 7, first and last id.
constexpr int KEYMAP_ID_FIRST_MULTIMEDIA = 401;
constexpr int KEYMAP_ID_LAST_MULTIMEDIA = 418;
constexpr int KEYMAP_ID_FIRST_MOUSE = 502;
constexpr int KEYMAP_ID_LAST_MOUSE = 514;
constexpr int KEYMAP_ID_FIRST_FUNCTION = 601;
constexpr int KEYMAP_ID_LAST_FUNCTION = 638;
constexpr int KEYMAP_ID_FIRST_POWER = 701;
constexpr int KEYMAP_ID_LAST_POWER = 703;

// Rows shown by the list windows.
constexpr int KEYMAP_COMBO_ROWS = 6;
constexpr int KEYMAP_COMBO_KEY_ROWS = 3;
constexpr int KEYMAP_LIST_ROWS = 9;

constexpr int KEYMAP_ROW_FONT = 11;
constexpr int KEYMAP_TEXT_VCENTER = 4;
constexpr SkinColor KEYMAP_GREEN = SkinRgb(0, 255, 0);

// The element table of a model type (DeviceType): its elements in slot order; empty rows up
// to KEYMAP_ELEMENT_COUNT; then the rows that only the pictures show (the recessed panels of
// the list windows and the edit boxes). The function tab's wireless buttons are only for
// DEVICE_TYPE_ULVO_BLE and DEVICE_TYPE_S_BLE, its backlight buttons only for
// DEVICE_TYPE_ULVO_BLE and DEVICE_TYPE_ULVO. An element of id KEYMAP_ID_BAND or more is on
// page KeyMapTabOfId(id) - 1 only. The code buttons of the multimedia and function tabs carry
// their legend as English caption.
std::span<const SkinElementEntry> KeyMapElements(int modelType);

extern const SkinDialogDescriptor KEYMAP_DIALOG;

// The tab (1 to 7) that an id belongs to; 0 for the ids of every tab.
constexpr int KeyMapTabOfId(int id) {
    return id < KEYMAP_ID_BAND ? 0 : id / KEYMAP_ID_BAND;
}

// The edit boxes and scroll bars laid over the painting, in design pixels: where the dialog
// places them and where the skin draws their places.
struct KeyMapControlPlace {
    int X;
    int Y;
    int Width;
    int Height;
};
constexpr KeyMapControlPlace KEYMAP_CYCLES_EDIT_ZH{470, 112, 36, 18};
constexpr KeyMapControlPlace KEYMAP_CYCLES_EDIT_EN{485, 112, 36, 18};
constexpr KeyMapControlPlace KEYMAP_DELAY_EDIT_ZH{470, 176, 36, 18};
constexpr KeyMapControlPlace KEYMAP_DELAY_EDIT_EN{480, 176, 36, 18};
constexpr KeyMapControlPlace KEYMAP_COMBO_EDIT{380, 138, 141, 52};
// The scroll bars beside the lists of tabs 1 to 3; their width is the skin's cell.
struct KeyMapScrollPlaces {
    KeyMapControlPlace Library;
    KeyMapControlPlace Rows;
    bool RowsShown;
};
constexpr KeyMapScrollPlaces KEYMAP_SCROLL_PLACES[3]{
    {{358, 137, 0, 96}, {523, 137, 0, 48}, false},
    {{181, 115, 0, 126}, {357, 115, 0, 126}, true},
    {{181, 115, 0, 126}, {357, 115, 0, 126}, true},
};
