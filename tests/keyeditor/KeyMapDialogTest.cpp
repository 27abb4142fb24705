// The key settings dialog against a simulated keyboard: the assignment it opens with for
// every key mode, its tabs and controls, what painting shows (read back from the picture),
// the hit test, scrolling, and the ways out that leave the profile untouched.
#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "KeyEditorFixture.h"
#include "KeyMapTestLists.h"
#include "SkinGeometry.h"
#include "WindowPicture.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The key whose Fn-layer slot every test in this file assigns and reads back; SetUp makes it the
// profile's chosen key, so the dialog edits the same slot that Slot names.
constexpr int KEY = 30;

// Each test starts from a profile whose combination library holds the one entry "copy" (Ctrl, C),
// whose macro and emulation libraries are empty, and whose slot for key 30 on the Fn layer is
// unset; Load builds the dialog's state without a window, while Open creates a real one.
class KeyMapDialogTest : public KeyEditorTest {
  protected:
    void SetUp() override {
        ChooseKey(KEY, LAYER_FN);
        // With one combination entry, even an unset slot gives the first tab a selected entry,
        // which EmptyLibrariesGiveEmptyListsOfTheirRows expects to find as the edited rows.
        theProfile.ComboPresets = LibraryOf({{u"copy", ListOf({u"Ctrl", u"C"})}});
        theProfile.MacroPresets = LibraryOf({});
        theProfile.EmulationPresets = LibraryOf({});
        SetSlot(KEY_MODE_NOT_SET, 0);
    }
    void TearDown() override {
        // The window is destroyed before the object is released, so no live window outlives its
        // dialog object, also when a test fails halfway.
        if (Dialog && Dialog->m_hWnd != nullptr) {
            Dialog->DestroyWindow();
        }
        Dialog.reset();
        ShellTest::TearDown();
    }

    int Slot() const { return SlotOf(KEY, LAYER_FN); }
    // Mode, code and rows are written together so the three arrays describe one assignment;
    // leaving out the content clears any rows left by an earlier case in a loop.
    void SetSlot(int mode, int code, const CSequenceList& content = {}) {
        theProfile.KeyModes[Slot()] = mode;
        theProfile.KeyCodes[Slot()] = code;
        theProfile.KeyContents[Slot()] = content;
    }
    // The dialog's state without a window, as OnInitDialog builds it.
    CVornDialogKeyMapSettings& Load() {
        Dialog = std::make_unique<CVornDialogKeyMapSettings>();
        // Elements must exist before the assignment is loaded, because the checks after Load read
        // the Selected marks the assignment sets on them; the libraries come before it so the
        // slot's rows can be matched against their entries (ContentOfALibraryEntrySelectsIt).
        Dialog->FillElements(theProfile.ModelType);
        Dialog->LoadLibraries(theProfile);
        // The tab the assignment asks to open on is kept here, because Load creates no window
        // whose CurrentTab could show it.
        OpenedTab = Dialog->LoadAssignment(theProfile);
        return *Dialog;
    }
    CVornDialogKeyMapSettings& Open() {
        // Unlike Load, a real modeless window is created from the dialog resource and shown, so
        // painting, hit tests and sent messages go through its handlers; EXPECT is used because
        // gtest's ASSERT macros only work in functions returning void.
        Dialog = std::make_unique<CVornDialogKeyMapSettings>();
        EXPECT_TRUE(Dialog->Create(IDD_KEYMAP_DIALOG));
        Dialog->ShowWindow(SW_SHOWNORMAL);
        return *Dialog;
    }
    // FindElement turns an element id into an index into Elements; an id the dialog lacks is not
    // checked here.
    const CSkinElement& Element(int id) const { return Dialog->Elements[Dialog->FindElement(id)]; }
    bool IsSelected(int id) const { return Element(id).Selected != 0; }
    LRESULT HitTest(CPoint client) {
        // WM_NCHITTEST carries screen coordinates in its lParam, so the client point is converted
        // first; SendMessage hands back the handler's answer.
        Dialog->ClientToScreen(&client);
        return Dialog->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
    }
    void Scroll(CSkinScrollBar& bar, int code, int position = 0) {
        // Built the way a scroll bar control sends it: the low word is the request, the high word
        // the thumb position (read only for the thumb codes), and lParam the bar's handle, by
        // which the dialog tells the library bar from the row bar.
        Dialog->SendMessage(WM_VSCROLL, MAKEWPARAM(code, position),
                            reinterpret_cast<LPARAM>(bar.m_hWnd));
    }

