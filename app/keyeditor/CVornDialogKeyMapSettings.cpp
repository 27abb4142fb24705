/*
 * Edits what the profile's current key on its current layer is assigned to, over tabs numbered
 * from 1. OnInitDialog sets up the tip, pictures, elements and edit boxes, loads the combination,
 * macro and emulation libraries, and then lets LoadAssignment pick the tab and the chosen codes
 * that SelectTab shows. The member fields hold the state; CopyStateToElements copies it into the
 * skin elements' captions and selections on each tab change and before each paint. The two scroll
 * bars move the lists' views and invalidate only the rows they affect.
 */
#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "KeystrokeHook.h"
#include "MessageMapEntries.h"
#include "SkinGeometry.h"
#include "resource.h"

#include <algorithm>

namespace {

// The tab of an element: 0 for the elements of every tab.
int TabOf(const CSkinElement& element) {
    return KeyMapTabOfId(element.Id);
}

// Template coordinates are unscaled; this applies the profile's UiScale to each one.
int Scaled(int value) {
    return ScaleCoordinate(value, theProfile.UiScale);
}

// The width is passed separately so that scroll bars can take the skin's cell width instead of the
// place's own width.
void MoveScaled(CWnd& control, const KeyMapControlPlace& place, int width) {
    control.MoveWindow(Scaled(place.X), Scaled(place.Y), Scaled(width), Scaled(place.Height), TRUE);
}

// Visibility and enabled state are set on their own, so a box can be shown yet disabled, as the
// delay box is.
void ShowControl(CWnd& control, bool shown, bool enabled) {
    control.ShowWindow(shown ? SW_SHOWNORMAL : SW_HIDE);
    control.EnableWindow(enabled ? TRUE : FALSE);
}

// A scroll bar's range for a list of count items shown page rows at a time, at its start.
void SetListRange(CSkinScrollBar& bar, int count, int page) {
    SCROLLINFO info{};
    // SIF_DISABLENOSCROLL keeps a bar that has nothing to scroll visible but disabled, instead of
    // letting the system hide it.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // With count 10 and page 5, nMax is 14, so the top position runs from 0 to 14 - 5 + 1 = 10,
    // one step per item.
    info.nMax = count + page - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = 0;
    bar.SetScrollInfo(&info, TRUE);
}

CString NumberText(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The working copy of a library and its edited entry: the selected entry's content.
void LoadEntry(CSequenceList& library, CSequenceList& edited, const CSequenceList& source,
               int rows) {
    library = source;
    library.SizeOfView = rows;
    // The edited list starts as the library's child at its cursor, that is, the selected entry.
    edited = library.GetChild(library.CursorPos);
    // The edited list is shown in a window of the same rows, whatever a file stored.
    edited.SizeOfView = rows;
}

void SelectOrAppend(CSequenceList& library, CSequenceList& edited, const CSequenceList& content) {
    library.SelectOrAppend(content);
    // The row count is saved first so that the assignment below does not change the edited list's
    // view height.
    const int rows = edited.SizeOfView;
    edited = library.GetChild(library.CursorPos);
    edited.SizeOfView = rows;
}

} // namespace

// Paint, button releases, destroy, the hook's keystroke message, three edit notifications and
// vertical scrolls reach this class's handlers; other messages go on to CSkinnedDialog's table.
BEGIN_MESSAGE_MAP(CVornDialogKeyMapSettings, CSkinnedDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HOOK_KEYSTROKE, &CVornDialogKeyMapSettings::OnHookKeystroke)
    ON_EN_SETFOCUS(IDC_KEYMAP_COMBO_EDIT, &CVornDialogKeyMapSettings::OnEnSetfocusComboEdit)
    ON_EN_KILLFOCUS(IDC_KEYMAP_INPLACE_EDIT, &CVornDialogKeyMapSettings::OnEnKillfocusInplaceEdit)
    ON_EN_CHANGE(IDC_KEYMAP_CYCLES_EDIT, &CVornDialogKeyMapSettings::OnEnChangeCyclesEdit)
    ON_EN_CHANGE(IDC_KEYMAP_DELAY_EDIT, &CVornDialogKeyMapSettings::OnEnChangeDelayEdit)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CVornDialogKeyMapSettings::CVornDialogKeyMapSettings(CWnd* parent)
    : CSkinnedDialog(KEYMAP_DIALOG, Elements, parent) {}

CVornDialogKeyMapSettings::~CVornDialogKeyMapSettings() = default;

// Binds each control member to its template control by id, after the base class's exchange.
void CVornDialogKeyMapSettings::DoDataExchange(CDataExchange* exchange) {
    CSkinnedDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_KEYMAP_CYCLES_EDIT, CyclesEdit);
    DDX_Control(exchange, IDC_KEYMAP_DELAY_EDIT, DelayEdit);
    DDX_Control(exchange, IDC_KEYMAP_INPLACE_EDIT, InplaceEdit);
    DDX_Control(exchange, IDC_KEYMAP_COMBO_EDIT, ComboEdit);
    DDX_Control(exchange, IDC_KEYMAP_LIBRARY_SCROLL, LibraryScrollBar);
    DDX_Control(exchange, IDC_KEYMAP_ROW_SCROLL, RowScrollBar);
}

