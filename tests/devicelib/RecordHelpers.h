// Small helpers of the record tests: descriptors in and out, KeyRecord bytes in and out.
#pragma once

#include "DeviceConstants.h"
#include "KeyDefine.h"
#include "KeyDescriptor.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// The record a descriptor gives the slot (Layer 1..2, Key 1..87), null when refused.
inline std::unique_ptr<CKeyDefine> Parse(int layer, int key, const std::vector<int>& descriptor) {
    return ParseKeyDescriptor(layer, key, descriptor.data(), static_cast<int>(descriptor.size()));
}

// The descriptor a record (or an empty slot) reads back as.
inline std::vector<int> DescriptorOf(const CKeyDefine* record) {
    std::vector<int> out(record ? record->descriptorLength() : 2);
    WriteKeyDescriptor(record, out.data(), static_cast<int>(out.size()));
    return out;
}

// The record's KeyRecord bytes, encoded as the key write does it: size query, zeroed block.
inline std::vector<std::uint8_t> EncodeRecord(const CKeyDefine& record) {
    int size = 0;
    record.encode(nullptr, KEY_RECORD_SIZE, &size, nullptr);
    std::vector<std::uint8_t> block(size);
    if (size > 0) {
        record.encode(block.data(), KEY_RECORD_SIZE, &size, nullptr);
    }
    return block;
}

// count zero-padded chunks of 64 bytes beginning with leading.
inline std::vector<std::uint8_t> Chunks(std::initializer_list<std::uint8_t> leading,
                                        int count = 1) {
    std::vector<std::uint8_t> bytes(leading);
    bytes.resize(static_cast<std::size_t>(count) * KEY_RECORD_SIZE);
    return bytes;
}

// A fresh record of the body's kind for its slot, decoded from bytes; null when the body
// addresses no slot or kind, or does not decode.
inline std::unique_ptr<CKeyDefine> Decode(const std::vector<std::uint8_t>& bytes) {
    auto record = MakeKeyRecord(bytes[2], bytes[3], bytes[4]);
    if (record && record->decode(bytes.data(), KEY_RECORD_SIZE, static_cast<int>(bytes.size()))) {
        return record;
    }
    return nullptr;
}

// A macro descriptor: play mode, cycles, delay mode, delay, then the step elements.
inline std::vector<int> MacroDescriptor(int playMode, int cycles, int delayMode, int delay,
                                        int steps, const std::vector<int>& elements) {
    std::vector<int> d{KEYDEF_MACRO_LOOP, playMode, cycles, delayMode, delay, steps};
    d.insert(d.end(), elements.begin(), elements.end());
    return d;
}
