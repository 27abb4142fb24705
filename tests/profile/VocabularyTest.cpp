/*
 * Tests of the key vocabulary that InitVocabulary builds: names by key code, the two maps between
 * hardware codes and key codes, and mode names. They also cover the text conversions built on
 * those tables, the mode of a hardware code, the one-line summary of a key, and the default key
 * tables per model. The Vocabulary fixture works on a profile that has had InitVocabulary but no
 * ResetToDefaults. DefaultTables tests build reset profiles for a given model.
 */
#include "CKeyboardProfile.h"
#include "KeyVocabulary.h"
#include "ProfileAssertions.h"
#include "ProfileBuilders.h"
#include "ProfileText.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>

namespace {

// Each test gets its own new profile, so edits to key modes or contents in one test never reach
// another.
class Vocabulary : public ::testing::Test {
  protected:
    void SetUp() override {
        Profile = std::make_unique<CKeyboardProfile>();
        Profile->InitVocabulary();
    }
    // CodeOfItemText as the walk over the names in ascending key-code order gives it.
    int CodeByWalk(const CString& text) const {
        // The first name in the walk that matches wins, bare or with one direction suffix, so of
        // two key codes sharing a name the lower decides. The hardware code comes from CodeOfVk.
        for (const auto& [keyCode, name] : Profile->KeyNames) {
            if (text == name || text == name + UP_SUFFIX || text == name + DOWN_SUFFIX) {
                return Profile->CodeOfVk[keyCode];
            }
        }
        // No name matched, with or without a suffix.
        return 0;
    }
    // SizeOfView stays 0, so the window is the zero-row case; only the items matter to the
    // summaries.
    CSequenceList Rows(std::initializer_list<CString> items) const {
        CSequenceList list;
        for (const CString& item : items) {
            list.SetOrAppendItem(APPEND_ROW_INDEX, item);
        }
        return list;
    }
    std::unique_ptr<CKeyboardProfile> Profile;
};

} // namespace

// Before InitVocabulary, every press counter is negative, the most and least pressed keys are -1,
// the tables are empty and there is no device utility.
TEST(ProfileObject, StartsWithUnreadCountersAndEmptyTables) {
    const auto profile = std::make_unique<CKeyboardProfile>();
    for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
        EXPECT_LT(profile->PressCounts[key], 0);
    }
    EXPECT_EQ(profile->PressCounts[1], static_cast<int>(0xC8C8C8C8u));
    EXPECT_EQ(profile->MostPressedKey, -1);
    EXPECT_EQ(profile->LeastPressedKey, -1);
    EXPECT_TRUE(profile->KeyNames.empty());
    EXPECT_TRUE(profile->Language.empty());
    EXPECT_EQ(profile->KeyContents[0].SizeOfView, 0);
    EXPECT_EQ(profile->Device.Util, nullptr);
}