// The dialog sizes itself by its first tab's picture before it fills its elements, so it
// takes the scheme's steps itself.
BOOL CVornDialogKeyMapSettings::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // The keystroke hook's messages are sent to this window, which handles WM_HOOK_KEYSTROKE in
    // its map.
    HookWindow = m_hWnd;
    SetUpToolTip();
    MakeLayered();
    // The window takes the first tab's size; every tab is drawn at its own.
    SetTabPictures(KEYMAP_TAB_SINGLE);
    PlaceWindow(true);
    FillElements(theProfile.ModelType);
    ScaleElements();
    InplaceEditOpen = false;
    // Every capture and recording flag starts off; -1 stands for no key in LastKeyCode and
    // SingleKeyVk.
    CapturingSingle = RecordingMacro = CapturingCombo = RecordingEmulation = DelayEditOpen = 0;
    LastKeyCode = -1;
    SingleKeyVk = -1;
    SingleKeyMode = 1;
    // -1 stands for no chosen code on the four code tabs.
    ChosenMultimediaCode = ChosenMouseCode = ChosenFunctionCode = ChosenPowerCode = -1;
    PlaceEdits();
    LibraryScrollBar.SetBitmap(theApp.ScrollBarSkin);
    RowScrollBar.SetBitmap(theApp.ScrollBarSkin);
    // Libraries must be loaded before LoadAssignment, which selects or appends the key's content
    // in them; LoadAssignment returns a tab number from 1, while SelectTab counts from 0.
    LoadLibraries(theProfile);
    SelectTab(LoadAssignment(theProfile) - 1);
    return TRUE;
}

void CVornDialogKeyMapSettings::SetUpToolTip() {
    // Without a tip window the dialog goes on; PreparePaint and PaintElementExtras check
    // ToolTip.m_hWnd before using it.
    if (!ToolTip.Create(this, 0)) {
        return;
    }
    // The tip starts inactive; PaintElementExtras activates it only while a code button is
    // hovered.
    ToolTip.Activate(FALSE);
    ToolTip.SetTipTextColor(KEYMAP_TIP_TEXT_COLOR);
    ToolTip.SetTipBkColor(KEYMAP_TIP_BACK_COLOR);
    ToolTip.SetDelayTime(TTDT_AUTOMATIC, KEYMAP_TIP_DELAY_MS);
    // One tool covers the whole dialog with empty text; the text is set for each hovered element
    // with UpdateTipText.
    ToolTip.AddTool(this, L"", 0);
}

