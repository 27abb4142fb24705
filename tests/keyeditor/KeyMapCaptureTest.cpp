// The key settings dialog's captures fed with the hook's messages (single key, combination,
// macro, emulation), what starts and stops them, the context menu of the macro rows with
// its commands, the hook going with the dialog however it ends, and what a scaled window
// paints again as its elements change.
#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "DialogDriver.h"
#include "KeyEditorFixture.h"
#include "KeyMapCapture.h"
#include "KeystrokeHook.h"
#include "MessageBoxRecorder.h"
#include "SkinGeometry.h"
#include "WindowPicture.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int KEY = 30;
// High bit of the hook message's wParam marks a release; Key ORs it onto the virtual key code.
constexpr WPARAM UP = 0x80000000;
// Flag in lParam marking an extended key. In the macro test it makes Enter read "(Enter)" rather
// than "ENTER".
constexpr LPARAM EXTENDED = 0x01000000;
// A SHORT with its high bit set, the form a key-state query returns for a key held down. It is fed
// to the dialog through AsyncStates.
constexpr SHORT DOWN_STATE = static_cast<SHORT>(0xFF80);

// One empty child per item keeps Items and Children the same length, as the dialog's libraries
// expect.
CSequenceList ListOf(std::vector<const char16_t*> items) {
    CSequenceList list;
    list.SizeOfView = MACRO_VIEW_ROWS;
    for (const char16_t* item : items) {
        list.Items.emplace_back(item);
        list.Children.emplace_back();
    }
    return list;
}

// Rows and Texts turn both sides into vectors of CString, so EXPECT_EQ compares whole lists and
// prints the difference.
std::vector<CString> Rows(const CSequenceList& list) {
    return list.Items;
}

std::vector<CString> Texts(std::vector<const char16_t*> items) {
    return {items.begin(), items.end()};
}

class KeyMapCaptureTest : public KeyEditorTest {
  protected:
    // Each library gets one preset, because combination, macro and emulation captures refuse to
    // start without an entry. The hook and key-state functions are swapped for recorders, and the
    // previous ones are kept so TearDown can restore them.
    void SetUp() override {
        ChooseKey(KEY, LAYER_TOP);
        CSequenceList combos;
        combos.Items.emplace_back(u"copy");
        combos.Children.push_back(ListOf({u"Left CTRL", u"C"}));
        theProfile.ComboPresets = combos;
        CSequenceList macros;
        macros.Items.emplace_back(u"m1");
        macros.Children.push_back(ListOf({u"B Down", u"<10 ms>", u"B UP"}));
        theProfile.MacroPresets = macros;
        CSequenceList emulations;
        emulations.Items.emplace_back(u"e1");
        emulations.Children.push_back(ListOf({u"B"}));
        theProfile.EmulationPresets = emulations;
        theProfile.KeyModes[SlotOf(KEY, LAYER_TOP)] = KEY_MODE_NOT_SET;
        // ShiftSidesAndLongDelays checks these after a capture, so they are reset for every test.
        PrevLeftShiftState = PrevRightShiftState = 0;
        PreviousHook = SetKeystrokeHookFunctions(
            {[this](HWND target) { Installed.push_back(target); }, [this] { ++Uninstalls; }});
        // The stubs cover the key state, the async key state, the clock and its rate. With the
        // rate at 1000, each unit of Now counts as one millisecond in the recorded delays.
        PreviousState =
            SetKeystrokeStateFunctions({[this](int key) { return KeyStates[key]; },
                                        [this](int key) { return AsyncStates[key]; },
                                        [this] { return Now; }, [] { return LONGLONG{1000}; }});
    }
    // The dialog is destroyed before the recorders are replaced, so an uninstall made while it
    // goes away still reaches them.
    void TearDown() override {
        if (Dialog && Dialog->m_hWnd != nullptr) {
            Dialog->DestroyWindow();
        }
        Dialog.reset();
        SetKeystrokeHookFunctions(PreviousHook);
        SetKeystrokeStateFunctions(PreviousState);
        ShellTest::TearDown();
    }

    // Tab constants count from 1, while SelectTab takes a 0-based index.
    CVornDialogKeyMapSettings& Open(int tab = KEYMAP_TAB_SINGLE) {
        Dialog = std::make_unique<CVornDialogKeyMapSettings>();
        EXPECT_TRUE(Dialog->Create(IDD_KEYMAP_DIALOG));
        Dialog->ShowWindow(SW_SHOWNORMAL);
        Dialog->SelectTab(tab - 1);
        return *Dialog;
    }
    // Calls the dialog's protected capture steps as the click pipeline does.
    struct Access : CVornDialogKeyMapSettings {
        using CVornDialogKeyMapSettings::StartCapture;
        using CVornDialogKeyMapSettings::StopCapture;
    };
    // The using-declarations make the protected steps public in Access. &Access::StartCapture
    // still has the base class's member type, so it applies to the dialog itself without a cast.
    void Start(int button) { (Dialog.get()->*&Access::StartCapture)(button); }
    // Returns whether the click goes on to the clicked element's own action, as the stop-rule
    // cases show.
    bool Stop(int id) { return (Dialog.get()->*&Access::StopCapture)(id); }