// Names are kept exactly as the tables give them, long descriptions and spellings included. Key
// codes 7 and 255 have no name.
TEST_F(Vocabulary, TablesHoldTheNamesAndCodes) {
    EXPECT_EQ(Profile->KeyNames.size(), 250u);
    EXPECT_EQ(Profile->Language, "zh-CN");
    EXPECT_EQ(Profile->KeyNames[192], u"`");
    EXPECT_EQ(Profile->KeyNames[220], u"\\");
    EXPECT_EQ(Profile->KeyNames[135], u"F24");
    EXPECT_EQ(Profile->KeyNames[105], u"(9)");
    EXPECT_EQ(Profile->KeyNames[421], u"Backlight Record6");
    EXPECT_EQ(Profile->KeyNames[223],
              u"Used for miscellaneous characters; it can vary by keyboard.");
    EXPECT_EQ(Profile->KeyNames[231],
              u"Used to pass Unicode characters as if they were keystrokes. The VK_PACKET key is "
              u"the low word of a 32-bit Virtual Key value used for non-keyboard input methods. "
              u"For more information, see Remark in KEYBDINPUT, SendInput, WM_KEYDOWN, and "
              u"WM_KEYUP");
    EXPECT_EQ(Profile->KeyNames[381], u"WWW Favorities");
    EXPECT_EQ(Profile->KeyNames[408], u"Ctrl&Caps Exchange");
    EXPECT_EQ(Profile->KeyNames.count(7), 0u);
    EXPECT_EQ(Profile->KeyNames.count(255), 0u);
    // VkOfCode goes from hardware code to key code, CodeOfVk back. Key codes 333 and 999 both lead
    // to hardware code 77, so only the direction code to key code to code round-trips. Hardware
    // code 176 has no key code.
    EXPECT_EQ(Profile->VkOfCode[77], 999);
    EXPECT_EQ(Profile->VkOfCode[0], 1023);
    EXPECT_EQ(Profile->VkOfCode[107], KEYCODE_NUMPAD_ENTER);
    EXPECT_EQ(Profile->VkOfCode[176], 0);
    EXPECT_EQ(Profile->CodeOfVk[333], 77);
    EXPECT_EQ(Profile->CodeOfVk[999], 77);
    EXPECT_EQ(Profile->CodeOfVk[431], 175);
    EXPECT_EQ(Profile->CodeOfVk[95], 0);
    EXPECT_EQ(Profile->ModeNamesZh[KEY_MODE_EMULATION], u"模拟击键");
    EXPECT_EQ(Profile->ModeNamesZh[KEY_MODE_FUNCTION], u"操控键");
    EXPECT_EQ(Profile->ModeNamesEn[KEY_MODE_NOT_SET], u"Not set");
    EXPECT_EQ(Profile->ModeNamesEn[KEY_MODE_POWER], u"Power");
    // Every hardware code that has a key code maps back to it.
    for (int code = 1; code < KEY_CODE_TABLE_SIZE; ++code) {
        if (Profile->VkOfCode[code] != 0) {
            EXPECT_EQ(Profile->CodeOfVk[Profile->VkOfCode[code]], code) << code;
        }
    }
}

// Adding KEYCODE_UP to a key code gives the " UP" form; the flag false drops any suffix. Codes
// without a name, and -1, give "-- --". Key codes 269 and 13 carry different names.
TEST_F(Vocabulary, NameOfRecordedCode) {
    EXPECT_EQ(Profile->NameOfRecordedCode(65, true), u"A Down");
    EXPECT_EQ(Profile->NameOfRecordedCode(65 + KEYCODE_UP, true), u"A UP");
    EXPECT_EQ(Profile->NameOfRecordedCode(65, false), u"A");
    EXPECT_EQ(Profile->NameOfRecordedCode(7, true), u"-- --");
    EXPECT_EQ(Profile->NameOfRecordedCode(269, true), u"(Enter) Down");
    EXPECT_EQ(Profile->NameOfRecordedCode(13, true), u"ENTER Down");
    EXPECT_EQ(Profile->NameOfRecordedCode(-1, false), u"-- --");
}

