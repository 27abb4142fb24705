// The key settings dialog's editing against a simulated keyboard: what a click on each kind
// of element does, the in-place edit and the number edits with their limits, what OK writes
// into the profile for every tab, and the click's settle wait when the dialog ends or the
// thread quits meanwhile.
#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "DialogDriver.h"
#include "KeyEditorFixture.h"
#include "KeyMapCapture.h"
#include "KeyMapTestLists.h"
#include "KeystrokeHook.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The key whose slots these tests edit; SetUp makes it the profile's current key on the Fn layer.
constexpr int KEY = 30;

// Combination mode as the first tab's option shows it.
void ChooseCombination(CVornDialogKeyMapSettings& dialog) {
    // Sets what a combination slot loads, without a click: the flag together with the Selected
    // marks of both options and their labels, matching what OpensOnTheTabOfTheSlotsMode checks
    // after loading.
    dialog.SingleKeyMode = 0;
    for (int id :
         {KEYMAP_ID_SINGLE, KEYMAP_ID_SINGLE_LABEL, KEYMAP_ID_COMBO, KEYMAP_ID_COMBO_LABEL}) {
        const bool combo = id == KEYMAP_ID_COMBO || id == KEYMAP_ID_COMBO_LABEL;
        dialog.Elements[dialog.FindElement(id)].Selected = combo ? 1 : 0;
    }
}

// Each test starts with key 30 chosen on the Fn layer and its slot unset; the libraries hold one
// combination, two macros and two emulations, which the dialog copies on opening.
class KeyMapEditingTest : public KeyEditorTest {
  protected:
    void SetUp() override {
        ChooseKey(KEY, LAYER_FN);
        ResetLibraries();
        SetSlot(KEY_MODE_NOT_SET, 0);
    }
    // Static, so cases and loops can restore the libraries between passes, since OK writes the
    // current tab's library back into the profile.
    static void ResetLibraries() {
        theProfile.ComboPresets = LibraryOf({{u"copy", ListOf({u"Ctrl", u"C"})}});
        theProfile.MacroPresets = LibraryOf(
            {{u"m1", ListOf({u"A Down"})}, {u"m2", ListOf({u"B Down", u"<120 ms>", u"B UP"})}});
        theProfile.EmulationPresets =
            LibraryOf({{u"e1", ListOf({u"X"})}, {u"e2", ListOf({u"Y", u"Z"})}});
    }
    void TearDown() override {
        // The window is destroyed before the object is released, also when a case fails halfway.
        if (Dialog && Dialog->m_hWnd != nullptr) {
            Dialog->DestroyWindow();
        }
        Dialog.reset();
        ShellTest::TearDown();
    }

    // The slot of the current key on a layer; by default the current layer's.
    int Slot(int layer = -1) const {
        // -1 means the current layer, so tests that move CurrentKey or CurrentLayer still address
        // the slot the dialog edits.
        return SlotOf(theProfile.CurrentKey, layer < 0 ? theProfile.CurrentLayer : layer);
    }
    void SetSlot(int mode, int code, const CSequenceList& content = {}) {
        theProfile.KeyModes[Slot()] = mode;
        theProfile.KeyCodes[Slot()] = code;
        theProfile.KeyContents[Slot()] = content;
    }
    CVornDialogKeyMapSettings& Open(int tab = 0) {
        // Tab 0 keeps the tab the assignment opens on; any other tab is 1-based and shifted for
        // SelectTab's 0-based index; the pump lets messages posted while opening run before the
        // test looks.
        Dialog = std::make_unique<CVornDialogKeyMapSettings>();
        EXPECT_TRUE(Dialog->Create(IDD_KEYMAP_DIALOG));
        Dialog->ShowWindow(SW_SHOWNORMAL);
        if (tab != 0) {
            Dialog->SelectTab(tab - 1);
        }
        gui::PumpMessages();
        return *Dialog;
    }
    const CSkinElement& Element(int id) const { return Dialog->Elements[Dialog->FindElement(id)]; }
    bool IsSelected(int id) const { return Element(id).Selected != 0; }
    LPARAM PointOf(int id) const {
        // Mouse messages carry client coordinates packed into lParam; the element's centre is
        // used.
        const CPoint point = Element(id).Rect.CenterPoint();
        return MAKELPARAM(point.x, point.y);
    }
    // The button going down and up over an element: the whole click, settle wait included,
    // is handled when this returns; then what it asked to be painted is painted.
    void Click(int id) {
        // Sent rather than posted, so both handlers have finished when the calls return.
        Dialog->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointOf(id));
        Dialog->SendMessage(WM_LBUTTONUP, 0, PointOf(id));
        gui::PumpMessages();
    }
    // A double click as the system delivers it after the first button-up.
    void DoubleClick(int id) {
        // The posted messages wait in the queue while Click sends down and up; its pump then
        // delivers them, giving down, up, double click, up, the order the system uses.
        Dialog->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointOf(id));
        Dialog->PostMessage(WM_LBUTTONUP, 0, PointOf(id));
        Click(id);
    }
    void Type(CEdit& edit, const wchar_t* text) {
        // Setting the text raises the edit's change notification to the dialog as typing does; the
        // pump runs whatever that posts.
        edit.SetWindowText(text);
        gui::PumpMessages();
    }
    CString TextOf(const CWnd& edit) const {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    // A scroll bar's notification as it sends it for a click on one of its parts.
    void Scroll(const CSkinScrollBar& bar, UINT code) {
        Dialog->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
        gui::PumpMessages();
    }
    void Enter(const CWnd& edit) {
        // The key goes to the edit's own window, so the edit, not the dialog, receives Enter.
        gui::PressKey(edit.m_hWnd, VK_RETURN);
        gui::PumpMessages();
    }
    std::unique_ptr<CVornDialogKeyMapSettings> Dialog;
};

