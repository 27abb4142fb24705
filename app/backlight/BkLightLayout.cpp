/*
 * Builds the element tables of the backlight settings dialog and of the multi-key panel, and
 * describes both dialogs for the skin code. Each table begins with its fixed controls, copied in
 * order from a constant array whose length is the table's first key slot. The 87 key entries
 * follow, assembled from a per-key place table and a row table, with captions borrowed from the
 * main window's keyboard. BkLightElements and MultiSelectElements build their table once, on the
 * first call, and hand out a reference to it. The descriptors reach the same tables through
 * functions that ignore their model argument.
 */
#include "BkLightLayout.h"

#include "MainWindowLayout.h"
#include "resource.h"

namespace {

using enum SkinElementKind;

// Key numbers run from 1 to 87, and KEY_PLACES holds one entry per number, so every key slot of a
// table is written exactly once.
constexpr int KEYS = 87;

// The buttons of the backlight settings dialog and their labels (5 pixels right of the
// button's left edge, 2 beyond its right edge, from 428 to the button's bottom).
// clang-format off
constexpr SkinElementEntry BKLIGHT_CONTROLS[BKLIGHT_FIRST_KEY_SLOT] = {
    {.Id = BKLIGHT_ID_CLOSE, .Kind = CloseBox, .Rect = BKLIGHT_CLOSE_RECT},
    {.Id = BKLIGHT_ID_READ, .Kind = Button, .Rect = {516, 420, 601, 454}, .Caption = {u"读取背光", u"Read"}},
    {.Id = BKLIGHT_ID_DEFAULT, .Kind = Button, .Rect = {223, 420, 308, 454}, .Caption = {u"恢复默认", u"Default"}},
    {.Id = BKLIGHT_ID_WRITE, .Kind = Button, .Rect = {614, 420, 699, 454}, .Caption = {u"写入背光", u"Write"}},
    {.Id = BKLIGHT_ID_CANCEL, .Kind = Button, .Rect = {809, 420, 894, 454}, .Caption = {u"取消", u"Cancel"}},
    {.Id = BKLIGHT_ID_OK, .Kind = Button, .Rect = {712, 420, 797, 454}, .Caption = {u"确定", u"OK"}},
    {.Id = BKLIGHT_ID_SET_ALL, .Kind = Button, .Rect = {321, 420, 406, 454}, .Caption = {u"全域设置", u"Set All"}},
    {.Id = BKLIGHT_ID_MULTI_KEY, .Kind = Button, .Rect = {419, 420, 504, 454}, .Caption = {u"多键设置", u"MultiKey"}},
    {.Id = BKLIGHT_ID_CLOSE, .Kind = Label, .Rect = {550, 13, 702, 45}, .Caption = {u"背光设置面板", u"BackLight Settings"}},
    {.Id = BKLIGHT_ID_READ, .Kind = Label, .Rect = {521, 428, 603, 454}, .Caption = {u"读取背光", u"Read"}},
    {.Id = BKLIGHT_ID_DEFAULT, .Kind = Label, .Rect = {228, 428, 310, 454}, .Caption = {u"恢复默认", u"Default"}},
    {.Id = BKLIGHT_ID_WRITE, .Kind = Label, .Rect = {619, 428, 701, 454}, .Caption = {u"写入背光", u"Write"}},
    {.Id = BKLIGHT_ID_CANCEL, .Kind = Label, .Rect = {814, 428, 896, 454}, .Caption = {u"取消", u"Cancel"}},
    {.Id = BKLIGHT_ID_OK, .Kind = Label, .Rect = {717, 428, 799, 454}, .Caption = {u"确定", u"OK"}},
    {.Id = BKLIGHT_ID_SET_ALL, .Kind = Label, .Rect = {326, 428, 408, 454}, .Caption = {u"全域设置", u"Set All"}},
    {.Id = BKLIGHT_ID_MULTI_KEY, .Kind = Label, .Rect = {424, 428, 506, 454}, .Caption = {u"多键设置", u"Multi Key"}},
};

// The panel's controls are its close box, the Set Color button, the title label (which carries the
// close box's id) and the button's label. That label spans the button's width and starts 7 pixels
// below its top.
constexpr SkinElementEntry MULTISELECT_CONTROLS[MULTISELECT_FIRST_KEY_SLOT] = {
    {.Id = MULTISELECT_ID_CLOSE, .Kind = CloseBox, .Rect = MULTISELECT_CLOSE_RECT},
    {.Id = MULTISELECT_ID_SET_COLOR, .Kind = Button, .Rect = {570, 46, 682, 80}, .Caption = {u"设置", u"Set Color"}},
    {.Id = MULTISELECT_ID_CLOSE, .Kind = Label, .Rect = {550, 13, 702, 45}, .Caption = {u"多键设置面板", u"Set Multi Key"}},
    {.Id = MULTISELECT_ID_SET_COLOR, .Kind = Label, .Rect = {570, 53, 682, 80}, .Caption = {u"设置", u"Set Color"}},
};

// The keys, row by row: the row's top and bottom, then each key's number, left and right.
struct KeyRowTop {
    int Top;
    int Bottom;
};
// Indexed by KeyPlace::Row. Rows 5 and 6 share the top 349, but row 6, which holds only keys 85 to
// 87, ends one pixel higher.
constexpr KeyRowTop KEY_ROWS[] = {
    {105, 150}, {161, 204}, {208, 251}, {255, 298}, {302, 345}, {349, 395}, {349, 394},
};

struct KeyPlace {
    int Key;
    int Row;
    int Left;
    int Right;
};
// Listed row by row, not in key order. After a row's main keys, which lie between 211 and 895,
// come the keys of the block from 908 to 1045, numbered 75 and up. A wide key simply has a wider
// span, such as key 70 from 382 to 671.
constexpr KeyPlace KEY_PLACES[KEYS] = {
    {1, 0, 211, 255}, {2, 0, 303, 345}, {3, 0, 349, 391}, {4, 0, 395, 437}, {5, 0, 441, 483},
    {6, 0, 509, 551}, {7, 0, 555, 597}, {8, 0, 601, 643}, {9, 0, 647, 689}, {10, 0, 715, 757},
    {11, 0, 761, 803}, {12, 0, 807, 849}, {13, 0, 853, 895},
    {75, 0, 908, 951}, {76, 0, 955, 998}, {77, 0, 1002, 1045},

    {14, 1, 211, 253}, {15, 1, 257, 299}, {16, 1, 303, 345}, {17, 1, 349, 391}, {18, 1, 395, 437},
    {19, 1, 441, 483}, {20, 1, 487, 529}, {21, 1, 533, 574}, {22, 1, 578, 619}, {23, 1, 623, 665},
    {24, 1, 669, 711}, {25, 1, 715, 757}, {26, 1, 761, 803}, {27, 1, 807, 895},
    {78, 1, 908, 951}, {79, 1, 955, 998}, {80, 1, 1002, 1045},

    {28, 2, 211, 278}, {29, 2, 282, 324}, {30, 2, 328, 370}, {31, 2, 374, 416}, {32, 2, 420, 462},
    {33, 2, 466, 508}, {34, 2, 512, 554}, {35, 2, 558, 600}, {36, 2, 604, 646}, {37, 2, 650, 692},
    {38, 2, 696, 738}, {39, 2, 742, 784}, {40, 2, 788, 830}, {41, 2, 834, 895},
    {81, 2, 908, 951}, {82, 2, 955, 998}, {83, 2, 1002, 1045},

    {42, 3, 211, 294}, {43, 3, 298, 340}, {44, 3, 344, 386}, {45, 3, 390, 432}, {46, 3, 436, 478},
    {47, 3, 482, 524}, {48, 3, 528, 570}, {49, 3, 574, 616}, {50, 3, 620, 662}, {51, 3, 666, 708},
    {52, 3, 712, 754}, {53, 3, 758, 800}, {54, 3, 804, 895},

    {55, 4, 211, 320}, {56, 4, 324, 366}, {57, 4, 370, 412}, {58, 4, 416, 458}, {59, 4, 462, 504},
    {60, 4, 508, 550}, {61, 4, 554, 596}, {62, 4, 600, 642}, {63, 4, 646, 688}, {64, 4, 692, 734},
    {65, 4, 738, 780}, {66, 4, 784, 895},
    {84, 4, 955, 998},

    {67, 5, 211, 264}, {68, 5, 268, 321}, {69, 5, 325, 378}, {70, 5, 382, 671}, {71, 5, 675, 727},
    {72, 5, 731, 783}, {73, 5, 787, 839}, {74, 5, 843, 895},
    {85, 6, 908, 951}, {86, 6, 955, 998}, {87, 6, 1002, 1045},
};
// clang-format on

// Key k in slot firstSlot + k - 1: id 99 + k, the key's number and its name as the main
// window's keyboard shows it.
template <std::size_t Rows> void AddKeys(std::array<SkinElementEntry, Rows>& table, int firstSlot) {
    // Captions come from the main window's table for layout U.
    const MainElementTable& main = MainWindowElements(MainLayout::U);
    for (const KeyPlace& place : KEY_PLACES) {
        // The slot follows from the key number, not from the order of KEY_PLACES. With firstSlot
        // 16, key 1 lands in slot 16 and key 87 in slot 102, the last of 103 rows; with firstSlot
        // 4, key 87 lands in slot 90, the last of 91.
        SkinElementEntry& key = table[firstSlot + place.Key - 1];
        const KeyRowTop& row = KEY_ROWS[place.Row];
        // Key 1 gets id 100 and key 87 gets id 186, which is why both dialogs' click handlers take
        // any id from BKLIGHT_ID_FIRST_KEY up as a key.
        key.Id = BKLIGHT_ID_FIRST_KEY + place.Key - 1;
        key.Kind = Key;
        // Key 14, for example, lies in row 1 from 211 to 253, which gives the rectangle {211, 161,
        // 253, 204}.
        key.Rect = {place.Left, row.Top, place.Right, row.Bottom};
        // Key k takes the caption of the main table's entry k - 1 past MAIN_FIRST_KEY_SLOT, so
        // both tables must number their keys alike.
        key.Caption = main[MAIN_FIRST_KEY_SLOT + place.Key - 1].Caption;
        // The dialogs index their colour tables and the profile's selection flags with KeyNumber;
        // control entries leave it at its default.
        key.KeyNumber = place.Key;
    }
}

template <std::size_t Rows, std::size_t Controls>
std::array<SkinElementEntry, Rows> BuildTable(const SkinElementEntry (&controls)[Controls]) {
    // Value-initialized, so any field not written below keeps its default.
    std::array<SkinElementEntry, Rows> table{};
    // Controls is the deduced length of the control array; both arrays are declared with their
    // dialog's first key slot as length, so the keys start exactly at that slot.
    for (std::size_t slot = 0; slot < Controls; ++slot) {
        table[slot] = controls[slot];
    }
    AddKeys(table, static_cast<int>(Controls));
    return table;
}

} // namespace