    // A hook message, ms milliseconds after the previous one.
    void Key(int vk, bool up = false, int ms = 10, bool extended = false) {
        // The clock advances before the message is sent, so the gap from the previous message is
        // ms.
        Now += ms;
        Dialog->SendMessage(WM_HOOK_KEYSTROKE, static_cast<WPARAM>(vk) | (up ? UP : 0),
                            extended ? EXTENDED : 0);
    }
    // Press and release 10 ms apart, and 10 ms after the previous message.
    void Tap(int vk, int ms = 10) {
        Key(vk, false, ms);
        Key(vk, true, ms);
    }
    const CSkinElement& Element(int id) const { return Dialog->Elements[Dialog->FindElement(id)]; }
    // The library child under the library's cursor (view start plus cursor row): the entry a
    // finished recording or menu edit is copied into.
    const CSequenceList& WorkingMacro() const {
        return Dialog->MacroLibrary.Children[static_cast<std::size_t>(
            Dialog->MacroLibrary.ViewStartAt + Dialog->MacroLibrary.CursorPos)];
    }
    // Scroll range from the row bar's state. In these tests it equals the row count: an empty list
    // gives 0 and nine rows give 9.
    int RowRange() const {
        return Dialog->RowScrollBar.State().Max - Dialog->RowScrollBar.State().Page + 1;
    }

    std::unique_ptr<CVornDialogKeyMapSettings> Dialog;
    std::vector<HWND> Installed;
    int Uninstalls = 0;
    std::map<int, SHORT> KeyStates;
    std::map<int, SHORT> AsyncStates;
    // A nonzero starting time, so the first recorded gap is measured from a real earlier value.
    LONGLONG Now = 5000;
    KeystrokeHookFunctions PreviousHook;
    KeystrokeStateFunctions PreviousState;
};

TEST_F(KeyMapCaptureTest, StartNeedsItsModeAndAnEntryAndSwapsTheLabels) {
    struct Case {
        const char* Name;
        int Button;
        int SingleMode;
        bool EmptyLibraries;
        int IdleLabel;
        int CapturingLabel;
        bool Starts;
    };
    // A single-key capture starts even with empty libraries but not in combination mode
    // (SingleMode 0). A combination capture needs that mode and an entry; a macro or emulation
    // capture needs an entry.
    const Case cases[] = {
        {"single", KEYMAP_ID_RECORD_SINGLE, 1, true, 154, 155, true},
        {"single in combination mode", KEYMAP_ID_RECORD_SINGLE, 0, false, 154, 155, false},
        {"combination", KEYMAP_ID_RECORD_COMBO, 0, false, 159, 160, true},
        {"combination in single mode", KEYMAP_ID_RECORD_COMBO, 1, false, 159, 160, false},
        {"combination without entries", KEYMAP_ID_RECORD_COMBO, 0, true, 159, 160, false},
        {"macro", KEYMAP_ID_RECORD_MACRO, 1, false, 267, 268, true},
        {"macro without entries", KEYMAP_ID_RECORD_MACRO, 1, true, 267, 268, false},
        {"emulation", KEYMAP_ID_RECORD_EMU, 1, false, 352, 353, true},
        {"emulation without entries", KEYMAP_ID_RECORD_EMU, 1, true, 352, 353, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Installed.clear();
        // Each case opens a new dialog; the loop destroys it, and Open replaces the owned pointer.
        CVornDialogKeyMapSettings& dialog = Open();
        dialog.SingleKeyMode = c.SingleMode;
        if (c.EmptyLibraries) {
            dialog.ComboLibrary.Clear();
            dialog.MacroLibrary.Clear();
            dialog.EmulationLibrary.Clear();
        }
        Start(c.Button);
        // Exactly one capture flag is set when a capture starts, and none when it is refused.
        const int flags = dialog.CapturingSingle + dialog.CapturingCombo + dialog.RecordingMacro +
                          dialog.RecordingEmulation;
        EXPECT_EQ(flags, c.Starts ? 1 : 0);
        EXPECT_EQ(Element(c.Button).Selected, c.Starts ? 1 : 0);
        EXPECT_EQ(Element(c.IdleLabel).TextVisible, c.Starts ? 0 : 1);
        EXPECT_EQ(Element(c.CapturingLabel).TextVisible, c.Starts ? 1 : 0);
        EXPECT_EQ(Installed, c.Starts ? std::vector<HWND>{dialog.m_hWnd} : std::vector<HWND>{});
        if (c.Starts) {
            // A second start while one runs must not install the hook again.
            Start(KEYMAP_ID_RECORD_EMU);
            EXPECT_EQ(Installed.size(), 1U) << "a running capture starts no other";
        }
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapCaptureTest, StartClearsTheListButKeepsItsSettings) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    dialog.EditedMacro.Cycles = 7;
    dialog.EditedMacro.IsAutoInterval = true;
    dialog.EditedMacro.Delay = 45;
    dialog.EditedMacro.PlayMode = PLAY_MODE_TOGGLE;
    dialog.EditedEmulation.Delay = 70;
    dialog.EditedEmulation.Cycles = 9;
    Start(KEYMAP_ID_RECORD_MACRO);
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 0);
    EXPECT_EQ(dialog.EditedMacro.SizeOfView, MACRO_VIEW_ROWS);
    EXPECT_EQ(dialog.EditedMacro.Cycles, 7);
    EXPECT_TRUE(dialog.EditedMacro.IsAutoInterval);
    EXPECT_EQ(dialog.EditedMacro.Delay, 45);
    EXPECT_EQ(dialog.EditedMacro.PlayMode, PLAY_MODE_TOGGLE);
    EXPECT_EQ(RowRange(), 0) << "the row bar is back to an empty list";
    // The macro recording is stopped before the tab changes, since a running capture starts no
    // other.
    Stop(KEYMAP_ID_CLEAR);
    dialog.SelectTab(KEYMAP_TAB_EMULATE - 1);
    Start(KEYMAP_ID_RECORD_EMU);
    EXPECT_EQ(dialog.EditedEmulation.GetCount(), 0);
    EXPECT_EQ(dialog.EditedEmulation.Delay, 70);
    EXPECT_EQ(dialog.EditedEmulation.Cycles, 1) << "an emulation keeps only its delay";
}