// Each kind of element: the state before, one click, the state after.
TEST_F(KeyMapEditingTest, ClickActsByElementKind) {
    using Dlg = CVornDialogKeyMapSettings;
    struct Case {
        const char* Name;
        int Tab;
        std::function<void(Dlg&)> Before;
        int Id;
        std::function<void(Dlg&)> After;
    };
    const Case cases[] = {
        {"tab button", 1, nullptr, KEYMAP_ID_FIRST_TAB + 4,
         [](Dlg& d) { EXPECT_EQ(d.CurrentTab, KEYMAP_TAB_MOUSE); }},
        {"clear", 4,
         [](Dlg& d) {
             // Clear is clicked on tab 4 with a key, combination mode and a multimedia code set;
             // it resets only the first tab's choice and shows that tab.
             d.SingleKeyVk = 'A';
             d.SingleKeyMode = 0;
             d.ChosenMultimediaCode = 112;
         },
         KEYMAP_ID_CLEAR,
         [this](Dlg& d) {
             EXPECT_EQ(d.CurrentTab, KEYMAP_TAB_SINGLE);
             EXPECT_EQ(d.SingleKeyVk, -1);
             EXPECT_EQ(d.SingleKeyMode, 1);
             EXPECT_TRUE(IsSelected(KEYMAP_ID_SINGLE) && IsSelected(KEYMAP_ID_SINGLE_LABEL));
             EXPECT_FALSE(IsSelected(KEYMAP_ID_COMBO) || IsSelected(KEYMAP_ID_COMBO_LABEL));
             EXPECT_EQ(d.ChosenMultimediaCode, 112) << "other tabs keep their choice";
         }},
        {"single while chosen", 1, nullptr, KEYMAP_ID_SINGLE,
         [this](Dlg& d) {
             // A click on the option already in force switches to the other one, marks and labels
             // included; the two combination cases check the same toggle from the other side.
             EXPECT_EQ(d.SingleKeyMode, 0);
             EXPECT_TRUE(IsSelected(KEYMAP_ID_COMBO) && IsSelected(KEYMAP_ID_COMBO_LABEL));
             EXPECT_FALSE(IsSelected(KEYMAP_ID_SINGLE) || IsSelected(KEYMAP_ID_SINGLE_LABEL));
         }},
        {"combination while single", 1, nullptr, KEYMAP_ID_COMBO,
         [](Dlg& d) { EXPECT_EQ(d.SingleKeyMode, 0); }},
        {"combination while chosen", 1, [](Dlg& d) { ChooseCombination(d); }, KEYMAP_ID_COMBO,
         [](Dlg& d) { EXPECT_EQ(d.SingleKeyMode, 1); }},
        {"code button", 4, nullptr, 407,
         [this](Dlg& d) {
             // A code button's click chooses the code the element carries and marks the element.
             EXPECT_EQ(d.ChosenMultimediaCode, Element(407).Code);
             EXPECT_TRUE(IsSelected(407));
         }},
        {"chosen code button", 7, [](Dlg& d) { d.ChosenPowerCode = HWCODE_SLEEP; }, 702,
         [this](Dlg& d) {
             // A click on the chosen button takes the choice back to -1 and clears its mark.
             EXPECT_EQ(d.ChosenPowerCode, -1);
             EXPECT_FALSE(IsSelected(702));
         }},
        {"other code button", 6, [](Dlg& d) { d.ChosenFunctionCode = HWCODE_FN; }, 605,
         [this](Dlg& d) {
             // A click on another button replaces the earlier choice with this element's code.
             EXPECT_EQ(d.ChosenFunctionCode, Element(605).Code);
             EXPECT_EQ(d.ChosenFunctionCode, 151);
         }},
        {"library row", 2, [](Dlg& d) { d.EditedMacro.Cycles = 9; }, KEYMAP_ID_MACRO_ROWS + 1,
         [](Dlg& d) {
             // The second row loads the second entry after the first entry's edit (cycles 9) has
             // been stored into it; the row bar follows the three loaded rows, and a first click
             // on a row opens no rename.
             EXPECT_EQ(d.MacroLibrary.CursorPos, 1);
             EXPECT_TRUE(d.EditedMacro.IsEqual(ListOf({u"B Down", u"<120 ms>", u"B UP"})));
             EXPECT_EQ(d.EditedMacro.SizeOfView, MACRO_VIEW_ROWS);
             EXPECT_EQ(d.MacroLibrary.Children[0].Cycles, 9) << "the left entry keeps its edit";
             EXPECT_EQ(d.RowScrollBar.State().Max, 3 + MACRO_VIEW_ROWS - 1);
             EXPECT_FALSE(d.InplaceEditOpen);
         }},
        {"library row past the end", 3, nullptr, KEYMAP_ID_EMU_ROWS + 2,
         [](Dlg& d) {
             // The third row is past the two entries, so the click changes neither the cursor nor
             // the edited rows.
             EXPECT_EQ(d.EmulationLibrary.CursorPos, 0);
             EXPECT_TRUE(d.EditedEmulation.IsEqual(ListOf({u"X"})));
         }},
        {"selected library row", 3, nullptr, KEYMAP_ID_EMU_ROWS,
         [this](Dlg& d) {
             // A click on the row already selected opens the rename edit exactly over that row,
             // holding the entry's name.
             EXPECT_TRUE(d.InplaceEditOpen);
             EXPECT_TRUE(d.InplaceEdit.IsWindowVisible());
             EXPECT_EQ(TextOf(d.InplaceEdit), CString(u"e1"));
             CRect place;
             d.InplaceEdit.GetWindowRect(&place);
             d.ScreenToClient(&place);
             EXPECT_EQ(place, Element(KEYMAP_ID_EMU_ROWS).Rect);
         }},
        {"edited emulation row", 3,
         [](Dlg& d) {
             d.EditedEmulation = ListOf({u"Y", u"Z"});
         },
         KEYMAP_ID_EMU_KEY_ROWS + 1,
         [this](Dlg& d) {
             // A click on an edited row moves the selection: the second row becomes marked and the
             // first loses its mark.
             EXPECT_EQ(d.EditedEmulation.CursorPos, 1);
             EXPECT_TRUE(IsSelected(KEYMAP_ID_EMU_KEY_ROWS + 1));
             EXPECT_FALSE(IsSelected(KEYMAP_ID_EMU_KEY_ROWS));
         }},
        {"edited row past the end", 2, nullptr, KEYMAP_ID_EVENT_ROWS + 1,
         [](Dlg& d) { EXPECT_EQ(d.EditedMacro.CursorPos, 0); }},
        {"selected event row", 2, nullptr, KEYMAP_ID_EVENT_ROWS,
         [](Dlg& d) { EXPECT_EQ(d.DelayEditOpen, 0) << "only a delay row opens the edit"; }},
        {"hold play", 2, nullptr, KEYMAP_ID_HOLD_PLAY,
         [this](Dlg& d) {
             // Hold play goes into the edited macro and its library entry at once, and disables
             // the cycles edit.
             EXPECT_EQ(d.EditedMacro.PlayMode, PLAY_MODE_HOLD);
             EXPECT_EQ(d.MacroLibrary.Children[0].PlayMode, PLAY_MODE_HOLD);
             EXPECT_FALSE(d.CyclesEdit.IsWindowEnabled());
             EXPECT_TRUE(IsSelected(KEYMAP_ID_HOLD_PLAY));
             EXPECT_FALSE(IsSelected(KEYMAP_ID_LOOP) || IsSelected(KEYMAP_ID_TOGGLE_PLAY));
         }},
        {"loop", 2, [](Dlg& d) { d.EditedMacro.PlayMode = PLAY_MODE_TOGGLE; }, KEYMAP_ID_LOOP,
         [](Dlg& d) {
             // Loop replaces toggle play, enables the cycles edit and gives it the focus.
             EXPECT_EQ(d.EditedMacro.PlayMode, PLAY_MODE_LOOP);
             EXPECT_TRUE(d.CyclesEdit.IsWindowEnabled());
             EXPECT_EQ(::GetFocus(), d.CyclesEdit.m_hWnd);
         }},
        {"new combination in single-key mode", 1, nullptr, KEYMAP_ID_NEW_COMBO,
         [](Dlg& d) {
             // With the single-key option in force, New adds no combination and opens no edit;
             // Delete in the next case likewise keeps the entry.
             EXPECT_EQ(d.ComboLibrary.GetCount(), 1);
             EXPECT_FALSE(d.InplaceEditOpen);
         }},
        {"delete combination in single-key mode", 1, nullptr, KEYMAP_ID_DELETE_COMBO,
         [](Dlg& d) { EXPECT_EQ(d.ComboLibrary.GetCount(), 1); }},
        {"delete", 3, nullptr, KEYMAP_ID_DELETE_EMU,
         [](Dlg& d) {
             // Delete removes the selected first entry and loads the one that is now first.
             EXPECT_EQ(d.EmulationLibrary.GetCount(), 1);
             EXPECT_EQ(d.EmulationLibrary.GetItem(0), CString(u"e2"));
             EXPECT_TRUE(d.EditedEmulation.IsEqual(ListOf({u"Y", u"Z"})));
         }},
        {"delete with an empty library", 3, [](Dlg& d) { d.EmulationLibrary.Clear(); },
         KEYMAP_ID_DELETE_EMU, [](Dlg& d) { EXPECT_EQ(d.EmulationLibrary.GetCount(), 0); }},
        {"virtual combination without an entry", 1,
         [](Dlg& d) {
             // With the combination option chosen and no library entry, the virtual keyboard
             // button leaves the edited rows as they were loaded.
             ChooseCombination(d);
             d.ComboLibrary.Clear();
         },
         KEYMAP_ID_VIRTUAL_COMBO,
         [](Dlg& d) {
             EXPECT_TRUE(d.EditedCombo.IsEqual(ListOf({u"Ctrl", u"C"})));
         }},
        {"a box without an action", 1, nullptr, KEYMAP_ID_PROMPT,
         [](Dlg& d) { EXPECT_EQ(d.CurrentTab, KEYMAP_TAB_SINGLE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CVornDialogKeyMapSettings& dialog = Open(c.Tab);
        // The changes are made after opening, so the tab is selected again to bring the controls
        // and marks up to date before the click.
        if (c.Before) {
            c.Before(dialog);
            dialog.SelectTab(c.Tab - 1);
            gui::PumpMessages();
        }
        Click(c.Id);
        c.After(dialog);
        // After every click the dialog is still shown and the slot still unset, since no case here
        // clicks OK.
        EXPECT_TRUE(dialog.IsWindowVisible()) << "only OK and Cancel end the dialog";
        EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
    }
}

// The combination's box follows its rows also while it has the focus, which it gets back
// when the virtual keyboard closes.
TEST_F(KeyMapEditingTest, CombinationBoxFollowsTheRowsWhenFocused) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_SINGLE);
    dialog.ComboEdit.SetFocus();
    dialog.EditedCombo = ListOf({u"LCTRL", u"LSHIFT", u"ESC"});
    // The rows change while the box has the focus; the repaint alone must rewrite it, joining the
    // rows with " + ".
    dialog.Invalidate(FALSE);
    dialog.UpdateWindow();
    EXPECT_EQ(TextOf(dialog.ComboEdit), CString(u"LCTRL + LSHIFT + ESC"));
}

// A double click acts once: on an unselected row it selects, on the selected one it renames.
TEST_F(KeyMapEditingTest, DoubleClickOnALibraryRowActsOnce) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    // The first double click finds the row unselected: down and up select it, and the double click
    // adds nothing; the second finds it selected and opens the rename once, with the entry's name.
    DoubleClick(KEYMAP_ID_MACRO_ROWS + 1);
    EXPECT_EQ(dialog.MacroLibrary.CursorPos, 1);
    EXPECT_FALSE(dialog.InplaceEditOpen);
    DoubleClick(KEYMAP_ID_MACRO_ROWS + 1);
    EXPECT_TRUE(dialog.InplaceEditOpen);
    EXPECT_EQ(TextOf(dialog.InplaceEdit), CString(u"m2"));
}

