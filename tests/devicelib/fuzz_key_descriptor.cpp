// Descriptors as the program hands them to setKeyConfiguration: bytes 0 and 1 of the input
// pick the slot, the rest are the descriptor's ints (little-endian). A record that is taken
// must describe itself within its own length, and its wire form must settle after one trip
// through the keyboard (only the last per-step delay is lost on the way).
#include "DeviceConstants.h"
#include "KeyDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> Encode(const CKeyDefine& record) {
    int size = 0;
    record.encode(nullptr, KEY_RECORD_SIZE, &size, nullptr);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0) {
        record.encode(bytes.data(), KEY_RECORD_SIZE, &size, nullptr);
    }
    return bytes;
}

std::unique_ptr<CKeyDefine> Decode(const std::vector<std::uint8_t>& bytes) {
    auto record = MakeKeyRecord(bytes[2], bytes[3], bytes[4]);
    if (!record || !record->decode(bytes.data(), KEY_RECORD_SIZE, static_cast<int>(bytes.size()))) {
        __builtin_trap(); // the library's own records always decode
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    std::vector<int> descriptor((size - 2) / 4);
    // An empty vector has no storage: memcpy must not be handed its null pointer.
    if (!descriptor.empty()) {
        std::memcpy(descriptor.data(), data + 2, descriptor.size() * sizeof(int));
    }
    auto record = ParseKeyDescriptor(1 + data[0] % 2, 1 + data[1] % KEY_COUNT, descriptor.data(),
                                     static_cast<int>(descriptor.size()));
    if (!record) {
        return 0;
    }
    std::vector<int> out(static_cast<std::size_t>(record->descriptorLength()));
    if (!WriteKeyDescriptor(record.get(), out.data(), static_cast<int>(out.size()))) {
        __builtin_trap();
    }
    const auto bytes = Encode(*record);
    if (bytes.empty()) {
        return 0;
    }
    const auto once = Encode(*Decode(bytes));
    if (Encode(*Decode(once)) != once) {
        __builtin_trap();
    }
    return 0;
}