// The name goes through VkOfCode and then KeyNames. Code 77 has a key code yet still gives "--
// --", like codes without one (0, 180) and codes outside the table (-1, 1024).
TEST_F(Vocabulary, NameOfHardwareCode) {
    const struct {
        int Code;
        const char16_t* Name;
    } cases[] = {{1, u"ESC"},    {72, u"RWin"},    {156, u"FN"},    {199, u"Left Double Click"},
                 {204, u"<>|"},  {76, u"Sleep"},   {77, u"-- --"},  {0, u"-- --"},
                 {-1, u"-- --"}, {1024, u"-- --"}, {180, u"-- --"}, {107, u"(Enter)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Profile->NameOfHardwareCode(c.Code), c.Name) << c.Code;
    }
}

// A delay row "<n ms>" gives n: negative with a space before it, 0 when n is not a number, and
// clamped to INT_MAX on overflow. A key name gives its hardware code only in exact case, with at
// most one " UP" or " Down" after a single space. Sleep gives 0 although NameOfHardwareCode(76)
// gives Sleep, so the two lookups are not inverses. "Wake Up UP" strips one suffix and gives 75.
TEST_F(Vocabulary, CodeOfItemText) {
    const struct {
        const char16_t* Text;
        int Code;
    } cases[] = {{u"<30 ms>", 30},
                 {u"< -7 ms>", -7},
                 {u"<x ms>", 0},
                 {u"ms>", 0},
                 {u"A UP", 43},
                 {u"(Enter) Down", 107},
                 {u"FN", 156},
                 {u"Sleep", 0},
                 {u"Sleep Down", 0},
                 {u"Reserved UP", 0},
                 {u"no such key", 0},
                 {u"a", 0},
                 {u"A  Down", 0},
                 {u"Wake Up", 75},
                 {u"Wake Up UP", 75},
                 {u"", 0},
                 {u"<99999999999 ms>", 2147483647}};
    for (const auto& c : cases) {
        // The texts are char16_t, so the failure message shows each text's length instead of the
        // text.
        EXPECT_EQ(Profile->CodeOfItemText(c.Text), c.Code) << CString(c.Text).AsU16String().size();
    }
}

// The one-step lookup gives what the walk over the names gives, for every name and every
// name with a direction.
TEST_F(Vocabulary, CodeOfItemTextAgreesWithTheWalk) {
    // The lowercase " up" form is included so that both lookups must also agree on a suffix that
    // does not count.
    for (const auto& [keyCode, name] : Profile->KeyNames) {
        for (const CString& text : {name, name + UP_SUFFIX, name + DOWN_SUFFIX, name + u" up"}) {
            EXPECT_EQ(Profile->CodeOfItemText(text), CodeByWalk(text)) << keyCode;
        }
    }
}

// KeyModeOfCode is static and needs no tables; a negative code gives single.
TEST_F(Vocabulary, KeyModeOfCode) {
    const struct {
        int Code;
        int Mode;
    } cases[] = {{0, KEY_MODE_NOT_SET},      {1, KEY_MODE_SINGLE},     {75, KEY_MODE_POWER},
                 {77, KEY_MODE_POWER},       {107, KEY_MODE_SINGLE},   {108, KEY_MODE_MULTIMEDIA},
                 {125, KEY_MODE_MULTIMEDIA}, {126, KEY_MODE_MOUSE},    {134, KEY_MODE_MOUSE},
                 {135, KEY_MODE_FUNCTION},   {156, KEY_MODE_FUNCTION}, {157, KEY_MODE_MOUSE},
                 {158, KEY_MODE_MOUSE},      {173, KEY_MODE_MOUSE},    {198, KEY_MODE_FUNCTION},
                 {199, KEY_MODE_SINGLE},     {204, KEY_MODE_SINGLE},   {-3, KEY_MODE_SINGLE}};
    for (const auto& c : cases) {
        EXPECT_EQ(CKeyboardProfile::KeyModeOfCode(c.Code), c.Mode) << c.Code;
    }
    // The named code sets agree with the modes; every plain key has a name.
    int plainKeys = 0;
    // The plain-key set must give mode single and a real name for each of its codes, and its size
    // is fixed at 105.
    for (int code = 0; code <= HWCODE_MAX; ++code) {
        const int mode = CKeyboardProfile::KeyModeOfCode(code);
        if (HWCODES_KEY.Contains(code)) {
            ++plainKeys;
            EXPECT_EQ(mode, KEY_MODE_SINGLE) << code;
            EXPECT_NE(Profile->NameOfHardwareCode(code), u"-- --") << code;
        }
        // A code is in the mouse-parameter set exactly when it is in the function set and its mode
        // is mouse.
        EXPECT_EQ(HWCODES_MOUSE_PARAM.Contains(code),
                  mode == KEY_MODE_MOUSE && HWCODES_FUNCTION.Contains(code))
            << code;
        if (HWCODES_BACKLIGHT.Contains(code) || HWCODES_WIRELESS.Contains(code)) {
            EXPECT_EQ(mode, KEY_MODE_FUNCTION) << code;
        }
    }
    EXPECT_EQ(plainKeys, 74 + 30 + 1);
}

// Combinations and emulations join items with " | ", macros with ",".
TEST_F(Vocabulary, KeySummaryText) {
    const int slot = SlotOf(10, LAYER_TOP);
    Profile->KeyModes[slot] = KEY_MODE_COMBO;
    Profile->KeyContents[slot] = Rows({u"LCTRL", u"C"});
    EXPECT_EQ(Profile->KeySummaryText(10, LAYER_TOP), u"LCTRL | C");
    // Items are joined by position: an empty item keeps its separators.
    const struct {
        int Mode;
        std::initializer_list<CString> Items;
        const char16_t* Summary;
    } joins[] = {{KEY_MODE_COMBO, {u"", u"B"}, u" | B"},
                 {KEY_MODE_EMULATION, {u"A", u"", u"C"}, u"A |  | C"},
                 {KEY_MODE_EMULATION, {u""}, u""},
                 {KEY_MODE_MACRO, {u"", u"A Down"}, u",A"},
                 {KEY_MODE_MACRO, {u"A UP", u""}, u"A,"}};
    for (const auto& join : joins) {
        Profile->KeyModes[slot] = join.Mode;
        Profile->KeyContents[slot] = Rows(join.Items);
        EXPECT_EQ(Profile->KeySummaryText(10, LAYER_TOP), join.Summary) << join.Mode;
    }

    // In a macro, " Down" or " UP" is dropped once and a delay row shows its number. "<>" and "X
    // UP UP" are shown as they stand.
    Profile->KeyModes[slot] = KEY_MODE_MACRO;
    Profile->KeyContents[slot] = Rows({u"A Down", DelayRowText(30), u"A UP", u"<>", u"X UP UP"});
    EXPECT_EQ(Profile->KeySummaryText(10, LAYER_TOP), u"A,30,A,<>,X UP UP");

    Profile->KeyContents[slot] = Rows({});
    for (int i = 0; i < 40; ++i) {
        Profile->KeyContents[slot].SetOrAppendItem(APPEND_ROW_INDEX, u"Left CTRL Down");
    }
    const CString summary = Profile->KeySummaryText(10, LAYER_TOP);
    EXPECT_EQ(summary.Mid(summary.GetLength() - 8), u" ... ...");
    // Thirteen names of nine characters and twelve separators pass 120.
    EXPECT_EQ(summary.GetLength(), 13 * 9 + 12 + 8);
    // Combinations and emulations end the same way, however many items a file gave them.
    for (const int mode : {KEY_MODE_COMBO, KEY_MODE_EMULATION}) {
        Profile->KeyModes[slot] = mode;
        CSequenceList& rows = Profile->KeyContents[slot];
        // Items and Children are resized together so that each item keeps its one child without
        // 60000 appends.
        rows.Items.assign(60000, CString(u"Left CTRL"));
        rows.Children.resize(60000);
        const CString bounded = Profile->KeySummaryText(10, LAYER_TOP);
        EXPECT_EQ(bounded.Mid(bounded.GetLength() - 8), u" ... ...") << mode;
        // Eleven names and ten separators of three characters pass 120.
        EXPECT_EQ(bounded.GetLength(), 11 * 9 + 10 * 3 + 8) << mode;
    }
    // A key that is not set shows nothing. A function key shows its hardware code's name. Keys or
    // layers outside the table give an empty summary.
    Profile->KeyModes[slot] = KEY_MODE_NOT_SET;
    EXPECT_TRUE(Profile->KeySummaryText(10, LAYER_TOP).IsEmpty());
    Profile->KeyModes[slot] = KEY_MODE_FUNCTION;
    Profile->KeyCodes[slot] = HWCODE_FN;
    EXPECT_EQ(Profile->KeySummaryText(10, LAYER_TOP), u"FN");
    EXPECT_TRUE(Profile->KeySummaryText(88, LAYER_TOP).IsEmpty());
    EXPECT_TRUE(Profile->KeySummaryText(INT_MAX, LAYER_FN).IsEmpty());
    EXPECT_TRUE(Profile->KeySummaryText(0, -1).IsEmpty());
}

// On model S, key 72 of the top layer is FN and key 8 has nothing on the Fn layer. Every other
// model, the no-device type included, puts power code 76 there. Preset lists get 9, 6 and 9 rows,
// and key lists get 0.
TEST(DefaultTables, ResetToDefaultsPerModel) {
    const auto s = MakeResetProfile(DEVICE_TYPE_S);
    EXPECT_EQ(s->KeyCodes[SlotOf(72, LAYER_TOP)], HWCODE_FN);
    EXPECT_EQ(s->KeyModes[SlotOf(72, LAYER_TOP)], KEY_MODE_FUNCTION);
    EXPECT_EQ(s->KeyCodes[SlotOf(2, LAYER_FN)], 0);
    EXPECT_EQ(s->KeyModes[SlotOf(2, LAYER_FN)], KEY_MODE_NOT_SET);
    EXPECT_EQ(s->KeyCodes[SlotOf(84, LAYER_FN)], 145);
    EXPECT_EQ(s->KeyModes[SlotOf(84, LAYER_FN)], KEY_MODE_FUNCTION);
    EXPECT_EQ(s->KeyCodes[SlotOf(8, LAYER_FN)], 0);
    for (const int model :
         {DEVICE_TYPE_S_BLE, DEVICE_TYPE_ULVO, DEVICE_TYPE_NONE, DEVICE_TYPE_ULVO_BLE}) {
        const auto profile = MakeResetProfile(model);
        EXPECT_EQ(profile->KeyCodes[SlotOf(8, LAYER_FN)], 76) << model;
        EXPECT_EQ(profile->KeyModes[SlotOf(8, LAYER_FN)], KEY_MODE_POWER) << model;
    }
    EXPECT_EQ(s->MacroPresets.SizeOfView, 9);
    EXPECT_EQ(s->ComboPresets.SizeOfView, 6);
    EXPECT_EQ(s->EmulationPresets.SizeOfView, 9);
    EXPECT_EQ(s->KeyContents[SlotOf(5, LAYER_TOP)].SizeOfView, 0);
}

TEST(DefaultTables, TopLayerAndFnGroups) {
    const struct {
        int Model;
        // The top layer is the same for every model, and models differ only in which Fn groups
        // they add.
        int Pairs; // pairs on the Fn layer: A 8, B 14, C 16, D 7
    } models[] = {{DEVICE_TYPE_S, 8},
                  {DEVICE_TYPE_S_BLE, 8 + 14 + 7},
                  {DEVICE_TYPE_ULVO, 8 + 14 + 16},
                  {DEVICE_TYPE_ULVO_BLE, 8 + 14 + 16 + 7}};
    for (const auto& m : models) {
        const DefaultKeyTable& table = DefaultKeyCodesOf(m.Model);
        int pairs = 0;
        for (int key = 1; key <= KEY_COUNT; ++key) {
            // For example, key 80 gets code 83 and key 74 gets 74. Key 72 gets 156, whose name is
            // FN.
            const int top = key == 72 ? 156 : key < 75 ? key : key + 3;
            EXPECT_EQ(table[SlotOf(key, LAYER_TOP)], top) << key;
            pairs += table[SlotOf(key, LAYER_FN)] != 0 ? 1 : 0;
        }
        // Entries 0 and 1 belong to key 0, which the loop skips, and both must be empty.
        EXPECT_EQ(table[0], 0);
        EXPECT_EQ(table[1], 0);
        EXPECT_EQ(pairs, m.Pairs) << m.Model;
    }
}

// The arguments are layer, then key.
TEST(DefaultTables, DefaultCodeOfKey) {
    auto profile = MakeResetProfile(DEVICE_TYPE_S_BLE);
    EXPECT_EQ(profile->DefaultCodeOfKey(1, 47), 171);
    EXPECT_EQ(profile->DefaultCodeOfKey(0, 75), 78);
    // The entry 2 x key + layer; none outside the table.
    EXPECT_EQ(profile->DefaultCodeOfKey(2, 47), 48);
    EXPECT_EQ(profile->DefaultCodeOfKey(0, 88), 0);
    EXPECT_EQ(profile->DefaultCodeOfKey(-1, 0), 0);
    EXPECT_EQ(profile->DefaultCodeOfKey(0, INT_MIN), 0);
    // The table follows the current ModelType, not the one the profile was reset for.
    profile->ModelType = DEVICE_TYPE_ULVO;
    EXPECT_EQ(profile->DefaultCodeOfKey(1, 47), 0);
    EXPECT_EQ(profile->DefaultCodeOfKey(1, 87), 142);
}

TEST(DefaultTables, ModelNames) {
    // The no-device type shares its name with the BLE ULVO model.
    EXPECT_EQ(CString(ModelNameOf(DEVICE_TYPE_S_BLE)), u"T6DA(S)RM.BLe");
    EXPECT_EQ(CString(ModelNameOf(DEVICE_TYPE_S)), u"T6DA(S)RM");
    EXPECT_EQ(CString(ModelNameOf(DEVICE_TYPE_ULVO)), u"T6DA(ULVO)RM");
    EXPECT_EQ(CString(ModelNameOf(DEVICE_TYPE_ULVO_BLE)), u"T6DA(ULVO)RM.BLe");
    EXPECT_EQ(CString(ModelNameOf(DEVICE_TYPE_NONE)), u"T6DA(ULVO)RM.BLe");
}
