// A macro (Kind 2 loop, 3 while held, 4 toggle): a sequence of steps, each a code with a
// fixed or its own delay. On the wire the steps form one payload, cut into 53-byte pieces
// that each travel in a chunk behind the same 11-byte header.
#pragma once

#include "KeyDefine.h"

class CMacroKeyDefine : public CKeyDefine {
  public:
    CMacroKeyDefine(int key, int layer, int kind);

    // The record of a MacroKeyDescriptor of length ints; null when the play mode is not
    // 0..2, the step count is negative or its payload exceeds 16 bits, or the steps run past
    // length.
    static std::unique_ptr<CMacroKeyDefine> fromDescriptor(int layer, int key,
                                                           const int* descriptor, int length);

    bool encode(std::uint8_t* out, int chunkSize, int* size, int* headerSize) const override;
    bool decode(const std::uint8_t* in, int chunkSize, int totalSize) override;
    int descriptorLength() const override;
    void describe(int* out) const override;

    // Count = n; both step arrays hold n zeros.
    void setStepCount(int n);
    // L: one byte per step with a fixed delay, four with per-step delays.
    int payloadLength() const;

    int DelayMode = 0; // 0: every step waits Delay; otherwise each step carries its delay
    int Cycles = 0;
    std::vector<int> Delays;
    std::vector<int> Codes;
    int Count = 0;
    int Delay = 0;

  private:
    // Descriptor elements after the six header elements for count steps.
    static int stepElements(int delayMode, int count);
    void writeChunkHeaders(std::uint8_t* out, int chunkSize, int chunks, int length) const;
    void writePayload(std::uint8_t* out, int chunkSize) const;
    void readPayload(const std::uint8_t* in, int chunkSize, int length);
};