TEST_F(KeyMapEditingTest, RenameCommitsOnTheNextClickOnly) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    // A click on the selected first entry opens its rename.
    Click(KEYMAP_ID_MACRO_ROWS);
    ASSERT_TRUE(dialog.InplaceEditOpen);
    Type(dialog.InplaceEdit, L"walk");
    // A click elsewhere, here on a tab button, stores the typed name and closes the edit without
    // doing anything else.
    Click(KEYMAP_ID_FIRST_TAB + 3);
    EXPECT_EQ(dialog.CurrentTab, KEYMAP_TAB_MACRO) << "the click only commits";
    EXPECT_FALSE(dialog.InplaceEditOpen);
    EXPECT_FALSE(dialog.InplaceEdit.IsWindowVisible());
    EXPECT_EQ(dialog.MacroLibrary.GetItem(0), CString(u"walk"));
    EXPECT_TRUE(dialog.MacroLibrary.Children[0].IsEqual(ListOf({u"A Down"})));
    // Renamed to nothing: the entry stays, without a name.
    Click(KEYMAP_ID_MACRO_ROWS);
    Type(dialog.InplaceEdit, L"");
    // Enter commits as well; an empty name is stored as it is, and the entry is kept.
    gui::PressKey(dialog.InplaceEdit.m_hWnd, VK_RETURN);
    gui::PumpMessages();
    EXPECT_FALSE(dialog.InplaceEditOpen);
    EXPECT_EQ(dialog.MacroLibrary.GetCount(), 2);
    EXPECT_EQ(dialog.MacroLibrary.GetItem(0), CString());
    // A rename open when OK is clicked is stored and written.
    Click(KEYMAP_ID_MACRO_ROWS);
    Type(dialog.InplaceEdit, L"run");
    // OK with the rename open stores it before writing; the edited rows, m1's one row, make the
    // slot a macro.
    Click(KEYMAP_ID_OK);
    EXPECT_EQ(theProfile.MacroPresets.GetItem(0), CString(u"run"));
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_MACRO);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(KeyMapEditingTest, NewProposesTheFirstFreeNameOfTheLanguage) {
    struct Case {
        const char* Language;
        int Tab;
        std::function<void()> Library;
        int NewId;
        CString Proposed;
    };
    // "New Macro 1" and "New Macro 3" are taken and "new macro 2" differs in case, so 2 is the
    // first free number; the empty Chinese library gets number 1 in its language, the first tab
    // its combination name, and "fr-FR", which has no names, leaves the edit's text as it was.
    const Case cases[] = {
        {LANGUAGE_EN_US, KEYMAP_TAB_MACRO,
         [] {
             theProfile.MacroPresets =
                 LibraryOf({{u"New Macro 1", {}}, {u"New Macro 3", {}}, {u"new macro 2", {}}});
         },
         KEYMAP_ID_NEW_MACRO, CString(u"New Macro 2")},
        {LANGUAGE_ZH_CN, KEYMAP_TAB_EMULATE, [] { theProfile.EmulationPresets = LibraryOf({}); },
         KEYMAP_ID_NEW_EMU, CString(u"模拟击键1")},
        {LANGUAGE_EN_US, KEYMAP_TAB_SINGLE, [] {}, KEYMAP_ID_NEW_COMBO, CString(u"New Combo 1")},
        {"fr-FR", KEYMAP_TAB_MACRO, [] {}, KEYMAP_ID_NEW_MACRO, CString(u"left over")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        theProfile.Language = c.Language;
        c.Library();
        CVornDialogKeyMapSettings& dialog = Open(c.Tab);
        // Combination mode is set in every case, since New on the first tab does nothing in
        // single-key mode.
        ChooseCombination(dialog);
        // Text left in the edit beforehand; only a language without a proposed name keeps it.
        dialog.InplaceEdit.SetWindowText(L"left over");
        CSequenceList& library = c.Tab == KEYMAP_TAB_SINGLE  ? dialog.ComboLibrary
                                 : c.Tab == KEYMAP_TAB_MACRO ? dialog.MacroLibrary
                                                             : dialog.EmulationLibrary;
        const int count = library.GetCount();
        // The edited macro gets a row so that loading the new, empty entry is seen to replace it.
        dialog.EditedMacro = ListOf({u"Q Down"});
        Click(c.NewId);
        ASSERT_EQ(library.GetCount(), count + 1);
        // ViewStartAt plus CursorPos is the absolute index, which equals the old count for an
        // appended entry.
        EXPECT_EQ(library.ViewStartAt + library.CursorPos, count) << "the new entry is chosen";
        EXPECT_EQ(library.Items.back(), CString()) << "named only when the edit is committed";
        EXPECT_TRUE(dialog.InplaceEditOpen);
        EXPECT_EQ(TextOf(dialog.InplaceEdit), c.Proposed);
        // The bar grows by one entry: count + 1 + page - 1.
        EXPECT_EQ(dialog.LibraryScrollBar.State().Max, count + 1 + library.SizeOfView - 1);
        Click(KEYMAP_ID_FIRST_TAB + c.Tab - 1); // commits
        EXPECT_EQ(library.Items.back(), c.Proposed);
        EXPECT_EQ(library.Children.back().GetCount(), 0) << "a new entry starts empty";
        if (c.Tab == KEYMAP_TAB_MACRO) {
            EXPECT_EQ(dialog.EditedMacro.GetCount(), 0);
        }
        // The window is destroyed before the next Open replaces the object.
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapEditingTest, DelayRowEditKeepsItsNumberInRange) {
    struct Case {
        const wchar_t* Typed;
        CString Row;
    };
    // 75 stays as typed, 70000 is clamped to 65535, and text that is no number, or nothing at all,
    // gives 0.
    const Case cases[] = {{L"75", CString(u"<75 ms>")},
                          {L"70000", CString(u"<65535 ms>")},
                          {L"abc", CString(u"<0 ms>")},
                          {L"", CString(u"<0 ms>")}};
    for (const Case& c : cases) {
        // The case's index comes from its position in the array.
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        // The slot's macro is loaded, so its second row is a delay of 120 ms.
        SetSlot(KEY_MODE_MACRO, 0, ListOf({u"B Down", u"<120 ms>", u"B UP"}));
        CVornDialogKeyMapSettings& dialog = Open();
        ASSERT_EQ(dialog.CurrentTab, KEYMAP_TAB_MACRO);
        // The first click on the delay row selects it; the second opens the edit with that delay's
        // number.
        Click(KEYMAP_ID_EVENT_ROWS + 1);
        EXPECT_EQ(dialog.EditedMacro.CursorPos, 1);
        EXPECT_EQ(dialog.DelayEditOpen, 0) << "the first click selects";
        Click(KEYMAP_ID_EVENT_ROWS + 1);
        ASSERT_EQ(dialog.DelayEditOpen, 1);
        EXPECT_EQ(TextOf(dialog.InplaceEdit), CString(u"120"));
        Type(dialog.InplaceEdit, c.Typed);
        // Enter in the edit commits the number into the row as "<n ms>" and closes the edit.
        gui::PressKey(dialog.InplaceEdit.m_hWnd, VK_RETURN);
        gui::PumpMessages();
        EXPECT_EQ(dialog.DelayEditOpen, 0);
        EXPECT_EQ(dialog.EditedMacro.GetItem(1), c.Row);
        const CSequenceList& entry =
            dialog.MacroLibrary.Children[static_cast<std::size_t>(dialog.MacroLibrary.CursorPos)];
        EXPECT_EQ(entry.GetItem(1), c.Row) << "the working entry follows";
        EXPECT_TRUE(dialog.IsWindowVisible()) << "Enter in the edit does not end the dialog";
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapEditingTest, NumberEditsAreClampedAndShowTheNumber) {
    struct Case {
        int Tab;
        bool Cycles; // else the delay edit
        const wchar_t* Typed;
        const wchar_t* Shown;
        int Value;
    };
    // Macro cycles stay between 1 and 255 and the macro delay at most 60000; on the emulation tab
    // the cycles edit sets the list's Delay between 0 and 6000; where Shown is null only the
    // stored 0 is checked.
    const Case cases[] = {
        {KEYMAP_TAB_MACRO, true, L"0", L"1", 1},
        {KEYMAP_TAB_MACRO, true, L"300", L"255", 255},
        {KEYMAP_TAB_MACRO, true, L"12", L"12", 12},
        {KEYMAP_TAB_MACRO, false, L"70000", L"60000", 60000},
        {KEYMAP_TAB_MACRO, false, L"", nullptr, 0},
        {KEYMAP_TAB_EMULATE, true, L"7000", L"6000", 6000},
        {KEYMAP_TAB_EMULATE, true, L"", nullptr, 0},
        {KEYMAP_TAB_EMULATE, true, L"-5", L"0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tab << " " << c.Cycles << " " << c.Value);
        CVornDialogKeyMapSettings& dialog = Open(c.Tab);
        CEdit& edit = c.Cycles ? dialog.CyclesEdit : dialog.DelayEdit;
        // The edit gets the focus first, as a user's typing would give it; Type's change
        // notification then applies the number.
        edit.SetFocus();
        Type(edit, c.Typed);
        if (c.Shown != nullptr) {
            EXPECT_EQ(TextOf(edit), CString(c.Shown));
        }
        const CSequenceList& edited =
            c.Tab == KEYMAP_TAB_MACRO ? dialog.EditedMacro : dialog.EditedEmulation;
        const CSequenceList& library =
            c.Tab == KEYMAP_TAB_MACRO ? dialog.MacroLibrary : dialog.EmulationLibrary;
        // On the emulation tab the cycles edit feeds Delay, so only the macro cycles cases read
        // Cycles.
        const int value = c.Tab == KEYMAP_TAB_MACRO && c.Cycles ? edited.Cycles : edited.Delay;
        EXPECT_EQ(value, c.Value);
        // The first library entry is the one loaded on opening, so it must follow the edit.
        const CSequenceList& entry = library.Children[0];
        EXPECT_EQ(c.Tab == KEYMAP_TAB_MACRO && c.Cycles ? entry.Cycles : entry.Delay, c.Value);
        gui::PressKey(edit.m_hWnd, VK_RETURN);
        gui::PumpMessages();
        EXPECT_TRUE(dialog.IsWindowVisible()) << "Enter in a number edit does nothing";
        Dialog->DestroyWindow();
    }
}

// Scrolling a library moves its cursor without loading the entry there; the edited list
// keeps going into the entry it came from, never over the one the cursor moved to.
TEST_F(KeyMapEditingTest, ScrollingTheLibraryLeavesOtherEntriesAlone) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    ASSERT_EQ(dialog.MacroLibrary.CursorPos, 0);
    // A line down moves the library cursor to the second entry without loading it.
    dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
                       reinterpret_cast<LPARAM>(dialog.LibraryScrollBar.m_hWnd));
    gui::PumpMessages();
    ASSERT_EQ(dialog.MacroLibrary.CursorPos, 1) << "the cursor moved to the second entry";
    dialog.CyclesEdit.SetFocus();
    // The typed cycles go to the edited macro and to the first entry it was loaded from.
    Type(dialog.CyclesEdit, L"9");
    EXPECT_TRUE(dialog.MacroLibrary.Children[1].IsEqual(ListOf({u"B Down", u"<120 ms>", u"B UP"})))
        << "the entry under the cursor keeps its rows";
    EXPECT_EQ(dialog.MacroLibrary.Children[1].Cycles, 1);
    EXPECT_TRUE(dialog.MacroLibrary.Children[0].IsEqual(dialog.EditedMacro));
    EXPECT_EQ(dialog.MacroLibrary.Children[0].Cycles, 9) << "the edit goes where it came from";
    // A click on the row the cursor is on selects nothing new; one on the first entry loads
    // it as before.
    Click(KEYMAP_ID_MACRO_ROWS);
    // The first entry already holds the edited rows and cycles 9, so loading it again yields the
    // same list.
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(dialog.MacroLibrary.Children[0]));
}

// The bars take no focus, so an in-place edit stays open while its list scrolls; its commit
// goes to the row or entry it was opened over, not to the one now at its place or cursor.
TEST_F(KeyMapEditingTest, InplaceEditCommitsWhereItOpenedAfterScrolling) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    // The second entry is loaded, then its delay row 1 is selected and its edit opened with 120.
    Click(KEYMAP_ID_MACRO_ROWS + 1);
    Click(KEYMAP_ID_EVENT_ROWS + 1);
    Click(KEYMAP_ID_EVENT_ROWS + 1);
    ASSERT_EQ(dialog.DelayEditOpen, 1);
    Type(dialog.InplaceEdit, L"5");
    // Two line downs move the row cursor to row 2, the release, while the edit stays open.
    Scroll(dialog.RowScrollBar, SB_LINEDOWN);
    Scroll(dialog.RowScrollBar, SB_LINEDOWN);
    ASSERT_EQ(dialog.EditedMacro.CursorPos, 2) << "the cursor moved to the last row";
    // The commit writes "<5 ms>" into row 1, where the edit opened, not into row 2.
    Enter(dialog.InplaceEdit);
    const CSequenceList rows = ListOf({u"B Down", u"<5 ms>", u"B UP"});
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(rows)) << "the release stays";
    EXPECT_TRUE(dialog.MacroLibrary.Children[1].IsEqual(rows)) << "the working entry follows";
    Dialog->DestroyWindow();

    CSequenceList twelve;
    // Items and Children run in parallel: each name gets an empty list so both stay the same
    // length.
    for (int i = 1; i <= 12; ++i) {
        CString name;
        name.Format(u"m%d", i);
        twelve.Items.push_back(name);
        twelve.Children.emplace_back();
    }
    theProfile.MacroPresets = twelve;
    CVornDialogKeyMapSettings& renaming = Open(KEYMAP_TAB_MACRO);
    Click(KEYMAP_ID_MACRO_ROWS);
    ASSERT_TRUE(renaming.InplaceEditOpen);
    Type(renaming.InplaceEdit, L"walk");
    // A page of 9 scrolls the first entry out of view while its rename is still open.
    Scroll(renaming.LibraryScrollBar, SB_PAGEDOWN);
    ASSERT_EQ(renaming.MacroLibrary.ViewStartAt, 9) << "the first entry scrolled out of view";
    Enter(renaming.InplaceEdit);
    // The name goes to entry 0; entry 9, now where the edit sits, keeps m10.
    EXPECT_EQ(renaming.MacroLibrary.Items[0], CString(u"walk"));
    EXPECT_EQ(renaming.MacroLibrary.Items[9], CString(u"m10"));
}

