// CColorDialog: the system's dialog to choose a colour.
#pragma once

#include <windows.h>

#include <commdlg.h>

class CWnd;

class CColorDialog {
  public:
    // flags: CC_* of the system's dialog, for example CC_RGBINIT | CC_FULLOPEN, with which the
    // dialog opens full with the initial colour chosen. Without a parent the dialog belongs
    // to the window in front of the program. The custom colours are the program's: what
    // one dialog leaves in them the next one offers, for as long as the program runs.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;
    virtual ~CColorDialog() = default;

    // IDOK when a colour was chosen, else IDCANCEL; through AfxSetColorDialogFunction's
    // function.
    virtual INT_PTR DoModal();
    // The system's own dialog.
    INT_PTR RunSystemDialog();
    // The chosen colour (the initial one until a colour is chosen).
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

  private:
    CWnd* Parent;
};
