// Whatever the keyboard answers to a key, light or counter read: byte 0 of the input picks
// the read, the rest are the keyboard's reports (64 data bytes each). The key image that a
// key read leaves is then described and written back.
#include "FakeTransport.h"
#include "KeyDescriptor.h"
#include "Vorn.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    FakeTransport transport;
    for (std::size_t at = 1; at < size; at += REPORT_DATA_SIZE) {
        ReportData reply{};
        std::copy(data + at, data + std::min(size, at + REPORT_DATA_SIZE), reply.begin());
        transport.queueReply(reply);
    }
    CVorn keyboard(&transport);
    switch (data[0] % 3) {
    case 0: {
        keyboard.readKeyDefinitions(nullptr);
        std::vector<int> descriptor(KEY_DESCRIPTOR_CAPACITY);
        for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
            WriteKeyDescriptor(keyboard.keyRecord(slot), descriptor.data(),
                               KEY_DESCRIPTOR_CAPACITY);
        }
        transport.KeepWrites = false;
        keyboard.writeKeyConfiguration(nullptr);
        break;
    }
    case 1:
        keyboard.readKeyLight();
        break;
    default:
        keyboard.readPressCounter();
        break;
    }
    return 0;
}