// A right click commits an open in-place edit where it was opened before the menu comes up,
// so the rows that the menu's command then inserts or deletes leave the typed delay in its
// own row.
TEST_F(KeyMapEditingTest, ARightClickCommitsAnOpenEditBeforeTheMenu) {
    const char16_t* const L = u"Mouse Key Left";
    struct Case {
        const char* Name;
        int Row; // the row right-clicked
        UINT Command;
        CSequenceList After;
    };
    // With the edit on row 3 holding 5: an insert adds the press and a "<0 ms>" above the
    // right-clicked row (row 0 or row 6); a delete removes the right-clicked row and the delay
    // after it (rows 0 and 1, or rows 4 and 5); the typed delay stays in its own row.
    const Case cases[] = {
        {"insert above", 0, ID_MACRO_LEFT_PRESS,
         ListOf({L, u"<0 ms>", u"A Down", u"<10 ms>", u"A UP", u"<5 ms>", u"B Down", u"<30 ms>",
                 u"B UP"})},
        {"insert below", 6, ID_MACRO_LEFT_PRESS,
         ListOf({u"A Down", u"<10 ms>", u"A UP", u"<5 ms>", u"B Down", u"<30 ms>", L, u"<0 ms>",
                 u"B UP"})},
        {"delete above", 0, ID_MACRO_DELETE,
         ListOf({u"A UP", u"<5 ms>", u"B Down", u"<30 ms>", u"B UP"})},
        {"delete below", 4, ID_MACRO_DELETE,
         ListOf({u"A Down", u"<10 ms>", u"A UP", u"<5 ms>", u"B UP"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        theProfile.MacroPresets =
            LibraryOf({{u"m1", ListOf({u"A Down", u"<10 ms>", u"A UP", u"<20 ms>", u"B Down",
                                       u"<30 ms>", u"B UP"})}});
        CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
        ASSERT_EQ(dialog.EditedMacro.GetCount(), 7);
        // Two clicks on row 3, the 20 ms delay, select it and open its edit.
        Click(KEYMAP_ID_EVENT_ROWS + 3);
        Click(KEYMAP_ID_EVENT_ROWS + 3);
        ASSERT_EQ(dialog.DelayEditOpen, 1);
        Type(dialog.InplaceEdit, L"5");
        bool openWithMenu = true;
        // The callback runs while the menu is up inside the right-click handler: it records
        // whether the edit is still open, then closes the menu so the send below returns.
        gui::RunLater(200, [&] {
            openWithMenu = dialog.DelayEditOpen != 0 || dialog.InplaceEdit.IsWindowVisible();
            ::EndMenu();
        });
        Dialog->SendMessage(WM_RBUTTONUP, 0, PointOf(KEYMAP_ID_EVENT_ROWS + c.Row));
        EXPECT_FALSE(openWithMenu) << "the edit is closed before the menu shows";
        // The command is sent apart from the menu, which was closed without a choice; it acts on
        // the row the right click was over.
        Dialog->SendMessage(WM_COMMAND, c.Command, 0);
        gui::PumpMessages();
        EXPECT_TRUE(dialog.EditedMacro.IsEqual(c.After));
        EXPECT_TRUE(dialog.MacroLibrary.Children[0].IsEqual(c.After)) << "the working entry";
        Dialog->DestroyWindow();
    }

    // A rename open in the library is committed too, and the menu still comes up.
    ResetLibraries();
    // The loop's cases replaced the macro library, hence the reset above; here the first entry's
    // rename is open when the right click comes.
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    Click(KEYMAP_ID_MACRO_ROWS);
    ASSERT_TRUE(dialog.InplaceEditOpen);
    Type(dialog.InplaceEdit, L"walk");
    bool menuShown = false;
    // The callback looks for a shown window of the system's menu class, then closes the menu.
    gui::RunLater(200, [&] {
        // A menu window of the system may exist hidden: only a shown one counts.
        for (HWND w = ::FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w != nullptr;
             w = ::FindWindowExW(nullptr, w, L"#32768", nullptr)) {
            menuShown = menuShown || ::IsWindowVisible(w);
        }
        ::EndMenu();
    });
    Dialog->SendMessage(WM_RBUTTONUP, 0, PointOf(KEYMAP_ID_EVENT_ROWS));
    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(dialog.InplaceEditOpen);
    EXPECT_EQ(dialog.MacroLibrary.Items[0], CString(u"walk"));
}

// A delay edit whose row became an event row meanwhile (a command inserted a single row above
// it) leaves that event as it is: a delay written over a key's release would leave it down.
TEST_F(KeyMapEditingTest, ADelayCommitLeavesARowThatIsNoDelay) {
    theProfile.MacroPresets =
        LibraryOf({{u"m1", ListOf({u"A Down", u"<10 ms>", u"A UP", u"<20 ms>", u"B Down"})}});
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    Click(KEYMAP_ID_EVENT_ROWS + 3);
    Click(KEYMAP_ID_EVENT_ROWS + 3);
    ASSERT_EQ(dialog.DelayEditOpen, 1);
    Type(dialog.InplaceEdit, L"5");
    // MenuRow set to the first event row's element aims the command at that row; the single delay
    // row inserted above shifts row 3 so it now holds A UP.
    dialog.MenuRow = dialog.FindElement(KEYMAP_ID_EVENT_ROWS);
    dialog.SendMessage(WM_COMMAND, ID_MACRO_INSERT_DELAY, 0);
    // The commit finds no delay in row 3 and leaves A UP as it is; the command's new row is "<50
    // ms>".
    Enter(dialog.InplaceEdit);
    const CSequenceList rows =
        ListOf({u"<50 ms>", u"A Down", u"<10 ms>", u"A UP", u"<20 ms>", u"B Down"});
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(rows));
    EXPECT_TRUE(dialog.MacroLibrary.Children[0].IsEqual(rows));
}

// Loading an entry shows its numbers also in a number edit that has the focus (only typing
// there is left alone), so that the edit shows what OK writes.
TEST_F(KeyMapEditingTest, LoadingAnEntryRewritesAFocusedNumberEdit) {
    using Dlg = CVornDialogKeyMapSettings;
    struct Case {
        const char* Name;
        int Tab;
        std::function<CEdit&(Dlg&)> Focus; // gives the edit the focus as the user would
        int Id;                            // the click that loads another entry
        int Shown;
        std::function<int(const Dlg&)> Value; // what OK would write
    };
    const auto cycles = [](Dlg& d) -> CEdit& {
        // Gives the cycles edit the focus; on the emulation tab this edit holds the delay.
        d.CyclesEdit.SetFocus();
        return d.CyclesEdit;
    };
    const auto macroCycles = [](const Dlg& d) { return d.EditedMacro.Cycles; };
    // Entry 0 has cycles 7 and delay 90, entry 1 cycles 2 and delay 40, the emulation entries
    // delays 300 and 20; each click loads entry 1 (deleting entry 0 moves it up), so the edit must
    // show 2, 40 or 20.
    const Case cases[] = {
        {"cycles, another entry", KEYMAP_TAB_MACRO, cycles, KEYMAP_ID_MACRO_ROWS + 1, 2,
         macroCycles},
        {"cycles, the entry deleted", KEYMAP_TAB_MACRO, cycles, KEYMAP_ID_DELETE_MACRO, 2,
         macroCycles},
        {"delay after Auto delay", KEYMAP_TAB_MACRO,
         [this](Dlg& d) -> CEdit& {
             // Clicking Auto delay leaves the focus on the delay edit, which the assert after
             // Focus checks.
             Click(KEYMAP_ID_AUTO_DELAY);
             return d.DelayEdit;
         },
         KEYMAP_ID_MACRO_ROWS + 1, 40, [](const Dlg& d) { return d.EditedMacro.Delay; }},
        {"emulation delay, another entry", KEYMAP_TAB_EMULATE, cycles, KEYMAP_ID_EMU_ROWS + 1, 20,
         [](const Dlg& d) { return d.EditedEmulation.Delay; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The entries are restored first, since an earlier case may have deleted one, and then get
        // their numbers.
        ResetLibraries();
        theProfile.MacroPresets.Children[0].Cycles = 7;
        theProfile.MacroPresets.Children[0].Delay = 90;
        theProfile.MacroPresets.Children[1].Cycles = 2;
        theProfile.MacroPresets.Children[1].Delay = 40;
        theProfile.EmulationPresets.Children[0].Delay = 300;
        theProfile.EmulationPresets.Children[1].Delay = 20;
        CVornDialogKeyMapSettings& dialog = Open(c.Tab);
        CEdit& edit = c.Focus(dialog);
        ASSERT_EQ(::GetFocus(), edit.m_hWnd);
        Click(c.Id);
        CString shown;
        shown.Format(u"%d", c.Shown);
        EXPECT_EQ(TextOf(edit), shown);
        EXPECT_EQ(c.Value(dialog), c.Shown);
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapEditingTest, DelayModesRebuildTheMacroOnce) {
    // Recorded delays of 120 and 80, with the list's own Delay of 30.
    CSequenceList recorded = ListOf({u"A", u"<120 ms>", u"B", u"<80 ms>", u"C"});
    recorded.Delay = 30;
    SetSlot(KEY_MODE_MACRO, 0, recorded);
    CVornDialogKeyMapSettings& dialog = Open();
    ASSERT_EQ(dialog.CurrentTab, KEYMAP_TAB_MACRO);
    // Auto delay drops the delay rows and marks the list automatic, which enables the delay edit.
    Click(KEYMAP_ID_AUTO_DELAY);
    CSequenceList automatic = ListOf({u"A", u"B", u"C"});
    automatic.IsAutoInterval = true;
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(automatic));
    EXPECT_TRUE(dialog.DelayEdit.IsWindowEnabled());
    EXPECT_TRUE(IsSelected(KEYMAP_ID_AUTO_DELAY) && !IsSelected(KEYMAP_ID_RECORD_DELAY));
    Click(KEYMAP_ID_AUTO_DELAY);
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(automatic)) << "the mode in force changes no row";
    // Record delay puts a row of the list's Delay, 30, between the events, not the 120 and 80
    // recorded before, and disables the delay edit again.
    Click(KEYMAP_ID_RECORD_DELAY);
    CSequenceList delays = ListOf({u"A", u"<30 ms>", u"B", u"<30 ms>", u"C"});
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(delays));
    EXPECT_FALSE(dialog.DelayEdit.IsWindowEnabled());
    // A second click on the mode in force rebuilds nothing.
    Click(KEYMAP_ID_RECORD_DELAY);
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(delays));
    const CSequenceList& entry =
        dialog.MacroLibrary.Children[static_cast<std::size_t>(dialog.MacroLibrary.CursorPos)];
    EXPECT_TRUE(entry.IsEqual(delays)) << "the working entry follows";
}

// Default shows the key's default on its tab; on this model key 8 sleeps on the Fn layer,
// key 9 has no default there, key 29 is a multimedia key and key 72 is Fn.
TEST_F(KeyMapEditingTest, DefaultChoosesTheKeysDefaultCode) {
    struct Case {
        const char* Name;
        int Layer;
        int Key;
        int Tab;
        int Chosen; // the tab's code, or the single key's key code
    };
    const Case cases[] = {
        {"sleep", LAYER_FN, 8, KEYMAP_TAB_POWER, HWCODE_SLEEP},
        {"key W", LAYER_TOP, 30, KEYMAP_TAB_SINGLE, 'W'},
        {"no default", LAYER_FN, 9, KEYMAP_TAB_SINGLE, -1},
        {"multimedia", LAYER_FN, 29, KEYMAP_TAB_MULTIMEDIA, 112},
        {"function", LAYER_FN, 11, KEYMAP_TAB_FUNCTION, 135},
        {"fn", LAYER_FN, 72, KEYMAP_TAB_FUNCTION, HWCODE_FN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        theProfile.CurrentKey = c.Key;
        theProfile.CurrentLayer = c.Layer;
        SetSlot(KEY_MODE_NOT_SET, 0);
        // The dialog opens on the emulation tab with combination mode and key Q set, so Default is
        // seen to choose its tab and, on the first tab, to reset the option and the key.
        CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_EMULATE);
        ChooseCombination(dialog);
        dialog.SingleKeyVk = 'Q';
        Click(KEYMAP_ID_DEFAULT);
        EXPECT_EQ(dialog.CurrentTab, c.Tab);
        switch (c.Tab) {
        case KEYMAP_TAB_SINGLE:
            EXPECT_EQ(dialog.SingleKeyMode, 1);
            EXPECT_TRUE(IsSelected(KEYMAP_ID_SINGLE) && !IsSelected(KEYMAP_ID_COMBO));
            EXPECT_EQ(dialog.SingleKeyVk, c.Chosen);
            break;
        case KEYMAP_TAB_POWER:
            EXPECT_EQ(dialog.ChosenPowerCode, c.Chosen);
            break;
        case KEYMAP_TAB_MULTIMEDIA:
            EXPECT_EQ(dialog.ChosenMultimediaCode, c.Chosen);
            break;
        default:
            EXPECT_EQ(dialog.ChosenFunctionCode, c.Chosen);
            break;
        }
        // Only the first tab's default replaces Q.
        EXPECT_EQ(dialog.SingleKeyVk == 'Q', c.Tab != KEYMAP_TAB_SINGLE)
            << "other tabs keep theirs";
        EXPECT_EQ(theProfile.KeyModes[Slot(c.Layer)], KEY_MODE_NOT_SET) << "nothing written";
        // The power case is then written by OK as power mode with the sleep code.
        if (c.Tab == KEYMAP_TAB_POWER) {
            Click(KEYMAP_ID_OK);
            EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_POWER);
            EXPECT_EQ(theProfile.KeyCodes[Slot()], HWCODE_SLEEP);
        }
        Dialog->DestroyWindow();
    }
}