TEST_F(KeyMapCaptureTest, SingleKeyTakesTheLastKeyAndReportsOneThatDoesNotComeBack) {
    gui::MessageBoxRecorder boxes;
    CVornDialogKeyMapSettings& dialog = Open();
    Start(KEYMAP_ID_RECORD_SINGLE);
    Tap('A');
    EXPECT_EQ(dialog.SingleKeyVk, 'A');
    // A repeated press and then a release leave B as the captured key; the release changes
    // nothing.
    Key('B');
    Key('B');
    Key('B', true);
    EXPECT_EQ(dialog.SingleKeyVk, 'B');
    // Either Shift is taken as its own side.
    AsyncStates[VK_RSHIFT] = DOWN_STATE;
    // The generic Shift code is resolved to a side by the async key state, here the right one.
    Key(VK_SHIFT);
    EXPECT_EQ(dialog.SingleKeyVk, VK_RSHIFT);
    AsyncStates[VK_RSHIFT] = 0;
    EXPECT_TRUE(boxes.Boxes().empty());
    // A key without a hardware code: the three codes are shown and the key becomes what
    // came back, no key at all; the capture goes on.
    const int hardware = theProfile.CodeOfVk[VK_F13];
    // The virtual key that F13's hardware code maps back to, or -1 without a code. The
    // precondition below makes F13 a key that does not round-trip.
    const int back = hardware >= 0 ? theProfile.VkOfCode[hardware] : -1;
    ASSERT_NE(back, VK_F13);
    Tap(VK_F13);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    CString expected;
    // The box shows the original key, its hardware code and the key mapped back, in that order.
    expected.Format(u"a=%d, b=%d, c=%d", VK_F13, hardware, back);
    EXPECT_EQ(boxes.Boxes()[0].Text, expected);
    EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(dialog.SingleKeyVk, back);
    EXPECT_EQ(dialog.CapturingSingle, 1);
    Tap('B');
    EXPECT_EQ(dialog.SingleKeyVk, 'B');
    // The count before the stop, so exactly one uninstall is checked.
    const int uninstalls = Uninstalls;
    EXPECT_TRUE(Stop(KEYMAP_ID_OK)) << "OK goes on to write the key";
    EXPECT_EQ(dialog.CapturingSingle, 0);
    EXPECT_EQ(Uninstalls, uninstalls + 1);
    Key('C');
    EXPECT_EQ(dialog.SingleKeyVk, 'B') << "nothing is taken after the stop";
}

// The box about a key without a hardware code closes with Enter or Escape: the hook, which
// would take those keys, is off while it shows and back after it. Keys that reached the
// dialog before it closed open no second box; a later one opens its own.
TEST_F(KeyMapCaptureTest, SingleKeyReportIsOneBoxThatTheKeyboardCloses) {
    CVornDialogKeyMapSettings& dialog = Open();
    Start(KEYMAP_ID_RECORD_SINGLE);
    for (int vk : {VK_F13, VK_F14}) {
        const int hardware = theProfile.CodeOfVk[vk];
        ASSERT_NE(hardware >= 0 ? theProfile.VkOfCode[hardware] : -1, vk);
    }
    int boxes = 0;
    int shown = 0;
    int mostShown = 0;
    std::vector<bool> hookOff;
    MessageBoxFunction previous = AfxSetMessageBoxFunction([&](HWND, LPCWSTR, LPCWSTR, UINT) {
        ++boxes;
        mostShown = std::max(mostShown, ++shown);
        hookOff.push_back(Uninstalls == static_cast<int>(Installed.size()));
        if (boxes == 1) {
            Tap(VK_F14);
        }
        --shown;
        return IDOK;
    });
    Tap(VK_F13);
    const int afterFirst = boxes;
    Tap('B');
    Tap(VK_F13);
    AfxSetMessageBoxFunction(std::move(previous));
    // The F14 tapped during the first box opened no box of its own; the later F13 opened the
    // second.
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(mostShown, 1);
    EXPECT_EQ(hookOff, std::vector<bool>({true, true}));
    // One install from the start, plus one reinstall after each of the two boxes: 1 + 2 = 3.
    ASSERT_EQ(Installed.size(), 3u);
    EXPECT_EQ(Installed.back(), dialog.HookWindow);
    EXPECT_EQ(dialog.CapturingSingle, 1) << "the capture goes on";
}

