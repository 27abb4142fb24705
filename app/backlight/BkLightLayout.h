// The element tables of the backlight settings dialog and of the multi-key colour panel,
// their ids and the keys that both dialogs frame in each key's colour. The dialogs and the
// skin generator both read them.
#pragma once

#include "SkinDialogs.h"

#include <array>

// The backlight settings dialog.
constexpr int BKLIGHT_ELEMENT_COUNT = 105;
constexpr int BKLIGHT_TABLE_ROWS = 103; // slots 103 and 104 stay empty
constexpr int BKLIGHT_FIRST_KEY_SLOT = 16;

constexpr int BKLIGHT_ID_CLOSE = 88;
constexpr int BKLIGHT_ID_READ = 89;
constexpr int BKLIGHT_ID_DEFAULT = 90;
constexpr int BKLIGHT_ID_WRITE = 91;
constexpr int BKLIGHT_ID_CANCEL = 92;
constexpr int BKLIGHT_ID_OK = 94;
constexpr int BKLIGHT_ID_SET_ALL = 95;
constexpr int BKLIGHT_ID_MULTI_KEY = 97;
// Key k has the id BKLIGHT_ID_FIRST_KEY + k - 1, in both dialogs.
constexpr int BKLIGHT_ID_FIRST_KEY = 100;

constexpr SkinRect BKLIGHT_CLOSE_RECT{1218, 12, 1238, 37};

// The multi-key colour panel.
constexpr int MULTISELECT_ELEMENT_COUNT = 93;
constexpr int MULTISELECT_TABLE_ROWS = 91; // slots 91 and 92 stay empty
constexpr int MULTISELECT_FIRST_KEY_SLOT = 4;

constexpr int MULTISELECT_ID_CLOSE = 88;
constexpr int MULTISELECT_ID_SET_COLOR = 97;

constexpr SkinRect MULTISELECT_CLOSE_RECT{1205, 9, 1238, 45};

// Every key is framed in its colour, two pixels wide, just outside its rectangle.
constexpr int KEY_FRAME_WIDTH = 2;

using BkLightElementTable = std::array<SkinElementEntry, BKLIGHT_TABLE_ROWS>;
using MultiSelectElementTable = std::array<SkinElementEntry, MULTISELECT_TABLE_ROWS>;

const BkLightElementTable& BkLightElements();
const MultiSelectElementTable& MultiSelectElements();

extern const SkinDialogDescriptor BKLIGHT_DIALOG;
extern const SkinDialogDescriptor MULTISELECT_DIALOG;
