// What the user picks on the virtual keyboard: one key, or a combination of up to six keys
// in the order clicked. The choice lives in the profile's exchange fields (VirtualKeyCode,
// VirtualComboCodes, VirtualComboCount), which follow every click at once; the dialog draws
// a key selected exactly when it is part of the choice. Free of the platform, so that the
// rules can be tested without a window.
#pragma once

#include "CKeyboardProfile.h"
#include "CString.h"

constexpr int VIRTUAL_MODE_SINGLE = 1;
constexpr int VIRTUAL_MODE_COMBO = 2;

// The single key's hand-over for the opener, which speaks of keys by key code (-1 for no
// key): the hardware code the choice starts from, and the key code of the chosen hardware
// code. Codes are looked up only within the tables; 0 (the choice cleared) and codes
// without a key give -1.
int VirtualCodeOfKey(const CKeyboardProfile& profile, int keyCode);
int KeyOfVirtualCode(const CKeyboardProfile& profile, int hardwareCode);

class VirtualChoice {
  public:
    VirtualChoice(CKeyboardProfile& profile, int mode) : Profile(profile), Mode(mode) {}

    // At the dialog's start: a combination starts empty every time, a single key keeps the
    // opener's code.
    void Start();
    // A click on the key of a hardware code. Single mode: the key becomes the choice, or
    // clears it when it was the choice (VirtualKeyCode 0). Combination mode: a key not yet
    // chosen is appended unless six are chosen already; a chosen key is taken out and the
    // keys after it close the gap.
    void Toggle(int code);
    // A double click on a key in single mode: that key is the choice, whatever it was.
    void Choose(int code);
    bool IsChosen(int code) const;
    // The text of the dialog's box: "Single:" or "Combo:" (in Chinese for "zh-CN") and the
    // chosen keys' names joined by "+"; empty for any other mode.
    CString Text() const;

    // The number of chosen combination keys, kept within the code array whatever the
    // profile holds.
    int ComboCount() const;

  private:
    int IndexInCombo(int code) const;

    CKeyboardProfile& Profile;
    int Mode;
};