TEST_F(KeyMapCaptureTest, CombinationKeepsSixKeysAndAHeldKeyOnce) {
    CVornDialogKeyMapSettings& dialog = Open();
    dialog.SingleKeyMode = 0;
    // The edit box has the focus so its text can be checked against the captured keys.
    dialog.ComboEdit.SetFocus();
    Start(KEYMAP_ID_RECORD_COMBO);
    EXPECT_EQ(dialog.EditedCombo.GetCount(), 0);
    // A held key with auto-repeat is counted once. A pressed again after its release is counted
    // twice. After six keys, E and F are dropped.
    Key(VK_LCONTROL);
    Key(VK_LCONTROL); // auto-repeat
    Tap('A');
    Tap('A'); // pressed again after its release
    for (int key : {'B', 'C', 'D', 'E', 'F'}) {
        Key(key);
    }
    EXPECT_EQ(Rows(dialog.EditedCombo), Texts({u"LCTRL", u"A", u"A", u"B", u"C", u"D"}));
    CString shown;
    dialog.ComboEdit.GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"LCTRL + A + A + B + C + D")) << "the box shows the keys";
    // A click on another element only stops the capture, and the combination is copied into the
    // library's working entry.
    EXPECT_FALSE(Stop(KEYMAP_ID_FIRST_TAB)) << "a click elsewhere only stops";
    EXPECT_TRUE(dialog.ComboLibrary.Children[0].IsEqual(dialog.EditedCombo))
        << "the working entry takes the keys at the stop";
}

TEST_F(KeyMapCaptureTest, MacroRecordsEventsWithTheirDelays) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    // Traced: Z's release at +40 is not recorded but sets the reference time. A's press at +25 is
    // the first row, with no delay before it. Its repeats at +500 and +33 move the reference time,
    // so the release 120 ms later gives "<120 ms>". Extended and plain Enter follow, giving nine
    // rows.
    Key('Z'); // held before the recording
    Start(KEYMAP_ID_RECORD_MACRO);
    Key('Z', true, 40); // its release does not count, but times the next event
    Key('A', false, 25);
    Key('A', false, 500); // auto-repeats
    Key('A', false, 33);
    Key('A', true, 120); // the delay counts from the last repeat
    Key(VK_RETURN, false, 7, true);
    Key(VK_RETURN, true, 8, true);
    Key(VK_RETURN, false, 9);
    EXPECT_EQ(Rows(dialog.EditedMacro),
              Texts({u"A Down", u"<120 ms>", u"A UP", u"<7 ms>", u"(Enter) Down", u"<8 ms>",
                     u"(Enter) UP", u"<9 ms>", u"ENTER Down"}))
        << "no delay before the first event, even after a skipped release";
    EXPECT_EQ(RowRange(), 9);
    EXPECT_FALSE(Stop(KEYMAP_ID_OK)) << "OK only stops a recording";
    EXPECT_EQ(dialog.RecordingMacro, 0);
    // The stop appends a trailing delay row, taking the range from 9 to 10, and copies the
    // recording into the working entry.
    EXPECT_EQ(dialog.EditedMacro.Items.back(), CString(u"<50 ms>"));
    EXPECT_EQ(RowRange(), 10);
    EXPECT_TRUE(WorkingMacro().IsEqual(dialog.EditedMacro));
    EXPECT_EQ(Uninstalls, 1);
}

TEST_F(KeyMapCaptureTest, ShiftSidesAndLongDelays) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    Start(KEYMAP_ID_RECORD_MACRO);
    // Each press takes its side from the async state. For the releases that state is cleared or
    // left aside and KeyStates is set instead; the rows still name each side, and both
    // Prev…ShiftState values end at 1.
    AsyncStates[VK_LSHIFT] = DOWN_STATE;
    Key(VK_SHIFT);
    AsyncStates[VK_LSHIFT] = 0;
    KeyStates[VK_LSHIFT] = 1;
    // A gap of 70000 ms is recorded as "<65535 ms>", as the expected rows show.
    Key(VK_SHIFT, true, 70000);
    AsyncStates[VK_RSHIFT] = DOWN_STATE;
    Key(VK_SHIFT);
    KeyStates[VK_RSHIFT] = 1;
    Key(VK_SHIFT, true);
    EXPECT_EQ(Rows(dialog.EditedMacro),
              Texts({u"LSHIFT Down", u"<65535 ms>", u"LSHIFT UP", u"<10 ms>", u"RSHIFT Down",
                     u"<10 ms>", u"RSHIFT UP"}));
    EXPECT_EQ(PrevLeftShiftState, 1);
    EXPECT_EQ(PrevRightShiftState, 1);
}

TEST_F(KeyMapCaptureTest, MacroRowLimitsInBothDelayModes) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    Start(KEYMAP_ID_RECORD_MACRO);
    // With recorded delays, the first tap gives three rows and each later one four more (delay,
    // down, delay, up), so n taps give 4n − 1 rows. The limit 799 is reached after 200 taps, the
    // last of them B's (i = 199). The other 250 taps are dropped.
    for (int i = 0; i < 450; ++i) {
        Tap('A' + i % 2);
    }
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 799);
    EXPECT_EQ(dialog.EditedMacro.Items.back(), CString(u"B UP"));
    Stop(KEYMAP_ID_CANCEL);
    // A full list gets no trailing stop delay.
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 799) << "no stop delay past the limit";

    Start(KEYMAP_ID_RECORD_MACRO);
    Stop(KEYMAP_ID_CANCEL);
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 0) << "no stop delay without events";

    dialog.EditedMacro.IsAutoInterval = true;
    Start(KEYMAP_ID_RECORD_MACRO);
    // In automatic mode each tap adds only a press and a release row, so 800 of the 900 taps fill
    // the 1600-row limit.
    for (int i = 0; i < 900; ++i) {
        Tap('A');
    }
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 1600);
    EXPECT_EQ(dialog.EditedMacro.Items[1], CString(u"A UP")) << "no delay rows";
    Stop(KEYMAP_ID_CANCEL);
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 1600);
}