    std::unique_ptr<CVornDialogKeyMapSettings> Dialog;
    // Set only by Load; tests that use Open read CurrentTab instead.
    int OpenedTab = 0;
};

TEST_F(KeyMapDialogTest, OpensOnTheTabOfTheSlotsMode) {
    struct Case {
        int Mode;
        int Code;
        int Tab;
        bool Single;
    };
    // A combination opens on the first tab with the combination option marked (Single false);
    // modes 9 and -2, outside the known ones, open like an unset slot, on the first tab with no
    // key, even though their code is one a single key would use.
    const Case cases[] = {
        {KEY_MODE_NOT_SET, 0, KEYMAP_TAB_SINGLE, true},
        {KEY_MODE_SINGLE, 0x41, KEYMAP_TAB_SINGLE, true},
        {KEY_MODE_COMBO, 0, KEYMAP_TAB_SINGLE, false},
        {KEY_MODE_MACRO, 0, KEYMAP_TAB_MACRO, true},
        {KEY_MODE_EMULATION, 0, KEYMAP_TAB_EMULATE, true},
        {KEY_MODE_MULTIMEDIA, 112, KEYMAP_TAB_MULTIMEDIA, true},
        {KEY_MODE_MOUSE, 130, KEYMAP_TAB_MOUSE, true},
        {KEY_MODE_FUNCTION, 156, KEYMAP_TAB_FUNCTION, true},
        {KEY_MODE_POWER, 76, KEYMAP_TAB_POWER, true},
        {9, 0x41, KEYMAP_TAB_SINGLE, true},
        {-2, 0x41, KEYMAP_TAB_SINGLE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        SetSlot(c.Mode, c.Code);
        // Load replaces Dialog on each pass, so no selection or chosen code carries over from the
        // case before.
        CVornDialogKeyMapSettings& dialog = Load();
        EXPECT_EQ(OpenedTab, c.Tab);
        EXPECT_EQ(dialog.SingleKeyMode, c.Single ? 1 : 0);
        EXPECT_EQ(IsSelected(KEYMAP_ID_SINGLE), c.Single);
        EXPECT_EQ(IsSelected(KEYMAP_ID_SINGLE_LABEL), c.Single);
        EXPECT_EQ(IsSelected(KEYMAP_ID_COMBO), !c.Single);
        EXPECT_EQ(IsSelected(KEYMAP_ID_COMBO_LABEL), !c.Single);
        // Only a single-key slot fills SingleKeyVk, through the profile's VkOfCode table; every
        // other mode, the unknown ones included, leaves -1 for no key, and each code tab likewise
        // takes the slot's code only in its own mode.
        EXPECT_EQ(dialog.SingleKeyVk, c.Mode == KEY_MODE_SINGLE ? theProfile.VkOfCode[0x41] : -1);
        EXPECT_EQ(dialog.ChosenMultimediaCode, c.Mode == KEY_MODE_MULTIMEDIA ? c.Code : -1);
        EXPECT_EQ(dialog.ChosenMouseCode, c.Mode == KEY_MODE_MOUSE ? c.Code : -1);
        EXPECT_EQ(dialog.ChosenFunctionCode, c.Mode == KEY_MODE_FUNCTION ? c.Code : -1);
        EXPECT_EQ(dialog.ChosenPowerCode, c.Mode == KEY_MODE_POWER ? c.Code : -1);
    }
}

TEST_F(KeyMapDialogTest, SingleKeyCodeOutsideTheTableIsNoKey) {
    // -1 lies just below the table, KEY_CODE_TABLE_SIZE one past its last index and 5000 far
    // beyond it; each one must give no key.
    for (int code : {-1, KEY_CODE_TABLE_SIZE, 5000}) {
        SetSlot(KEY_MODE_SINGLE, code);
        EXPECT_EQ(Load().SingleKeyVk, -1) << code;
    }
}

TEST_F(KeyMapDialogTest, ContentOfALibraryEntrySelectsIt) {
    theProfile.ComboPresets = LibraryOf(
        {{u"one", ListOf({u"A"})}, {u"copy", ListOf({u"Ctrl", u"C"})}, {u"three", ListOf({u"B"})}});
    // The slot's rows equal the middle entry, so index 1 is selected, the library keeps its three
    // entries with nothing appended, and the edited rows are that entry's.
    SetSlot(KEY_MODE_COMBO, 0, ListOf({u"Ctrl", u"C"}));
    CVornDialogKeyMapSettings& dialog = Load();
    EXPECT_EQ(dialog.ComboLibrary.GetCount(), 3);
    EXPECT_EQ(dialog.ComboLibrary.GetItem(dialog.ComboLibrary.CursorPos), CString(u"copy"));
    EXPECT_TRUE(dialog.EditedCombo.IsEqual(ListOf({u"Ctrl", u"C"})));
}

TEST_F(KeyMapDialogTest, OtherContentIsAppendedAsDefaultToTheWorkingCopyOnly) {
    CSequenceList macro = ListOf({u"A Down", u"<30 ms>", u"A UP"});
    theProfile.MacroPresets = LibraryOf({{u"same rows", macro}});
    macro.Cycles = 3; // same rows, other settings: not the same macro
    SetSlot(KEY_MODE_MACRO, 0, macro);
    // The rows match the library entry, but the cycles set above make the lists differ, so the
    // dialog appends the slot's list to its own copy as a last entry named "default" and selects
    // it.
    CVornDialogKeyMapSettings& dialog = Load();
    ASSERT_EQ(dialog.MacroLibrary.GetCount(), 2);
    EXPECT_EQ(dialog.MacroLibrary.Items.back(), CString(u"default"));
    EXPECT_EQ(dialog.MacroLibrary.GetItem(dialog.MacroLibrary.CursorPos), CString(u"default"));
    EXPECT_TRUE(dialog.EditedMacro.IsEqual(macro));
    // A loaded edited macro gets MACRO_VIEW_ROWS visible rows, the view size its row bar is built
    // from.
    EXPECT_EQ(dialog.EditedMacro.SizeOfView, MACRO_VIEW_ROWS);
    EXPECT_EQ(theProfile.MacroPresets.GetCount(), 1) << "the profile's library is untouched";
}

TEST_F(KeyMapDialogTest, EmptyLibrariesGiveEmptyListsOfTheirRows) {
    // With the slot unset and an empty macro library, the edited macro has no rows but still its
    // view size; the first tab, with "copy" selected, edits that entry's rows.
    CVornDialogKeyMapSettings& dialog = Load();
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 0);
    EXPECT_EQ(dialog.EditedMacro.SizeOfView, MACRO_VIEW_ROWS);
    EXPECT_EQ(dialog.ComboLibrary.SizeOfView, COMBO_VIEW_ROWS);
    EXPECT_TRUE(dialog.EditedCombo.IsEqual(ListOf({u"Ctrl", u"C"}))) << "the selected entry";
}

