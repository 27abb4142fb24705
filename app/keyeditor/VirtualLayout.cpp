/*
 * Builds the virtual keyboard's element table during compilation: six fixed rows for the close
 * box, OK, Cancel and three labels, then one Key row for each entry of the key list, then a last
 * EditPlace row for the panel the skin draws behind the choice box. A static_assert checks that
 * the key list runs in the same order as VirtualKeyCodeAt, so key slot 6 + n holds code
 * VirtualKeyCodeAt(n). VirtualElements hands the table to the dialog, and VIRTUAL_DIALOG's
 * callback hands the same table to the skin generator for every model type.
 */
#include "VirtualLayout.h"

#include "resource.h"

namespace {

// One key of the list: its hardware code, its caption (used for both languages) and its rectangle
// in design pixels.
struct KeyRow {
    int Code;
    const char16_t* Caption;
    SkinRect Rect;
};

// clang-format off
constexpr KeyRow KEYS[VIRTUAL_KEY_COUNT] = {
    {1, u"Esc", {30, 65, 63, 98}},
    {2, u"F1", {106, 65, 139, 98}},
    {3, u"F2", {144, 65, 177, 98}},
    {4, u"F3", {182, 65, 215, 98}},
    {5, u"F4", {220, 65, 253, 98}},
    {6, u"F5", {279, 65, 312, 98}},
    {7, u"F6", {317, 65, 350, 98}},
    {8, u"F7", {355, 65, 388, 98}},
    {9, u"F8", {393, 65, 426, 98}},
    {10, u"F9", {451, 65, 484, 98}},
    {11, u"F10", {489, 65, 522, 98}},
    {12, u"F11", {527, 65, 560, 98}},
    {13, u"F12", {565, 65, 598, 98}},
    {14, u"~", {30, 103, 63, 136}},
    {15, u"1", {68, 103, 101, 136}},
    {16, u"2", {106, 103, 139, 136}},
    {17, u"3", {144, 103, 177, 136}},
    {18, u"4", {183, 103, 216, 136}},
    {19, u"5", {221, 103, 254, 136}},
    {20, u"6", {259, 103, 292, 136}},
    {21, u"7", {297, 103, 330, 136}},
    {22, u"8", {335, 103, 368, 136}},
    {23, u"9", {373, 103, 406, 136}},
    {24, u"0", {412, 103, 445, 136}},
    {25, u"-", {450, 103, 483, 136}},
    {26, u"+", {488, 103, 521, 136}},
    {27, u"BackSpace", {525, 103, 598, 136}},
    {28, u"Tab", {30, 141, 84, 174}},
    {29, u"Q", {89, 141, 122, 174}},
    {30, u"W", {127, 141, 160, 174}},
    {31, u"E", {165, 141, 198, 174}},
    {32, u"R", {203, 141, 236, 174}},
    {33, u"T", {242, 141, 275, 174}},
    {34, u"Y", {280, 141, 313, 174}},
    {35, u"U", {318, 141, 351, 174}},
    {36, u"I", {356, 141, 389, 174}},
    {37, u"O", {394, 141, 427, 174}},
    {38, u"P", {432, 141, 465, 174}},
    {39, u"[", {470, 141, 503, 174}},
    {40, u"]", {508, 141, 541, 174}},
    {41, u"\\", {546, 141, 598, 174}},
    {42, u"Caps Lock", {30, 179, 93, 211}},
    {43, u"A", {97, 178, 130, 211}},
    {44, u"S", {135, 178, 168, 211}},
    {45, u"D", {173, 178, 207, 211}},
    {46, u"F", {212, 178, 245, 211}},
    {47, u"G", {250, 178, 283, 211}},
    {48, u"H", {288, 178, 321, 211}},
    {49, u"J", {326, 178, 359, 211}},
    {50, u"K", {364, 178, 397, 211}},
    {51, u"L", {402, 178, 435, 211}},
    {52, u";", {440, 178, 474, 211}},
    {53, u"'", {478, 178, 512, 211}},
    {54, u"Enter", {516, 178, 598, 211}},
    {55, u"Shift", {30, 215, 115, 248}},
    {56, u"Z", {120, 215, 153, 248}},
    {57, u"X", {158, 215, 191, 248}},
    {58, u"C", {196, 215, 230, 248}},
    {59, u"V", {234, 215, 268, 248}},
    {60, u"B", {272, 215, 306, 248}},
    {61, u"N", {310, 215, 344, 248}},
    {62, u"M", {348, 215, 382, 248}},
    {63, u"<", {386, 215, 420, 248}},
    {64, u">", {425, 215, 459, 248}},
    {65, u"?", {463, 215, 497, 248}},
    {66, u"Shift", {502, 215, 598, 248}},
    {67, u"Ctrl", {30, 252, 75, 285}},
    {68, u"Win", {80, 252, 125, 285}},
    {69, u"Alt", {130, 252, 175, 285}},
    {70, u"Space", {180, 252, 398, 285}},
    {71, u"Alt", {403, 252, 448, 285}},
    {72, u"Win", {453, 252, 498, 285}},
    {73, u"Menu", {503, 252, 548, 285}},
    {74, u"Ctrl", {553, 252, 598, 285}},
    {78, u"PrtScreen", {622, 65, 656, 98}},
    {79, u"ScrollLock", {660, 65, 694, 98}},
    {80, u"Pause", {698, 65, 732, 98}},
    {81, u"Insert", {622, 103, 656, 136}},
    {82, u"Home", {660, 103, 694, 136}},
    {83, u"PgUp", {698, 103, 732, 136}},
    {84, u"Delete", {622, 141, 656, 174}},
    {85, u"End", {660, 141, 694, 174}},
    {86, u"PgDown", {698, 141, 732, 174}},
    {87, u"Up", {660, 215, 694, 248}},
    {88, u"Left", {622, 252, 656, 285}},
    {89, u"Down", {660, 252, 694, 285}},
    {90, u"Right", {698, 252, 732, 285}},
    {91, u"NumLock", {756, 103, 790, 136}},
    {92, u"KP/", {794, 103, 828, 136}},
    {93, u"KP*", {832, 103, 866, 136}},
    {94, u"KP7", {756, 141, 790, 174}},
    {95, u"KP8", {794, 141, 828, 174}},
    {96, u"KP9", {832, 141, 866, 174}},
    {97, u"KP4", {756, 178, 790, 211}},
    {98, u"KP5", {794, 178, 828, 211}},
    {99, u"KP6", {832, 178, 866, 211}},
    {100, u"KP1", {756, 215, 790, 248}},
    {101, u"KP2", {794, 215, 828, 248}},
    {102, u"KP3", {832, 215, 866, 248}},
    {103, u"KP0", {756, 252, 828, 285}},
    {104, u"KP.", {832, 252, 866, 285}},
    {105, u"KP-", {870, 103, 904, 136}},
    {106, u"KP+", {870, 141, 904, 211}},
    {107, u"KPEnter", {870, 215, 904, 285}},
};
// clang-format on

constexpr SkinElementEntry Label(int id, SkinRect rect, LocalizedText caption,
                                 int font = SKIN_DEFAULT_FONT_INDEX) {
    // A label shows on every page, has no key number or code and is centred; only the font can
    // vary.
    return {id, SkinElementKind::Label, rect, caption, SKIN_EVERY_PAGE, -1,
            -1, SKIN_TEXT_CENTER,       font};
}

constexpr VirtualElementTable BuildTable() {
    // Only the first six slots are given here; the rest start with their default members (Id -1,
    // kind None) until the loop and the last-row assignment below fill them.
    VirtualElementTable table{{
        {VIRTUAL_ID_CLOSE, SkinElementKind::CloseBox, {893, 12, 916, 35}},
        {VIRTUAL_ID_OK, SkinElementKind::Button, {570, 304, 652, 338}},
        {VIRTUAL_ID_CANCEL, SkinElementKind::Button, {667, 304, 752, 338}},
        Label(VIRTUAL_ID_CLOSE, {400, 17, 540, 37}, {u"虚拟键盘", u"Virtual Keyboard"},
              VIRTUAL_TITLE_FONT_INDEX),
        Label(VIRTUAL_ID_OK, {570, 312, 652, 338}, {u"确定", u"OK"}),
        Label(VIRTUAL_ID_CANCEL, {667, 312, 752, 338}, {u"取消", u"Cancel"}),
    }};
    // Key n goes to slot 6 + n with id 100 + n, and its KeyNumber is the hardware code that the
    // dialog's clicks pass to VirtualChoice; for example Esc, n 0, is slot 6, id 100, code 1.
    for (int n = 0; n < VIRTUAL_KEY_COUNT; ++n) {
        const KeyRow& key = KEYS[n];
        table[VIRTUAL_FIRST_KEY_SLOT + n] = {
            VIRTUAL_ID_FIRST_KEY + n,   SkinElementKind::Key, key.Rect,
            {key.Caption, key.Caption}, SKIN_EVERY_PAGE,      key.Code};
    }
    // Behind the box that shows the choice; only the pictures show it.
    table[VIRTUAL_ELEMENT_COUNT] = {0, SkinElementKind::EditPlace, VIRTUAL_KEYS_EDIT_PLACE};
    return table;
}

// A constant-initialized table exists before any code reads it, so there is no start-up order to
// keep.
constexpr VirtualElementTable VIRTUAL_ELEMENTS = BuildTable();

// The keys follow the order of their codes.
constexpr bool KeysFollowTheirCodes() {
    // The codes skip 75 to 77: rows 0 to 73 hold codes 1 to 74 and rows 74 onward codes 78 to 107,
    // so row 74, PrtScreen, has code 78, which is n + 4.
    for (int n = 0; n < VIRTUAL_KEY_COUNT; ++n) {
        if (KEYS[n].Code != VirtualKeyCodeAt(n)) {
            return false;
        }
    }
    return true;
}
// A key row added, removed or reordered without matching VirtualKeyCodeAt stops the build here.
static_assert(KeysFollowTheirCodes());

// The model type is ignored: every model gets the same keyboard.
std::span<const SkinElementEntry> VirtualTable(int) {
    return VIRTUAL_ELEMENTS;
}

} // namespace

// The dialog reads the same table that the descriptor hands to the skin generator.
const VirtualElementTable& VirtualElements() {
    return VIRTUAL_ELEMENTS;
}

// With one page, the Virtual pictures are looked up at tab 0 only.
constexpr SkinDialogDescriptor VIRTUAL_DIALOG{
    SkinDialog::Virtual,   IDD_VIRTUAL_DIALOG,     COLORKEY_BLUE,        SkinFrame::Dialog,
    VIRTUAL_PICTURE_WIDTH, VIRTUAL_PICTURE_HEIGHT, VIRTUAL_TITLE_HEIGHT, 1,
    &VirtualTable};
