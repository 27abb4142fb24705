// The virtual keyboard's choice rules, without a window: single key and combination, the
// six-key limit, the order of a combination, and the text of the choice.
#include "VirtualChoice.h"
#include "VirtualLayout.h"

#include "ShellFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// These are the virtual codes that the texts below show as A, B and C.
constexpr int KEY_A = 43;
constexpr int KEY_B = 60;
constexpr int KEY_C = 58;

// The six combination codes are copied out so the tests can compare them as a whole vector.
std::vector<int> ComboCodes() {
    return std::vector<int>(std::begin(theProfile.VirtualComboCodes),
                            std::end(theProfile.VirtualComboCodes));
}

class VirtualChoiceTest : public ::testing::Test {
  protected:
    // Every test writes the shared global theProfile, so SetUp clears the choice and the language
    // to keep one test from seeing another's keys.
    void SetUp() override {
        theProfile.InitVocabulary();
        theProfile.Language = "en-US";
        theProfile.VirtualKeyCode = 0;
        std::fill(std::begin(theProfile.VirtualComboCodes), std::end(theProfile.VirtualComboCodes),
                  0);
        theProfile.VirtualComboCount = 0;
    }
};

TEST_F(VirtualChoiceTest, ASingleKeyReplacesTheLastAndAChosenKeyClearsTheChoice) {
    // In single mode Start leaves a key code of -1 as it was, and -1 does not count as chosen.
    theProfile.VirtualKeyCode = -1;
    VirtualChoice choice(theProfile, VIRTUAL_MODE_SINGLE);
    choice.Start();
    EXPECT_EQ(theProfile.VirtualKeyCode, -1);
    EXPECT_FALSE(choice.IsChosen(-1));
    // In single mode a toggle replaces the key: after A and then B, only B is chosen.
    choice.Toggle(KEY_A);
    choice.Toggle(KEY_B);
    EXPECT_EQ(theProfile.VirtualKeyCode, KEY_B);
    EXPECT_TRUE(choice.IsChosen(KEY_B));
    EXPECT_FALSE(choice.IsChosen(KEY_A));
    EXPECT_EQ(choice.Text(), u"Single:B");
    // Toggling the chosen key again sets the code to 0, and the text then shows the "-- --"
    // placeholder.
    choice.Toggle(KEY_B);
    EXPECT_EQ(theProfile.VirtualKeyCode, 0);
    EXPECT_FALSE(choice.IsChosen(0));
    EXPECT_EQ(choice.Text(), u"Single:-- --");
    // A double click chooses the key whatever was chosen, also the chosen key itself.
    choice.Choose(KEY_C);
    choice.Choose(KEY_C);
    EXPECT_EQ(theProfile.VirtualKeyCode, KEY_C);
}

TEST_F(VirtualChoiceTest, ACombinationKeepsTheOrderOfTheClicksAndClosesGaps) {
    theProfile.VirtualComboCodes[0] = KEY_A;
    theProfile.VirtualComboCount = 1;
    VirtualChoice choice(theProfile, VIRTUAL_MODE_COMBO);
    choice.Start(); // starts empty whatever the profile held
    EXPECT_EQ(ComboCodes(), std::vector<int>(6, 0));
    EXPECT_EQ(theProfile.VirtualComboCount, 0);
    EXPECT_EQ(choice.Text(), u"Combo:-- --");

    // Trace: A gives [A], B gives [A,B], C gives [A,B,C]. Toggling B again removes it and moves C
    // down, leaving [A,C,0,0,0,0] with a count of 2.
    choice.Toggle(KEY_A);
    choice.Toggle(KEY_B);
    choice.Toggle(KEY_C);
    choice.Toggle(KEY_B);
    EXPECT_EQ(ComboCodes(), (std::vector<int>{KEY_A, KEY_C, 0, 0, 0, 0}));
    EXPECT_EQ(theProfile.VirtualComboCount, 2);
    EXPECT_EQ(choice.Text(), u"Combo:A+C");
    // Text reads the language each time it is called, so the change takes effect without a new
    // VirtualChoice.
    theProfile.Language = "zh-CN";
    EXPECT_EQ(choice.Text(), u"组合键：A+C");
    // A double click does not choose in a combination.
    choice.Choose(KEY_B);
    EXPECT_FALSE(choice.IsChosen(KEY_B));
    EXPECT_EQ(theProfile.VirtualKeyCode, 0);
}