void CVornDialogKeyMapSettings::PlaceEdits() {
    const std::string& language = theProfile.Language;
    const bool chinese = language == LANGUAGE_ZH_CN;
    // Another language string keeps the template's places, as the texts stay empty then.
    if (chinese || language == LANGUAGE_EN_US) {
        const KeyMapControlPlace cycles = chinese ? KEYMAP_CYCLES_EDIT_ZH : KEYMAP_CYCLES_EDIT_EN;
        const KeyMapControlPlace delay = chinese ? KEYMAP_DELAY_EDIT_ZH : KEYMAP_DELAY_EDIT_EN;
        MoveScaled(CyclesEdit, cycles, cycles.Width);
        MoveScaled(DelayEdit, delay, delay.Width);
    }
    // Font sizes 13 and 11 are multiplied by UiScale and truncated, so a scale of 1.5 gives 19 and
    // 16.
    const int editFont = FontIndexFor(static_cast<int>(13 * theProfile.UiScale));
    ApplyEditFont(CyclesEdit, editFont);
    ApplyEditFont(DelayEdit, editFont);
    ApplyEditFont(InplaceEdit, editFont);
    MoveScaled(ComboEdit, KEYMAP_COMBO_EDIT, KEYMAP_COMBO_EDIT.Width);
    ApplyEditFont(ComboEdit, FontIndexFor(static_cast<int>(11 * theProfile.UiScale)));
}

// Each library's selected entry becomes its working entry, which RememberWorkingEntry then notes
// for the three list tabs.
void CVornDialogKeyMapSettings::LoadLibraries(const CKeyboardProfile& profile) {
    LoadEntry(ComboLibrary, EditedCombo, profile.ComboPresets, COMBO_VIEW_ROWS);
    LoadEntry(MacroLibrary, EditedMacro, profile.MacroPresets, MACRO_VIEW_ROWS);
    LoadEntry(EmulationLibrary, EditedEmulation, profile.EmulationPresets, MACRO_VIEW_ROWS);
    for (int tab : {KEYMAP_TAB_SINGLE, KEYMAP_TAB_MACRO, KEYMAP_TAB_EMULATE}) {
        RememberWorkingEntry(tab);
    }
}

// Keeps the options and their labels in step: the single option and its label are selected in
// single mode, the combination option and its label otherwise.
void CVornDialogKeyMapSettings::SetSingleMode(bool single) {
    SingleKeyMode = single ? 1 : 0;
    for (int id : {KEYMAP_ID_SINGLE, KEYMAP_ID_SINGLE_LABEL}) {
        Elements[FindElement(id)].Selected = single ? 1 : 0;
    }
    for (int id : {KEYMAP_ID_COMBO, KEYMAP_ID_COMBO_LABEL}) {
        Elements[FindElement(id)].Selected = single ? 0 : 1;
    }
}