// What OK writes for each tab: the slot when its condition holds (else the slot is not set
// and keeps its code and rows), and the current tab's library whether or not it holds.
TEST_F(KeyMapEditingTest, OkWritesTheSlotAndTheCurrentTabsLibrary) {
    using Dlg = CVornDialogKeyMapSettings;
    // Each case starts with the slot unset, code 7 and these rows; a tab whose condition fails
    // leaves all three.
    const CSequenceList oldRows = ListOf({u"old"});
    struct Case {
        const char* Name;
        int Tab;
        std::function<void(Dlg&)> Edit;
        int Mode;
        int Code;
        CSequenceList Rows; // the slot's rows after OK
        int LibraryTab;     // the tab whose library is written; 0 none
    };
    CSequenceList macro = ListOf({u"M Down", u"<10 ms>", u"M UP"});
    // A single key's code comes from CodeOfVk, and 0x1FF gets none; the list tabs write their
    // mode, code 0 and their rows but need at least one row; the code tabs write their code and
    // keep the old rows, and -1 writes nothing.
    const Case cases[] = {
        {"single key", 1, [](Dlg& d) { d.SingleKeyVk = 'A'; }, KEY_MODE_SINGLE,
         theProfile.CodeOfVk['A'], oldRows, 1},
        {"no single key", 1, [](Dlg& d) { d.SingleKeyVk = -1; }, KEY_MODE_NOT_SET, 7, oldRows, 1},
        {"single key without a code", 1, [](Dlg& d) { d.SingleKeyVk = 0x1FF; }, KEY_MODE_NOT_SET, 7,
         oldRows, 1},
        {"combination", 1,
         [](Dlg& d) {
             ChooseCombination(d);
             d.EditedCombo = ListOf({u"Alt", u"F4"});
         },
         KEY_MODE_COMBO, 0, ListOf({u"Alt", u"F4"}), 1},
        {"empty combination", 1,
         [](Dlg& d) {
             ChooseCombination(d);
             d.EditedCombo.Clear();
         },
         KEY_MODE_NOT_SET, 7, oldRows, 1},
        {"macro", 2, [&macro](Dlg& d) { d.EditedMacro = macro; }, KEY_MODE_MACRO, 0, macro, 2},
        {"empty macro", 2, [](Dlg& d) { d.EditedMacro.Clear(); }, KEY_MODE_NOT_SET, 7, oldRows, 2},
        {"emulation", 3, [](Dlg& d) { d.EditedEmulation = ListOf({u"Q"}); }, KEY_MODE_EMULATION, 0,
         ListOf({u"Q"}), 3},
        {"empty emulation", 3, [](Dlg& d) { d.EditedEmulation.Clear(); }, KEY_MODE_NOT_SET, 7,
         oldRows, 3},
        {"multimedia", 4, [](Dlg& d) { d.ChosenMultimediaCode = 112; }, KEY_MODE_MULTIMEDIA, 112,
         oldRows, 0},
        {"no multimedia", 4, [](Dlg& d) { d.ChosenMultimediaCode = -1; }, KEY_MODE_NOT_SET, 7,
         oldRows, 0},
        {"mouse", 5, [](Dlg& d) { d.ChosenMouseCode = 130; }, KEY_MODE_MOUSE, 130, oldRows, 0},
        {"function", 6, [](Dlg& d) { d.ChosenFunctionCode = 140; }, KEY_MODE_FUNCTION, 140, oldRows,
         0},
        {"power", 7, [](Dlg& d) { d.ChosenPowerCode = 77; }, KEY_MODE_POWER, 77, oldRows, 0},
        {"no power", 7, [](Dlg& d) { d.ChosenPowerCode = -1; }, KEY_MODE_NOT_SET, 7, oldRows, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSlot(KEY_MODE_NOT_SET, 7, oldRows);
        // The same key's top-layer slot holds a single key, to show that OK touches only the
        // current layer.
        const int otherLayer = Slot(LAYER_TOP);
        theProfile.KeyModes[otherLayer] = KEY_MODE_SINGLE;
        theProfile.KeyCodes[otherLayer] = 4;
        CVornDialogKeyMapSettings& dialog = Open(c.Tab);
        // Every library is edited: only the current tab's reaches the profile.
        dialog.ComboLibrary.SetOrAppendItem(APPEND_ENTRY_INDEX, CString(u"added combo"));
        dialog.MacroLibrary.SetOrAppendItem(APPEND_ENTRY_INDEX, CString(u"added macro"));
        dialog.EmulationLibrary.SetOrAppendItem(APPEND_ENTRY_INDEX, CString(u"added emu"));
        c.Edit(dialog);
        Click(KEYMAP_ID_OK);
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_EQ(theProfile.KeyModes[Slot()], c.Mode);
        EXPECT_EQ(theProfile.KeyCodes[Slot()], c.Code);
        EXPECT_TRUE(theProfile.KeyContents[Slot()].IsEqual(c.Rows));
        // The libraries started with 1, 2 and 2 entries and each copy got one more; only the
        // current list tab's copy is written, so only its count grows, and the code tabs write
        // none.
        EXPECT_EQ(theProfile.ComboPresets.GetCount(), c.LibraryTab == 1 ? 2 : 1);
        EXPECT_EQ(theProfile.MacroPresets.GetCount(), c.LibraryTab == 2 ? 3 : 2);
        EXPECT_EQ(theProfile.EmulationPresets.GetCount(), c.LibraryTab == 3 ? 3 : 2);
        EXPECT_EQ(theProfile.KeyModes[otherLayer], KEY_MODE_SINGLE) << "the other layer stays";
        EXPECT_EQ(theProfile.KeyCodes[otherLayer], 4);
        // Restored because OK has written one library back.
        ResetLibraries();
        Dialog->DestroyWindow();
    }
}

TEST_F(KeyMapEditingTest, OkWithFnChosenMakesBothLayersFn) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_FUNCTION);
    // Fn chosen: OK writes function mode with the Fn code to both the top and the Fn layer slot of
    // the key.
    dialog.ChosenFunctionCode = HWCODE_FN;
    Click(KEYMAP_ID_OK);
    for (int layer : {LAYER_TOP, LAYER_FN}) {
        EXPECT_EQ(theProfile.KeyModes[Slot(layer)], KEY_MODE_FUNCTION) << layer;
        EXPECT_EQ(theProfile.KeyCodes[Slot(layer)], HWCODE_FN) << layer;
    }
}

