// The exchange of the profile with the keyboard: key slots as key descriptors, colours and
// press counters.
#include "CKeyboardProfile.h"

#include "ProfileText.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace {

int MacroStepCount(const CSequenceList& rows) {
    return rows.IsAutoInterval ? rows.GetCount() : (rows.GetCount() + 1) / 2;
}

// How many codes a descriptor from the device may really carry after offset elements.
int BoundedCount(int count, int offset) {
    return std::clamp(count, 0, KEY_CONFIG_BUFFER_INTS - offset);
}

} // namespace

int CKeyboardProfile::KeyRecordMaxRows(int mode, bool isAutoInterval) {
    switch (mode) {
    case KEY_MODE_COMBO:
        return NORMAL_MAX_CODES;
    case KEY_MODE_EMULATION:
        return CONTINUOUS_MAX_CODES;
    case KEY_MODE_MACRO:
        // One payload byte per step at a fixed delay, else four per step of two rows.
        return isAutoInterval ? std::min(MACRO_MAX_PAYLOAD, LIST_MAX_ITEMS)
                              : 2 * (MACRO_MAX_PAYLOAD / MACRO_STEP_SIZE_TIMED);
    default:
        return INT_MAX; // the slot's list is not sent
    }
}

// A macro record carries its play mode in its kind, which knows only loop, hold and toggle.
bool CKeyboardProfile::SlotFitsKeyRecord(int slot) const {
    const CSequenceList& list = KeyContents[slot];
    const int mode = KeyModes[slot];
    if (mode == KEY_MODE_MACRO &&
        (list.PlayMode < PLAY_MODE_LOOP || list.PlayMode > PLAY_MODE_TOGGLE)) {
        return false;
    }
    return list.GetCount() <= KeyRecordMaxRows(mode, list.IsAutoInterval);
}

int CKeyboardProfile::ListCodes(const CSequenceList& list, int* out) const {
    for (const CString& item : list.Items) {
        *out++ = CodeOfItemText(item);
    }
    return list.GetCount();
}

// The slot's descriptor in descriptor (room for KEY_CONFIG_BUFFER_INTS); returns its length.
int CKeyboardProfile::BuildKeyDescriptor(int slot, int* descriptor) const {
    const CSequenceList& list = KeyContents[slot];
    switch (KeyModes[slot]) {
    case KEY_MODE_COMBO:
        descriptor[0] = DESCRIPTOR_NORMAL;
        descriptor[1] = list.GetCount();
        return NORMAL_HEADER_INTS + ListCodes(list, descriptor + NORMAL_HEADER_INTS);
    case KEY_MODE_EMULATION:
        descriptor[0] = DESCRIPTOR_CONTINUOUS;
        descriptor[1] = list.Delay;
        descriptor[2] = list.GetCount();
        return CONTINUOUS_HEADER_INTS + ListCodes(list, descriptor + CONTINUOUS_HEADER_INTS);
    case KEY_MODE_MACRO:
        descriptor[0] = DESCRIPTOR_MACRO;
        descriptor[1] = list.PlayMode;
        descriptor[2] = list.PlayMode == PLAY_MODE_LOOP ? list.Cycles : 0;
        descriptor[3] = list.IsAutoInterval ? MACRO_DELAY_FIXED : MACRO_DELAY_PER_STEP;
        descriptor[4] = list.IsAutoInterval ? list.Delay : 0;
        descriptor[5] = MacroStepCount(list);
        return MACRO_HEADER_INTS + ListCodes(list, descriptor + MACRO_HEADER_INTS);
    default:
        break;
    }
    descriptor[0] = DESCRIPTOR_NORMAL;
    if (KeyCodes[slot] == HWCODE_LEFT_DOUBLE_CLICK) {
        // The keyboard has no double click: it is the left mouse key twice.
        descriptor[1] = 2;
        descriptor[2] = HWCODE_MOUSE_KEY_LEFT;
        descriptor[3] = HWCODE_MOUSE_KEY_LEFT;
        return 4;
    }
    descriptor[1] = 1;
    descriptor[2] = KeyCodes[slot];
    return 3;
}

void CKeyboardProfile::CopyKeysForWrite(DeviceWriteData& data) const {
    data.HasKeys = true;
    data.Keys.clear();
    for (int layer = LAYER_TOP; layer < LAYER_COUNT; ++layer) {
        for (int key = 1; key <= KEY_COUNT; ++key) {
            const int slot = SlotOf(key, layer);
            if (KeyModes[slot] > KEY_MODE_NOT_SET && !SlotFitsKeyRecord(slot)) {
                data.KeysRefused = true;
                data.RefusedLayer = layer;
                data.RefusedKey = key;
                return;
            }
        }
    }
    std::vector<int> descriptor(KEY_CONFIG_BUFFER_INTS);
    for (int layer = LAYER_TOP; layer < LAYER_COUNT; ++layer) {
        for (int key = 1; key <= KEY_COUNT; ++key) {
            const int slot = SlotOf(key, layer);
            if (KeyModes[slot] > KEY_MODE_NOT_SET) {
                const int length = BuildKeyDescriptor(slot, descriptor.data());
                data.Keys.push_back(
                    {layer, key, {descriptor.begin(), descriptor.begin() + length}});
            }
        }
    }
}