TEST_F(KeyMapCaptureTest, EmulationTakesPressesOfUpToSixKeys) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_EMULATE);
    Start(KEYMAP_ID_RECORD_EMU);
    // A repeated press of A counts once, and releases add nothing. Extended Enter is named
    // "(Enter)". Counting the second A, six keys fill the list, so E is dropped.
    Key('A');
    Key('A');
    Key('A', true);
    Key(VK_RETURN, false, 10, true);
    Key(VK_RETURN, true, 10, true);
    for (int key : {'A', 'B', 'C', 'D', 'E'}) {
        Tap(key);
    }
    EXPECT_EQ(Rows(dialog.EditedEmulation), Texts({u"A", u"(Enter)", u"A", u"B", u"C", u"D"}));
    EXPECT_EQ(RowRange(), 6);
    EXPECT_FALSE(Stop(KEYMAP_ID_CANCEL)) << "Cancel only stops an emulation capture";
    EXPECT_TRUE(dialog.EmulationLibrary.Children[0].IsEqual(dialog.EditedEmulation));
}

TEST_F(KeyMapCaptureTest, StopRulesByCaptureAndClickedElement) {
    struct Case {
        const char* Name;
        int Button;
        int Clicked;
        bool GoesOn;
        bool Stops;
    };
    // GoesOn is Stop's result and Stops says whether the capture ended. A single-key capture goes
    // on to OK or Cancel but only stops on its own button. A virtual keyboard click keeps a single
    // or combination capture running. OK only stops a macro or emulation capture.
    const Case cases[] = {
        {"single, other element", KEYMAP_ID_RECORD_SINGLE, KEYMAP_ID_RECORD_SINGLE, false, true},
        {"single, OK", KEYMAP_ID_RECORD_SINGLE, KEYMAP_ID_OK, true, true},
        {"single, Cancel", KEYMAP_ID_RECORD_SINGLE, KEYMAP_ID_CANCEL, true, true},
        {"single, virtual keyboard", KEYMAP_ID_RECORD_SINGLE, KEYMAP_ID_VIRTUAL_SINGLE, true,
         false},
        {"combination, OK", KEYMAP_ID_RECORD_COMBO, KEYMAP_ID_OK, true, true},
        {"combination, nothing hit", KEYMAP_ID_RECORD_COMBO, -1, false, true},
        {"combination, virtual keyboard", KEYMAP_ID_RECORD_COMBO, KEYMAP_ID_VIRTUAL_COMBO, true,
         false},
        {"macro, OK", KEYMAP_ID_RECORD_MACRO, KEYMAP_ID_OK, false, true},
        {"macro, virtual keyboard", KEYMAP_ID_RECORD_MACRO, KEYMAP_ID_VIRTUAL_SINGLE, false, true},
        {"emulation, OK", KEYMAP_ID_RECORD_EMU, KEYMAP_ID_OK, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Uninstalls = 0;
        CVornDialogKeyMapSettings& dialog = Open();
        dialog.SingleKeyMode = c.Button == KEYMAP_ID_RECORD_COMBO ? 0 : 1;
        Start(c.Button);
        EXPECT_EQ(Stop(c.Clicked), c.GoesOn);
        const int flags = dialog.CapturingSingle + dialog.CapturingCombo + dialog.RecordingMacro +
                          dialog.RecordingEmulation;
        EXPECT_EQ(flags, c.Stops ? 0 : 1);
        EXPECT_EQ(Uninstalls, c.Stops ? 1 : 0);
        EXPECT_EQ(Element(c.Button).Selected, c.Stops ? 0 : 1);
        Dialog->DestroyWindow();
    }
    // With no capture running, every click goes on to its own action.
    Open();
    EXPECT_TRUE(Stop(KEYMAP_ID_OK)) << "no capture: the click goes on";
}

// The context menu's commands on the row under the menu, with recorded delays and with an
// automatic interval.
TEST_F(KeyMapCaptureTest, MenuCommandsInsertMouseRowsAndDelete) {
    const char16_t* const L = u"Mouse Key Left";
    struct Case {
        const char* Name;
        std::vector<const char16_t*> Before;
        bool Auto;
        int Row;
        UINT Command;
        std::vector<const char16_t*> After;
    };
    // With recorded delays, each inserted mouse event is paired with a "<0 ms>" row so events and
    // delays keep alternating. Automatic mode inserts events only, and a delay insertion adds
    // nothing there. Delete takes a row with its partner: an event with the delay after it, a
    // delay with the event before it, and the last row with the one before.
    const Case cases[] = {
        {"press before an event",
         {u"A Down", u"<5 ms>", u"A UP"},
         false,
         2,
         ID_MACRO_LEFT_PRESS,
         {u"A Down", u"<5 ms>", L, u"<0 ms>", u"A UP"}},
        {"click before a delay",
         {u"A Down", u"<5 ms>", u"A UP"},
         false,
         1,
         ID_MACRO_LEFT_CLICK,
         {u"A Down", u"<0 ms>", L, u"<0 ms>", L, u"<5 ms>", u"A UP"}},
        {"release before the first",
         {u"A Down"},
         false,
         0,
         ID_MACRO_LEFT_RELEASE,
         {L, u"<0 ms>", u"A Down"}},
        {"right click, automatic",
         {u"A Down", u"A UP"},
         true,
         1,
         ID_MACRO_RIGHT_CLICK,
         {u"A Down", u"Mouse Key Right", u"Mouse Key Right", u"A UP"}},
        {"middle press, automatic",
         {u"A Down"},
         true,
         0,
         ID_MACRO_MIDDLE_PRESS,
         {u"Mouse Key Middle", u"A Down"}},
        {"wheel up",
         {u"A Down"},
         false,
         0,
         ID_MACRO_WHEEL_UP,
         {u"Mouse Wheel Up", u"<0 ms>", u"A Down"}},
        {"wheel down, automatic",
         {u"A Down"},
         true,
         0,
         ID_MACRO_WHEEL_DOWN,
         {u"Mouse Wheel Dn", u"A Down"}},
        {"insert a delay",
         {u"A Down", u"<5 ms>", u"A UP"},
         false,
         2,
         ID_MACRO_INSERT_DELAY,
         {u"A Down", u"<5 ms>", u"<50 ms>", u"A UP"}},
        {"insert a delay, automatic",
         {u"A Down", u"A UP"},
         true,
         1,
         ID_MACRO_INSERT_DELAY,
         {u"A Down", u"A UP"}},
        {"delete an event and its delay",
         {u"A Down", u"<5 ms>", u"A UP", u"<6 ms>"},
         false,
         0,
         ID_MACRO_DELETE,
         {u"A UP", u"<6 ms>"}},
        {"delete a delay and its event",
         {u"A Down", u"<5 ms>", u"A UP", u"<6 ms>"},
         false,
         1,
         ID_MACRO_DELETE,
         {u"A Down", u"<6 ms>"}},
        {"delete the last row and the one before",
         {u"A Down", u"<5 ms>", u"A UP", u"<6 ms>"},
         false,
         3,
         ID_MACRO_DELETE,
         {u"A Down", u"<5 ms>"}},
        {"delete, automatic",
         {u"A Down", u"A UP", u"B Down"},
         true,
         1,
         ID_MACRO_DELETE,
         {u"A Down", u"B Down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
        dialog.EditedMacro = ListOf(c.Before);
        dialog.EditedMacro.IsAutoInterval = c.Auto;
        // The selected row is another one: the command acts on the row under the menu.
        dialog.EditedMacro.CursorPos = c.Row == 0 ? 1 : 0;
        // MenuRow is the element index of the event row the menu was opened on, which is what the
        // commands act on.
        dialog.MenuRow = dialog.FindElement(KEYMAP_ID_EVENT_ROWS + c.Row);
        const int range = RowRange();
        dialog.SendMessage(WM_COMMAND, c.Command, 0);
        EXPECT_EQ(Rows(dialog.EditedMacro), Texts(c.After));
        // The row range grows by the rows added. For example, "click before a delay" goes from 3
        // to 7 rows, so the range grows by 4.
        EXPECT_EQ(RowRange(), range + static_cast<int>(c.After.size() - c.Before.size()));
        EXPECT_TRUE(WorkingMacro().IsEqual(dialog.EditedMacro));
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapCaptureTest, InsertionsPastTheLimitAreTrimmedFromTheEnd) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        // The same limits as MacroRowLimitsInBothDelayModes: 799 rows with delays, 1600 without.
        const int limit = automatic ? 1600 : 799;
        CSequenceList macro = ListOf({});
        macro.IsAutoInterval = automatic;
        for (int i = 0; i < limit; ++i) {
            // The list is filled exactly to the limit, with a marked final row, so the trimming
            // below shows which end loses rows.
            macro.SetOrAppendItem(APPEND_ROW_INDEX, i + 1 == limit ? u"last" : u"A Down");
        }
        // Scrolled to the top, so the first event-row element is the list's row 0.
        macro.ScrollTo(0);
        dialog.EditedMacro = macro;
        dialog.MenuRow = dialog.FindElement(KEYMAP_ID_EVENT_ROWS);
        dialog.SendMessage(WM_COMMAND, ID_MACRO_LEFT_CLICK, 0);
        // The inserted mouse rows go in at the front and the list is cut back to its limit from
        // the end, dropping the marked row.
        EXPECT_EQ(dialog.EditedMacro.GetCount(), limit);
        EXPECT_EQ(dialog.EditedMacro.Items[0], CString(u"Mouse Key Left"));
        EXPECT_EQ(dialog.EditedMacro.Items.back(), CString(u"A Down"));
    }
}

// The menu of the row under a right click, read while it is up; it is closed unchosen.
class KeyMapMenuTest : public KeyMapCaptureTest {
  protected:
    // The menu's texts, one line per entry, a submenu's entries after ">".
    std::vector<CString> MenuAt(int id) {
        // The right click below opens the menu in a modal loop, and the callback queued here runs
        // inside it. It finds the visible menu windows of the system menu class and reads each
        // one's menu. The one with the most items is taken as the main menu, not a submenu. It
        // then closes the menu with nothing chosen. When no menu opens, nothing is found and the
        // texts stay empty.
        std::vector<CString> texts;
        gui::RunLater(200, [&texts] {
            // The shown menu: the pointer can open a submenu beside it, which has fewer items.
            HMENU menu = nullptr;
            for (HWND w = ::FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w != nullptr;
                 w = ::FindWindowExW(nullptr, w, L"#32768", nullptr)) {
                auto shown = reinterpret_cast<HMENU>(::SendMessageW(w, MN_GETHMENU, 0, 0));
                if (::IsWindowVisible(w) &&
                    (menu == nullptr || ::GetMenuItemCount(shown) > ::GetMenuItemCount(menu))) {
                    menu = shown;
                }
            }
            for (int i = 0; menu != nullptr && i < ::GetMenuItemCount(menu); ++i) {
                // Entry texts longer than the 63-character buffer would be cut short; the expected
                // texts are shorter.
                wchar_t text[64] = {};
                ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
                CString line(text);
                if (HMENU sub = ::GetSubMenu(menu, i)) {
                    for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
                        ::GetMenuStringW(sub, static_cast<UINT>(j), text, 64, MF_BYPOSITION);
                        line += u">";
                        line += CString(text);
                        line += u":";
                        CString number;
                        number.Format(u"%d", static_cast<int>(::GetMenuItemID(sub, j)));
                        line += number;
                    }
                }
                texts.push_back(line);
            }
            ::EndMenu();
        });
        const CPoint point = Element(id).Rect.CenterPoint();
        // The right click lands at the centre of the element's rectangle.
        Dialog->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        gui::PumpMessages();
        return texts;
    }
};

TEST_F(KeyMapMenuTest, EventRowsOfferTheMenuInTheProfilesLanguage) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    ASSERT_EQ(dialog.EditedMacro.GetCount(), 3);
    // Each submenu entry is listed with its command id, so the test also checks which command each
    // entry sends.
    EXPECT_EQ(MenuAt(KEYMAP_ID_EVENT_ROWS + 2),
              Texts({u"Left Click>Press:1135>Release:1136>Click:1137",
                     u"Right Click>Press:1138>Release:1139>Click:1140",
                     u"Middle Click>Press:1141>Release:1142>Click:1143", u"Wheel>Up:1144>Down:1145",
                     u"Delete"}));
    EXPECT_EQ(dialog.MenuRow, dialog.FindElement(KEYMAP_ID_EVENT_ROWS + 2));
    // Cleared first, so the next lines show that a click with no menu leaves MenuRow untouched.
    dialog.MenuRow = -1;
    EXPECT_TRUE(MenuAt(KEYMAP_ID_EVENT_ROWS + 3).empty()) << "a row past the macro's end";
    EXPECT_EQ(dialog.MenuRow, -1);
    EXPECT_TRUE(MenuAt(KEYMAP_ID_MACRO_ROWS).empty()) << "a library row";
    // The menu is built at each right click, so switching the profile's language changes it
    // without reopening the dialog.
    theProfile.Language = LANGUAGE_ZH_CN;
    EXPECT_EQ(
        MenuAt(KEYMAP_ID_EVENT_ROWS),
        Texts({u"鼠标左键>按下:1135>释放:1136>点击:1137", u"鼠标右键>按下:1138>释放:1139>点击:1140",
               u"鼠标中键>按下:1141>释放:1142>点击:1143", u"滚轮>前翻:1144>后翻:1145", u"删除"}));
}

