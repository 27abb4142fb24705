/*
 * Keeps the virtual keyboard's choice directly in the profile's fields, so the dialog builds a
 * VirtualChoice over the profile and a mode whenever it needs one, and the object itself holds
 * nothing else. Start clears a combination, Toggle and Choose change the fields, and IsChosen and
 * Text read them back for drawing keys and filling the box. ComboCount clamps the stored count
 * before any array access, and IndexInCombo searches only that clamped prefix.
 */
#include "VirtualChoice.h"

#include "LocalizedText.h"

#include <algorithm>

namespace {

constexpr LocalizedText SINGLE_PREFIX{u"单键：", u"Single:"};
constexpr LocalizedText COMBO_PREFIX{u"组合键：", u"Combo:"};
constexpr const char16_t* COMBO_JOINER = u"+";

} // namespace

int VirtualCodeOfKey(const CKeyboardProfile& profile, int keyCode) {
    // A negative key code gives -1; any other code is masked with KEYCODE_NAME_MASK before it
    // indexes CodeOfVk.
    return keyCode < 0 ? -1 : profile.CodeOfVk[keyCode & KEYCODE_NAME_MASK];
}

int KeyOfVirtualCode(const CKeyboardProfile& profile, int hardwareCode) {
    // Codes at or below HWCODE_NONE and at or beyond the table size are refused before VkOfCode is
    // indexed.
    if (hardwareCode <= HWCODE_NONE || hardwareCode >= KEY_CODE_TABLE_SIZE) {
        return -1;
    }
    const int keyCode = profile.VkOfCode[hardwareCode];
    // A table entry of 0 or less means no key for that code and comes back as -1.
    return keyCode > 0 ? keyCode : -1;
}

void VirtualChoice::Start() {
    if (Mode != VIRTUAL_MODE_COMBO) {
        return;
    }
    // Every slot is zeroed, not only the counted ones, so codes from an earlier combination cannot
    // reappear when the count grows again.
    std::fill(std::begin(Profile.VirtualComboCodes), std::end(Profile.VirtualComboCodes), 0);
    Profile.VirtualComboCount = 0;
}

void VirtualChoice::Toggle(int code) {
    if (Mode == VIRTUAL_MODE_SINGLE) {
        // Clicking the chosen key again stores 0, which clears the choice.
        Profile.VirtualKeyCode = Profile.VirtualKeyCode == code ? 0 : code;
        return;
    }
    if (Mode != VIRTUAL_MODE_COMBO) {
        return;
    }
    int* codes = Profile.VirtualComboCodes;
    const int count = ComboCount();
    const int index = IndexInCombo(code);
    if (index >= 0) {
        // Every later slot, up to the array's end, moves one place left and the last is zeroed;
        // for example codes {5, 9, 7} with 9 toggled become {5, 7, 0} with count 2.
        std::copy(codes + index + 1, codes + VIRTUAL_COMBO_CODE_COUNT, codes + index);
        codes[VIRTUAL_COMBO_CODE_COUNT - 1] = 0;
        Profile.VirtualComboCount = count - 1;
    } else if (count < VIRTUAL_COMBO_CODE_COUNT) {
        codes[count] = code;
        Profile.VirtualComboCount = count + 1;
    }
}

void VirtualChoice::Choose(int code) {
    if (Mode == VIRTUAL_MODE_SINGLE) {
        Profile.VirtualKeyCode = code;
    }
}

bool VirtualChoice::IsChosen(int code) const {
    // Codes of 0 or less are never chosen, so a cleared single choice or zeroed combination slots
    // light no key.
    if (code <= 0) {
        return false;
    }
    if (Mode == VIRTUAL_MODE_SINGLE) {
        return Profile.VirtualKeyCode == code;
    }
    return Mode == VIRTUAL_MODE_COMBO && IndexInCombo(code) >= 0;
}

CString VirtualChoice::Text() const {
    CString text;
    if (Mode == VIRTUAL_MODE_SINGLE) {
        text = TextIn(SINGLE_PREFIX, Profile.Language);
        text += Profile.NameOfHardwareCode(Profile.VirtualKeyCode);
    } else if (Mode == VIRTUAL_MODE_COMBO) {
        text = TextIn(COMBO_PREFIX, Profile.Language);
        // The first name is written before the loop, so joiners go only between names.
        text += Profile.NameOfHardwareCode(Profile.VirtualComboCodes[0]);
        for (int i = 1; i < ComboCount(); ++i) {
            text += COMBO_JOINER;
            text += Profile.NameOfHardwareCode(Profile.VirtualComboCodes[i]);
        }
    }
    return text;
}

int VirtualChoice::ComboCount() const {
    // A negative or oversized count in the profile is clamped to 0 to VIRTUAL_COMBO_CODE_COUNT, so
    // it never indexes past the array.
    return std::clamp(Profile.VirtualComboCount, 0, VIRTUAL_COMBO_CODE_COUNT);
}

int VirtualChoice::IndexInCombo(int code) const {
    const int count = ComboCount();
    const int* codes = Profile.VirtualComboCodes;
    const int* found = std::find(codes, codes + count, code);
    // The position is counted from the array's start; -1 when the code is not in the counted
    // prefix.
    return found != codes + count ? static_cast<int>(found - codes) : -1;
}
