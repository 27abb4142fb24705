// A key record: what one key slot (a key on one layer) does, in the keyboard's KeyRecord
// form on the wire and as a KeyConfigDescriptor across the library boundary.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CKeyDefine {
  public:
    CKeyDefine(int key, int layer, int kind) : Key(key), Layer(layer), Kind(kind) {}
    CKeyDefine(const CKeyDefine&) = delete;
    CKeyDefine& operator=(const CKeyDefine&) = delete;

    // With out null, a size query: *size receives the bytes the record needs and, for a
    // single-body record, *headerSize (when given) the size of its header; returns false.
    // Otherwise writes the KeyRecord into the *size bytes at out (which the caller zeroed)
    // and returns whether a complete record was written.
    virtual bool encode(std::uint8_t* out, int chunkSize, int* size, int* headerSize) const = 0;
    // Reads the record from totalSize received bytes (the body, or a macro's chunks one
    // after another). Key, Layer and Kind are already set. False when the bytes do not hold
    // a record of this kind that fits; the record is then not to be used.
    virtual bool decode(const std::uint8_t* in, int chunkSize, int totalSize) = 0;
    // Declared after encode and decode, which keep the first two slots.
    virtual ~CKeyDefine() = default;
    // The KeyConfigDescriptor: its length in ints, and the ints themselves.
    virtual int descriptorLength() const = 0;
    virtual void describe(int* out) const = 0;

    // Index in the slot table: (Layer - 1) * 87 + (Key - 1).
    int slotIndex() const;

    int Key;
    int Layer;
    int Kind;

  protected:
    // Bytes 0..4 of every key record: 00 F0 Layer Key Kind.
    void writeHeader(std::uint8_t* out) const;
    // The start of a single-body encode: answers a size query, refuses a block that cannot
    // hold header + count bytes (false for both), else clears the block and writes bytes 0..4.
    bool startBody(std::uint8_t* out, int chunkSize, int* size, int* headerSize, int header,
                   int count) const;
    // The code count in byte countAt of a received body with a header of the given size;
    // -1 when the bytes are not one whole body or the codes would run past it.
    static int receivedCount(const std::uint8_t* in, int chunkSize, int totalSize, int header,
                             int countAt);
    // One byte per code (its low byte) from out on.
    static void writeCodes(std::uint8_t* out, const std::vector<int>& codes);
};

// True for a Layer 1..2 and Key 1..87 that address a slot.
bool IsKeySlot(int layer, int key);
// The slot that Layer 1..2 and Key 1..87 address: (Layer - 1) * 87 + (Key - 1).
int KeySlotIndex(int layer, int key);

// A new record of the given kind for the slot, without content; null when the kind, layer
// or key is out of range.
std::unique_ptr<CKeyDefine> MakeKeyRecord(int layer, int key, int kind);
