/*
 * Holds what every key record kind shares: the five-byte record header, the size query and bound
 * check that open a single-body encode, the count check on a received body, and the mapping of
 * Layer 1..2 and Key 1..87 onto 174 slots. MakeKeyRecord picks the concrete class by kind, so the
 * three macro kinds share one class that keeps its own Kind.
 */
#include "KeyDefine.h"

#include "ContinousKeyDefine.h"
#include "DeviceConstants.h"
#include "MacroKeyDefine.h"
#include "NormalKeyDefine.h"

#include <algorithm>

int CKeyDefine::slotIndex() const {
    return KeySlotIndex(Layer, Key);
}

void CKeyDefine::writeHeader(std::uint8_t* out) const {
    out[0] = 0;
    out[1] = CMD_KEY_RECORD;
    out[2] = static_cast<std::uint8_t>(Layer);
    out[3] = static_cast<std::uint8_t>(Key);
    out[4] = static_cast<std::uint8_t>(Kind);
}

bool CKeyDefine::startBody(std::uint8_t* out, int chunkSize, int* size, int* headerSize, int header,
                           int count) const {
    // A size query reports one whole chunk, for example 64 bytes for a normal record, whatever its
    // count.
    if (!out) {
        *size = chunkSize;
        if (headerSize) {
            *headerSize = header;
        }
        return false;
    }
    if (*size < chunkSize || header + count > chunkSize) {
        return false;
    }
    // The whole *size block is cleared, so every byte after the last code goes out as zero.
    std::fill_n(out, *size, 0);
    writeHeader(out);
    return true;
}

int CKeyDefine::receivedCount(const std::uint8_t* in, int chunkSize, int totalSize, int header,
                              int countAt) {
    if (chunkSize < header || totalSize < chunkSize) {
        return -1;
    }
    // Example: a continuous body has an 8-byte header, so a count of 56 gives 64 and passes, while
    // 57 gives -1.
    const int count = in[countAt];
    return header + count <= chunkSize ? count : -1;
}

void CKeyDefine::writeCodes(std::uint8_t* out, const std::vector<int>& codes) {
    for (int code : codes) {
        *out++ = static_cast<std::uint8_t>(code);
    }
}

bool IsKeySlot(int layer, int key) {
    return layer >= KEY_LAYER_FIRST && layer <= KEY_LAYER_LAST && key >= 1 && key <= KEY_COUNT;
}

// Example: layer 2, key 87 gives 87 + 86 = 173, the last of the 174 slots. Nothing is
// range-checked here, so callers test IsKeySlot first.
int KeySlotIndex(int layer, int key) {
    return (layer - KEY_LAYER_FIRST) * KEY_COUNT + (key - 1);
}

std::unique_ptr<CKeyDefine> MakeKeyRecord(int layer, int key, int kind) {
    if (!IsKeySlot(layer, key)) {
        return nullptr;
    }
    switch (kind) {
    case KEYDEF_NORMAL:
        return std::make_unique<CNormalKeyDefine>(key, layer);
    case KEYDEF_CONTINUOUS:
        return std::make_unique<CContinousKeyDefine>(key, layer);
    case KEYDEF_MACRO_LOOP:
    case KEYDEF_MACRO_HOLD:
    case KEYDEF_MACRO_TOGGLE:
        return std::make_unique<CMacroKeyDefine>(key, layer, kind);
    default:
        return nullptr;
    }
}