// Returns a tab number from 1 for the key's stored mode and fills in the state that tab shows; a
// key with no profile slot opens the first tab in single mode.
int CVornDialogKeyMapSettings::LoadAssignment(const CKeyboardProfile& profile) {
    const int key = profile.CurrentKey;
    const int layer = profile.CurrentLayer;
    if (!HasProfileSlot(key, layer)) {
        SetSingleMode(true);
        return KEYMAP_TAB_SINGLE;
    }
    const int slot = SlotOf(key, layer);
    const int code = profile.KeyCodes[slot];
    const CSequenceList& content = profile.KeyContents[slot];
    // The first tab's option and its label agree from the start: single unless a
    // combination is set.
    SetSingleMode(profile.KeyModes[slot] != KEY_MODE_COMBO);
    switch (profile.KeyModes[slot]) {
    case KEY_MODE_SINGLE:
        // A code past the table (a file can hold one) has no key.
        SingleKeyVk = code >= 0 && code < KEY_CODE_TABLE_SIZE ? profile.VkOfCode[code] : -1;
        return KEYMAP_TAB_SINGLE;
    // A combination opens the first tab as well, with the stored content selected in the
    // combination library.
    case KEY_MODE_COMBO:
        SelectOrAppend(ComboLibrary, EditedCombo, content);
        RememberWorkingEntry(KEYMAP_TAB_SINGLE);
        return KEYMAP_TAB_SINGLE;
    case KEY_MODE_MACRO:
        SelectOrAppend(MacroLibrary, EditedMacro, content);
        RememberWorkingEntry(KEYMAP_TAB_MACRO);
        return KEYMAP_TAB_MACRO;
    case KEY_MODE_EMULATION:
        SelectOrAppend(EmulationLibrary, EditedEmulation, content);
        RememberWorkingEntry(KEYMAP_TAB_EMULATE);
        return KEYMAP_TAB_EMULATE;
    // The code tabs only remember the stored code; CopyStateToElements later selects the button
    // that carries that code.
    case KEY_MODE_MULTIMEDIA:
        ChosenMultimediaCode = code;
        return KEYMAP_TAB_MULTIMEDIA;
    case KEY_MODE_MOUSE:
        ChosenMouseCode = code;
        return KEYMAP_TAB_MOUSE;
    case KEY_MODE_FUNCTION:
        ChosenFunctionCode = code;
        return KEYMAP_TAB_FUNCTION;
    case KEY_MODE_POWER:
        ChosenPowerCode = code;
        return KEYMAP_TAB_POWER;
    // An unknown mode opens the first tab with nothing chosen.
    default:
        return KEYMAP_TAB_SINGLE;
    }
}

void CVornDialogKeyMapSettings::SetTabPictures(int tab) {
    // tab - 1 indexes KeyMapBitmaps, so tab must lie between 1 and the number of tabs.
    CBitmap(&pictures)[SKIN_KINDS] = theApp.KeyMapBitmaps[tab - 1];
    TabBackground = pictures[SKIN_BACKGROUND];
    TabHover = pictures[SKIN_HOVER];
    TabPressed = pictures[SKIN_PRESSED];
}

// n counts from 0 and CurrentTab from 1; an n out of range leaves the dialog as it is.
void CVornDialogKeyMapSettings::SelectTab(int n) {
    if (n < 0 || n >= KEYMAP_TABS) {
        return;
    }
    CurrentTab = n + 1;
    // Pictures, boxes, texts and bars all switch before the whole window is invalidated without
    // erasing, so a single paint shows the new tab.
    SetTabPictures(CurrentTab);
    ShowEdits(CurrentTab);
    // RewriteEdits puts the new tab's texts into the boxes even when one of them has the focus.
    RewriteEdits();
    // The tip is turned off so that a hover tip from the previous tab does not stay on screen.
    ToolTip.Activate(FALSE);
    PlaceScrollBars(CurrentTab);
    InvalidateRect(nullptr, FALSE);
}

void CVornDialogKeyMapSettings::ShowEdits(int tab) {
    // The cycles box is shown and enabled on the macro and emulation tabs; the delay box is shown
    // only on the macro tab and starts disabled until CopyMacroState enables it for auto
    // intervals; the in-place box is always hidden here; the combination box appears only on the
    // first tab.
    const bool listTab = tab == KEYMAP_TAB_MACRO || tab == KEYMAP_TAB_EMULATE;
    ShowControl(CyclesEdit, listTab, listTab);
    ShowControl(DelayEdit, tab == KEYMAP_TAB_MACRO, false);
    ShowControl(InplaceEdit, false, false);
    ShowControl(ComboEdit, tab == KEYMAP_TAB_SINGLE, tab == KEYMAP_TAB_SINGLE);
}