TEST_F(KeyMapDialogTest, TabsShowTheirControlsAndNarrowScrollBars) {
    SetSlot(KEY_MODE_MACRO, 0, ListOf({u"A Down"}));
    // A macro slot opens on the macro tab, whose background is the second of the app's per-tab
    // bitmap sets: tabs are numbered from 1, the sets from 0.
    CVornDialogKeyMapSettings& dialog = Open();
    EXPECT_EQ(dialog.CurrentTab, KEYMAP_TAB_MACRO);
    EXPECT_EQ(dialog.TabBackground, static_cast<HBITMAP>(theApp.KeyMapBitmaps[1][SKIN_BACKGROUND]));
    struct Case {
        int Tab;
        bool Cycles, Delay, Combo, Library, Rows;
    };
    // Tab 1 shows the combination box and library bar, tab 2 the cycles and delay edits with both
    // bars, tab 3 the cycles edit with both bars, and code tabs 4 and 7 none of these.
    const Case cases[] = {{1, false, false, true, true, false},
                          {2, true, true, false, true, true},
                          {3, true, false, false, true, true},
                          {4, false, false, false, false, false},
                          {7, false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tab);
        // SelectTab takes a 0-based index, hence the minus one.
        dialog.SelectTab(c.Tab - 1);
        EXPECT_EQ(dialog.CurrentTab, c.Tab);
        EXPECT_EQ(dialog.CyclesEdit.IsWindowVisible() != 0, c.Cycles);
        EXPECT_EQ(dialog.CyclesEdit.IsWindowEnabled() != 0, c.Cycles);
        EXPECT_EQ(dialog.DelayEdit.IsWindowVisible() != 0, c.Delay);
        // The delay edit stays disabled on every tab here because the macro is not on automatic
        // interval; MacroPlayModeOutsideTheOptionsShowsAsLoop shows it enabled.
        EXPECT_FALSE(dialog.DelayEdit.IsWindowEnabled());
        EXPECT_FALSE(dialog.InplaceEdit.IsWindowVisible());
        EXPECT_EQ(dialog.ComboEdit.IsWindowVisible() != 0, c.Combo);
        EXPECT_EQ(dialog.LibraryScrollBar.IsWindowVisible() != 0, c.Library);
        EXPECT_EQ(dialog.RowScrollBar.IsWindowVisible() != 0, c.Rows);
        CRect bar;
        dialog.LibraryScrollBar.GetClientRect(&bar);
        // On every tab the library bar keeps one skin cell's width and starts again at position 0
        // after the switch.
        EXPECT_EQ(bar.Width(), SCROLL_SKIN_CELL);
        EXPECT_EQ(dialog.LibraryScrollBar.State().Pos, 0);
    }
    dialog.SelectTab(0);
    // Max is count + page - 1, so the thumb can reach position count: one combination entry with a
    // page of COMBO_VIEW_ROWS gives Max COMBO_VIEW_ROWS and positions 0 and 1.
    EXPECT_EQ(dialog.LibraryScrollBar.State().Max, 1 + COMBO_VIEW_ROWS - 1);
    // On the first tab the row bar has the range 0 to 0 with the combination page, so it has no
    // room to move.
    EXPECT_EQ(dialog.RowScrollBar.State().Max, 0);
    EXPECT_EQ(dialog.RowScrollBar.State().Page, COMBO_VIEW_ROWS);
    dialog.SelectTab(1);
    // The edited macro's single row gives the row bar the same formula, 1 + MACRO_VIEW_ROWS - 1.
    EXPECT_EQ(dialog.RowScrollBar.State().Max, 1 + MACRO_VIEW_ROWS - 1);
}