// Clear then OK: the slot is not set and keeps its code and rows.
TEST_F(KeyMapEditingTest, ClearThenOkLeavesTheSlotNotSet) {
    // A single-key slot, so the dialog opens with a key that Clear must remove.
    SetSlot(KEY_MODE_SINGLE, 0x41, ListOf({u"kept"}));
    CVornDialogKeyMapSettings dialog;
    const INT_PTR ended = gui::RunModal(dialog, [&](CDialog&) {
        EXPECT_NE(dialog.SingleKeyVk, -1);
        gui::Click(dialog.m_hWnd,
                   dialog.Elements[dialog.FindElement(KEYMAP_ID_CLEAR)].Rect.CenterPoint());
        // A second click that comes within the first's settle wait would be handled first.
        gui::PumpUntil([&] { return dialog.SingleKeyVk == -1; });
        gui::Click(dialog.m_hWnd,
                   dialog.Elements[dialog.FindElement(KEYMAP_ID_OK)].Rect.CenterPoint());
    });
    // Clear then OK still ends with IDOK, but writes an unset mode while the code and rows stay.
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
    EXPECT_EQ(theProfile.KeyCodes[Slot()], 0x41);
    EXPECT_TRUE(theProfile.KeyContents[Slot()].IsEqual(ListOf({u"kept"})));
}