const BkLightElementTable& BkLightElements() {
    // A function-local static, built on the first call and kept for the rest of the program, so
    // the returned reference stays valid.
    static const BkLightElementTable table = BuildTable<BKLIGHT_TABLE_ROWS>(BKLIGHT_CONTROLS);
    return table;
}

const MultiSelectElementTable& MultiSelectElements() {
    static const MultiSelectElementTable table =
        BuildTable<MULTISELECT_TABLE_ROWS>(MULTISELECT_CONTROLS);
    return table;
}

namespace {

// The panel's title strip ends above its Set Color button.
constexpr int MULTISELECT_TITLE_HEIGHT = 45;

// The tables are the same for every model; the pictures differ (SkinBitmapIds).
std::span<const SkinElementEntry> BkLightTable(int) {
    // The span covers all 103 rows: 16 controls and 87 keys.
    return BkLightElements();
}

std::span<const SkinElementEntry> MultiSelectTable(int) {
    return MultiSelectElements();
}

} // namespace

// The element table comes from BkLightTable. The 50 stands in the position where the panel's
// descriptor puts its title strip height.
constexpr SkinDialogDescriptor BKLIGHT_DIALOG{SkinDialog::BkLight,
                                              IDD_BKLIGHT_DIALOG,
                                              COLORKEY_BACKLIGHT,
                                              SkinFrame::Dialog,
                                              1250,
                                              470,
                                              50,
                                              1,
                                              &BkLightTable};
// Shares the settings dialog's colour key, frame style and 1250. Apart from its table, it differs
// only in 410 instead of 470 and in a title strip of 45.
constexpr SkinDialogDescriptor MULTISELECT_DIALOG{SkinDialog::MultiSelect,
                                                  IDD_MULTISELECT_DIALOG,
                                                  COLORKEY_BACKLIGHT,
                                                  SkinFrame::Dialog,
                                                  1250,
                                                  410,
                                                  MULTISELECT_TITLE_HEIGHT,
                                                  1,
                                                  &MultiSelectTable};
