// DeviceReadResult: what reads from the keyboard gave, decoded into copies of the profile's
// key, colour and counter fields. A device job's worker fills one without touching the
// profile; the interface thread then applies it (CKeyboardProfile::ApplyDeviceRead), or
// drops it when nobody waits for it any more. It is large: keep it on the heap.
#pragma once

#include "CSequenceList.h"
#include "ProfileConstants.h"

// One key slot as read from the keyboard. A slot read as a code keeps the profile's list, a
// slot read as a list keeps its code, a slot read as not set keeps both.
struct DeviceKeySlot {
    int Mode = KEY_MODE_NOT_SET;
    bool HasCode = false;
    int Code = HWCODE_NONE;
    bool HasContent = false;
    CSequenceList Content;
};

struct DeviceReadResult {
    // Which parts the reads filled. Failed is set by any read into this result that failed:
    // such a result applies nothing, so that the parts of one job change the profile
    // together or not at all.
    bool HasKeys = false;
    bool HasColors = false;
    bool HasCounters = false;
    bool Failed = false;

    DeviceKeySlot KeySlots[PROFILE_KEY_SLOTS]; // slot = 2 x key + layer, keys 1 to 87
    int AreaColors[KEY_TABLE_SIZE][COLOR_CHANNELS] = {};
    int PressCounts[KEY_TABLE_SIZE] = {};
};