void CKeyboardProfile::CopyColorsForWrite(DeviceWriteData& data) const {
    data.HasColors = true;
    for (int key = 1; key <= KEY_COUNT; ++key) {
        std::copy_n(AreaColors[key], COLOR_CHANNELS, data.LightArea + COLOR_CHANNELS * (key - 1));
    }
}

bool CKeyboardProfile::WriteKeysToDevice(HWND notify) {
    auto data = std::make_unique<DeviceWriteData>();
    CopyKeysForWrite(*data);
    return WriteKeysToDevice(notify, *data);
}

bool CKeyboardProfile::WriteKeysToDevice(HWND notify, const DeviceWriteData& data) {
    if (!data.HasKeys || data.KeysRefused || !Device.prepare()) {
        return false;
    }
    // The library takes a descriptor it may write to: it gets a copy.
    std::vector<int> descriptor;
    for (const DeviceKeyDescriptor& slot : data.Keys) {
        descriptor = slot.Descriptor;
        // Storing a record reports nothing useful: its result is always false.
        Device.setKeyConfiguration(slot.Layer, slot.Key, descriptor.data(),
                                   static_cast<int>(descriptor.size()));
    }
    return Device.writeKeyConfigurationToDev(notify);
}

bool CKeyboardProfile::WriteLightsToDevice() {
    auto data = std::make_unique<DeviceWriteData>();
    CopyColorsForWrite(*data);
    return WriteLightsToDevice(*data);
}

bool CKeyboardProfile::WriteLightsToDevice(const DeviceWriteData& data) {
    if (!data.HasColors) {
        return false;
    }
    int lightArea[LIGHT_AREA_SIZE];
    std::copy_n(data.LightArea, LIGHT_AREA_SIZE, lightArea);
    return Device.setKeyboardLightArea(lightArea);
}

bool CKeyboardProfile::ReadLightsFromDevice() {
    auto result = std::make_unique<DeviceReadResult>();
    return ReadLightsFromDevice(*result) && ApplyDeviceRead(std::move(*result));
}

bool CKeyboardProfile::ReadLightsFromDevice(DeviceReadResult& result) {
    int lightArea[LIGHT_AREA_SIZE] = {};
    if (!Device.readKeyLightFromDev() || !Device.getKeyboardLightArea(lightArea)) {
        result.Failed = true;
        return false;
    }
    for (int key = 1; key <= KEY_COUNT; ++key) {
        std::copy_n(lightArea + COLOR_CHANNELS * (key - 1), COLOR_CHANNELS, result.AreaColors[key]);
    }
    result.HasColors = true;
    return true;
}

bool CKeyboardProfile::ReadCountersFromDevice() {
    auto result = std::make_unique<DeviceReadResult>();
    return ReadCountersFromDevice(*result) && ApplyDeviceRead(std::move(*result));
}

bool CKeyboardProfile::ReadCountersFromDevice(DeviceReadResult& result) {
    int counts[KEY_TABLE_SIZE] = {};
    if (!Device.getPressCounterFromDev(counts)) {
        result.Failed = true;
        return false;
    }
    std::copy_n(counts, KEY_COUNT, result.PressCounts + 1);
    result.HasCounters = true;
    return true;
}

// The lowest-numbered key among those with the highest count, and among those with the
// lowest count above 0; -1 when no key has a count above 0.
void CKeyboardProfile::FindMostAndLeastPressed() {
    int most = 1;
    int least = 1;
    for (int key = 2; key <= KEY_COUNT; ++key) {
        if (PressCounts[key] > PressCounts[most]) {
            most = key;
        }
        if (PressCounts[key] > 0 &&
            (PressCounts[key] < PressCounts[least] || PressCounts[least] <= 0)) {
            least = key;
        }
    }
    MostPressedKey = PressCounts[most] > 0 ? most : -1;
    LeastPressedKey = PressCounts[least] > 0 ? least : -1;
}

bool CKeyboardProfile::ReadKeysFromDevice(HWND notify) {
    auto result = std::make_unique<DeviceReadResult>();
    return ReadKeysFromDevice(notify, *result) && ApplyDeviceRead(std::move(*result));
}

bool CKeyboardProfile::ReadKeysFromDevice(HWND notify, DeviceReadResult& result) {
    if (!Device.readKeyDefinationFromDev(notify)) {
        result.Failed = true;
        return false;
    }
    std::vector<int> descriptor(KEY_CONFIG_BUFFER_INTS);
    for (int layer = LAYER_TOP; layer < LAYER_COUNT; ++layer) {
        for (int key = 1; key <= KEY_COUNT; ++key) {
            DeviceKeySlot& slot = result.KeySlots[SlotOf(key, layer)];
            slot = DeviceKeySlot();
            // Cleared for every slot: nothing stale may be decoded as this slot's codes.
            std::fill(descriptor.begin(), descriptor.end(), 0);
            // A record the buffer cannot describe (a fixed-delay macro of more steps than a
            // list may have, which the program never writes) reads as not set; the other
            // slots are read as usual.
            if (Device.getKeyConfiguration(layer, key, descriptor.data(), KEY_CONFIG_BUFFER_INTS)) {
                DecodeKeyDescriptor(descriptor.data(), slot);
            }
        }
    }
    result.HasKeys = true;
    return true;
}

