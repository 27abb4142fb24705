/*
 * Runs modally from the settings dialog's Multi Key handler. Before opening the panel, that
 * handler clears MultiSelectFlags and stores its working colours in MultiSelectColors. It reads
 * the flags and ChosenColor back only when the panel returns IDOK.
 */
#include "CVornDialogBkLightMultiSelect.h"

#include "CDC.h"
#include "CKeyboardProfile.h"
#include "CVornDialogBkLightSettings.h"

CVornDialogBkLightMultiSelect::CVornDialogBkLightMultiSelect(CWnd* parent)
    : CSkinnedDialog(MULTISELECT_DIALOG, Elements, parent) {}

CVornDialogBkLightMultiSelect::~CVornDialogBkLightMultiSelect() = default;

BOOL CVornDialogBkLightMultiSelect::OnInitDialog() {
    CSkinnedDialog::OnInitDialog();
    // The copy is read after the base initialisation, from what the settings dialog has just
    // stored, so the frames show its unsaved colours.
    KeyColors = KeyColorTableOf(theProfile.MultiSelectColors);
    return TRUE;
}

void CVornDialogBkLightMultiSelect::OnOK() {}

CSkinnedDialog::Pictures CVornDialogBkLightMultiSelect::SkinPictures() const {
    const Pictures own = CSkinnedDialog::SkinPictures();
    return {own.Background, own.Hover, own.Hover};
}

// A chosen key is lit; otherwise only a button under the pointer.
HBITMAP CVornDialogBkLightMultiSelect::OverlayOf(const CSkinElement& element,
                                                 const Pictures& pictures) const {
    // Labels get no overlay, whether selected or not.
    if (element.IsLabel) {
        return nullptr;
    }
    // Selection wins over hover. Keys never pass IsHoveredButton anyway, because their ids are 100
    // and up.
    if (element.Selected) {
        return pictures.Pressed;
    }
    return CVornDialogBkLightSettings::IsHoveredButton(element, MousePos) ? pictures.Hover
                                                                          : nullptr;
}

void CVornDialogBkLightMultiSelect::PaintElementExtras(CDC& picture, const CSkinElement& element) {
    // Controls, and key numbers outside the colour table, get no frame.
    if (element.KeyNumber <= 0 || element.KeyNumber >= KEY_TABLE_SIZE) {
        return;
    }
    const KeyColor& color = KeyColors[element.KeyNumber];
    CVornDialogBkLightSettings::PaintKeyFrame(
        picture, element.Rect, ColorRefOf(color == FRAME_RED ? FRAME_RED_SUBSTITUTE : color));
}

void CVornDialogBkLightMultiSelect::OnElementClick(int index) {
    CSkinElement& element = Elements[index];
    if (element.Id >= BKLIGHT_ID_FIRST_KEY) {
        ToggleKey(element);
    } else if (element.Id == MULTISELECT_ID_CLOSE) {
        OnCancel();
    } else if (element.Id == MULTISELECT_ID_SET_COLOR) {
        ConfirmColor();
    }
}

// The element and the profile's flag change together, so the flags match what is shown.
void CVornDialogBkLightMultiSelect::ToggleKey(CSkinElement& key) {
    if (key.KeyNumber <= 0 || key.KeyNumber >= KEY_TABLE_SIZE) {
        return;
    }
    // Flips between 0 and 1.
    key.Selected = key.Selected ? 0 : 1;
    theProfile.MultiSelectFlags[key.KeyNumber] = key.Selected;
    Invalidate(FALSE);
}

// A cancelled colour dialog keeps the panel open with its choice.
void CVornDialogBkLightMultiSelect::ConfirmColor() {
    COLORREF chosen = 0;
    // The colour dialog starts at black, not at any key's colour.
    if (CVornDialogBkLightSettings::PickColor(this, 0, chosen)) {
        StoreKeyColor(KeyColorOf(chosen), theProfile.ChosenColor);
        // IDOK is what makes the settings dialog apply ChosenColor to the flagged keys.
        EndDialog(IDOK);
    }
}