TEST_F(KeyMapDialogTest, HitTestAnswersByElementTabAndZone) {
    CVornDialogKeyMapSettings& dialog = Open();
    CRect client;
    dialog.GetClientRect(&client);
    // A hit on an element of the current tab answers HTCLIENT and marks it hovered; the next hit
    // elsewhere clears that mark.
    EXPECT_EQ(HitTest(Element(KEYMAP_ID_OK).Rect.CenterPoint()), HTCLIENT);
    EXPECT_TRUE(Element(KEYMAP_ID_OK).Hover);
    EXPECT_EQ(HitTest(Element(KEYMAP_ID_SINGLE).Rect.CenterPoint()), HTCLIENT);
    EXPECT_EQ(HitTest(CPoint(300, 12)), HTCAPTION) << "the title is a label: it drags";
    EXPECT_FALSE(Element(KEYMAP_ID_OK).Hover);
    EXPECT_EQ(HitTest(Element(KEYMAP_ID_LOOP).Rect.CenterPoint()), HTCAPTION)
        << "an element of another tab is not there";
    // The sizing band covers the last five client pixels: right - 5 and bottom - 5 land in it,
    // alone or together, while right - 6 and bottom - 6 fall back to the caption.
    EXPECT_EQ(HitTest(CPoint(client.right - 5, client.bottom - 5)), HTBOTTOMRIGHT);
    EXPECT_EQ(HitTest(CPoint(client.right - 5, 200)), HTRIGHT);
    EXPECT_EQ(HitTest(CPoint(300, client.bottom - 5)), HTBOTTOM);
    EXPECT_EQ(HitTest(CPoint(client.right - 6, client.bottom - 6)), HTCAPTION);
}

