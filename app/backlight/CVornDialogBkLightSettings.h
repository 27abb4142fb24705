// CVornDialogBkLightSettings: the backlight settings dialog. The painted keyboard with each
// key framed in its colour; a click on a key chooses its colour in the system's colour
// dialog. Set All gives one colour to every key, Multi Key one colour to a chosen set (the
// multi-key colour panel), Default makes every key black. The dialog edits a working copy
// of the profile's colours, which reaches the profile only through OK and Write; Read takes
// the keyboard's colours, Write sends the working copy, both as device jobs.
#pragma once

#include "BkLightLayout.h"
#include "CSkinnedDialog.h"
#include "KeyColor.h"

class CVornDialogBkLightSettings : public CSkinnedDialog {
  public:
    // The dialog belongs to the window that opens it, which is disabled while it runs.
    explicit CVornDialogBkLightSettings(CWnd* parent = nullptr);
    ~CVornDialogBkLightSettings() override;

    CSkinElement Elements[BKLIGHT_ELEMENT_COUNT];
    // The working copy of the profile's AreaColors.
    KeyColorTable KeyColors;

    // What both backlight dialogs share: a key's frame, two pixels wide just outside the
    // key's (scaled) rectangle, drawn into the picture of design size; the hover overlay of
    // the buttons (keys never light up under the pointer); and the colour dialog, started
    // at a colour and owned by a window, which gives the chosen colour.
    static void PaintKeyFrame(CDC& picture, const CRect& scaledRect, COLORREF color);
    static bool IsHoveredButton(const CSkinElement& element, CPoint mousePos);
    static bool PickColor(CWnd* owner, COLORREF initial, COLORREF& chosen);

  protected:
    BOOL OnInitDialog() override;
    // Enter would end the dialog without the working colours: it does nothing here. OK and
    // Write end the dialog themselves.
    void OnOK() override;
    void OnElementClick(int index) override;
    HBITMAP OverlayOf(const CSkinElement& element, const Pictures& pictures) const override;
    void PaintElementExtras(CDC& picture, const CSkinElement& element) override;

  private:
    void ChooseKeyColor(int key);
    void ChooseColorForAll();
    void ReadFromKeyboard();
    void WriteToKeyboard();
    void CloseWithWorkingColors();
    void ColorChosenKeys();
    void Repaint();
};
