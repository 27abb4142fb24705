/*
 * Turns a descriptor into a key record by dispatching on element 0 to each kind's fromDescriptor.
 * It also writes a record, or an empty slot, back into a caller's int array.
 */
#include "KeyDescriptor.h"

#include "ContinousKeyDefine.h"
#include "DeviceConstants.h"
#include "MacroKeyDefine.h"
#include "NormalKeyDefine.h"

std::unique_ptr<CKeyDefine> ParseKeyDescriptor(int layer, int key, const int* descriptor,
                                               int length) {
    if (!IsKeySlot(layer, key) || !descriptor || length < 1) {
        return nullptr;
    }
    switch (descriptor[0]) {
    case KEYDEF_NORMAL:
        return CNormalKeyDefine::fromDescriptor(layer, key, descriptor, length);
    case KEYDEF_CONTINUOUS:
        return CContinousKeyDefine::fromDescriptor(layer, key, descriptor, length);
    // Shape 2 stands for all three macro kinds; the play mode in element 1 then picks the record's
    // Kind.
    case KEYDEF_MACRO_LOOP:
        return CMacroKeyDefine::fromDescriptor(layer, key, descriptor, length);
    default:
        return nullptr;
    }
}

bool WriteKeyDescriptor(const CKeyDefine* record, int* out, int capacity) {
    // An empty slot needs two ints. The capacity check comes before any write, so a refused call
    // leaves out untouched.
    const int needed = record ? record->descriptorLength() : 2;
    if (!out || needed > capacity) {
        return false;
    }
    if (!record) {
        out[0] = KEYDEF_NORMAL;
        out[1] = 0;
        return true;
    }
    record->describe(out);
    return true;
}
