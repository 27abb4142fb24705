/*
 * Runs the virtual keyboard dialog on CSkinnedDialog: clicks on key elements go to a VirtualChoice
 * built fresh over theProfile and Mode, and ShowChoice then sets each key's Selected flag from it
 * so the painted keys match the profile. The read-only edit box is placed and sized from design
 * pixels at the profile's UI scale once at start, and its text is checked on every paint. A single
 * click waits briefly for a double click, and a double click in single mode chooses its key and
 * ends the dialog with OK.
 */
#include "VornDialogVirtual.h"

#include "CKeyboardProfile.h"
#include "ClickSettle.h"
#include "MessageMapEntries.h"
#include "SkinGeometry.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(VornDialogVirtual, CSkinnedDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_EN_SETFOCUS(IDC_KEYS_EDIT, &VornDialogVirtual::OnEnSetfocusKeysEdit)
END_MESSAGE_MAP()

VornDialogVirtual::VornDialogVirtual() : CSkinnedDialog(VIRTUAL_DIALOG, Elements) {}

VornDialogVirtual::~VornDialogVirtual() = default;

// Only the dialog's slots are scanned; 0 doubles as the not-found answer, and it is also the close
// box's slot.
int VornDialogVirtual::FindKeyElement(int code) const {
    for (int slot = 0; slot < VIRTUAL_ELEMENT_COUNT; ++slot) {
        if (IsKey(slot) && Elements[slot].KeyNumber == code) {
            return slot;
        }
    }
    return 0;
}

void VornDialogVirtual::DoDataExchange(CDataExchange* exchange) {
    CSkinnedDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_KEYS_EDIT, KeysEdit);
}

BOOL VornDialogVirtual::OnInitDialog() {
    // The base class runs first so that DoDataExchange has attached KeysEdit before PlaceKeysEdit
    // moves it.
    CSkinnedDialog::OnInitDialog();
    // Start empties a combination before ShowChoice, so in combination mode no key opens selected.
    Choice().Start();
    ShowChoice();
    PlaceKeysEdit();
    return TRUE;
}

bool VornDialogVirtual::IsSkinnedEdit(int controlId) const {
    return controlId == IDC_KEYS_EDIT;
}

void VornDialogVirtual::OnPaint() {
    // The box's text is compared after each paint, so it follows any change to the choice.
    PaintSkin();
    UpdateKeysEdit();
}

void VornDialogVirtual::OnLButtonUp(UINT flags, CPoint point) {
    // A double click arriving meanwhile takes the click's place; a click that comes when
    // the dialog has ended meanwhile (a nested Cancel or double click) changes nothing.
    if (HandleMessagesFor(VIRTUAL_CLICK_SETTLE_MS, WM_LBUTTONDBLCLK) != SettleEnd::TimeUp ||
        m_hWnd == nullptr || IsEnding()) {
        if (m_hWnd != nullptr) {
            Default();
        }
        return;
    }
    CSkinnedDialog::OnLButtonUp(flags, point);
}

void VornDialogVirtual::OnElementClick(int index) {
    const int id = Elements[index].Id;
    if (IsKey(index)) {
        // The key's KeyNumber is its hardware code; Invalidate(FALSE) redraws the flags without
        // erasing the background.
        Choice().Toggle(Elements[index].KeyNumber);
        ShowChoice();
        Invalidate(FALSE);
    } else if (id == VIRTUAL_ID_CLOSE || id == VIRTUAL_ID_CANCEL) {
        // The close box and Cancel both end the dialog through OnCancel.
        OnCancel();
    } else if (id == VIRTUAL_ID_OK) {
        OnOK();
    }
}

void VornDialogVirtual::OnLButtonDblClk(UINT, CPoint point) {
    // Only single mode treats a double click as a choice.
    if (Mode != VIRTUAL_MODE_SINGLE) {
        Default();
        return;
    }
    // The double click's own release is handled first; a Cancel or OK clicked meanwhile
    // keeps its result.
    if (HandleMessagesFor(VIRTUAL_DBLCLK_WAIT_MS, WM_LBUTTONUP) == SettleEnd::Quit ||
        m_hWnd == nullptr || IsEnding()) {
        if (m_hWnd != nullptr) {
            Default();
        }
        return;
    }
    const int slot = ElementAt(point);
    // A double click off every key gets only the default handling and leaves the dialog open.
    if (slot >= 0 && IsKey(slot)) {
        // Choose sets the key whatever the first click's toggle did, so the result is always the
        // double-clicked key.
        Choice().Choose(Elements[slot].KeyNumber);
        ShowChoice();
        OnOK();
    }
    Default();
}

void VornDialogVirtual::OnEnSetfocusKeysEdit() {
    KeysEdit.HideCaret();
}

VirtualChoice VornDialogVirtual::Choice() const {
    return VirtualChoice(theProfile, Mode);
}

void VornDialogVirtual::PlaceKeysEdit() {
    const float scale = theProfile.UiScale;
    const SkinRect& area = VIRTUAL_KEYS_EDIT_RECT;
    // The 500 by 32 design box is scaled coordinate by coordinate at the profile's UI scale, and
    // the font height is scaled the same way.
    KeysEdit.MoveWindow(ScaleCoordinate(area.Left, scale), ScaleCoordinate(area.Top, scale),
                        ScaleCoordinate(area.Width(), scale),
                        ScaleCoordinate(area.Height(), scale));
    ApplyEditFont(KeysEdit, ScaleCoordinate(VIRTUAL_KEYS_EDIT_FONT_HEIGHT, scale));
}

void VornDialogVirtual::ShowChoice() {
    const VirtualChoice choice = Choice();
    for (int slot = 0; slot < VIRTUAL_ELEMENT_COUNT; ++slot) {
        if (IsKey(slot)) {
            // Every key slot is rewritten, so a key taken out of the choice is unselected too.
            Elements[slot].Selected = choice.IsChosen(Elements[slot].KeyNumber) ? 1 : 0;
        }
    }
}

// The box's text is set only when it changes, so that it does not flicker on every paint.
void VornDialogVirtual::UpdateKeysEdit() {
    const CString text = Choice().Text();
    CString shown;
    KeysEdit.GetWindowText(shown);
    if (!(shown == text)) {
        KeysEdit.SetWindowText(text);
    }
}

bool VornDialogVirtual::IsKey(int slot) const {
    // Key ids start at 100; the ids of the close box, OK, Cancel and their labels (88 to 90) fall
    // below.
    return slot >= 0 && slot < VIRTUAL_ELEMENT_COUNT && Elements[slot].Id >= VIRTUAL_ID_FIRST_KEY;
}
