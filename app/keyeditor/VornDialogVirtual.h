// VornDialogVirtual: the virtual keyboard. A painted keyboard of 104 keys from which the
// user picks, with the mouse, one key (VIRTUAL_MODE_SINGLE) or a combination of up to six
// keys in the order clicked (VIRTUAL_MODE_COMBO); a read-only box shows the choice as text.
//
// The opener sets Mode (and, for a single key, the profile's VirtualKeyCode), runs DoModal
// and, on IDOK, reads the choice from the profile: VirtualKeyCode, or VirtualComboCodes and
// VirtualComboCount. OK and a double click on a key (single mode) end it with IDOK; Cancel
// and the close box with IDCANCEL.
#pragma once

#include "CEdit.h"
#include "CSkinnedDialog.h"
#include "VirtualChoice.h"
#include "VirtualLayout.h"

// A click waits this long for a double click to take its place.
constexpr DWORD VIRTUAL_CLICK_SETTLE_MS = 100;
// A double click waits this long for its own button release before it chooses.
constexpr DWORD VIRTUAL_DBLCLK_WAIT_MS = 300;

class VornDialogVirtual : public CSkinnedDialog {
  public:
    VornDialogVirtual();
    ~VornDialogVirtual() override;

    // The slot of the first key element of a hardware code; 0 when no key has it.
    int FindKeyElement(int code) const;

    int Mode = 0; // the opener sets it before DoModal
    CSkinElement Elements[VIRTUAL_ELEMENT_COUNT];
    CEdit KeysEdit;

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnElementClick(int index) override;
    bool IsSkinnedEdit(int controlId) const override;

    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnEnSetfocusKeysEdit();

    DECLARE_MESSAGE_MAP()

  private:
    VirtualChoice Choice() const;
    void PlaceKeysEdit();
    // Every key drawn selected exactly when it is part of the choice.
    void ShowChoice();
    void UpdateKeysEdit();
    bool IsKey(int slot) const;
};