void CVornDialogKeyMapSettings::PlaceScrollBars(int tab) {
    // Tab numbers above the emulation tab have no lists, so both bars are hidden.
    if (tab > KEYMAP_TAB_EMULATE) {
        LibraryScrollBar.ShowWindow(SW_HIDE);
        RowScrollBar.ShowWindow(SW_HIDE);
        return;
    }
    // Indexed by tab - 1, so this table holds one entry for each tab up to the emulation tab.
    const KeyMapScrollPlaces& places = KEYMAP_SCROLL_PLACES[tab - 1];
    const CSequenceList& library = tab == KEYMAP_TAB_SINGLE  ? ComboLibrary
                                   : tab == KEYMAP_TAB_MACRO ? MacroLibrary
                                                             : EmulationLibrary;
    const int page = tab == KEYMAP_TAB_SINGLE ? COMBO_VIEW_ROWS : MACRO_VIEW_ROWS;
    SetListRange(LibraryScrollBar, library.GetCount(), page);
    // The first tab shows its keys in the text box: its row bar stays hidden and empty.
    const int rows = tab == KEYMAP_TAB_MACRO     ? EditedMacro.GetCount()
                     : tab == KEYMAP_TAB_EMULATE ? EditedEmulation.GetCount()
                                                 : -page + 1;
    // With rows = -page + 1, nMax comes to 0; for a page of 5, rows is -4, leaving a single
    // position.
    SetListRange(RowScrollBar, rows, page);
    LibraryScrollBar.ShowWindow(SW_SHOWNORMAL);
    RowScrollBar.ShowWindow(places.RowsShown ? SW_SHOWNORMAL : SW_HIDE);
    // As thick as the skin's cell, so that no bar covers an element beside its list.
    const int width = LibraryScrollBar.CellSize();
    MoveScaled(LibraryScrollBar, places.Library, width);
    MoveScaled(RowScrollBar, places.Rows, width);
}

// Returns the element's slot in Elements, or 0 when no element has the id, so callers then work on
// element 0.
int CVornDialogKeyMapSettings::FindElement(int id) const {
    const CSkinElement* element = CSkinnedDialog::FindElement(id);
    return element != nullptr ? static_cast<int>(element - Elements) : 0;
}

// lastId -1 means firstId alone; the slots that follow firstId's slot are invalidated, one for
// each id, so the ids must sit in consecutive slots.
void CVornDialogKeyMapSettings::InvalidateElements(int firstId, int lastId) {
    if (lastId == -1) {
        lastId = firstId;
    }
    // Nothing happens before the window exists or for an empty range.
    if (firstId > lastId || m_hWnd == nullptr) {
        return;
    }
    const int first = FindElement(firstId);
    // The count stops at the array's end: a range of 8 ids starting at slot 40 with 44 elements
    // invalidates 4 slots.
    const int count = std::min(lastId - firstId + 1, KEYMAP_ELEMENT_COUNT - first);
    for (int slot = first; slot < first + count; ++slot) {
        InvalidateElement(Elements[slot]);
    }
}

// Row r takes the list's item r as its caption in the current language and is selected when r is
// the list's cursor; the rows fill consecutive slots from firstId's slot.
void CVornDialogKeyMapSettings::CopyListRows(int firstId, int rows, const CSequenceList& list) {
    const int first = FindElement(firstId);
    for (int r = 0; r < rows && first + r < KEYMAP_ELEMENT_COUNT; ++r) {
        CSkinElement& row = Elements[first + r];
        row.Captions[theProfile.Language] = list.GetItem(r);
        row.Selected = r == list.CursorPos ? 1 : 0;
    }
}

// All elements are scanned, so the ids in the range need not sit in consecutive slots; within the
// range, only elements whose Code equals chosen are selected.
void CVornDialogKeyMapSettings::CopyCodeSelection(int firstId, int lastId, int chosen) {
    for (CSkinElement& element : Elements) {
        if (element.Id >= firstId && element.Id <= lastId) {
            element.Selected = element.Code == chosen ? 1 : 0;
        }
    }
}

