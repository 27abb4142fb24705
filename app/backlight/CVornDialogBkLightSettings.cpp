#include "CVornDialogBkLightSettings.h"

#include "AfxMessageBox.h"
#include "CBrush.h"
#include "CColorDialog.h"
#include "CDC.h"
#include "CKeyboardProfile.h"
#include "CPen.h"
#include "CVornDialogBkLightMultiSelect.h"
#include "CVornDialogProgress.h"

namespace {

// A job that ended well is told in every language alike.
constexpr const wchar_t* JOB_DONE_SHORT_TEXT = L"OK!";
constexpr DWORD COLOR_DIALOG_FLAGS = CC_RGBINIT | CC_FULLOPEN;

int RunJob(CWnd* owner, int job) {
    CVornDialogProgress progress(owner);
    progress.Job = job;
    return static_cast<int>(progress.DoModal());
}

} // namespace

CVornDialogBkLightSettings::CVornDialogBkLightSettings(CWnd* parent)
    : CSkinnedDialog(BKLIGHT_DIALOG, Elements, parent) {}

CVornDialogBkLightSettings::~CVornDialogBkLightSettings() = default;

void CVornDialogBkLightSettings::PaintKeyFrame(CDC& picture, const CRect& scaledRect,
                                               COLORREF color) {
    const float scale = theProfile.UiScale;
    const int left = static_cast<int>(scaledRect.left / scale);
    const int top = static_cast<int>(scaledRect.top / scale);
    const int right = static_cast<int>(scaledRect.right / scale);
    const int bottom = static_cast<int>(scaledRect.bottom / scale);
    const int w = KEY_FRAME_WIDTH;
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* previousPen = picture.SelectObject(&pen);
    CBrush* previousBrush = picture.SelectObject(&brush);
    picture.SetBkMode(TRANSPARENT);
    // Left and right columns over the full height, then the top and bottom rows between them.
    picture.Rectangle(left - w, top - w, left, bottom + w);
    picture.Rectangle(right, top - w, right + w, bottom + w);
    picture.Rectangle(left, top - w, right, top);
    picture.Rectangle(left, bottom, right, bottom + w);
    picture.SelectObject(previousBrush);
    picture.SelectObject(previousPen);
}

bool CVornDialogBkLightSettings::IsHoveredButton(const CSkinElement& element, CPoint mousePos) {
    return !element.IsLabel && element.Id < BKLIGHT_ID_FIRST_KEY && element.Rect.PtInRect(mousePos);
}

bool CVornDialogBkLightSettings::PickColor(CWnd* owner, COLORREF initial, COLORREF& chosen) {
    CColorDialog dialog(initial, COLOR_DIALOG_FLAGS, owner);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    chosen = dialog.GetColor();
    return true;
}

BOOL CVornDialogBkLightSettings::OnInitDialog() {
    CSkinnedDialog::OnInitDialog();
    KeyColors = KeyColorTableOf(theProfile.AreaColors);
    return TRUE;
}

void CVornDialogBkLightSettings::OnOK() {}

HBITMAP CVornDialogBkLightSettings::OverlayOf(const CSkinElement& element,
                                              const Pictures& pictures) const {
    return IsHoveredButton(element, MousePos) ? pictures.Hover : nullptr;
}

void CVornDialogBkLightSettings::PaintElementExtras(CDC& picture, const CSkinElement& element) {
    if (element.KeyNumber > 0 && element.KeyNumber < KEY_TABLE_SIZE) {
        PaintKeyFrame(picture, element.Rect, ColorRefOf(KeyColors[element.KeyNumber]));
    }
}

void CVornDialogBkLightSettings::OnElementClick(int index) {
    const CSkinElement& element = Elements[index];
    if (element.Id >= BKLIGHT_ID_FIRST_KEY) {
        ChooseKeyColor(element.KeyNumber);
        return;
    }
    switch (element.Id) {
    case BKLIGHT_ID_CLOSE:
    case BKLIGHT_ID_CANCEL:
        OnCancel();
        break;
    case BKLIGHT_ID_READ:
        ReadFromKeyboard();
        break;
    case BKLIGHT_ID_DEFAULT:
        KeyColors.fill(KeyColor{});
        Repaint();
        break;
    case BKLIGHT_ID_WRITE:
        WriteToKeyboard();
        break;
    case BKLIGHT_ID_OK:
        CloseWithWorkingColors();
        break;
    case BKLIGHT_ID_SET_ALL:
        ChooseColorForAll();
        break;
    case BKLIGHT_ID_MULTI_KEY:
        ColorChosenKeys();
        break;
    default:
        break;
    }
}

// The key's own colour chosen again changes nothing and paints nothing.
void CVornDialogBkLightSettings::ChooseKeyColor(int key) {
    if (key <= 0 || key >= KEY_TABLE_SIZE) {
        return;
    }
    const COLORREF initial = ColorRefOf(KeyColors[key]);
    COLORREF chosen = initial;
    if (PickColor(this, initial, chosen) && chosen != initial) {
        KeyColors[key] = KeyColorOf(chosen);
        Repaint();
    }
}

// Entry 0, which belongs to no key, takes the colour too.
void CVornDialogBkLightSettings::ChooseColorForAll() {
    COLORREF chosen = 0;
    if (PickColor(this, 0, chosen)) {
        KeyColors.fill(KeyColorOf(chosen));
        Repaint();
    }
}

// The job leaves the keyboard's colours in the profile only when it read them all; a
// closed or failed job leaves the working colours as they were (a failed one has said so).
void CVornDialogBkLightSettings::ReadFromKeyboard() {
    if (RunJob(this, JOB_READ_LIGHTS) == IDOK) {
        KeyColors = KeyColorTableOf(theProfile.AreaColors);
        AfxShowMessageBox(m_hWnd, JOB_DONE_SHORT_TEXT, nullptr, MB_OK);
    }
    Repaint();
}

// The working colours are the profile's from here on, whatever the job's end.
void CVornDialogBkLightSettings::WriteToKeyboard() {
    StoreKeyColorTable(KeyColors, theProfile.AreaColors);
    if (RunJob(this, JOB_WRITE_LIGHTS) == IDOK) {
        AfxShowMessageBox(m_hWnd, JOB_DONE_SHORT_TEXT, nullptr, MB_OK);
    }
    EndDialog(IDOK);
}

void CVornDialogBkLightSettings::CloseWithWorkingColors() {
    StoreKeyColorTable(KeyColors, theProfile.AreaColors);
    EndDialog(IDOK);
}

// The panel marks its keys in the profile's flags and its colour in ChosenColor; only a
// colour confirmed there reaches the working copy.
void CVornDialogBkLightSettings::ColorChosenKeys() {
    std::fill(std::begin(theProfile.MultiSelectFlags), std::end(theProfile.MultiSelectFlags), 0);
    StoreKeyColorTable(KeyColors, theProfile.MultiSelectColors);
    CVornDialogBkLightMultiSelect panel(this);
    if (panel.DoModal() == IDOK) {
        const KeyColor chosen = KeyColorOf(theProfile.ChosenColor);
        for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
            if (theProfile.MultiSelectFlags[key] != 0) {
                KeyColors[key] = chosen;
            }
        }
    }
    Repaint();
}

void CVornDialogBkLightSettings::Repaint() {
    Invalidate(FALSE);
}
