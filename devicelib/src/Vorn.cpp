#include "Vorn.h"

#include "DeviceConstants.h"
#include "ReportIo.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

bool IsMacroKind(int kind) {
    return kind >= KEYDEF_MACRO_LOOP && kind <= KEYDEF_MACRO_TOGGLE;
}

// How many reports a received key record spans: one, or for a macro as many chunks as its
// payload length (bytes 9..10) needs, sent one after another.
int ReceivedRecordChunks(const std::uint8_t* first) {
    if (!IsMacroKind(first[4])) {
        return 1;
    }
    const int length = first[9] << 8 | first[10];
    return length > MACRO_CHUNK_PAYLOAD ? (length + MACRO_CHUNK_PAYLOAD - 1) / MACRO_CHUNK_PAYLOAD
                                        : 1;
}

} // namespace

CVorn::CVorn(CVornUtil* util) : Util(util) {}

const wchar_t* CVorn::getProductID() const {
    return KEYBOARD_PRODUCT_IDS[0];
}

const wchar_t* CVorn::getVendorID() const {
    return KEYBOARD_VENDOR_ID;
}

bool CVorn::writeKeyConfiguration(HWND notify) {
    if (!SendCommand(*Util, CMD_KEY_WRITE_BEGIN)) {
        return false;
    }
    for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
        if (!writeKeySlot(slot)) {
            return false;
        }
        PostProgress(notify, slot);
    }
    ReportData end;
    end.fill(CMD_KEY_END);
    end[0] = 0;
    return SendReportData(*Util, end.data());
}

bool CVorn::writeKeySlot(int slot) {
    const CKeyDefine* record = KeySlots[slot].get();
    if (!record) {
        return writeEmptySlot(slot);
    }
    int size = 0;
    record->encode(nullptr, KEY_RECORD_SIZE, &size, nullptr);
    if (size <= 0) {
        return true; // a macro without steps sends nothing
    }
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size]());
    if (!block) {
        return false;
    }
    record->encode(block.get(), KEY_RECORD_SIZE, &size, nullptr);
    for (int offset = 0; offset < size; offset += KEY_RECORD_SIZE) {
        if (!SendReportData(*Util, block.get() + offset)) {
            return false;
        }
    }
    return true;
}

bool CVorn::writeEmptySlot(int slot) {
    ReportData body{};
    body[1] = CMD_KEY_RECORD;
    body[2] = static_cast<std::uint8_t>(slot / KEY_COUNT + KEY_LAYER_FIRST);
    body[3] = static_cast<std::uint8_t>(slot % KEY_COUNT + 1);
    body[4] = KEYDEF_NORMAL;
    return SendReportData(*Util, body.data());
}

// Reports of no known form are passed over; one that answers another exchange fails the
// read, which would otherwise end at its end mark as if it were this read's.
bool CVorn::readKeyDefinitions(HWND notify) {
    ReplyBudget budget(Clock, KEY_READ_MAX_REPORTS);
    if (!SendRequest(*Util, CMD_KEY_READ)) {
        return false;
    }
    ReportData report;
    while (budget.take()) {
        if (!ReceiveReportData(*Util, report.data())) {
            return false;
        }
        if (report[0] == CMD_KEY_END) {
            return true;
        }
        if (report[1] == CMD_KEY_RECORD) {
            if (!receiveKeyRecord(report.data(), notify, budget)) {
                return false;
            }
        } else if (IsExchangeReply(report.data())) {
            return false;
        }
    }
    return false;
}

bool CVorn::receiveKeyRecord(const std::uint8_t* first, HWND notify, ReplyBudget& budget) {
    const int chunks = ReceivedRecordChunks(first);
    const int totalSize = chunks * KEY_RECORD_SIZE;
    const std::uint8_t* body = first;
    std::vector<std::uint8_t> block;
    if (chunks > 1) {
        block.resize(static_cast<std::size_t>(totalSize));
        std::copy_n(first, KEY_RECORD_SIZE, block.begin());
        for (int chunk = 1; chunk < chunks; ++chunk) {
            if (!budget.take() ||
                !ReceiveReportData(*Util, block.data() + chunk * KEY_RECORD_SIZE)) {
                clearKeySlot(first[2], first[3]);
                return false;
            }
        }
        body = block.data();
    }
    // A record for no slot is passed over. One for a slot whose body is refused (no known
    // kind, or it does not fit) empties that slot: the keyboard no longer holds what the
    // slot held before.
    auto record = MakeKeyRecord(first[2], first[3], first[4]);
    if (!record || !record->decode(body, KEY_RECORD_SIZE, totalSize)) {
        clearKeySlot(first[2], first[3]);
        return true;
    }
    const int slot = record->slotIndex();
    storeKeyRecord(std::move(record));
    PostProgress(notify, slot);
    return true;
}