// Clicks through the dialog's own pipeline: a click on OK that stops a capture.
class KeyMapCaptureClickTest : public KeyMapCaptureTest {
  protected:
    // A real mouse click at the element's centre goes through the dialog's own input handling.
    // Messages are then pumped until done is true or 3000 ms pass.
    static void ClickOn(CVornDialogKeyMapSettings& dialog, int id, std::function<bool()> done) {
        gui::Click(dialog.m_hWnd, dialog.Elements[dialog.FindElement(id)].Rect.CenterPoint());
        EXPECT_TRUE(gui::PumpUntil(std::move(done), 3000)) << "click on " << id;
    }
};

TEST_F(KeyMapCaptureClickTest, OkStopsASingleKeyCaptureAndWritesTheKey) {
    CVornDialogKeyMapSettings dialog;
    const INT_PTR result = gui::RunModal(dialog, [&](CDialog&) {
        ClickOn(dialog, KEYMAP_ID_RECORD_SINGLE, [&] { return dialog.CapturingSingle != 0; });
        // A hook message sent directly, so the capture takes D without a real hook.
        dialog.SendMessage(WM_HOOK_KEYSTROKE, 'D', 0);
        ClickOn(dialog, KEYMAP_ID_OK, [&] { return dialog.IsEnding(); });
    });
    EXPECT_EQ(result, IDOK);
    // Ending the dialog with OK uninstalls the hook exactly once.
    EXPECT_EQ(Uninstalls, 1);
    EXPECT_EQ(theProfile.KeyModes[SlotOf(KEY, LAYER_TOP)], KEY_MODE_SINGLE);
    EXPECT_EQ(theProfile.KeyCodes[SlotOf(KEY, LAYER_TOP)], 45) << "D";
}