void CVornDialogKeyMapSettings::ShowEditText(CEdit& edit, const CString& text) const {
    // A read-only box (the combination's keys) gets the focus back with its dialog but is
    // never typed in: it always follows.
    const bool typing = ::GetFocus() == edit.m_hWnd && (edit.GetStyle() & ES_READONLY) == 0;
    // A box the user is typing in keeps its text unless RewriteEdits is running, so that a repaint
    // does not overwrite the typing; a control without a window is skipped.
    if (edit.m_hWnd == nullptr || (typing && !RewriteEditTexts)) {
        return;
    }
    CString shown;
    edit.GetWindowText(shown);
    // Text is set only when it differs, so an unchanged box is not rewritten on every paint and
    // sends no needless EN_CHANGE to the change handlers mapped above.
    if (shown.AsU16String() != text.AsU16String()) {
        edit.SetWindowText(text);
    }
}

void CVornDialogKeyMapSettings::RewriteEdits() {
    // The flag lets ShowEditText rewrite even a focused box, and clearing it afterwards makes
    // later paints leave typing alone.
    RewriteEditTexts = true;
    CopyStateToElements();
    RewriteEditTexts = false;
}

void CVornDialogKeyMapSettings::CopyMacroState() {
    CopyListRows(KEYMAP_ID_MACRO_ROWS, KEYMAP_LIST_ROWS, MacroLibrary);
    CopyListRows(KEYMAP_ID_EVENT_ROWS, KEYMAP_LIST_ROWS, EditedMacro);
    ShowEditText(CyclesEdit, NumberText(EditedMacro.Cycles));
    ShowEditText(DelayEdit, NumberText(EditedMacro.Delay));
    // A play mode that no option stands for (a file can hold one) plays as a loop.
    int option = KEYMAP_ID_LOOP;
    if (EditedMacro.PlayMode == PLAY_MODE_HOLD) {
        option = KEYMAP_ID_HOLD_PLAY;
    } else if (EditedMacro.PlayMode == PLAY_MODE_TOGGLE) {
        option = KEYMAP_ID_TOGGLE_PLAY;
    }
    for (int id : {KEYMAP_ID_LOOP, KEYMAP_ID_HOLD_PLAY, KEYMAP_ID_TOGGLE_PLAY}) {
        Elements[FindElement(id)].Selected = id == option ? 1 : 0;
    }
    // Auto delay and recorded delay are the two opposite options of one flag.
    Elements[FindElement(KEYMAP_ID_AUTO_DELAY)].Selected = EditedMacro.IsAutoInterval ? 1 : 0;
    Elements[FindElement(KEYMAP_ID_RECORD_DELAY)].Selected = EditedMacro.IsAutoInterval ? 0 : 1;
    // The delay box is only enabled here, never disabled; ShowEdits disables it on each tab
    // change.
    if (EditedMacro.IsAutoInterval && DelayEdit.m_hWnd != nullptr) {
        DelayEdit.EnableWindow(TRUE);
    }
}

// Runs before each paint through PreparePaint and on each tab change, so that captions and
// selections follow the member state.
void CVornDialogKeyMapSettings::CopyStateToElements() {
    switch (CurrentTab) {
    case KEYMAP_TAB_SINGLE: {
        Elements[FindElement(KEYMAP_ID_KEY_NAME)].Captions[theProfile.Language] =
            theProfile.NameOfRecordedCode(SingleKeyVk, false);
        CopyListRows(KEYMAP_ID_COMBO_ROWS, KEYMAP_COMBO_ROWS, ComboLibrary);
        // The keys are joined with KEYMAP_COMBO_JOINER between them and none at the ends: keys A,
        // B, C give A, joiner, B, joiner, C.
        CString keys;
        for (int i = 0; i < EditedCombo.GetCount(); ++i) {
            if (i > 0) {
                keys += KEYMAP_COMBO_JOINER;
            }
            keys += EditedCombo.Items[static_cast<std::size_t>(i)];
        }
        ShowEditText(ComboEdit, keys);
        break;
    }
    case KEYMAP_TAB_MACRO:
        CopyMacroState();
        break;
    case KEYMAP_TAB_EMULATE:
        CopyListRows(KEYMAP_ID_EMU_ROWS, KEYMAP_LIST_ROWS, EmulationLibrary);
        CopyListRows(KEYMAP_ID_EMU_KEY_ROWS, KEYMAP_LIST_ROWS, EditedEmulation);
        // On the emulation tab the cycles box shows the emulation's Delay, not a cycle count.
        ShowEditText(CyclesEdit, NumberText(EditedEmulation.Delay));
        break;
    case KEYMAP_TAB_MULTIMEDIA:
        CopyCodeSelection(KEYMAP_ID_FIRST_MULTIMEDIA, KEYMAP_ID_LAST_MULTIMEDIA,
                          ChosenMultimediaCode);
        break;
    case KEYMAP_TAB_MOUSE:
        CopyCodeSelection(KEYMAP_ID_FIRST_MOUSE, KEYMAP_ID_LAST_MOUSE, ChosenMouseCode);
        break;
    case KEYMAP_TAB_FUNCTION:
        CopyCodeSelection(KEYMAP_ID_FIRST_FUNCTION, KEYMAP_ID_LAST_FUNCTION, ChosenFunctionCode);
        break;
    case KEYMAP_TAB_POWER:
        CopyCodeSelection(KEYMAP_ID_FIRST_POWER, KEYMAP_ID_LAST_POWER, ChosenPowerCode);
        break;
    default:
        break;
    }
}

