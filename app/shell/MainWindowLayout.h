// The main window's element table in its two layouts, its descriptor, its ids and the bar
// colours of the key modes. The main window and the skin generator both read it.
#pragma once

#include "ModelNames.h"
#include "SkinDialogs.h"

#include <array>

constexpr int MAIN_ELEMENT_COUNT = 124;
constexpr int MAIN_BUTTON_COUNT = 13;
constexpr int MAIN_FIRST_KEY_SLOT = 13;
constexpr int MAIN_FIRST_LABEL_SLOT = 100;
constexpr int MAIN_KEY_COUNT = 87;

// Buttons (element ids).
constexpr int MAIN_ID_LANGUAGE = 85;
constexpr int MAIN_ID_READ_COUNTERS = 86;
constexpr int MAIN_ID_HELP = 87;
constexpr int MAIN_ID_TO_TRAY = 88;
constexpr int MAIN_ID_EXIT = 89;
constexpr int MAIN_ID_SAVE = 90;
constexpr int MAIN_ID_OPEN = 91;
constexpr int MAIN_ID_DEFAULTS = 92;
constexpr int MAIN_ID_WRITE_KEYS = 93;
constexpr int MAIN_ID_BACKLIGHT = 94;
constexpr int MAIN_ID_READ_ALL = 95;
constexpr int MAIN_ID_FIRMWARE = 96;
constexpr int MAIN_ID_LAYER = 97;
// Keys: key n has the id MAIN_ID_FIRST_KEY + n - 1.
constexpr int MAIN_ID_FIRST_KEY = 100;
// Labels with a role of their own.
constexpr int MAIN_ID_LABEL_TOP_LAYER = 77;
constexpr int MAIN_ID_LABEL_FN_LAYER = 78;
constexpr int MAIN_ID_LABEL_BACKLIGHT = 74;
constexpr int MAIN_ID_FIRST_LEGEND_LABEL = 55; // 55 to 61: the legend of modes 2 to 8

// The edit box at the bottom (control 1001), in design pixels.
constexpr SkinRect MAIN_INFO_EDIT_RECT{27, 506, 960, 650};
constexpr int MAIN_INFO_FONT_HEIGHT = 13;
constexpr SkinColor MAIN_LAYER_LABEL_SELECTED_COLOR = SkinRgb(0, 255, 0);

// Bar colour of each key mode (index = mode); modes above single are drawn.
constexpr int MAIN_SKIN_WIDTH = 1240;
constexpr int MAIN_SKIN_HEIGHT = 664;
constexpr int MAIN_TITLE_HEIGHT = 64;

constexpr int MAIN_KIND_COLOR_COUNT = 9;
constexpr std::array<SkinColor, MAIN_KIND_COLOR_COUNT> MAIN_KIND_COLORS{
    0x000000, 0xC08000, 0x00FFFF, 0x00FF00, 0x008080, 0xFF00FF, 0xFF0A0A, 0xFFFF00, 0x0000FF};
constexpr int MAIN_BAR_WIDTH = 14;
constexpr int MAIN_BAR_HEIGHT = 4;

enum class MainLayout { U, S };

// Layout S for the two S models, layout U for every other model type.
MainLayout MainLayoutOf(int modelType);

// The legend painted on a key (1 .. MAIN_KEY_COUNT; empty for any other number), the same in
// both layouts and languages.
const char16_t* KeyCaption(int key);

// The full table of the layout: 124 slots, empty ones with Id -1.
using MainElementTable = std::array<SkinElementEntry, MAIN_ELEMENT_COUNT>;
const MainElementTable& MainWindowElements(MainLayout layout);

extern const SkinDialogDescriptor MAIN_WINDOW_DIALOG;
