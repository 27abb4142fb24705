/*
 * Holds the key-code vocabulary: names for key codes (below 256 the platform's virtual-key codes),
 * the pairing of key codes with the keyboard's hardware codes, key-mode names in Chinese and
 * English, and each model's default hardware code for every key slot. The pairing and the default
 * tables are computed at compile time by constexpr builders from short hand-written tables. The
 * top layer follows a numbering rule, while the Fn layer takes the groups a model selects.
 * KeyCodeMappings and DefaultKeyCodesOf give read-only access to the results.
 */
#include "KeyVocabulary.h"

// Entries run in ascending code order, with gaps for unnamed codes. Some names repeat, such as
// Reserved and Sleep, so a name does not identify a code. The entries from 364 to 431 run one for
// each code, 68 in all, as many as hardware codes 108 to 175.
const KeyNameEntry KEY_NAMES[KEY_NAME_COUNT] = {
    {1, u"Left mouse button"},
    {2, u"Right mouse button"},
    {3, u"Control-break processing"},
    {4, u"Middle mouse button"},
    {5, u"X1 mouse button"},
    {6, u"X2 mouse button"},
    {8, u"BACKSPACE"},
    {9, u"TAB"},
    {10, u"Reserved"},
    {11, u"Reserved"},
    {12, u"CLEAR"},
    {13, u"ENTER"},
    {16, u"SHIFT"},
    {17, u"Left CTRL"},
    {18, u"Left ALT"},
    {19, u"PAUSE"},
    {20, u"CAPS LOCK"},
    {21, u"IME Hangul mode"},
    {23, u"IME Junja mode"},
    {24, u"IME final mode"},
    {25, u"IME Kanji mode"},
    {27, u"ESC"},
    {28, u"IME convert"},
    {29, u"IME nonconvert"},
    {30, u"IME accept"},
    {31, u"IME mode change request"},
    {32, u"SPACEBAR"},
    {33, u"PGUP"},
    {34, u"PGDN"},
    {35, u"END"},
    {36, u"HOME"},
    {37, u"LEFT ARROW"},
    {38, u"UP ARROW"},
    {39, u"RIGHT ARROW"},
    {40, u"DOWN ARROW"},
    {41, u"SELECT"},
    {42, u"PRINT"},
    {43, u"EXECUTE"},
    {44, u"PRINT SCREEN"},
    {45, u"INS"},
    {46, u"DEL"},
    {47, u"HELP"},
    {48, u"0"},
    {49, u"1"},
    {50, u"2"},
    {51, u"3"},
    {52, u"4"},
    {53, u"5"},
    {54, u"6"},
    {55, u"7"},
    {56, u"8"},
    {57, u"9"},
    {65, u"A"},
    {66, u"B"},
    {67, u"C"},
    {68, u"D"},
    {69, u"E"},
    {70, u"F"},
    {71, u"G"},
    {72, u"H"},
    {73, u"I"},
    {74, u"J"},
    {75, u"K"},
    {76, u"L"},
    {77, u"M"},
    {78, u"N"},
    {79, u"O"},
    {80, u"P"},
    {81, u"Q"},
    {82, u"R"},
    {83, u"S"},
    {84, u"T"},
    {85, u"U"},
    {86, u"V"},
    {87, u"W"},
    {88, u"X"},
    {89, u"Y"},
    {90, u"Z"},
    {91, u"LWin"},
    {92, u"RWin"},
    {93, u"App"},
    {94, u"Reserved"},
    {95, u"Sleep"},
    {96, u"(0)"},
    {97, u"(1)"},
    {98, u"(2)"},
    {99, u"(3)"},
    {100, u"(4)"},
    {101, u"(5)"},
    {102, u"(6)"},
    {103, u"(7)"},
    {104, u"(8)"},
    {105, u"(9)"},
    {106, u"(*)"},
    {107, u"(+)"},
    {108, u"Separator"},
    {109, u"(-)"},
    {110, u"(.)"},
    {111, u"(/)"},
    {112, u"F1"},
    {113, u"F2"},
    {114, u"F3"},
    {115, u"F4"},
    {116, u"F5"},
    {117, u"F6"},
    {118, u"F7"},
    {119, u"F8"},
    {120, u"F9"},
    {121, u"F10"},
    {122, u"F11"},
    {123, u"F12"},
    {124, u"F13"},
    {125, u"F14"},
    {126, u"F15"},
    {127, u"F16"},
    {128, u"F17"},
    {129, u"F18"},
    {130, u"F19"},
    {131, u"F20"},
    {132, u"F21"},
    {133, u"F22"},
    {134, u"F23"},
    {135, u"F24"},
    {144, u"NUM LOCK"},
    {145, u"SCR LOCK"},
    {160, u"LSHIFT"},
    {161, u"RSHIFT"},
    {162, u"LCTRL"},
    {163, u"RCTRL"},
    {164, u"LALT"},
    {165, u"RALT"},
    {166, u"Browser Back"},
    {167, u"Browser Forward"},
    {168, u"Browser Refresh"},
    {169, u"Browser Stop"},
    {170, u"Browser Search"},
    {171, u"Browser Favorites"},
    {172, u"Browser Start and Home"},
    {173, u"Volume Mute"},
    {174, u"Volume Down"},
    {175, u"Volume Up"},
    {176, u"Next Track"},
    {177, u"Previous Track"},
    {178, u"Stop Media"},
    {179, u"Play/Pause Media"},
    {180, u"Start Mail"},
    {181, u"Select Media"},
    {182, u"Start Application 1"},
    {183, u"Start Application 2"},
    {186, u";"},
    {187, u"="},
    {188, u","},
    {189, u"-"},
    {190, u"."},
    {191, u"/"},
    {192, u"`"},
    {219, u"["},
    {220, u"\\"},
    {221, u"]"},
    {222, u"'"},
    {223, u"Used for miscellaneous characters; it can vary by keyboard."},
    {224, u"Reserved"},
    {225, u"OEM specific"},
    {226, u"<>|"},
    {229, u"IME PROCESS"},
    {230, u"OEM specific"},
    {231, u"Used to pass Unicode characters as if they were keystrokes. The VK_PACKET key is the "
          u"low word of a 32-bit Virtual Key value used for non-keyboard input methods. For more "
          u"information, see Remark in KEYBDINPUT, SendInput, WM_KEYDOWN, and WM_KEYUP"},
    {232, u"Unassigned"},
    {246, u"Attn"},
    {247, u"CrSel"},
    {248, u"ExSel"},
    {249, u"Erase EOF"},
    {250, u"Play"},
    {251, u"Zoom"},
    {252, u"Reserved"},
    {253, u"PA1"},
    {254, u"Clear"},
    {269, u"(Enter)"},
    {331, u"Wake Up"},
    {332, u"Sleep"},
    {333, u"Power"},
    {364, u"Next track"},
    {365, u"Previous track"},
    {366, u"Stop"},
    {367, u"Play/Pause"},
    {368, u"Mute"},
    {369, u"VolumeUp"},
    {370, u"VolumeDown"},
    {371, u"Media Select"},
    {372, u"E-mail"},
    {373, u"Calculator"},
    {374, u"My computer"},
    {375, u"WWW Search"},
    {376, u"WWW Home"},
    {377, u"WWW Back"},
    {378, u"WWW Forward"},
    {379, u"WWW Stop"},
    {380, u"WWW Refresh"},
    {381, u"WWW Favorities"},
    {382, u"Mouse Left"},
    {383, u"Mouse Right"},
    {384, u"Mouse Up"},
    {385, u"Mouse Down"},
    {386, u"Mouse Key Left"},
    {387, u"Mouse Key Right"},
    {388, u"Mouse Key Middle"},
    {389, u"Mouse Wheel Up"},
    {390, u"Mouse Wheel Dn"},
    {391, u"Backlight Switch"},
    {392, u"Backlight Macro"},
    {393, u"Demonstrate"},
    {394, u"Star shower"},
    {395, u"Riffle"},
    {396, u"Demo Stop"},
    {397, u"Breathe"},
    {398, u"Breathe Frequence-"},
    {399, u"Breathe Frequence+"},
    {400, u"Backlight Lightness-"},
    {401, u"Backlight Lightness+"},
    {402, u"Sunset or Relax/Aurora"},
    {403, u"Color Breathe"},
    {404, u"Back Color Exchange"},
    {405, u"Number Lock"},
    {406, u"Keyboard Lock"},
    {407, u"Adjust Trigger Point"},
    {408, u"Ctrl&Caps Exchange"},
    {409, u"Win Lock"},
    {410, u"Fn Lock"},
    {411, u"Win/Mac Exchange"},
    {412, u"FN"},
    {413, u"Unit Pixel"},
    {414, u"Unit Time"},
    {415, u"Programmable Keyboard"},
    {416, u"Backlight Record1"},
    {417, u"Backlight Record2"},
    {418, u"Backlight Record3"},
    {419, u"Backlight Record4"},
    {420, u"Backlight Record5"},
    {421, u"Backlight Record6"},
    {422, u"LeftFN"},
    {423, u"Wire&Wireless Exchange"},
    {424, u"BTD1"},
    {425, u"BTD2"},
    {426, u"BTD3"},
    {427, u"Game"},
    {428, u"ECO"},
    {429, u"First Delay"},
    {430, u"Key Repeat Rate"},
    {431, u"Key Response Delay"},
    {455, u"Left Double Click"},
};