// The tip is turned off before every paint, and PaintElementExtras turns it on again only over a
// hovered code button, so it follows the mouse.
void CVornDialogKeyMapSettings::PreparePaint() {
    if (ToolTip.m_hWnd != nullptr) {
        ToolTip.Activate(FALSE);
    }
    CopyStateToElements();
}

void CVornDialogKeyMapSettings::OnPaint() {
    PaintSkin();
}

CSkinnedDialog::Pictures CVornDialogKeyMapSettings::SkinPictures() const {
    return {TabBackground, TabHover, TabPressed};
}

// Elements of tab 0 are shown on every tab; all others show only on their own tab.
bool CVornDialogKeyMapSettings::IsShown(const CSkinElement& element) const {
    const int tab = TabOf(element);
    return tab == 0 || tab == CurrentTab;
}

bool CVornDialogKeyMapSettings::IsSkinnedEdit(int controlId) const {
    return controlId == IDC_KEYMAP_CYCLES_EDIT || controlId == IDC_KEYMAP_DELAY_EDIT ||
           controlId == IDC_KEYMAP_INPLACE_EDIT || controlId == IDC_KEYMAP_COMBO_EDIT;
}

// Only the multimedia, function and power buttons have tips; the mouse buttons have none.
bool CVornDialogKeyMapSettings::HasTip(const CSkinElement& element) const {
    const int id = element.Id;
    return (id >= KEYMAP_ID_FIRST_MULTIMEDIA && id <= KEYMAP_ID_LAST_MULTIMEDIA) ||
           (id >= KEYMAP_ID_FIRST_FUNCTION && id <= KEYMAP_ID_LAST_FUNCTION) ||
           (id >= KEYMAP_ID_FIRST_POWER && id <= KEYMAP_ID_LAST_POWER);
}

// After an element's overlay: the tip of a hovered code button, and a list row's text.
void CVornDialogKeyMapSettings::PaintElementExtras(CDC& picture, const CSkinElement& element) {
    // The tip shows for an unselected code button under the mouse that is not a label, in the
    // profile's language, or empty when the button has no tip in that language.
    if (!element.IsLabel && !element.Selected && element.Rect.PtInRect(MousePos) &&
        HasTip(element) && ToolTip.m_hWnd != nullptr) {
        ToolTip.Activate(TRUE);
        ToolTip.UpdateTipText(
            element.Tips.count(theProfile.Language) != 0
                ? static_cast<const wchar_t*>(element.Tips.at(theProfile.Language))
                : L"",
            this, 0);
    }
    if (element.IsListRow && element.TextVisible) {
        // Element rectangles are stored scaled; dividing by UiScale brings them back to template
        // coordinates, so a left edge of 150 at scale 1.5 becomes 100.
        const float s = theProfile.UiScale;
        const CRect& r = element.Rect;
        DrawElementText(picture, element,
                        CRect(static_cast<int>(r.left / s), static_cast<int>(r.top / s),
                              static_cast<int>(r.right / s), static_cast<int>(r.bottom / s)));
    }
}