TEST_F(VirtualChoiceTest, ASeventhKeyIsRefusedAndTheSixthCanBeTakenOut) {
    VirtualChoice choice(theProfile, VIRTUAL_MODE_COMBO);
    choice.Start();
    // Seven keys are tried, one more than the six places.
    const std::array<int, 7> keys{1, 2, 3, 4, 5, 6, 7};
    for (int code : keys) {
        choice.Toggle(code);
    }
    EXPECT_EQ(ComboCodes(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(theProfile.VirtualComboCount, 6);
    EXPECT_FALSE(choice.IsChosen(7));
    EXPECT_EQ(choice.Text(), u"Combo:ESC+F1+F2+F3+F4+F5");
    // Taking out the last code leaves a zero at the end. Taking out the first moves 2 to 5 down
    // one place each.
    choice.Toggle(6);
    EXPECT_EQ(ComboCodes(), (std::vector<int>{1, 2, 3, 4, 5, 0}));
    choice.Toggle(1);
    EXPECT_EQ(ComboCodes(), (std::vector<int>{2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(theProfile.VirtualComboCount, 4);
}

// The count is read only within the six codes, whatever the profile holds.
TEST_F(VirtualChoiceTest, ACountOutsideTheCodesIsReadWithinThem) {
    VirtualChoice choice(theProfile, VIRTUAL_MODE_COMBO);
    struct Row {
        int Count;
        int Kept;
    };
    // A count of -3 reads as 0, so B is appended and becomes chosen. Counts of 7 and 1000000 read
    // as 6, which leaves no room, so B is refused.
    for (const Row row : {Row{-3, 0}, Row{7, 6}, Row{1000000, 6}}) {
        std::fill(std::begin(theProfile.VirtualComboCodes), std::end(theProfile.VirtualComboCodes),
                  KEY_A);
        theProfile.VirtualComboCount = row.Count;
        EXPECT_EQ(choice.ComboCount(), row.Kept) << row.Count;
        choice.Toggle(KEY_B); // appended only when there is room
        EXPECT_EQ(choice.IsChosen(KEY_B), row.Kept < 6) << row.Count;
    }
}

TEST_F(VirtualChoiceTest, TheTextFollowsTheLanguageAndTheMode) {
    struct Row {
        const char* Language;
        int Mode;
        int Code;
        const char16_t* Text;
    };
    // The unknown language xx-XX gets the English text. Codes -1 and 5000 show the placeholder,
    // and modes 0 and 3 give an empty text.
    const Row rows[] = {
        {"zh-CN", VIRTUAL_MODE_SINGLE, 1, u"单键：ESC"},
        {"en-US", VIRTUAL_MODE_SINGLE, 107, u"Single:(Enter)"},
        {"en-US", VIRTUAL_MODE_SINGLE, -1, u"Single:-- --"},
        {"en-US", VIRTUAL_MODE_SINGLE, 5000, u"Single:-- --"},
        {"xx-XX", VIRTUAL_MODE_SINGLE, 70, u"Single:SPACEBAR"},
        {"zh-CN", VIRTUAL_MODE_COMBO, 0, u"组合键：-- --"},
        {"en-US", 0, 1, u""},
        {"zh-CN", 3, 1, u""},
    };
    for (const Row& row : rows) {
        theProfile.Language = row.Language;
        theProfile.VirtualKeyCode = row.Code;
        // A new VirtualChoice is built over the shared profile for each row.
        EXPECT_EQ(VirtualChoice(theProfile, row.Mode).Text(), row.Text)
            << row.Language << " " << row.Mode << " " << row.Code;
    }
}

// The box names every key of the keyboard.
TEST_F(VirtualChoiceTest, EveryKeyOfTheKeyboardHasAName) {
    VirtualChoice choice(theProfile, VIRTUAL_MODE_SINGLE);
    // VirtualKeyCodeAt is asked for each index from 0 up to VIRTUAL_KEY_COUNT - 1.
    for (int n = 0; n < VIRTUAL_KEY_COUNT; ++n) {
        theProfile.VirtualKeyCode = VirtualKeyCodeAt(n);
        EXPECT_FALSE(choice.Text() == u"Single:-- --") << n;
    }
}

// What the opener hands over and takes back, looked up only within the tables.
TEST_F(VirtualChoiceTest, TheOpenersKeyCodesAndTheChosenCodesTranslateWithinTheTables) {
    struct Row {
        int KeyCode;
        int Code;
    };
    // Key code to virtual code: -1 stays -1, and key codes missing from the table, such as 7 and
    // 0x7FFFFFFF, give 0.
    for (const Row row : {Row{-1, -1}, Row{27, 1}, Row{0x10D, 107}, Row{0x200 | 65, 43}, Row{7, 0},
                          Row{0x7FFFFFFF, 0}}) {
        EXPECT_EQ(VirtualCodeOfKey(theProfile, row.KeyCode), row.Code) << row.KeyCode;
    }
    // Virtual code to key code: 0 and codes missing from the table, up to 1 << 30, all give -1.
    for (const Row row : {Row{27, 1}, Row{269, 107}, Row{65, 43}, Row{-1, 0}, Row{-1, -1},
                          Row{-1, 200}, Row{-1, 1024}, Row{-1, 1 << 30}}) {
        EXPECT_EQ(KeyOfVirtualCode(theProfile, row.Code), row.KeyCode) << row.Code;
    }
}

} // namespace
