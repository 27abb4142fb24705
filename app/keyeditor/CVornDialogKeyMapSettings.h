// CVornDialogKeyMapSettings: the key settings dialog. It edits what one key slot does, the
// slot of the profile's CurrentKey on its CurrentLayer, on seven tabs (single key or
// combination, macro, emulation, multimedia, mouse, function, power). It works on copies of
// the three preset libraries and of the slot's lists, and writes nothing into the profile
// unless the user confirms; Cancel, the close box and Escape leave the profile as it was.
//
// The look is the skinned-dialog scheme with one picture set per tab: an element of id 100
// or more exists only on tab id / 100. Four edit boxes and two skinned scroll bars lie over
// the painting; painting copies the dialog's state into the elements first.
#pragma once

#include "CEdit.h"
#include "CSequenceList.h"
#include "CSkinScrollBar.h"
#include "CSkinnedDialog.h"
#include "CToolTipCtrl.h"
#include "KeyMapElements.h"
#include "LocalizedText.h"

#include <cstdint>

class CKeyboardProfile;

constexpr UINT IDC_KEYMAP_CYCLES_EDIT = 1001;
constexpr UINT IDC_KEYMAP_DELAY_EDIT = 1002;
constexpr UINT IDC_KEYMAP_INPLACE_EDIT = 1003;
constexpr UINT IDC_KEYMAP_COMBO_EDIT = 1005;
constexpr UINT IDC_KEYMAP_LIBRARY_SCROLL = 1006;
constexpr UINT IDC_KEYMAP_ROW_SCROLL = 1007;
constexpr COLORREF KEYMAP_TIP_TEXT_COLOR = RGB(0, 0, 255);
constexpr COLORREF KEYMAP_TIP_BACK_COLOR = RGB(255, 255, 0);
constexpr int KEYMAP_TIP_DELAY_MS = 100;
constexpr const char16_t* KEYMAP_COMBO_JOINER = u" + ";
// How long a button-up waits for a double click that would take its place.
constexpr DWORD CLICK_SETTLE_MS = 200;
constexpr int MAX_COMBO_KEYS = 6;
constexpr int MIN_MACRO_CYCLES = 1;
constexpr int MAX_MACRO_CYCLES = 255;
constexpr int MAX_MACRO_DELAY_MS = 60000;
constexpr int MAX_EMU_DELAY_MS = 6000;
constexpr int MAX_ROW_DELAY_MS = 65535;

class CVornDialogKeyMapSettings : public CSkinnedDialog {
  public:
    explicit CVornDialogKeyMapSettings(CWnd* parent = nullptr);
    ~CVornDialogKeyMapSettings() override;

    CSkinElement Elements[KEYMAP_ELEMENT_COUNT];
    int CurrentTab = KEYMAP_TAB_SINGLE;
    HBITMAP TabBackground = nullptr;
    HBITMAP TabHover = nullptr;
    HBITMAP TabPressed = nullptr;
    bool InplaceEditOpen = false;
    std::int64_t LastKeyTime = 0;
    HWND HookWindow = nullptr;
    CToolTipCtrl ToolTip;
    CSequenceList ComboLibrary;
    CSequenceList EditedCombo;
    CSequenceList MacroLibrary;
    CSequenceList EditedMacro;
    CSequenceList EmulationLibrary;
    CSequenceList EditedEmulation;
    int SingleKeyVk = -1;
    int SingleKeyMode = 1;
    int CapturingSingle = 0;
    int CapturingCombo = 0;
    int DelayEditOpen = 0;
    int LastKeyCode = -1;
    std::uint8_t KeyDownStates[256] = {};
    int RecordingMacro = 0;
    int MenuRow = -1;
    int RecordingEmulation = 0;
    int ChosenMultimediaCode = -1;
    int ChosenMouseCode = -1;
    int ChosenFunctionCode = -1;
    int ChosenPowerCode = -1;
    CEdit CyclesEdit;
    CEdit DelayEdit;
    CEdit InplaceEdit;
    CEdit ComboEdit;
    CSkinScrollBar LibraryScrollBar;
    CSkinScrollBar RowScrollBar;

