// The name of each keyboard model, as titles, texts, skin pictures and profile files show it.
#pragma once

#include "ZelvoHWI.h"

constexpr const char16_t* ModelNameOf(int modelType) {
    switch (modelType) {
    case DEVICE_TYPE_S_BLE:
        return u"T6DA(S)RM.BLe";
    case DEVICE_TYPE_S:
        return u"T6DA(S)RM";
    case DEVICE_TYPE_ULVO:
        return u"T6DA(ULVO)RM";
    default:
        return u"T6DA(ULVO)RM.BLe";
    }
}