TEST_F(KeyMapDialogTest, ScrollingMovesTheListOfTheTab) {
    theProfile.MacroPresets = LibraryOf({{u"m1", ListOf({u"A Down"})},
                                         {u"m2", {}},
                                         {u"m3", {}},
                                         {u"m4", ListOf({u"B Down", u"B UP"})}});
    // Four entries with a page of 9 give the library bar the range 0 to 12 that the comment below
    // uses.
    CVornDialogKeyMapSettings& dialog = Open();
    dialog.SelectTab(KEYMAP_TAB_MACRO - 1);
    struct Case {
        int Code;
        int Position;
        int Expected;
    };
    // Positions run from 0 to the count of 4 (page 9, range 0 to 12).
    const Case cases[] = {{SB_LINEDOWN, 0, 1},      {SB_PAGEDOWN, 0, 4},  {SB_LINEDOWN, 0, 4},
                          {SB_LINEUP, 0, 3},        {SB_PAGEUP, 0, 0},    {SB_THUMBTRACK, 2, 2},
                          {SB_THUMBPOSITION, 3, 2}, {SB_ENDSCROLL, 0, 2}, {SB_THUMBTRACK, 40, 4}};
    // Traced: line down goes from 0 to 1, page down stops at 4, another line down stays there,
    // line up gives 3, page up 0, thumb track to 2 moves there, thumb position 3 and end scroll
    // both leave 2, and a track to 40 stops at 4.
    for (const Case& c : cases) {
        Scroll(dialog.LibraryScrollBar, c.Code, c.Position);
        EXPECT_EQ(dialog.LibraryScrollBar.State().Pos, c.Expected) << c.Code << " " << c.Position;
    }
    EXPECT_EQ(dialog.MacroLibrary.GetItem(dialog.MacroLibrary.CursorPos), CString(u"m4"))
        << "the last position selects the last entry";
    EXPECT_EQ(dialog.EditedMacro.GetCount(), 1) << "scrolling does not load the entry";
    // The row bar scrolls the edited rows; on the first tab it moves nothing.
    Scroll(dialog.RowScrollBar, SB_LINEDOWN);
    // The bar moves to 1 even with a single row, while the row cursor cannot leave row 0.
    EXPECT_EQ(dialog.RowScrollBar.State().Pos, 1);
    EXPECT_EQ(dialog.EditedMacro.CursorPos, 0) << "one row: the selection stays on it";
    dialog.SelectTab(KEYMAP_TAB_SINGLE - 1);
    // The combination cursor is saved first to show that the row bar leaves it where it was.
    const int cursor = dialog.ComboLibrary.CursorPos;
    Scroll(dialog.RowScrollBar, SB_LINEDOWN);
    EXPECT_EQ(dialog.ComboLibrary.CursorPos, cursor);
    // The emulation tab scrolls its own lists.
    dialog.EmulationLibrary = LibraryOf({{u"e1", {}}, {u"e2", {}}});
    dialog.EditedEmulation = ListOf({u"A", u"B", u"C"});
    dialog.EditedEmulation.SizeOfView = MACRO_VIEW_ROWS;
    dialog.SelectTab(KEYMAP_TAB_EMULATE - 1);
    // A page down over two entries ends on the last one, e2.
    Scroll(dialog.LibraryScrollBar, SB_PAGEDOWN);
    EXPECT_EQ(dialog.EmulationLibrary.GetItem(dialog.EmulationLibrary.CursorPos), CString(u"e2"));
    // A thumb track to 2 over the three edited rows selects the third, C.
    Scroll(dialog.RowScrollBar, SB_THUMBTRACK, 2);
    EXPECT_EQ(dialog.EditedEmulation.GetItem(dialog.EditedEmulation.CursorPos), CString(u"C"));
    // The macro library's cursor, moved earlier, is untouched by the emulation tab's scrolling.
    EXPECT_EQ(dialog.MacroLibrary.GetItem(dialog.MacroLibrary.CursorPos), CString(u"m4"));
    // The code tabs have no lists: nothing moves.
    dialog.SelectTab(KEYMAP_TAB_POWER - 1);
    Scroll(dialog.LibraryScrollBar, SB_LINEUP);
    EXPECT_EQ(dialog.EmulationLibrary.GetItem(dialog.EmulationLibrary.CursorPos), CString(u"e2"));
}

