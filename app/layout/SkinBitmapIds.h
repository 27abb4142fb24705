// The resource ids of the skin bitmaps in "ZelvoRES.dll", by model type. The application
// loads them; the skin generator makes one picture for every id that any model uses.
#pragma once

#include "SkinLayout.h"

#include <array>

constexpr int KEYMAP_TAB_COUNT = 7;
constexpr int SKIN_BITMAP_COUNT = 38;

// The dialogs whose pictures the library holds.
enum class SkinDialog {
    Main,
    KeyMap,
    Firmware,
    BkLight,
    ScrollBar,
    Progress,
    MultiSelect,
    Virtual,
};

// What one bitmap id shows: a dialog, which of its pictures, and for the key settings
// dialog which tab (0 to 6).
struct SkinBitmapRole {
    int Id;
    SkinDialog Dialog;
    int Kind;
    int Tab;
};

// Every bitmap that start-up loads for a model.
std::array<SkinBitmapRole, SKIN_BITMAP_COUNT> SkinBitmapRoles(int modelType);

// The id of one picture for a model; 0 when the dialog has no such picture.
int SkinBitmapId(int modelType, SkinDialog dialog, int kind, int tab = 0);