// The settle wait dispatches messages itself: a Cancel clicked within it ends the dialog and
// the OK waiting outside writes nothing; a quit is left for the modal loop.
TEST_F(KeyMapEditingTest, SettleWaitKeepsCancelAndQuit) {
    // Sleep chosen, OK clicked, then what comes next; answers how the dialog ended.
    const auto okThen = [](const std::function<void(CVornDialogKeyMapSettings&)>& next) {
        // Opens a modal dialog, chooses sleep on the power tab and clicks OK; next then acts while
        // OK is still in its settle wait.
        CVornDialogKeyMapSettings dialog;
        return gui::RunModal(dialog, [&](CDialog&) {
            dialog.ChosenPowerCode = HWCODE_SLEEP;
            dialog.SelectTab(KEYMAP_TAB_POWER - 1);
            gui::Click(dialog.m_hWnd,
                       dialog.Elements[dialog.FindElement(KEYMAP_ID_OK)].Rect.CenterPoint());
            next(dialog);
        });
    };
    // A Cancel during the wait ends the dialog first, so the waiting OK writes nothing.
    EXPECT_EQ(okThen([](CVornDialogKeyMapSettings& d) {
                  gui::Click(d.m_hWnd,
                             d.Elements[d.FindElement(KEYMAP_ID_CANCEL)].Rect.CenterPoint());
              }),
              IDCANCEL);
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
    // A quit during the wait ends the modal run with -1 and stays queued with its exit code 3; it
    // is taken off here so it cannot end a later message loop.
    EXPECT_EQ(okThen([](CVornDialogKeyMapSettings&) { ::PostQuitMessage(3); }), -1);
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
    MSG quit{};
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);
    // A click that reaches the dialog after it ended is ignored.
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_POWER);
    dialog.ChosenPowerCode = HWCODE_SLEEP;
    // The modeless dialog is ended before the click arrives, so the click is ignored and nothing
    // is written.
    dialog.EndDialog(IDCANCEL);
    Click(KEYMAP_ID_OK);
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
}