// The tip that painting gives the tooltip: the hovered code button's of tabs 4, 6 and 7, none
// for a chosen button or for the mouse tab's buttons.
TEST_F(KeyMapDialogTest, TooltipNamesTheHoveredCodeButton) {
    CVornDialogKeyMapSettings& dialog = Open();
    // The tip is cleared first so a text left from the previous call cannot pass for this one; the
    // mouse position goes to the element's centre, the picture is painted, and the tip is read
    // back for tool id 0 on the dialog window.
    auto tipAfterPaint = [&](int id) {
        dialog.ToolTip.UpdateTipText(L"", &dialog, 0);
        dialog.MousePos = Element(id).Rect.CenterPoint();
        RenderedPicture picture(dialog);
        wchar_t text[80] = {};
        TOOLINFOW info{};
        // The structure size the tooltip accepts for this request; the buffer's length in
        // characters goes in the wParam.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = dialog.m_hWnd;
        info.uId = 0;
        info.lpszText = text;
        dialog.ToolTip.SendMessage(TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
        return CString(text);
    };
    dialog.SelectTab(KEYMAP_TAB_MULTIMEDIA - 1);
    EXPECT_EQ(tipAfterPaint(407), CString(u"Volume Up"));
    // The chosen code only reaches the elements' marks through CopyStateToElements, and the paint
    // reads those marks.
    dialog.ChosenMultimediaCode = 113;
    dialog.CopyStateToElements();
    EXPECT_EQ(tipAfterPaint(407), CString()) << "a chosen button shows no tip";
    dialog.SelectTab(KEYMAP_TAB_MOUSE - 1);
    EXPECT_EQ(tipAfterPaint(506), CString());
    dialog.SelectTab(KEYMAP_TAB_POWER - 1);
    EXPECT_EQ(tipAfterPaint(702), CString(u"Sleep"));
}

// Painting at two scales: what the design-size picture shows for selected, hovered and
// other tabs' elements, and where the labels' texts land.
class KeyMapPaintTest : public KeyMapDialogTest, public ::testing::WithParamInterface<float> {};

TEST_P(KeyMapPaintTest, PictureShowsSelectionHoverTabsAndLabels) {
    // GetParam is the UI scale: 1 paints at design size, 1.5 scaled.
    theProfile.UiScale = GetParam();
    SetSlot(KEY_MODE_MULTIMEDIA, 112);
    CVornDialogKeyMapSettings& dialog = Open();
    ASSERT_EQ(dialog.CurrentTab, KEYMAP_TAB_MULTIMEDIA);
    const CSkinElement& mute = Element(408); // code 112
    const CSkinElement& stop = Element(403);
    // With the mouse on Stop, the paint draws that button hovered.
    dialog.MousePos = stop.Rect.CenterPoint();
    {
        dialog.CopyStateToElements();
        RenderedPicture picture(dialog);
        // Element rectangles are in scaled client pixels; DesignArea maps them back to the
        // design-size picture, where each pixel is compared with the tab bitmap at the same point.
        const CPoint mutePoint = CRect(DesignArea(mute.Rect, theProfile.UiScale)).CenterPoint();
        const CPoint stopPoint = CRect(DesignArea(stop.Rect, theProfile.UiScale)).CenterPoint();
        EXPECT_EQ(picture.At(mutePoint.x, mutePoint.y),
                  BitmapPixel(dialog.TabPressed, mutePoint.x, mutePoint.y));
        EXPECT_EQ(picture.At(stopPoint.x, stopPoint.y),
                  BitmapPixel(dialog.TabHover, stopPoint.x, stopPoint.y));
        // Hover and background must differ at this point, or the hover check above could not tell
        // a hovered button from a plain one.
        EXPECT_NE(BitmapPixel(dialog.TabHover, stopPoint.x, stopPoint.y),
                  BitmapPixel(dialog.TabBackground, stopPoint.x, stopPoint.y));
    }
    dialog.SelectTab(KEYMAP_TAB_SINGLE - 1);
    // A point off the client leaves nothing hovered in the second paint.
    dialog.MousePos = CPoint(-1, -1);
    dialog.CopyStateToElements();
    RenderedPicture single(dialog);
    // Option 101 is chosen: pressed at its design place whatever the scale.
    const CPoint option(55, 112);
    EXPECT_EQ(single.At(option.x, option.y), BitmapPixel(dialog.TabPressed, option.x, option.y));
    // The multimedia button chosen before is not on this tab: the background shows there.
    const CPoint mutePoint = CRect(DesignArea(mute.Rect, theProfile.UiScale)).CenterPoint();
    EXPECT_EQ(single.At(mutePoint.x, mutePoint.y),
              BitmapPixel(dialog.TabBackground, mutePoint.x, mutePoint.y));
    // The "Cancel" label is drawn at its design rectangle: some pixel there is text.
    const CSkinElement& cancel = Element(39);
    // The search stops at the first pixel of the text colour; Cancel's rectangle is used unmapped
    // because labels keep design pixels at any scale (ScaledButtonsAndDesignLabels).
    bool text = false;
    for (int x = cancel.Rect.left; x < cancel.Rect.right && !text; ++x) {
        for (int y = cancel.Rect.top; y < cancel.Rect.bottom && !text; ++y) {
            text = single.At(x, y) == SKIN_TEXT_COLOR;
        }
    }
    EXPECT_TRUE(text);
    // Hidden "Stop Rec" texts are not drawn: their green appears nowhere on the button.
    bool green = false;
    const CSkinElement& stopRec = Element(155);
    for (int x = stopRec.Rect.left; x < stopRec.Rect.right; ++x) {
        for (int y = stopRec.Rect.top; y < stopRec.Rect.bottom; ++y) {
            green = green || single.At(x, y) == KEYMAP_GREEN;
        }
    }
    EXPECT_FALSE(green);
    // With nothing recorded, the key-name label shows what the profile names code -1.
    EXPECT_EQ(Element(KEYMAP_ID_KEY_NAME).CaptionOf(theProfile.Language),
              theProfile.NameOfRecordedCode(-1, false));
    // The rows label shows the selected entry's name, while the combination box joins that entry's
    // rows with " + ".
    EXPECT_EQ(Element(KEYMAP_ID_COMBO_ROWS).CaptionOf(theProfile.Language), CString(u"copy"));
    CString combo;
    dialog.ComboEdit.GetWindowText(combo);
    EXPECT_EQ(combo, CString(u"Ctrl + C"));
    // Only the design scale saves a screenshot, so the two runs do not write the same file.
    if (GetParam() == 1.0f) {
        ASSERT_TRUE(gui::WindowPicture::Capture(dialog.m_hWnd)
                        .SaveBmp(ScreenshotFolder() + L"/keymap_tab1.bmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, KeyMapPaintTest, ::testing::Values(1.0f, 1.5f));

TEST_F(KeyMapDialogTest, ScaledButtonsAndDesignLabels) {
    theProfile.UiScale = 1.5f;
    CVornDialogKeyMapSettings& dialog = Open();
    // At scale 1.5 a button's rectangle is scaled and a label's is not, and the window width is
    // the design width times 1.5, truncated to int.
    EXPECT_EQ(Element(KEYMAP_ID_DEFAULT).Rect, CRect(49, 480, 175, 529));
    EXPECT_EQ(Element(37).Rect, CRect(37, 328, 117, 353)) << "a label keeps design pixels";
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), static_cast<int>(KEYMAP_SKIN_WIDTH * 1.5f));
}

TEST_F(KeyMapDialogTest, MacroPlayModeOutsideTheOptionsShowsAsLoop) {
    CSequenceList macro = ListOf({u"A Down"});
    // 7 is none of the play options, so the loop option is shown; the automatic interval marks
    // Auto delay and enables the delay edit.
    macro.PlayMode = 7;
    macro.IsAutoInterval = true;
    SetSlot(KEY_MODE_MACRO, 0, macro);
    CVornDialogKeyMapSettings& dialog = Open();
    dialog.CopyStateToElements();
    EXPECT_TRUE(IsSelected(KEYMAP_ID_LOOP));
    EXPECT_FALSE(IsSelected(KEYMAP_ID_HOLD_PLAY));
    EXPECT_FALSE(IsSelected(KEYMAP_ID_TOGGLE_PLAY));
    EXPECT_TRUE(IsSelected(KEYMAP_ID_AUTO_DELAY));
    EXPECT_FALSE(IsSelected(KEYMAP_ID_RECORD_DELAY));
    EXPECT_TRUE(dialog.DelayEdit.IsWindowEnabled()) << "automatic interval: the delay is editable";
}

TEST_F(KeyMapDialogTest, PaintingLeavesATypedNumberAlone) {
    SetSlot(KEY_MODE_MACRO, 0, ListOf({u"A Down"}));
    CVornDialogKeyMapSettings& dialog = Open();
    dialog.CopyStateToElements();
    CString text;
    dialog.CyclesEdit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"1"));
    // Once the edit has the focus and its text is changed, CopyStateToElements stops writing it.
    dialog.CyclesEdit.SetFocus();
    dialog.CyclesEdit.SetWindowText(L"12");
    dialog.CopyStateToElements();
    dialog.CyclesEdit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"12")) << "the box being typed in is not rewritten";
}