void CVornDialogKeyMapSettings::OnEnSetfocusComboEdit() {
    // The combination box only shows keys, so its caret is hidden each time it gets the focus.
    ComboEdit.HideCaret();
}

void CVornDialogKeyMapSettings::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    // Only the two skinned bars are handled; a scroll from any other bar, or with no bar, is
    // ignored.
    const bool library = bar != nullptr && bar->m_hWnd == LibraryScrollBar.m_hWnd;
    const bool rows = bar != nullptr && bar->m_hWnd == RowScrollBar.m_hWnd;
    if (!library && !rows) {
        return;
    }
    CSkinScrollBar& scroll = library ? LibraryScrollBar : RowScrollBar;
    SCROLLINFO info{};
    scroll.GetScrollInfo(&info, SIF_ALL);
    const int page = static_cast<int>(info.nPage);
    int p = info.nPos;
    switch (code) {
    case SB_LINEUP:
        p -= 1;
        break;
    case SB_LINEDOWN:
        p += 1;
        break;
    case SB_PAGEUP:
        p -= page;
        break;
    case SB_PAGEDOWN:
        p += page;
        break;
    // The thumb drag takes the dragged position; SB_THUMBPOSITION and every other code leave p as
    // it was.
    case SB_THUMBTRACK:
        p = static_cast<int>(position);
        break;
    default:
        break;
    }
    // Clamps p between nMin and the last top position, nMax - nMin - page + 1; with nMin 0, nMax
    // 14 and a page of 5, p stays within 0 to 10.
    p = std::max(std::min(p, info.nMax - info.nMin - page + 1), info.nMin);
    SCROLLINFO moved{};
    moved.fMask = SIF_POS;
    moved.nPos = p;
    // The bar moves before the lists do, so the thumb and the rows agree.
    scroll.SetScrollInfo(&moved, TRUE);
    switch (CurrentTab) {
    case KEYMAP_TAB_SINGLE:
        // On the first tab only the library bar scrolls, and it redraws both the combination rows
        // and their key rows; a row-bar scroll does nothing there.
        if (library) {
            ComboLibrary.ScrollTo(p);
            InvalidateElements(KEYMAP_ID_COMBO_ROWS, KEYMAP_ID_COMBO_ROWS + KEYMAP_COMBO_ROWS - 1);
            InvalidateElements(KEYMAP_ID_COMBO_KEY_ROWS,
                               KEYMAP_ID_COMBO_KEY_ROWS + KEYMAP_COMBO_KEY_ROWS - 1);
        }
        break;
    case KEYMAP_TAB_MACRO:
        if (library) {
            MacroLibrary.ScrollTo(p);
            InvalidateElements(KEYMAP_ID_MACRO_ROWS, KEYMAP_ID_MACRO_ROWS + KEYMAP_LIST_ROWS - 1);
        } else {
            EditedMacro.ScrollTo(p);
        }
        // The event rows are redrawn after either bar moves.
        InvalidateElements(KEYMAP_ID_EVENT_ROWS, KEYMAP_ID_EVENT_ROWS + KEYMAP_LIST_ROWS - 1);
        break;
    case KEYMAP_TAB_EMULATE:
        if (library) {
            EmulationLibrary.ScrollTo(p);
            InvalidateElements(KEYMAP_ID_EMU_ROWS, KEYMAP_ID_EMU_ROWS + KEYMAP_LIST_ROWS - 1);
        } else {
            EditedEmulation.ScrollTo(p);
        }
        InvalidateElements(KEYMAP_ID_EMU_KEY_ROWS, KEYMAP_ID_EMU_KEY_ROWS + KEYMAP_LIST_ROWS - 1);
        break;
    default:
        break;
    }
}
