// The virtual keyboard's element table and descriptor: its close box, OK and Cancel, three
// labels and the 104 keys of a full PC keyboard, each key standing for its hardware code;
// the same for every model. The dialog and the skin generator both read it.
#pragma once

#include "SkinDialogs.h"

#include <array>

constexpr int VIRTUAL_ELEMENT_COUNT = 110;
constexpr int VIRTUAL_KEY_COUNT = 104;
constexpr int VIRTUAL_FIRST_KEY_SLOT = 6;
// The table's last row, after the dialog's slots, is drawn by the skin only.
constexpr int VIRTUAL_TABLE_ROWS = VIRTUAL_ELEMENT_COUNT + 1;

constexpr int VIRTUAL_ID_CLOSE = 88;
constexpr int VIRTUAL_ID_OK = 89;
constexpr int VIRTUAL_ID_CANCEL = 90;
// Key n (0 to 103, in the order of the codes) has the id VIRTUAL_ID_FIRST_KEY + n.
constexpr int VIRTUAL_ID_FIRST_KEY = 100;

constexpr int VIRTUAL_TITLE_FONT_INDEX = 17;

// The pictures' size, which holds every element with a margin, and their title strip.
constexpr int VIRTUAL_PICTURE_WIDTH = 930;
constexpr int VIRTUAL_PICTURE_HEIGHT = 355;
constexpr int VIRTUAL_TITLE_HEIGHT = 50;

// The read-only box that shows the choice (control 1001), in design pixels, the panel
// that the pictures draw behind it, and the height of its font at scale 1.
constexpr SkinRect VIRTUAL_KEYS_EDIT_RECT{20, 305, 520, 337};
constexpr SkinRect VIRTUAL_KEYS_EDIT_PLACE{16, 301, 524, 341};
constexpr int VIRTUAL_KEYS_EDIT_FONT_HEIGHT = 15;

using VirtualElementTable = std::array<SkinElementEntry, VIRTUAL_TABLE_ROWS>;
// Slot 0 the close box, 1 and 2 OK and Cancel, 3 to 5 the labels, then the keys. A key's
// KeyNumber is its hardware code and its caption the same in both languages.
const VirtualElementTable& VirtualElements();

extern const SkinDialogDescriptor VIRTUAL_DIALOG;

// The hardware code of the n-th key (0 to 103): 1 to 74, then 78 to 107; 0 for any other n.
constexpr int VirtualKeyCodeAt(int n) {
    if (n < 0 || n >= VIRTUAL_KEY_COUNT) {
        return 0;
    }
    return n < 74 ? n + 1 : n + 4;
}
