/*
 * Recognises a keyboard by its interface path: KEYBOARD_INTERFACE must appear after the first
 * character, the four characters after "vid_" must equal the vendor id, and those after "pid_"
 * choose a device type by their position in KEYBOARD_PRODUCT_IDS.
 */
#include "DeviceConstants.h"
#include "Discovery.h"

#include <string_view>

namespace {

// The four characters after the first occurrence of mark.
std::wstring_view FieldAfter(std::wstring_view path, std::wstring_view mark) {
    const std::size_t at = path.find(mark);
    if (at == std::wstring_view::npos) {
        return {};
    }
    // substr clamps, so a path ending sooner yields fewer than four characters.
    return path.substr(at + mark.size(), 4);
}

} // namespace

int MatchKeyboardPath(const wchar_t* path) {
    if (!path) {
        return DEVICE_TYPE_NONE;
    }
    const std::wstring_view text(path);
    const std::size_t interfaceAt = text.find(KEYBOARD_INTERFACE);
    if (interfaceAt == std::wstring_view::npos || interfaceAt == 0 ||
        FieldAfter(text, L"vid_") != KEYBOARD_VENDOR_ID) {
        return DEVICE_TYPE_NONE;
    }
    const std::wstring_view product = FieldAfter(text, L"pid_");
    // Types run on from DEVICE_TYPE_ULVO_BLE in table order: the second id gives
    // DEVICE_TYPE_ULVO_BLE + 1.
    int type = DEVICE_TYPE_ULVO_BLE;
    for (const wchar_t* id : KEYBOARD_PRODUCT_IDS) {
        if (product == id) {
            return type;
        }
        ++type;
    }
    return DEVICE_TYPE_NONE;
}

KeyboardInterface FindFirstKeyboard(const InterfacePathAt& pathAt) {
    KeyboardInterface found;
    // Stops at the first index for which pathAt returns false.
    for (unsigned index = 0; pathAt(index, found.Path); ++index) {
        found.Type = MatchKeyboardPath(found.Path.c_str());
        if (found.Type != DEVICE_TYPE_NONE) {
            return found;
        }
    }
    return {};
}