namespace {

// Key codes of hardware codes 1 to 107, in order of the hardware codes.
constexpr int KEY_CODES_OF_PLAIN_HW_CODES[] = {
    27,
    112,
    113,
    114,
    115,
    116,
    117,
    118,
    119,
    120,
    121,
    122,
    123, // 1 Esc, F1..F12
    192,
    49,
    50,
    51,
    52,
    53,
    54,
    55,
    56,
    57,
    48,
    189,
    187,
    8,
    9, // 14 ` 1..0 - = BS Tab
    81,
    87,
    69,
    82,
    84,
    89,
    85,
    73,
    79,
    80,
    219,
    221,
    220, // 29 Q..P [ ] backslash
    20,
    65,
    83,
    68,
    70,
    71,
    72,
    74,
    75,
    76,
    186,
    222,
    13, // 42 Caps A..L ; ' Enter
    160,
    90,
    88,
    67,
    86,
    66,
    78,
    77,
    188,
    190,
    191,
    161, // 55 LShift Z..M , . / RShift
    162,
    91,
    164,
    32,
    165,
    92,
    93,
    163, // 67 Ctrl Win Alt Space ...
    331,
    332,
    333, // 75 Wake Up, Sleep, Power
    44,
    145,
    19,
    45,
    36,
    33,
    46,
    35,
    34,
    38,
    37,
    40,
    39, // 78 PrtSc .. arrows
    144,
    111,
    106,
    103,
    104,
    105,
    100,
    101,
    102,
    97,
    98,
    99,
    96,
    110,
    109,
    107,
    KEYCODE_NUMPAD_ENTER, // 91 keypad
};
// The static_assert ties the table length to the count, so the loop in MakeKeyCodeMappings,
// reading entry code - 1 for codes 1 to 107, stays inside the table. For example, hardware code 1
// reads entry 0, which is 27.
constexpr int PLAIN_HW_CODE_COUNT = 107;
static_assert(sizeof(KEY_CODES_OF_PLAIN_HW_CODES) / sizeof(int) == PLAIN_HW_CODE_COUNT);

// Hardware codes 108 to 175 have pseudo key codes 256 + code.
constexpr int PSEUDO_HW_CODE_FIRST = 108;
constexpr int PSEUDO_HW_CODE_LAST = 175;
constexpr int EXTRA_MAPPING_COUNT = 3;
// 107 listed codes, 68 pseudo codes and 3 extra pairs: 178 entries.
constexpr int MAPPING_COUNT =
    PLAIN_HW_CODE_COUNT + (PSEUDO_HW_CODE_LAST - PSEUDO_HW_CODE_FIRST + 1) + EXTRA_MAPPING_COUNT;

// Each pair holds the key code first and the hardware code second, in the order of MAPPING_COUNT's
// parts. n ends at exactly MAPPING_COUNT, so adding a pair means raising EXTRA_MAPPING_COUNT too.
// Hardware code 14, for example, pairs with key code 192.
constexpr std::array<KeyCodeMapping, MAPPING_COUNT> MakeKeyCodeMappings() {
    std::array<KeyCodeMapping, MAPPING_COUNT> mappings{};
    int n = 0;
    for (int code = 1; code <= PLAIN_HW_CODE_COUNT; ++code) {
        mappings[n++] = {KEY_CODES_OF_PLAIN_HW_CODES[code - 1], code};
    }
    for (int code = PSEUDO_HW_CODE_FIRST; code <= PSEUDO_HW_CODE_LAST; ++code) {
        // Hardware code 108 pairs with KEYCODE_PSEUDO_BASE + 108, and so on up to 175.
        mappings[n++] = {KEYCODE_PSEUDO_BASE + code, code};
    }
    mappings[n++] = {999, HWCODE_POWER};
    mappings[n++] = {KEYCODE_PSEUDO_BASE + HWCODE_LEFT_DOUBLE_CLICK, HWCODE_LEFT_DOUBLE_CLICK};
    mappings[n++] = {226, HWCODE_OEM_102};
    return mappings;
}
// Evaluated at compile time into a static constant array, so KeyCodeMappings can hand out views of
// it for the whole run.
constexpr std::array<KeyCodeMapping, MAPPING_COUNT> MAPPINGS = MakeKeyCodeMappings();

// A key number paired with the hardware code its Fn-layer slot gets by default.
struct KeyCodePair {
    int Key;
    int Code;
};
// The Fn layer's defaults come in four groups of key:code pairs; each model has some of them.
constexpr KeyCodePair FN_GROUP_A[] = {{1, 150},  {10, 151}, {67, 152}, {69, 155},
                                      {72, 156}, {77, 159}, {84, 145}, {86, 144}};
constexpr KeyCodePair FN_GROUP_B[] = {{2, 118},  {3, 120},  {4, 117},  {5, 125},  {6, 116},
                                      {7, 119},  {8, 76},   {29, 112}, {30, 114}, {31, 113},
                                      {43, 111}, {44, 109}, {45, 108}, {46, 110}};
constexpr KeyCodePair FN_GROUP_C[] = {
    {11, 135}, {14, 136}, {15, 148}, {16, 138}, {17, 139}, {18, 141}, {19, 137}, {21, 160},
    {22, 161}, {23, 162}, {24, 163}, {25, 164}, {26, 165}, {70, 140}, {85, 143}, {87, 142}};
constexpr KeyCodePair FN_GROUP_D[] = {{47, 171}, {60, 172}, {68, 153}, {78, 167},
                                      {81, 168}, {82, 169}, {83, 170}};

// The Fn key's own top-layer slot gets HWCODE_FN instead of a code from the numbering rule.
constexpr int FN_KEY = 72;
constexpr int TOP_LAYER_SHIFTED_FROM = 75; // keys 75 to 87 send 78 to 90
constexpr int TOP_LAYER_SHIFT = 3;

template <std::size_t N>
constexpr void PutFnGroup(DefaultKeyTable& table, const KeyCodePair (&group)[N]) {
    for (const KeyCodePair& pair : group) {
        // Codes are stored as one byte; every group code lies between 76 and 172.
        table[SlotOf(pair.Key, LAYER_FN)] = static_cast<std::uint8_t>(pair.Code);
    }
}

constexpr DefaultKeyTable MakeDefaultTable(bool groupB, bool groupC, bool groupD) {
    // Value-initialised, so every slot that no rule writes, such as the Fn-layer slot of a key in
    // no applied group, holds 0.
    DefaultKeyTable table{};
    for (int key = 1; key <= KEY_COUNT; ++key) {
        // Keys 1 to 74 send their own number, and keys 75 to 87 send three more: key 74 gives 74,
        // key 75 gives 78 and key 87 gives 90.
        int code = key < TOP_LAYER_SHIFTED_FROM ? key : key + TOP_LAYER_SHIFT;
        if (key == FN_KEY) {
            code = HWCODE_FN;
        }
        table[SlotOf(key, LAYER_TOP)] = static_cast<std::uint8_t>(code);
    }
    // Group A goes into every table, and the flags add B, C and D. No two groups share a key, so
    // the order of these calls does not change the result.
    PutFnGroup(table, FN_GROUP_A);
    if (groupB) {
        PutFnGroup(table, FN_GROUP_B);
    }
    if (groupC) {
        PutFnGroup(table, FN_GROUP_C);
    }
    if (groupD) {
        PutFnGroup(table, FN_GROUP_D);
    }
    return table;
}

// S_BLE gets groups A, B and D; S only A; ULVO A, B and C; every other model all four.
constexpr DefaultKeyTable DEFAULT_KEY_CODES_S_BLE = MakeDefaultTable(true, false, true);
constexpr DefaultKeyTable DEFAULT_KEY_CODES_S = MakeDefaultTable(false, false, false);
constexpr DefaultKeyTable DEFAULT_KEY_CODES_ULVO = MakeDefaultTable(true, true, false);
constexpr DefaultKeyTable DEFAULT_KEY_CODES_OTHER = MakeDefaultTable(true, true, true);

} // namespace

