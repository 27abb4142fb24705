// DeviceWriteData: what a write job sends to the keyboard, copied from the profile on the
// interface thread when the job starts: the key slots as descriptors, or the colours. The
// worker sends only this copy, so the user may edit the profile or open another while it
// runs, and the keyboard gets the profile as it was when the job started.
#pragma once

#include "ProfileConstants.h"

#include <vector>

// One set key slot's descriptor, as CVornHWI::setKeyConfiguration takes it.
struct DeviceKeyDescriptor {
    int Layer = LAYER_TOP;
    int Key = 0;
    std::vector<int> Descriptor;
};

struct DeviceWriteData {
    // The key slots that are set, top layer first; KeysRefused when a slot cannot be written
    // (a list that does not fit its key record, a play mode the record cannot carry), and the
    // write then fails before anything is sent. RefusedLayer and RefusedKey name the first
    // such slot.
    bool HasKeys = false;
    bool KeysRefused = false;
    int RefusedLayer = LAYER_TOP;
    int RefusedKey = 0;
    std::vector<DeviceKeyDescriptor> Keys;
    // The colours of keys 1 to 87, three channels a key.
    bool HasColors = false;
    int LightArea[LIGHT_AREA_SIZE] = {};
};
