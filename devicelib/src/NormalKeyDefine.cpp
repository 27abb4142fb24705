/*
 * Converts a Kind 0 record between a descriptor of ints (kind, count, then the codes) and a wire
 * body of NORMAL_HEADER_SIZE header bytes followed by the codes, in both directions.
 */
#include "NormalKeyDefine.h"

#include "DeviceConstants.h"

#include <algorithm>

CNormalKeyDefine::CNormalKeyDefine(int key, int layer) : CKeyDefine(key, layer, KEYDEF_NORMAL) {}

std::unique_ptr<CNormalKeyDefine>
CNormalKeyDefine::fromDescriptor(int layer, int key, const int* descriptor, int length) {
    if (length < 2) {
        return nullptr;
    }
    const int count = descriptor[1];
    // Codes must fit inside the descriptor: with length 5, at most 3 codes follow the two leading
    // elements.
    if (count < 0 || count > NORMAL_MAX_CODES || count > length - 2) {
        return nullptr;
    }
    auto record = std::make_unique<CNormalKeyDefine>(key, layer);
    record->Count = count;
    record->Codes.assign(descriptor + 2, descriptor + 2 + count);
    return record;
}

bool CNormalKeyDefine::encode(std::uint8_t* out, int chunkSize, int* size, int* headerSize) const {
    if (!startBody(out, chunkSize, size, headerSize, NORMAL_HEADER_SIZE, Count)) {
        return false;
    }
    // Byte 5 holds the count, the same offset decode passes to receivedCount.
    out[5] = static_cast<std::uint8_t>(Count);
    writeCodes(out + NORMAL_HEADER_SIZE, Codes);
    return true;
}

bool CNormalKeyDefine::decode(const std::uint8_t* in, int chunkSize, int totalSize) {
    const int count = receivedCount(in, chunkSize, totalSize, NORMAL_HEADER_SIZE, 5);
    if (count < 0) {
        return false;
    }
    Count = count;
    Codes.assign(in + NORMAL_HEADER_SIZE, in + NORMAL_HEADER_SIZE + count);
    return true;
}

int CNormalKeyDefine::descriptorLength() const {
    // Kind, count, then one element per code, so 3 codes give 5; describe writes exactly this
    // many.
    return 2 + Count;
}

void CNormalKeyDefine::describe(int* out) const {
    out[0] = KEYDEF_NORMAL;
    out[1] = Count;
    std::copy(Codes.begin(), Codes.end(), out + 2);
}