// A record button starts its capture through the pipeline and the next click stops it; a
// Record whose settle wait sees the dialog end (Cancel clicked right after it) takes no hook.
TEST_F(KeyMapEditingTest, RecordButtonsStartCapturesOnlyWhileTheDialogLives) {
    int installs = 0;
    int uninstalls = 0;
    // The hook's install and uninstall are replaced by counters; the previous functions are put
    // back at the end.
    const KeystrokeHookFunctions previous =
        SetKeystrokeHookFunctions({[&](HWND) { ++installs; }, [&] { ++uninstalls; }});
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_MACRO);
    // Record starts a capture with one install; the next click, on a tab button, stops it with one
    // uninstall.
    Click(KEYMAP_ID_RECORD_MACRO);
    EXPECT_EQ(dialog.RecordingMacro, 1);
    EXPECT_EQ(installs, 1);
    Click(KEYMAP_ID_FIRST_TAB + 3);
    EXPECT_EQ(dialog.RecordingMacro, 0);
    EXPECT_EQ(uninstalls, 1);
    EXPECT_EQ(dialog.CurrentTab, KEYMAP_TAB_MACRO) << "the stopping click does nothing else";
    Dialog->DestroyWindow();

    CVornDialogKeyMapSettings modal;
    // Record and Cancel are clicked back to back, so Record's settle wait sees the dialog end and
    // installs no hook.
    const INT_PTR ended = gui::RunModal(modal, [&](CDialog&) {
        modal.SelectTab(KEYMAP_TAB_MACRO - 1);
        for (int id : {KEYMAP_ID_RECORD_MACRO, KEYMAP_ID_CANCEL}) {
            gui::Click(modal.m_hWnd, modal.Elements[modal.FindElement(id)].Rect.CenterPoint());
        }
    });
    EXPECT_EQ(ended, IDCANCEL);
    EXPECT_EQ(installs, 1) << "no hook for a dialog that ended";
    EXPECT_EQ(modal.RecordingMacro, 0);
    SetKeystrokeHookFunctions(previous);
}

// Enter outside the edits neither ends the dialog nor writes.
TEST_F(KeyMapEditingTest, EnterOutsideTheEditsDoesNothing) {
    CVornDialogKeyMapSettings& dialog = Open(KEYMAP_TAB_POWER);
    dialog.ChosenPowerCode = HWCODE_SLEEP;
    // The dialog itself takes the focus, so Enter reaches no edit; with sleep chosen, an Enter
    // acting as OK would write power mode.
    dialog.SetFocus();
    gui::PressKey(dialog.m_hWnd, VK_RETURN);
    gui::PumpMessages();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.IsEnding());
    EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_NOT_SET);
}

} // namespace