TEST_F(KeyMapDialogTest, EscapeCancelAndCloseLeaveTheProfileUntouched) {
    SetSlot(KEY_MODE_COMBO, 0, ListOf({u"Shift", u"Z"}));
    // The slot's rows are in no library entry, so each opening appends a default entry to the
    // dialog's copy; the profile's count taken here must survive every way out.
    const int combos = theProfile.ComboPresets.GetCount();
    struct Way {
        const char* Name;
        std::function<void(CVornDialogKeyMapSettings&)> Act;
    };
    const Way ways[] = {
        {"escape", [](CVornDialogKeyMapSettings& d) { gui::PressKey(d.m_hWnd, VK_ESCAPE); }},
        {"enter then escape",
         [](CVornDialogKeyMapSettings& d) {
             gui::PressKey(d.m_hWnd, VK_RETURN);
             gui::PressKey(d.m_hWnd, VK_ESCAPE);
         }},
        {"cancel",
         [](CVornDialogKeyMapSettings& d) {
             gui::Click(d.m_hWnd, d.Elements[d.FindElement(KEYMAP_ID_CANCEL)].Rect.CenterPoint());
         }},
        {"close box",
         [](CVornDialogKeyMapSettings& d) {
             gui::Click(d.m_hWnd, d.Elements[d.FindElement(KEYMAP_ID_CLOSE)].Rect.CenterPoint());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        // A fresh modal dialog for each way; RunModal runs the lambda inside its modal loop and
        // returns the dialog's result.
        CVornDialogKeyMapSettings dialog;
        int tabAfterClick = 0;
        const INT_PTR result = gui::RunModal(dialog, [&](CDialog&) {
            // KEYMAP_ID_FIRST_TAB + 4 is the fifth tab button, the mouse tab; the pump waits,
            // bounded by 2000, until the click has switched tabs before the way out is tried.
            gui::Click(
                dialog.m_hWnd,
                dialog.Elements[dialog.FindElement(KEYMAP_ID_FIRST_TAB + 4)].Rect.CenterPoint());
            gui::PumpUntil([&] { return dialog.CurrentTab == KEYMAP_TAB_MOUSE; }, 2000);
            tabAfterClick = dialog.CurrentTab;
            way.Act(dialog);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(tabAfterClick, KEYMAP_TAB_MOUSE) << "the tab button shows its tab";
        EXPECT_EQ(theProfile.KeyModes[Slot()], KEY_MODE_COMBO);
        EXPECT_TRUE(theProfile.KeyContents[Slot()].IsEqual(ListOf({u"Shift", u"Z"})));
        EXPECT_EQ(theProfile.ComboPresets.GetCount(), combos) << "the appended entry stays inside";
    }
}

} // namespace