// The span views the compile-time array, so it stays valid for the whole run.
std::span<const KeyCodeMapping> KeyCodeMappings() {
    return MAPPINGS;
}

// Entry i of this table and of MODE_NAMES_EN name the same key mode; both hold KEY_MODE_COUNT
// entries.
const char16_t* const MODE_NAMES_ZH[KEY_MODE_COUNT] = {
    u"未设置",   u"单键",   u"组合键", u"宏键",   u"模拟击键",
    u"多媒体键", u"鼠标键", u"操控键", u"电源键",
};
const char16_t* const MODE_NAMES_EN[KEY_MODE_COUNT] = {
    u"Not set",    u"Single", u"Combo",    u"Macro", u"Emulation",
    u"Multimedia", u"Mouse",  u"Function", u"Power",
};

// Returns a reference to a static table. Any model type not listed, including an unknown one, gets
// the table with all four Fn groups.
const DefaultKeyTable& DefaultKeyCodesOf(int modelType) {
    switch (modelType) {
    case DEVICE_TYPE_S_BLE:
        return DEFAULT_KEY_CODES_S_BLE;
    case DEVICE_TYPE_S:
        return DEFAULT_KEY_CODES_S;
    case DEVICE_TYPE_ULVO:
        return DEFAULT_KEY_CODES_ULVO;
    default:
        return DEFAULT_KEY_CODES_OTHER;
    }
}