TEST_F(KeyMapCaptureClickTest, OkStopsAMacroRecordingOnlyAndASecondOkWrites) {
    CVornDialogKeyMapSettings dialog;
    bool openAfterFirstOk = false;
    const INT_PTR result = gui::RunModal(dialog, [&](CDialog&) {
        ClickOn(dialog, KEYMAP_ID_FIRST_TAB + 1,
                [&] { return dialog.CurrentTab == KEYMAP_TAB_MACRO; });
        ClickOn(dialog, KEYMAP_ID_RECORD_MACRO, [&] { return dialog.RecordingMacro != 0; });
        dialog.SendMessage(WM_HOOK_KEYSTROKE, 'A', 0);
        // The clock is advanced by hand because SendMessage here bypasses Key, giving the "<10
        // ms>" row.
        Now += 10;
        dialog.SendMessage(WM_HOOK_KEYSTROKE, 'A' | UP, 0);
        // The first OK only ends the recording, which adds the trailing delay row; the dialog
        // stays open.
        ClickOn(dialog, KEYMAP_ID_OK, [&] { return dialog.RecordingMacro == 0; });
        openAfterFirstOk = !dialog.IsEnding();
        ClickOn(dialog, KEYMAP_ID_OK, [&] { return dialog.IsEnding(); });
    });
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(result, IDOK);
    const int slot = SlotOf(KEY, LAYER_TOP);
    EXPECT_EQ(theProfile.KeyModes[slot], KEY_MODE_MACRO);
    EXPECT_EQ(Rows(theProfile.KeyContents[slot]),
              Texts({u"A Down", u"<10 ms>", u"A UP", u"<50 ms>"}));
    EXPECT_TRUE(theProfile.MacroPresets.Children[0].IsEqual(theProfile.KeyContents[slot]))
        << "the working entry took the recording";
}

