// The key settings dialog's editing: what a left click on an element does, the in-place edit
// over list rows, the two number edits, the keyboard filter and what OK writes.
#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "ClickSettle.h"
#include "ProfileText.h"
#include "VirtualChoice.h"
#include "VornDialogVirtual.h"

#include <algorithm>
#include <climits>

namespace {

// A macro row that holds a delay: "<" first and the first ">" last.
bool IsDelayRow(const CString& text) {
    // True for "<50 ms>". False for "": the empty test also keeps front() from running on an empty
    // view. False for "<a>b", whose first ">" is not the last character. In this file, delay rows
    // are told from event rows only by this shape.
    const std::u16string_view row = text;
    return !row.empty() && row.front() == u'<' && row.find(u'>') == row.size() - 1;
}

// The number of a delay row "<n ms>": the text between "<" and " ms>".
CString DelayNumberText(const CString& row) {
    // Drops the leading "<" and the four characters " ms>". "<120 ms>" has length 8, so Mid(1, 3)
    // gives "120". Text of five characters or fewer gives an empty string rather than a negative
    // count.
    return row.GetLength() > 5 ? row.Mid(1, row.GetLength() - 5) : CString();
}

// Reads the edit's text at this moment and parses it with ParseDecimalInt. Both number edits come
// through here on every change.
int DecimalValue(const CWnd& edit) {
    CString text;
    edit.GetWindowText(text);
    return ParseDecimalInt(text);
}

// Decimal text of value, written back into a number edit when the typed value had to be clamped.
CString NumberText(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The macro's events with its delay rows left out (rows 0, 2, 4, ...), or with a delay row
// of its interval between each two events.
CSequenceList RebuiltMacro(const CSequenceList& macro, bool withDelays) {
    // The new list copies the view size, cycles, interval flag, delay and play mode, and rebuilds
    // only the items. Without delays the step of 2 keeps rows 0, 2, 4, so it relies on events and
    // delays alternating: [A down, <10 ms>, A up, <20 ms>, B down] becomes [A down, A up, B down].
    CSequenceList rebuilt;
    rebuilt.SizeOfView = macro.SizeOfView;
    rebuilt.Cycles = macro.Cycles;
    rebuilt.IsAutoInterval = macro.IsAutoInterval;
    rebuilt.Delay = macro.Delay;
    rebuilt.PlayMode = macro.PlayMode;
    const int count = macro.GetCount();
    for (int i = 0; i < count; i += withDelays ? 1 : 2) {
        // With delays, each event is kept and DelayRowText(macro.Delay) goes before every event
        // but the first. So n events gain n - 1 delays: two events with a Delay of 30 become three
        // rows.
        if (withDelays && i > 0) {
            rebuilt.SetOrAppendItem(APPEND_ROW_INDEX, DelayRowText(macro.Delay));
        }
        rebuilt.SetOrAppendItem(APPEND_ROW_INDEX, macro.Items[static_cast<std::size_t>(i)]);
    }
    return rebuilt;
}

// The view index of a list's item given by its index in the whole list; false when the list
// has no such item or the index cannot be one.
bool ViewIndexOf(const CSequenceList& list, long long item, int& view) {
    // The index is taken relative to the window's first row: with ViewStartAt 6, item 8 gives view
    // 2. An item above the window gives a negative view and still returns true. Only an item
    // outside the list, or a difference that does not fit an int, fails.
    const long long index = item - list.ViewStartAt;
    if (item < 0 || item >= list.GetCount() || index < INT_MIN || index > INT_MAX) {
        return false;
    }
    view = static_cast<int>(index);
    return true;
}

} // namespace

// For the three tabs with lists, bundles six things: the library of saved entries, the list being
// edited, the first library row's element id, the library row count, the first edited row's id,
// and the name pattern for a new entry in each language. The single/combination tab has its own
// library row count; macro and emulation share KEYMAP_LIST_ROWS. Every other tab gets null
// pointers, and callers test Library before use.
CVornDialogKeyMapSettings::ListTab CVornDialogKeyMapSettings::ListTabOf(int tab) {
    switch (tab) {
    case KEYMAP_TAB_SINGLE:
        return {&ComboLibrary,
                &EditedCombo,
                KEYMAP_ID_COMBO_ROWS,
                KEYMAP_COMBO_ROWS,
                KEYMAP_ID_COMBO_KEY_ROWS,
                {u"组合键%d", u"New Combo %d"}};
    case KEYMAP_TAB_MACRO:
        return {&MacroLibrary,    &EditedMacro,         KEYMAP_ID_MACRO_ROWS,
                KEYMAP_LIST_ROWS, KEYMAP_ID_EVENT_ROWS, {u"宏定义%d", u"New Macro %d"}};
    case KEYMAP_TAB_EMULATE:
        return {&EmulationLibrary, &EditedEmulation,       KEYMAP_ID_EMU_ROWS,
                KEYMAP_LIST_ROWS,  KEYMAP_ID_EMU_KEY_ROWS, {u"模拟击键%d", u"New Emu %d"}};
    default:
        return {nullptr, nullptr, 0, 0, 0, {}};
    }
}

// Writes the edited list into the library entry that was loaded. That entry is found by the
// absolute index kept in WorkingEntries, not by the cursor, so a cursor that has moved since does
// not redirect the write. When the tab has no lists, or that entry no longer exists, nothing is
// written.
void CVornDialogKeyMapSettings::CopyIntoWorkingEntry(int tab) {
    const ListTab lists = ListTabOf(tab);
    int view = 0;
    // WorkingEntries is read only after the null test passes. It holds one absolute index per list
    // tab, at tab - 1.
    if (lists.Library != nullptr && ViewIndexOf(*lists.Library, WorkingEntries[tab - 1], view)) {
        lists.Library->SetChild(view, *lists.Edited);
    }
}

void CVornDialogKeyMapSettings::RememberWorkingEntry(int tab) {
    const ListTab lists = ListTabOf(tab);
    if (lists.Library != nullptr) {
        // Kept as long long, so adding ViewStartAt to CursorPos cannot overflow. With the window
        // starting at 12 and the cursor on its third row (2), the working entry is 14.
        WorkingEntries[tab - 1] =
            static_cast<long long>(lists.Library->ViewStartAt) + lists.Library->CursorPos;
    }
}

// Handles a finished left click. It first waits CLICK_SETTLE_MS to see whether the click becomes a
// double click. Then it commits any open in-place edit and lets StopCapture decide whether the
// click goes on. Only after that does DispatchClick act on the element under the point.
void CVornDialogKeyMapSettings::OnLButtonUp(UINT, CPoint point) {
    // A click that reaches a dialog on its way out changes nothing.
    if (IsEnding()) {
        Default();
        return;
    }
    // A double click arriving meanwhile takes the click's place. The wait hands on further
    // clicks, which may end the dialog; a quit is left for the modal loop.
    const SettleEnd settled = HandleMessagesFor(CLICK_SETTLE_MS, WM_LBUTTONDBLCLK);
    // The wait runs other messages, and they may destroy the dialog. Once the window is gone
    // nothing here may touch it, not even Default().
    if (m_hWnd == nullptr) {
        return;
    }
    // If the wait ends other than by TimeUp, for instance because a double click took over, the
    // click only gets default handling. The same happens when the dialog began ending meanwhile.
    if (settled != SettleEnd::TimeUp || IsEnding()) {
        Default();
        return;
    }
    // ElementAt gives -1 when the point is on no element, and id -1 then matches no range or case
    // in DispatchClick.
    const int index = ElementAt(point);
    const int id = index >= 0 ? Elements[index].Id : -1;
    // An open edit is committed first, so OK writes the text just typed. Any click other than OK
    // or Cancel only closes the edit, and does not also act on the element under it.
    if (InplaceEditOpen || DelayEditOpen != 0) {
        OnEnKillfocusInplaceEdit();
        if (id != KEYMAP_ID_OK && id != KEYMAP_ID_CANCEL) {
            Default();
            return;
        }
    }
    // StopCapture sees every click that gets this far. When it returns false, the click ends here
    // without Default().
    if (!StopCapture(id)) {
        return;
    }
    // Stopping a capture may have ended the dialog, and no element acts on an ending dialog.
    if (!IsEnding()) {
        DispatchClick(id);
    }
    // OK, Cancel and Close can end the dialog inside DispatchClick, so the window is tested again
    // before Default().
    if (m_hWnd != nullptr) {
        Default();
    }
}

// Two stages run for each id. First come range tests for tabs, library rows, edited rows and code
// buttons; then a switch on single ids. The ListTab comes from CurrentTab, so library and edited
// row ranges only match rows of the current tab.
void CVornDialogKeyMapSettings::DispatchClick(int id) {
    const ListTab lists = ListTabOf(CurrentTab);
    const int tab = KeyMapTabOfId(id);
    if (id >= KEYMAP_ID_FIRST_TAB && id < KEYMAP_ID_FIRST_TAB + KEYMAP_TABS) {
        // Tab ids run one after another, so the offset from the first tab id is the zero-based
        // page that SelectTab takes.
        SelectTab(id - KEYMAP_ID_FIRST_TAB);
    } else if (lists.Library != nullptr && id >= lists.FirstLibraryRow &&
               id < lists.FirstLibraryRow + lists.LibraryRows) {
        ClickLibraryRow(lists, id - lists.FirstLibraryRow);
    } else if (tab > KEYMAP_TAB_SINGLE && tab <= KEYMAP_TAB_EMULATE && id >= lists.FirstEditedRow &&
               id < lists.FirstEditedRow + KEYMAP_LIST_ROWS) {
        // Only the macro and emulation tabs have clickable edited rows. The tab comes from the id,
        // so ids that KeyMapTabOfId puts on the single/combination tab never get here.
        ClickEditedRow(id);
    } else if (id >= KEYMAP_ID_FIRST_MULTIMEDIA && id <= KEYMAP_ID_LAST_MULTIMEDIA) {
        ClickCodeButton(id, ChosenMultimediaCode, KEYMAP_ID_FIRST_MULTIMEDIA,
                        KEYMAP_ID_LAST_MULTIMEDIA);
    } else if (id >= KEYMAP_ID_FIRST_MOUSE && id <= KEYMAP_ID_LAST_MOUSE) {
        ClickCodeButton(id, ChosenMouseCode, KEYMAP_ID_FIRST_MOUSE, KEYMAP_ID_LAST_MOUSE);
    } else if (id >= KEYMAP_ID_FIRST_FUNCTION && id <= KEYMAP_ID_LAST_FUNCTION) {
        ClickCodeButton(id, ChosenFunctionCode, KEYMAP_ID_FIRST_FUNCTION, KEYMAP_ID_LAST_FUNCTION);
    } else if (id >= KEYMAP_ID_FIRST_POWER && id <= KEYMAP_ID_LAST_POWER) {
        ClickCodeButton(id, ChosenPowerCode, KEYMAP_ID_FIRST_POWER, KEYMAP_ID_LAST_POWER);
    }
    switch (id) {
    case KEYMAP_ID_CLEAR:
        Clear();
        break;
    case KEYMAP_ID_DEFAULT:
        ApplyDefault();
        break;
    case KEYMAP_ID_OK:
        // The profile is written before the dialog ends. WriteAssignment also stores the current
        // tab's preset library.
        WriteAssignment();
        Invalidate(FALSE);
        EndDialog(IDOK);
        break;
    case KEYMAP_ID_CANCEL:
    case KEYMAP_ID_CLOSE:
        OnCancel();
        break;
    case KEYMAP_ID_SINGLE:
    case KEYMAP_ID_COMBO:
        ClickTabOneOption(id);
        break;
    case KEYMAP_ID_VIRTUAL_SINGLE:
        PickSingleKey();
        break;
    case KEYMAP_ID_VIRTUAL_COMBO:
        PickCombination();
        break;
    case KEYMAP_ID_RECORD_SINGLE:
    case KEYMAP_ID_RECORD_COMBO:
    case KEYMAP_ID_RECORD_MACRO:
    case KEYMAP_ID_RECORD_EMU:
        StartCapture(id);
        break;
    case KEYMAP_ID_NEW_COMBO:
    case KEYMAP_ID_NEW_MACRO:
    case KEYMAP_ID_NEW_EMU:
        // Combinations are kept only in combination mode.
        if (id != KEYMAP_ID_NEW_COMBO || SingleKeyMode == 0) {
            NewEntry(lists);
        }
        break;
    case KEYMAP_ID_DELETE_COMBO:
    case KEYMAP_ID_DELETE_MACRO:
    case KEYMAP_ID_DELETE_EMU:
        // Same rule as for New: in single-key mode the combination library keeps its entries.
        // SingleKeyMode 0 is combination mode, which PickCombination also requires. New and Delete
        // on the macro and emulation tabs always go through.
        if (id != KEYMAP_ID_DELETE_COMBO || SingleKeyMode == 0) {
            DeleteEntry(lists);
        }
        break;
    case KEYMAP_ID_LOOP:
    case KEYMAP_ID_HOLD_PLAY:
    case KEYMAP_ID_TOGGLE_PLAY:
        ClickPlayMode(id);
        break;
    case KEYMAP_ID_AUTO_DELAY:
        ChooseAutoInterval();
        break;
    case KEYMAP_ID_RECORD_DELAY:
        ChooseRecordedDelays();
        break;
    default:
        break;
    }
}

// Resets only the single/combination tab: no single key (-1), no capture running, single-key mode,
// and that tab shown. The libraries and the other tabs' choices stay. If OK follows,
// WriteAssignment finds SingleKeyVk -1 and takes code 0, so the key's slot stays KEY_MODE_NOT_SET.
void CVornDialogKeyMapSettings::Clear() {
    SingleKeyVk = -1;
    CapturingSingle = CapturingCombo = 0;
    SetSingleMode(true);
    SelectTab(KEYMAP_TAB_SINGLE - 1);
}

// Shows the default code of the profile's current key on its current layer, on the tab that holds
// it. HWCODE_SLEEP is tested first, so the later tests never see it. HWCODE_OEM_102 is taken as a
// plain key wherever it lies. A code that falls in none of the ranges changes nothing.
void CVornDialogKeyMapSettings::ApplyDefault() {
    const int d = theProfile.DefaultCodeOfKey(theProfile.CurrentLayer, theProfile.CurrentKey);
    if (d == HWCODE_SLEEP) {
        ChosenPowerCode = d;
        SelectTab(KEYMAP_TAB_POWER - 1);
    } else if (d < HWCODES_MULTIMEDIA.First || d == HWCODE_OEM_102) {
        CapturingSingle = CapturingCombo = 0;
        SetSingleMode(true);
        // A key without a default (code 0) has no key code.
        SingleKeyVk = KeyOfVirtualCode(theProfile, d);
        SelectTab(KEYMAP_TAB_SINGLE - 1);
    } else if (HWCODES_MULTIMEDIA.Contains(d)) {
        ChosenMultimediaCode = d;
        SelectTab(KEYMAP_TAB_MULTIMEDIA - 1);
    } else if (HWCODES_MOUSE.Contains(d) || d == HWCODE_UNIT_PIXEL || d == HWCODE_UNIT_TIME ||
               d == HWCODE_FIRST_DELAY) {
        ChosenMouseCode = d;
        SelectTab(KEYMAP_TAB_MOUSE - 1);
    } else if (HWCODES_FUNCTION.Contains(d)) {
        ChosenFunctionCode = d;
        SelectTab(KEYMAP_TAB_FUNCTION - 1);
    }
}

void CVornDialogKeyMapSettings::ClickTabOneOption(int id) {
    // selected is the clicked option's state before the click. Clicking an unselected Single gives
    // true, single-key mode. Clicking the selected Single gives false. Clicking an unselected
    // Combo also gives false, combination mode.
    const bool selected = Elements[FindElement(id)].Selected != 0;
    // The chosen option switches to the other mode, the other option to its own.
    const bool single = id == KEYMAP_ID_SINGLE ? !selected : selected;
    SetSingleMode(single);
    // Both captures are stopped, so no capture runs across a change of mode.
    CapturingSingle = CapturingCombo = 0;
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::PickSingleKey() {
    // theProfile.VirtualKeyCode carries the current key into the virtual keyboard and its choice
    // back out. SingleKeyVk changes only on IDOK. The dialog is repainted either way.
    if (SingleKeyMode == 1 && CapturingSingle == 0) {
        theProfile.VirtualKeyCode = VirtualCodeOfKey(theProfile, SingleKeyVk);
        VornDialogVirtual keyboard;
        keyboard.Mode = VIRTUAL_MODE_SINGLE;
        if (keyboard.DoModal() == IDOK) {
            SingleKeyVk = KeyOfVirtualCode(theProfile, theProfile.VirtualKeyCode);
            InvalidateElements(KEYMAP_ID_KEY_NAME);
        }
    }
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::PickCombination() {
    // A combination needs a library entry to live in, so the keyboard does not open while the
    // combination library is empty. The picked keys replace the edited list, at most
    // MAX_COMBO_KEYS of them, and go into the working entry at once.
    if (SingleKeyMode == 0 && CapturingCombo == 0 && ComboLibrary.GetCount() > 0) {
        VornDialogVirtual keyboard;
        keyboard.Mode = VIRTUAL_MODE_COMBO;
        if (keyboard.DoModal() == IDOK) {
            const int count = VirtualChoice(theProfile, VIRTUAL_MODE_COMBO).ComboCount();
            EditedCombo.Clear();
            for (int i = 0; i < count && EditedCombo.GetCount() < MAX_COMBO_KEYS; ++i) {
                const int key = KeyOfVirtualCode(theProfile, theProfile.VirtualComboCodes[i]);
                EditedCombo.SetOrAppendItem(APPEND_ROW_INDEX,
                                            theProfile.NameOfRecordedCode(key, false));
            }
            CopyIntoWorkingEntry(KEYMAP_TAB_SINGLE);
            InvalidateElements(KEYMAP_ID_COMBO_KEY_ROWS,
                               KEYMAP_ID_COMBO_KEY_ROWS + KEYMAP_COMBO_KEY_ROWS - 1);
        }
    }
    Invalidate(FALSE);
}

// Selects the element with id and clears every other element whose id lies in firstId..lastId. An
// id outside the range clears them all, which ClickPlayMode relies on to clear Loop when Hold or
// Toggle is clicked.
void CVornDialogKeyMapSettings::SelectOnly(int firstId, int lastId, int id) {
    for (CSkinElement& element : Elements) {
        if (element.Id >= firstId && element.Id <= lastId) {
            element.Selected = element.Id == id ? 1 : 0;
        }
    }
}

void CVornDialogKeyMapSettings::SetRowRange(int rows) {
    // Down to one page, then the list's rows.
    GrowRowRange(-APPEND_ROW_INDEX);
    GrowRowRange(rows);
}

// Makes the library entry under the cursor the working entry, so CopyIntoWorkingEntry writes back
// there from now on. It uses CurrentTab, so lists must be the current tab's. The edited list is
// replaced before RewriteEdits runs last.
void CVornDialogKeyMapSettings::LoadWorkingEntry(const ListTab& lists) {
    // The edited list keeps the rows of its window, whatever the entry stored.
    const int rows = lists.Edited->SizeOfView;
    *lists.Edited = lists.Library->GetChild(lists.Library->CursorPos);
    lists.Edited->SizeOfView = rows;
    RememberWorkingEntry(CurrentTab);
    SelectOnly(lists.FirstLibraryRow, lists.FirstLibraryRow + lists.LibraryRows - 1,
               lists.FirstLibraryRow + lists.Library->CursorPos);
    SetRowRange(lists.Edited->GetCount());
    RewriteEdits();
}

void CVornDialogKeyMapSettings::ClickLibraryRow(const ListTab& lists, int row) {
    CSequenceList& library = *lists.Library;
    // A click below the last entry does nothing: with 3 entries and the window at 0, row 4 is
    // ignored.
    if (library.ViewStartAt + static_cast<long long>(row) >= library.GetCount()) {
        return;
    }
    // Saves the edits into the entry loaded so far before LoadWorkingEntry overwrites the edited
    // list; without this they would be lost.
    CopyIntoWorkingEntry(CurrentTab);
    const int id = lists.FirstLibraryRow + row;
    if (Elements[FindElement(id)].Selected == 0) {
        SelectOnly(lists.FirstLibraryRow, lists.FirstLibraryRow + lists.LibraryRows - 1, id);
        library.CursorPos = row;
        LoadWorkingEntry(lists);
    } else {
        // A second click renames the entry.
        OpenInplaceEdit(id, library.GetItem(row), false);
    }
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::ClickEditedRow(int id) {
    const ListTab lists = ListTabOf(CurrentTab);
    CSequenceList& edited = *lists.Edited;
    const int row = id - lists.FirstEditedRow;
    // Rows past the end are ignored, as in ClickLibraryRow. Only the cursor moves here, since
    // these rows are the entry's own items.
    if (edited.ViewStartAt + static_cast<long long>(row) >= edited.GetCount()) {
        return;
    }
    if (Elements[FindElement(id)].Selected == 0) {
        SelectOnly(lists.FirstEditedRow, lists.FirstEditedRow + KEYMAP_LIST_ROWS - 1, id);
        edited.CursorPos = row;
    } else if (CurrentTab == KEYMAP_TAB_MACRO) {
        // A second click on a delay row edits its milliseconds.
        const CString item = edited.GetItem(edited.CursorPos);
        if (IsDelayRow(item)) {
            OpenInplaceEdit(id, DelayNumberText(item), true);
        }
    }
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::NewEntry(const ListTab& lists) {
    CSequenceList& library = *lists.Library;
    library.SetOrAppendItem(APPEND_ENTRY_INDEX, CString());
    // The scroll range grows by one to count the new entry.
    LibraryScrollBar.GrowRange(1);
    LoadWorkingEntry(lists);
    Invalidate(FALSE);
    // The name is the pattern with the lowest n not yet in the library: with "New Macro 1" and
    // "New Macro 2" taken, it gives "New Macro 3". With no pattern for the profile's language, the
    // edit keeps its earlier text, and that text is offered as the name.
    const char16_t* pattern = TextInOnly(lists.NewName, theProfile.Language);
    if (pattern != nullptr) {
        CString name;
        for (int n = 1;; ++n) {
            name.Format(pattern, n);
            if (library.FindItem(name) < 0) {
                break;
            }
        }
        InplaceEdit.SetWindowText(name);
    }
    // The text is read back from the edit, so both paths open the edit with what it actually
    // shows.
    CString text;
    InplaceEdit.GetWindowText(text);
    OpenInplaceEdit(lists.FirstLibraryRow + library.CursorPos, text, false);
}

void CVornDialogKeyMapSettings::DeleteEntry(const ListTab& lists) {
    CSequenceList& library = *lists.Library;
    if (library.GetCount() == 0) {
        return;
    }
    // Only a selected cursor row is erased. Either way the entry under the cursor is then loaded,
    // so after an erase the edited list shows the entry that took the erased one's place.
    if (Elements[FindElement(lists.FirstLibraryRow + library.CursorPos)].Selected != 0) {
        library.EraseItem(library.CursorPos);
        LibraryScrollBar.GrowRange(-1);
    }
    LoadWorkingEntry(lists);
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::ClickPlayMode(int id) {
    // Loop stands alone, while Hold and Toggle form a group; the two calls leave only the clicked
    // one selected. The cycles edit is enabled and focused only for Loop.
    SelectOnly(KEYMAP_ID_LOOP, KEYMAP_ID_LOOP, id);
    SelectOnly(KEYMAP_ID_HOLD_PLAY, KEYMAP_ID_TOGGLE_PLAY, id);
    EditedMacro.PlayMode = id == KEYMAP_ID_LOOP        ? PLAY_MODE_LOOP
                           : id == KEYMAP_ID_HOLD_PLAY ? PLAY_MODE_HOLD
                                                       : PLAY_MODE_TOGGLE;
    CyclesEdit.EnableWindow(id == KEYMAP_ID_LOOP ? TRUE : FALSE);
    if (id == KEYMAP_ID_LOOP) {
        CyclesEdit.SetFocus();
    }
    CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::ChooseAutoInterval() {
    Elements[FindElement(KEYMAP_ID_AUTO_DELAY)].Selected = 1;
    Elements[FindElement(KEYMAP_ID_RECORD_DELAY)].Selected = 0;
    // Reads the delay edit into EditedMacro.Delay, clamped, before the mode changes.
    OnEnChangeDelayEdit();
    // Only a macro that still had recorded delays is rebuilt without its delay rows. A second
    // click therefore does not drop events as well.
    if (!EditedMacro.IsAutoInterval) {
        EditedMacro = RebuiltMacro(EditedMacro, false);
        SetRowRange(EditedMacro.GetCount());
    }
    EditedMacro.IsAutoInterval = true;
    CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
    DelayEdit.EnableWindow(TRUE);
    DelayEdit.SetFocus();
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::ChooseRecordedDelays() {
    Elements[FindElement(KEYMAP_ID_RECORD_DELAY)].Selected = 1;
    Elements[FindElement(KEYMAP_ID_AUTO_DELAY)].Selected = 0;
    // Only a macro in automatic-interval mode is rebuilt, with DelayRowText(EditedMacro.Delay)
    // between each two events. A second click therefore does not add delays again.
    if (EditedMacro.IsAutoInterval) {
        EditedMacro = RebuiltMacro(EditedMacro, true);
        SetRowRange(EditedMacro.GetCount());
    }
    EditedMacro.IsAutoInterval = false;
    CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
    // The rows now carry the delays, so the interval edit is disabled.
    DelayEdit.EnableWindow(FALSE);
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::ClickCodeButton(int id, int& chosen, int firstId, int lastId) {
    CSkinElement& button = Elements[FindElement(id)];
    // A second click on the chosen button sets the choice to -1. WriteAssignment writes only codes
    // above 0, so nothing is assigned. Otherwise the button's Code becomes the choice and the
    // range's other buttons are cleared.
    if (button.Selected != 0) {
        chosen = -1;
        button.Selected = 0;
    } else {
        chosen = button.Code;
        SelectOnly(firstId, lastId, id);
    }
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::OpenInplaceEdit(int elementId, const CString& text, bool delay) {
    // The list may scroll while the edit is open: the commit goes by the item, not the row.
    const ListTab lists = ListTabOf(CurrentTab);
    if (lists.Library == nullptr) {
        return;
    }
    // delay picks the edited list and its rows, otherwise the library and its rows.
    // InplaceEditItem keeps the absolute item: ViewStartAt plus the row within the window.
    const CSequenceList& list = delay ? *lists.Edited : *lists.Library;
    const int first = delay ? lists.FirstEditedRow : lists.FirstLibraryRow;
    InplaceEditItem = static_cast<long long>(list.ViewStartAt) + (elementId - first);
    const CRect& place = Elements[FindElement(elementId)].Rect;
    InplaceEdit.MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
    InplaceEdit.SetWindowText(text);
    InplaceEdit.EnableWindow(TRUE);
    InplaceEdit.ShowWindow(SW_SHOWNORMAL);
    InplaceEdit.SetFocus();
    // Either flag makes OnLButtonUp and PreTranslateMessage commit the edit before doing anything
    // else.
    if (delay) {
        DelayEditOpen = 1;
    } else {
        InplaceEditOpen = true;
    }
}

// Commits the in-place edit. The row it was opened over is found by comparing the edit's rectangle
// with each element of the current tab, and the first match decides. A library row renames the
// saved item. An event row takes the text only if its item is a delay row. Any other match, or
// none, commits nothing, and the edit is hidden in every case.
void CVornDialogKeyMapSettings::OnEnKillfocusInplaceEdit() {
    // Hiding the edit takes its focus away, which comes back here: once is enough.
    if (!InplaceEditOpen && DelayEditOpen == 0) {
        return;
    }
    InplaceEditOpen = false;
    DelayEditOpen = 0;
    CRect place;
    // MoveWindow placed the edit at an element's Rect in client coordinates, so the screen
    // rectangle is converted back before the comparison.
    InplaceEdit.GetWindowRect(&place);
    ScreenToClient(&place);
    CString text;
    InplaceEdit.GetWindowText(text);
    const ListTab lists = ListTabOf(CurrentTab);
    for (const CSkinElement& element : Elements) {
        if (KeyMapTabOfId(element.Id) != CurrentTab || !::EqualRect(&element.Rect, &place)) {
            continue;
        }
        const int id = element.Id;
        int view = 0;
        if (lists.Library != nullptr && id >= lists.FirstLibraryRow &&
            id < lists.FirstLibraryRow + lists.LibraryRows &&
            ViewIndexOf(*lists.Library, InplaceEditItem, view)) {
            lists.Library->SetOrAppendItem(view, text);
        } else if (id >= KEYMAP_ID_EVENT_ROWS && id < KEYMAP_ID_EVENT_ROWS + KEYMAP_LIST_ROWS &&
                   ViewIndexOf(EditedMacro, InplaceEditItem, view) &&
                   IsDelayRow(EditedMacro.GetItem(view))) {
            // Only a delay takes a delay: an event row written over would leave its key down.
            const int ms = std::clamp(ParseDecimalInt(text), 0, MAX_ROW_DELAY_MS);
            // Text above the limit is stored as MAX_ROW_DELAY_MS, and a negative parse becomes 0.
            EditedMacro.SetOrAppendItem(view, DelayRowText(ms));
            // Saved into the working entry at once, like every other change to the macro.
            CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
        }
        break;
    }
    InplaceEdit.EnableWindow(FALSE);
    InplaceEdit.ShowWindow(SW_HIDE);
    Invalidate(FALSE);
}

void CVornDialogKeyMapSettings::OnEnChangeCyclesEdit() {
    // Nothing is read until the CWnd is attached to its window.
    if (CyclesEdit.m_hWnd == nullptr) {
        return;
    }
    int n = DecimalValue(CyclesEdit);
    if (CurrentTab == KEYMAP_TAB_MACRO) {
        // Out-of-range text is replaced by the clamped value. That SetWindowText raises one more
        // change, which finds the value in range and stops.
        const int kept = std::clamp(n, MIN_MACRO_CYCLES, MAX_MACRO_CYCLES);
        if (kept != n) {
            n = kept;
            CyclesEdit.SetWindowText(NumberText(n));
        }
        EditedMacro.Cycles = n;
        CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
    } else if (CurrentTab == KEYMAP_TAB_EMULATE) {
        // The same box holds the emulation's interval. A negative number (pasted past the
        // digits-only filter) would reach the keyboard as a delay of over a minute.
        const int kept = std::clamp(n, 0, MAX_EMU_DELAY_MS);
        if (kept != n) {
            n = kept;
            CyclesEdit.SetWindowText(NumberText(n));
        }
        EditedEmulation.Delay = n;
        CopyIntoWorkingEntry(KEYMAP_TAB_EMULATE);
    }
}

void CVornDialogKeyMapSettings::OnEnChangeDelayEdit() {
    if (CurrentTab != KEYMAP_TAB_MACRO || DelayEdit.m_hWnd == nullptr) {
        return;
    }
    int n = DecimalValue(DelayEdit);
    // Clamped to 0..MAX_MACRO_DELAY_MS and written back the same way as the cycles. On other tabs
    // this edit is ignored.
    const int kept = std::clamp(n, 0, MAX_MACRO_DELAY_MS);
    if (kept != n) {
        n = kept;
        DelayEdit.SetWindowText(NumberText(n));
    }
    EditedMacro.Delay = n;
    CopyIntoWorkingEntry(KEYMAP_TAB_MACRO);
}

// Writes the dialog's choice for the profile's current key on its current layer, by the current
// tab. The slot is first reset to KEY_MODE_NOT_SET, so a tab with nothing chosen clears the key: a
// code of 0 or -1, or an empty list. A list is copied into KeyContents with code 0. The list tabs
// store their preset library whether or not the key got a list.
void CVornDialogKeyMapSettings::WriteAssignment() {
    CKeyboardProfile& profile = theProfile;
    const int key = profile.CurrentKey;
    const int layer = profile.CurrentLayer;
    // Never past the profile's slots, whatever the current key says.
    if (!HasProfileSlot(key, layer)) {
        return;
    }
    const int slot = SlotOf(key, layer);
    profile.KeyModes[slot] = KEY_MODE_NOT_SET;
    auto setCode = [&](int mode, int code) {
        profile.KeyCodes[slot] = code;
        profile.KeyModes[slot] = mode;
    };
    auto setList = [&](int mode, const CSequenceList& list) {
        if (list.GetCount() > 0) {
            profile.KeyContents[slot] = list;
            setCode(mode, 0);
        }
    };
    switch (CurrentTab) {
    case KEYMAP_TAB_SINGLE:
        if (SingleKeyMode == 1) {
            const int code =
                SingleKeyVk >= 0 ? profile.CodeOfVk[SingleKeyVk & KEYCODE_NAME_MASK] : 0;
            if (code > 0) {
                setCode(KEY_MODE_SINGLE, code);
            }
        } else {
            setList(KEY_MODE_COMBO, EditedCombo);
        }
        profile.ComboPresets = ComboLibrary;
        break;
    case KEYMAP_TAB_MACRO:
        setList(KEY_MODE_MACRO, EditedMacro);
        profile.MacroPresets = MacroLibrary;
        break;
    case KEYMAP_TAB_EMULATE:
        setList(KEY_MODE_EMULATION, EditedEmulation);
        profile.EmulationPresets = EmulationLibrary;
        break;
    case KEYMAP_TAB_MULTIMEDIA:
        if (ChosenMultimediaCode > 0) {
            setCode(KEY_MODE_MULTIMEDIA, ChosenMultimediaCode);
        }
        break;
    case KEYMAP_TAB_MOUSE:
        if (ChosenMouseCode > 0) {
            setCode(KEY_MODE_MOUSE, ChosenMouseCode);
        }
        break;
    case KEYMAP_TAB_FUNCTION:
        if (ChosenFunctionCode > 0) {
            setCode(KEY_MODE_FUNCTION, ChosenFunctionCode);
            // Fn is Fn on both layers.
            if (ChosenFunctionCode == HWCODE_FN) {
                // 1 - layer maps layer 0 to 1 and layer 1 to 0.
                const int other = SlotOf(key, 1 - layer);
                profile.KeyCodes[other] = HWCODE_FN;
                profile.KeyModes[other] = KEY_MODE_FUNCTION;
            }
        }
        break;
    case KEYMAP_TAB_POWER:
        if (ChosenPowerCode > 0) {
            setCode(KEY_MODE_POWER, ChosenPowerCode);
        }
        break;
    default:
        break;
    }
}

// Enter outside the edits changes nothing: the profile is written only by the OK element.
void CVornDialogKeyMapSettings::OnOK() {}

BOOL CVornDialogKeyMapSettings::PreTranslateMessage(MSG* message) {
    // Enter in the open in-place edit commits it by the same path as a loss of focus, and is
    // swallowed. Enter in either number edit is swallowed, so the dialog never sees it. Every
    // message is then relayed to the tooltip before normal translation.
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        if (message->hwnd == InplaceEdit.m_hWnd && (InplaceEditOpen || DelayEditOpen != 0)) {
            OnEnKillfocusInplaceEdit();
            return TRUE;
        }
        if (message->hwnd == CyclesEdit.m_hWnd || message->hwnd == DelayEdit.m_hWnd) {
            return TRUE;
        }
    }
    if (ToolTip.m_hWnd != nullptr) {
        ToolTip.RelayEvent(message);
    }
    return CSkinnedDialog::PreTranslateMessage(message);
}
