// A single key or a key combination (Kind 0).
#pragma once

#include "KeyDefine.h"

class CNormalKeyDefine : public CKeyDefine {
  public:
    CNormalKeyDefine(int key, int layer);

    // The record of a NormalKeyDescriptor of length ints; null when its count is negative,
    // above 58 or runs past length.
    static std::unique_ptr<CNormalKeyDefine> fromDescriptor(int layer, int key,
                                                            const int* descriptor, int length);

    bool encode(std::uint8_t* out, int chunkSize, int* size, int* headerSize) const override;
    bool decode(const std::uint8_t* in, int chunkSize, int totalSize) override;
    int descriptorLength() const override;
    void describe(int* out) const override;

    std::vector<int> Codes; // Count entries; the low byte of each goes on the wire
    int Count = 0;
};