// On a scaled screen the smooth stretch carries a change of an element's look into the window
// pixels around its rectangle. The close box and an empty library row, lit and unlit, and the
// key's name and the combination's keys as they are captured each leave the window as a whole
// repaint shows it.
class KeyMapScaledTest : public KeyMapCaptureTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyMapScaledTest, ChangedElementsLeaveNoStalePixels) {
    // The scale is taken from the screen height, so each parameter gives a different stretch.
    theProfile.UiScale = UiScaleForScreenHeight(GetParam());
    CVornDialogKeyMapSettings& dialog = Open();
    // A point that hits no element, used as the pointer's place away from the lit element.
    const CPoint away(ScaleCoordinate(8, theProfile.UiScale),
                      ScaleCoordinate(60, theProfile.UiScale));
    ASSERT_LT(dialog.ElementAt(away), 0);
    for (int id : {KEYMAP_ID_CLOSE, KEYMAP_ID_COMBO_ROWS + 1}) {
        SCOPED_TRACE(id);
        ExpectLightingLeavesNoStalePixels(dialog, Element(id).Rect.CenterPoint(), away);
    }
    Start(KEYMAP_ID_RECORD_SINGLE);
    // Pending painting is flushed first, so only the capture's change remains to be compared with
    // a whole repaint.
    dialog.UpdateWindow();
    Tap('A');
    EXPECT_EQ(gui::StaleBesideWholeRepaint(dialog), "") << "the key's name";
    Stop(KEYMAP_ID_CLEAR);
    // Combination mode, which a combination capture needs to start.
    dialog.SingleKeyMode = 0;
    Start(KEYMAP_ID_RECORD_COMBO);
    dialog.UpdateWindow();
    Tap(VK_CONTROL);
    EXPECT_EQ(gui::StaleBesideWholeRepaint(dialog), "") << "a combination's key";
}

// Screens 1920 x 1200, 2560 x 1440 and 3840 x 2160.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, KeyMapScaledTest, ::testing::Values(1200, 1440, 2160));

// However the dialog ends while a capture runs, the hook goes with its window.
TEST_F(KeyMapCaptureTest, HookGoesWithTheDialog) {
    struct Way {
        const char* Name;
        std::function<void(CVornDialogKeyMapSettings&)> End;
    };
    // Three ways to end the dialog: a posted close, a posted quit, and EndDialog called from
    // outside.
    const Way ways[] = {
        {"close", [](CVornDialogKeyMapSettings& d) { d.PostMessage(WM_CLOSE, 0, 0); }},
        {"quit", [](CVornDialogKeyMapSettings&) { ::PostQuitMessage(0); }},
        {"ended by its owner", [](CVornDialogKeyMapSettings& d) { d.EndDialog(IDCANCEL); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        Uninstalls = 0;
        Installed.clear();
        CVornDialogKeyMapSettings dialog;
        bool recording = false;
        gui::RunModal(dialog, [&](CDialog&) {
            dialog.SelectTab(KEYMAP_TAB_MACRO - 1);
            (dialog.*&Access::StartCapture)(KEYMAP_ID_RECORD_MACRO);
            recording = dialog.RecordingMacro != 0;
            way.End(dialog);
        });
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(recording);
        // One install for the recording and one uninstall when the dialog ends, whatever ended it.
        EXPECT_EQ(Installed.size(), 1U);
        EXPECT_EQ(Uninstalls, 1);
        EXPECT_EQ(dialog.RecordingMacro, 0);
    }
}

} // namespace
