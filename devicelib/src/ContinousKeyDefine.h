// A key emulation (Kind 1): keys typed one after another with a fixed delay.
#pragma once

#include "KeyDefine.h"

class CContinousKeyDefine : public CKeyDefine {
  public:
    CContinousKeyDefine(int key, int layer);

    // The record of a ContinuousKeyDescriptor of length ints; null when its count is
    // negative, above 56 or runs past length.
    static std::unique_ptr<CContinousKeyDefine> fromDescriptor(int layer, int key,
                                                               const int* descriptor, int length);

    bool encode(std::uint8_t* out, int chunkSize, int* size, int* headerSize) const override;
    bool decode(const std::uint8_t* in, int chunkSize, int totalSize) override;
    int descriptorLength() const override;
    void describe(int* out) const override;

    int Delay = 0; // its low 16 bits go on the wire
    std::vector<int> Codes;
    int Count = 0;
};