    // The working copies of the three libraries, with the rows their windows show.
    void LoadLibraries(const CKeyboardProfile& profile);
    // The state of the profile's current slot; answers the tab (1 to 7) that shows it.
    int LoadAssignment(const CKeyboardProfile& profile);
    // Shows tab n + 1 (n = 0 to 6).
    void SelectTab(int n);
    // The first slot with the id; 0 when there is none (also Default's slot: check the id).
    int FindElement(int id) const;
    // Repaints the consecutive slots from the first id's to the last id's (-1: just one).
    void InvalidateElements(int firstId, int lastId = -1);
    // What painting shows: the current tab's state copied into its elements (and the edit
    // boxes' texts).
    void CopyStateToElements();
    // The edited list of a list tab (1 to 3) becomes the content of the library entry it was
    // loaded from (the entry at the cursor then; scrolling moves the cursor without loading,
    // and must not let the list overwrite another entry); nothing when that entry is gone
    // or the tab has no list.
    void CopyIntoWorkingEntry(int tab);
    // The entry at the cursor of a list tab's library is where its edited list came from.
    void RememberWorkingEntry(int tab);
    // OK: the edited slot and the current tab's library into the profile.
    void WriteAssignment();

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter would end the dialog as confirmed without storing anything: it does nothing.
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* message) override;
    Pictures SkinPictures() const override;
    bool IsShown(const CSkinElement& element) const override;
    bool IsSkinnedEdit(int controlId) const override;
    // The tooltip off until a hovered code button shows it again, the tab's state copied.
    void PreparePaint() override;
    void PaintElementExtras(CDC& picture, const CSkinElement& element) override;

    void OnPaint();
    // The click pipeline: settle, hit, commit of the in-place edit, the capture's stop,
    // then the element's action (KeyMapEditing.cpp).
    void OnLButtonUp(UINT flags, CPoint point);
    void OnEnKillfocusInplaceEdit();
    void OnEnChangeCyclesEdit();
    void OnEnChangeDelayEdit();
    void OnEnSetfocusComboEdit();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

    // Key capture and the macro rows' context menu (KeyMapCapture.cpp).
    // A click on a record button (104, 107, 207, 302) starts its capture when it may.
    void StartCapture(int recordButtonId);
    // Stops the running capture before a click on element id is handled; answers whether
    // the click goes on (true also when no capture runs).
    bool StopCapture(int id);
    LRESULT OnHookKeystroke(WPARAM wParam, LPARAM lParam);
    void OnRButtonUp(UINT flags, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A capture still running when the window goes takes its hook with it.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    void SetUpToolTip();
    void PlaceEdits();
    void SetTabPictures(int tab);
    void ShowEdits(int tab);
    void PlaceScrollBars(int tab);
    void SetSingleMode(bool single);
    void CopyListRows(int firstId, int rows, const CSequenceList& list);
    void CopyCodeSelection(int firstId, int lastId, int chosen);
    void CopyMacroState();
    // Sets an edit box's text unless it already shows it or the user is typing in it.
    void ShowEditText(CEdit& edit, const CString& text) const;
    bool HasTip(const CSkinElement& element) const;
    // The virtual keyboard buttons: the single key, or the edited combination, picked with
    // the mouse replaces the current one when the virtual keyboard ends with OK.
    void PickSingleKey();
    void PickCombination();

    // Key capture and the macro rows' context menu (KeyMapCapture.cpp).
    void ShowCaptureButton(int buttonId, int idleLabelId, int capturingLabelId, bool capturing);
    void EndMacroRecording(int id);
    void GrowRowRange(int rows);
    void TakeSingleKey(int code);
    // The box about a key that does not come back through its hardware code.
    void ReportUnmatchedKey(int code, int hardware, int back);
    // Set while that box shows: at most one at a time.
    bool ReportingKey = false;
    void TakeComboKey(int code);
    void TakeMacroEvent(int code, int virtualKey, bool up, int elapsed);
    void TakeEmulationKey(int code, int virtualKey, bool up);
    void InsertMouseRows(int row, int hardwareCode, int events);
    void DeleteMacroRow(int row);

    // The element actions of the click pipeline (KeyMapEditing.cpp).
    struct ListTab {
        CSequenceList* Library;
        CSequenceList* Edited;
        int FirstLibraryRow;
        int LibraryRows;
        int FirstEditedRow;
        LocalizedText NewName; // pattern of a new entry's name, with its number
    };
    // The lists of tab 1, 2 or 3; null lists for the other tabs.
    ListTab ListTabOf(int tab);
    // Per list tab, the library index of the entry its edited list was loaded from.
    long long WorkingEntries[3] = {0, 0, 0};
    // The index in its list (library or edited macro) of the item the in-place edit is open
    // over.
    long long InplaceEditItem = 0;
    void DispatchClick(int id);
    void Clear();
    void ApplyDefault();
    void ClickTabOneOption(int id);
    void ClickLibraryRow(const ListTab& lists, int row);
    void ClickEditedRow(int id);
    void NewEntry(const ListTab& lists);
    void DeleteEntry(const ListTab& lists);
    void ClickPlayMode(int id);
    void ChooseAutoInterval();
    void ChooseRecordedDelays();
    void ClickCodeButton(int id, int& chosen, int firstId, int lastId);
    // The edited list of the current tab from its library's entry at the cursor, and the
    // row bar's range for it.
    void LoadWorkingEntry(const ListTab& lists);
    void SetRowRange(int rows);
    void SelectOnly(int firstId, int lastId, int id);
    void OpenInplaceEdit(int elementId, const CString& text, bool delay);

    // The edit boxes take the state's texts, also one that has the focus: for a state newly
    // loaded (a tab shown, an entry loaded) or changed by something other than typing.
    void RewriteEdits();
    // Set while RewriteEdits runs.
    bool RewriteEditTexts = false;
};
