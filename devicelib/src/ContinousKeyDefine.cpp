/*
 * Converts a key emulation between its descriptor [1, Delay, Count, codes...] and its single
 * 64-byte key record. In that record, bytes 5..6 carry Delay big-endian, byte 7 carries Count, and
 * the codes start at byte 8. fromDescriptor and decode check the count before copying any codes.
 * encode and decode take their size-query and body-bound rules from the base class.
 */
#include "ContinousKeyDefine.h"

#include "DeviceConstants.h"

#include <algorithm>

CContinousKeyDefine::CContinousKeyDefine(int key, int layer)
    : CKeyDefine(key, layer, KEYDEF_CONTINUOUS) {}

std::unique_ptr<CContinousKeyDefine>
CContinousKeyDefine::fromDescriptor(int layer, int key, const int* descriptor, int length) {
    if (length < 3) {
        return nullptr;
    }
    const int count = descriptor[2];
    // The count must fit both the record and the ints supplied. Example: length 5 holds two codes
    // after the three header ints, so a count of 3 is refused.
    if (count < 0 || count > CONTINUOUS_MAX_CODES || count > length - 3) {
        return nullptr;
    }
    auto record = std::make_unique<CContinousKeyDefine>(key, layer);
    record->Delay = descriptor[1];
    record->Count = count;
    record->Codes.assign(descriptor + 3, descriptor + 3 + count);
    return record;
}

bool CContinousKeyDefine::encode(std::uint8_t* out, int chunkSize, int* size,
                                 int* headerSize) const {
    if (!startBody(out, chunkSize, size, headerSize, CONTINUOUS_HEADER_SIZE, Count)) {
        return false;
    }
    // An emulation without keys still goes out, as its bare header.
    if (Count <= 0) {
        return false;
    }
    // Only the low 16 bits of Delay go out, high byte first: Delay 300 becomes 01 2C.
    out[5] = static_cast<std::uint8_t>(Delay >> 8);
    out[6] = static_cast<std::uint8_t>(Delay);
    out[7] = static_cast<std::uint8_t>(Count);
    writeCodes(out + CONTINUOUS_HEADER_SIZE, Codes);
    return true;
}

bool CContinousKeyDefine::decode(const std::uint8_t* in, int chunkSize, int totalSize) {
    // Count is read from byte 7. With the 8-byte header, a 64-byte body passes a count of 56 and
    // refuses 57.
    const int count = receivedCount(in, chunkSize, totalSize, CONTINUOUS_HEADER_SIZE, 7);
    if (count < 0) {
        return false;
    }
    Delay = in[5] << 8 | in[6];
    Count = count;
    Codes.assign(in + CONTINUOUS_HEADER_SIZE, in + CONTINUOUS_HEADER_SIZE + count);
    return true;
}

int CContinousKeyDefine::descriptorLength() const {
    return 3 + Count;
}

void CContinousKeyDefine::describe(int* out) const {
    out[0] = KEYDEF_CONTINUOUS;
    out[1] = Delay;
    out[2] = Count;
    std::copy(Codes.begin(), Codes.end(), out + 3);
}
