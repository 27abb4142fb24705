// CVornDialogBkLightMultiSelect: the multi-key colour panel. The painted keyboard with each
// key framed in its current colour; clicks choose and unchoose keys, and Set Color takes
// one colour from the system's colour dialog and ends the panel. It only marks the chosen
// keys in the profile's MultiSelectFlags and the colour in ChosenColor; the backlight
// settings dialog that opened it gives the colour to the keys.
#pragma once

#include "BkLightLayout.h"
#include "CSkinnedDialog.h"
#include "KeyColor.h"

// A key of exactly this colour is framed in FRAME_RED_SUBSTITUTE in the panel.
constexpr KeyColor FRAME_RED{255, 0, 0};
constexpr KeyColor FRAME_RED_SUBSTITUTE{255, 1, 0};

class CVornDialogBkLightMultiSelect : public CSkinnedDialog {
  public:
    // The panel belongs to the window that opens it, which is disabled while it runs.
    explicit CVornDialogBkLightMultiSelect(CWnd* parent = nullptr);
    ~CVornDialogBkLightMultiSelect() override;

    CSkinElement Elements[MULTISELECT_ELEMENT_COUNT];
    // The colours shown, from the profile's MultiSelectColors; never changed.
    KeyColorTable KeyColors;

  protected:
    BOOL OnInitDialog() override;
    // Enter would end the panel as if a colour had been confirmed: it does nothing here.
    void OnOK() override;
    void OnElementClick(int index) override;
    // The highlight picture lights both the chosen keys and the button under the pointer.
    Pictures SkinPictures() const override;
    HBITMAP OverlayOf(const CSkinElement& element, const Pictures& pictures) const override;
    void PaintElementExtras(CDC& picture, const CSkinElement& element) override;

  private:
    void ToggleKey(CSkinElement& key);
    void ConfirmColor();
};
