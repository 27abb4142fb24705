/*
 * Builds the main window's two element tables at compile time, one for layout U and one for layout
 * S, from three row tables: buttons, key rows given as x edges, and labels. Buttons keep their row
 * index as their slot. Keys fill slots by key number and are identical in both layouts. Labels are
 * packed one after another from MAIN_FIRST_LABEL_SLOT, skipping any row the layout leaves out. The
 * model type chooses the layout, and MAIN_WINDOW_DIALOG hands the matching table to the skin
 * through MainWindowTable.
 */
#include "MainWindowLayout.h"

#include "resource.h"

namespace {

// A value-initialised rectangle used as a marker: RectIn treats any row rectangle equal to it as
// absent, so a real element can never have this exact rectangle.
constexpr SkinRect ABSENT{};

struct ButtonRow {
    int Id;
    SkinElementKind Kind;
    SkinRect LayoutU;
    SkinRect LayoutS; // ABSENT: the slot stays empty in layout S
};

// The row index is the table slot that AddButtons writes. In layout S the backlight slot stays
// value-initialised, and Language, ReadCounters, ReadAll and Firmware shift left (Language moves
// from x 855 to 750).
constexpr ButtonRow BUTTONS[MAIN_BUTTON_COUNT] = {
    {MAIN_ID_LANGUAGE, SkinElementKind::Button, {855, 92, 950, 128}, {750, 92, 845, 128}},
    {MAIN_ID_READ_COUNTERS, SkinElementKind::Button, {750, 92, 845, 128}, {645, 92, 737, 128}},
    {MAIN_ID_HELP, SkinElementKind::HelpBox, {1167, 20, 1192, 50}, {1167, 20, 1192, 50}},
    {MAIN_ID_TO_TRAY, SkinElementKind::TrayBox, {1140, 20, 1165, 50}, {1140, 20, 1165, 50}},
    {MAIN_ID_EXIT, SkinElementKind::CloseBox, {1194, 20, 1219, 50}, {1194, 20, 1219, 50}},
    {MAIN_ID_SAVE, SkinElementKind::Button, {15, 92, 110, 128}, {15, 92, 110, 128}},
    {MAIN_ID_OPEN, SkinElementKind::Button, {120, 92, 215, 128}, {120, 92, 215, 128}},
    {MAIN_ID_DEFAULTS, SkinElementKind::Button, {225, 92, 325, 128}, {225, 92, 325, 128}},
    {MAIN_ID_WRITE_KEYS, SkinElementKind::Button, {330, 92, 430, 128}, {330, 92, 430, 128}},
    {MAIN_ID_BACKLIGHT, SkinElementKind::Button, {435, 92, 535, 128}, ABSENT},
    {MAIN_ID_READ_ALL, SkinElementKind::Button, {540, 92, 635, 128}, {435, 92, 535, 128}},
    {MAIN_ID_FIRMWARE, SkinElementKind::Button, {645, 92, 737, 128}, {540, 92, 635, 128}},
    {MAIN_ID_LAYER, SkinElementKind::LayerSwitch, {1113, 80, 1163, 135}, {1113, 80, 1163, 135}},
};

// clang-format off
constexpr const char16_t* KEY_CAPTIONS[MAIN_KEY_COUNT] = {
    u"Esc", u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12",
    u"~", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0", u"-", u"+", u"BackSpace",
    u"Tab", u"Q", u"W", u"E", u"R", u"T", u"Y", u"U", u"I", u"O", u"P", u"[", u"]", u"\\",
    u"Caps Lock", u"A", u"S", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u";", u"'", u"Enter",
    u"Shift", u"Z", u"X", u"C", u"V", u"B", u"N", u"M", u"<", u">", u"?", u"Shift",
    u"Ctrl", u"Win", u"Alt", u"Space", u"Alt", u"Fn", u"LMenu", u"Ctrl",
    u"PrtScreen", u"ScrollLock", u"Pause",
    u"Insert", u"Home", u"PgUp",
    u"Delete", u"End", u"PgDown",
    u"Up",
    u"Left", u"Down", u"Right",
};
// clang-format on

// A row of keys: the keys from FirstKey on span from one x edge to the next.
struct KeyRow {
    // The 1-based key number of the first key in the row.
    int FirstKey;
    int Top;
    int Bottom;
    // EdgeCount edges bound EdgeCount - 1 keys, and Edges holds 15, so a row holds at most 14
    // keys.
    int EdgeCount;
    int Edges[15];
};

// Example: {14, ..., 15 edges} yields keys 14 to 27, "~" through BackSpace, with BackSpace
// spanning x 818 to 908. {84, ..., 2 edges} yields key 84 alone, Up, spanning 966 to 1012.
constexpr KeyRow KEY_ROWS[] = {
    {1, 168, 216, 2, {222, 268}},
    {2, 168, 216, 5, {314, 360, 406, 452, 498}},
    {6, 168, 216, 5, {520, 566, 612, 658, 704}},
    {10, 168, 216, 5, {726, 772, 818, 864, 910}},
    {14, 226, 273, 15, {222, 268, 314, 360, 406, 452, 498, 544, 589, 634, 680, 726, 772, 818, 908}},
    {28, 273, 320, 15, {222, 291, 337, 383, 429, 475, 521, 567, 613, 659, 705, 751, 797, 843, 908}},
    {42, 320, 367, 14, {222, 308, 354, 400, 446, 492, 538, 584, 630, 676, 722, 768, 814, 909}},
    {55, 367, 414, 13, {222, 333, 379, 425, 471, 517, 563, 609, 655, 701, 747, 793, 908}},
    {67, 414, 461, 9, {222, 278, 334, 390, 685, 741, 797, 853, 909}},
    {75, 168, 215, 4, {920, 966, 1012, 1058}},
    {78, 225, 272, 4, {920, 966, 1012, 1058}},
    {81, 272, 319, 4, {920, 966, 1012, 1058}},
    {84, 366, 413, 2, {966, 1012}},
    {85, 413, 460, 4, {920, 966, 1012, 1058}},
};

struct LabelRow {
    int Id;
    LocalizedText Caption;
    SkinRect LayoutU;
    // Because labels are packed, an absent row here moves every later label one slot earlier in
    // layout S.
    SkinRect LayoutS; // ABSENT: not stored in layout S
    int TextFormat;
    SkinColor SelectedTextColor;
};

// The colour of the TopLayer and FnLayer captions when selected; every other label uses
// SKIN_TEXT_COLOR.
constexpr SkinColor GREEN = MAIN_LAYER_LABEL_SELECTED_COLOR;

// clang-format off
constexpr LabelRow LABELS[] = {
    {65, {u"English", u"简体中文"}, {855, 101, 950, 130}, {750, 101, 845, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {67, {u"读取计数", u"ReadCounter"}, {750, 101, 845, 130}, {650, 101, 735, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {70, {u"保存配置", u"Save"}, {18, 101, 110, 130}, {18, 101, 110, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {71, {u"打开配置", u"Open"}, {124, 101, 215, 130}, {124, 101, 215, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {72, {u"恢复默认", u"Default"}, {225, 101, 325, 130}, {225, 101, 325, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {73, {u"写入按键", u"WriteKeys"}, {330, 101, 430, 130}, {330, 101, 430, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {MAIN_ID_LABEL_BACKLIGHT, {u"设置背光", u"LightSet"}, {435, 101, 535, 130}, ABSENT, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {75, {u"读取配置", u"ReadAll"}, {540, 101, 635, 130}, {435, 101, 535, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {76, {u"固件升级", u"Update"}, {645, 101, 735, 130}, {540, 101, 635, 130}, SKIN_TEXT_CENTER, SKIN_TEXT_COLOR},
    {MAIN_ID_LABEL_TOP_LAYER, {u"顶层", u"TopLayer"}, {1050, 100, 1110, 125}, {1050, 100, 1110, 125}, SKIN_TEXT_RIGHT, GREEN},
    {MAIN_ID_LABEL_FN_LAYER, {u"Fn组合层", u"FnLayer"}, {1165, 100, 1225, 125}, {1165, 100, 1225, 125}, SKIN_TEXT_LEFT, GREEN},
    {55, {u"组合键", u"Combo"}, {336, 483, 406, 503}, {336, 483, 406, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {56, {u"宏定义键", u"Macro"}, {431, 483, 501, 503}, {431, 483, 501, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {57, {u"模拟击键", u"Emulation"}, {526, 483, 596, 503}, {526, 483, 596, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {58, {u"多媒体键", u"Multimedia"}, {624, 483, 694, 503}, {624, 483, 694, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {59, {u"鼠标键", u"Mouse"}, {716, 483, 786, 503}, {716, 483, 786, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {60, {u"操控键", u"Function"}, {813, 483, 883, 503}, {813, 483, 883, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
    {61, {u"电源键", u"Power"}, {914, 483, 984, 503}, {914, 483, 984, 503}, SKIN_TEXT_LEFT, SKIN_TEXT_COLOR},
};
// clang-format on

// The row's rectangle in the layout; null when the layout leaves the row out.
constexpr const SkinRect* RectIn(MainLayout layout, const SkinRect& layoutU,
                                 const SkinRect& layoutS) {
    const SkinRect& rect = layout == MainLayout::U ? layoutU : layoutS;
    // Returns the address of the row's own constexpr member, so the pointer stays valid after the
    // call.
    return rect == ABSENT ? nullptr : &rect;
}

// A button the layout omits leaves its slot as BuildTable initialised it, so slot positions match
// between the layouts.
constexpr void AddButtons(MainElementTable& table, MainLayout layout) {
    for (int index = 0; index < MAIN_BUTTON_COUNT; ++index) {
        const ButtonRow& row = BUTTONS[index];
        if (const SkinRect* rect = RectIn(layout, row.LayoutU, row.LayoutS)) {
            table[index].Id = row.Id;
            table[index].Kind = row.Kind;
            table[index].Rect = *rect;
        }
    }
}

// Layout plays no part here: each key N takes slot MAIN_FIRST_KEY_SLOT + N - 1 and Id
// MAIN_ID_FIRST_KEY + N - 1. Its caption is the same text for both languages.
constexpr void AddKeys(MainElementTable& table) {
    for (const KeyRow& row : KEY_ROWS) {
        for (int edge = 0; edge + 1 < row.EdgeCount; ++edge) {
            const int key = row.FirstKey + edge;
            SkinElementEntry& element = table[MAIN_FIRST_KEY_SLOT + key - 1];
            element.Id = MAIN_ID_FIRST_KEY + key - 1;
            element.Kind = SkinElementKind::Key;
            element.KeyNumber = key;
            element.Rect = {row.Edges[edge], row.Top, row.Edges[edge + 1], row.Bottom};
            element.Caption = {KEY_CAPTIONS[key - 1], KEY_CAPTIONS[key - 1]};
        }
    }
}

// In layout S the backlight label is skipped, so the ReadAll label takes the slot that the
// backlight label has in layout U, and the last label slot stays empty.
constexpr void AddLabels(MainElementTable& table, MainLayout layout) {
    int slot = MAIN_FIRST_LABEL_SLOT;
    for (const LabelRow& row : LABELS) {
        const SkinRect* rect = RectIn(layout, row.LayoutU, row.LayoutS);
        if (rect == nullptr) {
            continue;
        }
        SkinElementEntry& element = table[slot++];
        element.Id = row.Id;
        element.Kind = SkinElementKind::Label;
        element.Rect = *rect;
        element.Caption = row.Caption;
        element.TextFormat = row.TextFormat;
        element.SelectedTextColor = row.SelectedTextColor;
    }
}

// Starts from a value-initialised table, so any slot that no row fills stays empty.
constexpr MainElementTable BuildTable(MainLayout layout) {
    MainElementTable table{};
    AddButtons(table, layout);
    AddKeys(table);
    AddLabels(table, layout);
    return table;
}

// Both tables are constants evaluated during compilation, so lookups at run time only choose
// between them.
constexpr MainElementTable TABLE_U = BuildTable(MainLayout::U);
constexpr MainElementTable TABLE_S = BuildTable(MainLayout::S);

// Adapts a model type to the table-getter form that the dialog descriptor stores.
std::span<const SkinElementEntry> MainWindowTable(int modelType) {
    return MainWindowElements(MainLayoutOf(modelType));
}

} // namespace

MainLayout MainLayoutOf(int modelType) {
    // Only the two S model types select layout S; any other value, unknown ones included, selects
    // U.
    return modelType == DEVICE_TYPE_S_BLE || modelType == DEVICE_TYPE_S ? MainLayout::S
                                                                        : MainLayout::U;
}

const MainElementTable& MainWindowElements(MainLayout layout) {
    return layout == MainLayout::U ? TABLE_U : TABLE_S;
}

const char16_t* KeyCaption(int key) {
    // Out-of-range numbers, 0 included, yield an empty string instead of reading past
    // KEY_CAPTIONS; for example, key 1 yields "Esc".
    return key >= 1 && key <= MAIN_KEY_COUNT ? KEY_CAPTIONS[key - 1] : u"";
}

// Passes MainWindowTable rather than a fixed table, so the skin receives the element table for the
// model at hand.
constexpr SkinDialogDescriptor MAIN_WINDOW_DIALOG{
    SkinDialog::Main, IDD_MAIN_DIALOG,  COLORKEY_BLUE,     SkinFrame::Keyboard,
    MAIN_SKIN_WIDTH,  MAIN_SKIN_HEIGHT, MAIN_TITLE_HEIGHT, 1,
    &MainWindowTable};