bool CKeyboardProfile::ApplyDeviceRead(DeviceReadResult&& result) {
    if (result.Failed) {
        return false;
    }
    if (result.HasKeys) {
        for (int slot = SlotOf(1, LAYER_TOP); slot < PROFILE_KEY_SLOTS; ++slot) {
            DeviceKeySlot& from = result.KeySlots[slot];
            KeyModes[slot] = from.Mode;
            if (from.HasCode) {
                KeyCodes[slot] = from.Code;
            }
            if (from.HasContent) {
                KeyContents[slot] = std::move(from.Content);
            }
        }
    }
    if (result.HasColors) {
        std::copy_n(&result.AreaColors[1][0], KEY_COUNT * COLOR_CHANNELS, &AreaColors[1][0]);
    }
    if (result.HasCounters) {
        std::copy_n(result.PressCounts + 1, KEY_COUNT, PressCounts + 1);
        FindMostAndLeastPressed();
    }
    return true;
}

void CKeyboardProfile::AppendHardwareCodeNames(CSequenceList& list, const int* codes,
                                               int count) const {
    for (int i = 0; i < count; ++i) {
        list.SetOrAppendItem(APPEND_ROW_INDEX, NameOfHardwareCode(codes[i]));
    }
}

void CKeyboardProfile::DecodeKeyDescriptor(const int* descriptor, DeviceKeySlot& slot) const {
    const int* b = descriptor;
    if (b[0] == DESCRIPTOR_NORMAL) {
        if (b[1] == 0) {
            slot.Mode = KEY_MODE_NOT_SET;
        } else if (b[1] == 1) {
            slot.HasCode = true;
            slot.Code = b[2];
            // As KeyModeOfCode, except that code 0 is a single key here.
            slot.Mode = b[2] == HWCODE_NONE ? KEY_MODE_SINGLE : KeyModeOfCode(b[2]);
        } else if (b[1] == 2 && b[2] == HWCODE_MOUSE_KEY_LEFT && b[3] == HWCODE_MOUSE_KEY_LEFT) {
            slot.HasCode = true;
            slot.Code = HWCODE_LEFT_DOUBLE_CLICK;
            slot.Mode = KEY_MODE_MOUSE;
        } else {
            slot.HasContent = true;
            slot.Content.SizeOfView = COMBO_VIEW_ROWS;
            AppendHardwareCodeNames(slot.Content, b + NORMAL_HEADER_INTS,
                                    BoundedCount(b[1], NORMAL_HEADER_INTS));
            slot.Mode = KEY_MODE_COMBO;
        }
    } else if (b[0] == DESCRIPTOR_CONTINUOUS && b[2] != 0) {
        slot.HasContent = true;
        slot.Content.SizeOfView = MACRO_VIEW_ROWS;
        slot.Content.Delay = b[1];
        AppendHardwareCodeNames(slot.Content, b + CONTINUOUS_HEADER_INTS,
                                BoundedCount(b[2], CONTINUOUS_HEADER_INTS));
        slot.Mode = KEY_MODE_EMULATION;
    } else if (b[0] == DESCRIPTOR_MACRO && b[5] != 0) {
        DecodeMacro(descriptor, slot);
    } else {
        slot.Mode = KEY_MODE_NOT_SET;
    }
}

// Steps of a fixed-delay macro are its codes; otherwise they are code and delay pairs, shown
// as an event row and the delay row after it (the last step's delay is not shown).
void CKeyboardProfile::DecodeMacro(const int* b, DeviceKeySlot& slot) const {
    CSequenceList& rows = slot.Content;
    rows.SizeOfView = MACRO_VIEW_ROWS;
    rows.PlayMode = b[1];
    rows.Cycles = b[2];
    rows.IsAutoInterval = b[3] == MACRO_DELAY_FIXED;
    rows.Delay = b[4];
    if (rows.IsAutoInterval) {
        AppendHardwareCodeNames(rows, b + MACRO_HEADER_INTS, BoundedCount(b[5], MACRO_HEADER_INTS));
    } else {
        // Step i's code is element 6 + 2i, which must stay inside the buffer.
        const int maxSteps = (KEY_CONFIG_BUFFER_INTS - MACRO_HEADER_INTS + 1) / 2;
        const int count = std::clamp(b[5], 0, maxSteps);
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                rows.SetOrAppendItem(APPEND_ROW_INDEX, DelayRowText(b[5 + 2 * i]));
            }
            rows.SetOrAppendItem(APPEND_ROW_INDEX, NameOfHardwareCode(b[6 + 2 * i]));
        }
    }
    slot.HasContent = true;
    slot.Mode = KEY_MODE_MACRO;
}