bool CVorn::writeKeyLight(const int* lightArea) {
    for (int i = 0; i < LIGHT_AREA_SIZE; ++i) {
        LightArea[i] = static_cast<std::uint8_t>(lightArea[i]);
    }
    if (!SendCommand(*Util, CMD_LIGHT_WRITE_BEGIN)) {
        return false;
    }
    for (int offset = 0; offset < LIGHT_AREA_SIZE; offset += DATA_CHUNK_MAX) {
        const int count = std::min(DATA_CHUNK_MAX, LIGHT_AREA_SIZE - offset);
        ReportData chunk{};
        chunk[1] = CMD_LIGHT_DATA;
        chunk[2] = static_cast<std::uint8_t>(count);
        std::copy_n(LightArea + offset, count, chunk.begin() + DATA_CHUNK_HEADER_SIZE);
        if (!SendReportData(*Util, chunk.data())) {
            return false;
        }
    }
    ReportData end;
    end.fill(CMD_DATA_END);
    return SendReportData(*Util, end.data());
}

bool CVorn::readKeyLight() {
    return readDataChunks(CMD_LIGHT_READ, CMD_LIGHT_DATA, LIGHT_AREA_SIZE,
                          [this](int index, std::uint8_t value) { LightArea[index] = value; });
}

bool CVorn::readPressCounter() {
    return readDataChunks(
        CMD_COUNTER_READ, CMD_COUNTER_READ, PRESS_COUNTER_BYTES,
        [this](int index, std::uint8_t value) { setPressCounterByte(index, value); });
}

// A chunk that claims more than a report holds is passed over, as is a report of no known
// form; bytes beyond capacity are dropped. A report that answers another exchange fails the
// read.
bool CVorn::readDataChunks(std::uint8_t request, std::uint8_t chunkCommand, int capacity,
                           const std::function<void(int, std::uint8_t)>& storeByte) {
    ReplyBudget budget(Clock, DATA_READ_MAX_REPORTS);
    if (!SendRequest(*Util, request)) {
        return false;
    }
    ReportData report;
    int offset = 0;
    while (budget.take()) {
        if (!ReceiveReportData(*Util, report.data())) {
            return false;
        }
        if (report[1] == CMD_DATA_END) {
            return true;
        }
        if (report[1] != chunkCommand) {
            if (IsExchangeReply(report.data())) {
                return false;
            }
            continue;
        }
        if (report[2] > DATA_CHUNK_MAX) {
            continue;
        }
        const int count = std::min<int>(report[2], capacity - offset);
        for (int i = 0; i < count; ++i) {
            storeByte(offset + i, report[DATA_CHUNK_HEADER_SIZE + i]);
        }
        offset += count;
    }
    return false;
}

// The counts travel as 32-bit little-endian integers.
void CVorn::setPressCounterByte(int index, std::uint8_t value) {
    const int shift = 8 * (index % 4);
    auto count = static_cast<std::uint32_t>(PressCounters[index / 4]);
    count = (count & ~(0xFFu << shift)) | (std::uint32_t{value} << shift);
    PressCounters[index / 4] = static_cast<std::int32_t>(count);
}

const CKeyDefine* CVorn::keyRecord(int slot) const {
    return KeySlots[slot].get();
}

void CVorn::storeKeyRecord(std::unique_ptr<CKeyDefine> record) {
    const int slot = record->slotIndex();
    KeySlots[slot] = std::move(record);
}

void CVorn::clearKeySlot(int layer, int key) {
    if (IsKeySlot(layer, key)) {
        KeySlots[KeySlotIndex(layer, key)].reset();
    }
}

void CVorn::clearKeySlots() {
    for (auto& slot : KeySlots) {
        slot.reset();
    }
}

void CVorn::copyLightArea(int* out) const {
    std::copy(std::begin(LightArea), std::end(LightArea), out);
}

void CVorn::copyPressCounters(int* out) const {
    std::copy(std::begin(PressCounters), std::end(PressCounters), out);
}
