#include "SimulatedKeyboard.h"

#include "DeviceConstants.h"
#include "SimulatorEnvironment.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The version text of each model, by DeviceType.
constexpr const char* VERSION_TEXTS[] = {
    "", "T6DA(ULVO)RM.BLe V2.05", "T6DA(S)RM.BLe V2.03", "T6DA(S)RM V1.12", "T6DA(ULVO)RM V1.16",
};

int KnownModel(int deviceType) {
    return deviceType >= DEVICE_TYPE_ULVO_BLE && deviceType <= DEVICE_TYPE_ULVO ? deviceType
                                                                                : DEFAULT_SIM_MODEL;
}

ReportData CommandReport(std::uint8_t command) {
    ReportData data{};
    data[1] = command;
    return data;
}

bool IsReadRequest(std::uint8_t command) {
    return command == CMD_KEY_READ || command == CMD_LIGHT_READ || command == CMD_COUNTER_READ ||
           command == CMD_VERSION_READ;
}

} // namespace

SimulatedKeyboard::SimulatedKeyboard(int deviceType)
    : DeviceType(KnownModel(deviceType)), Memory(DeviceType),
      Capture(EnvironmentPath(ENV_SIM_CAPTURE)) {}

std::string SimulatedKeyboard::versionText() const {
    return VERSION_TEXTS[DeviceType];
}

bool SimulatedKeyboard::useStateFile(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> guard(Lock);
    StateFile = file;
    return Memory.load(file);
}

void SimulatedKeyboard::setCaptureFile(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> guard(Lock);
    Capture = ReportCapture(file);
}

bool SimulatedKeyboard::writeOutputReport(const std::uint8_t* report, std::size_t length) {
    std::unique_lock<std::mutex> lock(Lock);
    waitOutStall(lock);
    if (length != REPORT_SIZE || !takeTransfer(Fault.WritesToFailure)) {
        return false;
    }
    Capture.log(ReportCapture::HOST_TO_KEYBOARD, report);
    std::move(HeldAnswer.begin(), HeldAnswer.end(), std::back_inserter(Input));
    HeldAnswer.clear();
    const std::size_t waiting = Input.size();
    handleRequest(report + 1);
    if (Fault.HoldNextAnswer && Input.size() > waiting) {
        holdAnswersAfter(waiting);
    }
    Arrived.notify_all();
    return true;
}

std::optional<SimulatedKeyboard::Report> SimulatedKeyboard::readInputReport(DWORD timeout) {
    std::unique_lock<std::mutex> lock(Lock);
    waitOutStall(lock);
    if (!takeTransfer(Fault.ReadsToFailure)) {
        return std::nullopt;
    }
    if (Input.empty()) {
        const auto wait = std::min<std::chrono::milliseconds>(std::chrono::milliseconds(timeout),
                                                              Fault.SilenceWait);
        Arrived.wait_for(lock, wait, [this] { return !Input.empty() || Unplugged; });
    }
    if (Unplugged || Input.empty()) {
        return std::nullopt;
    }
    Report report = std::move(Input.front());
    Input.pop_front();
    Capture.log(ReportCapture::KEYBOARD_TO_HOST, report.data());
    return report;
}

void SimulatedKeyboard::waitOutStall(std::unique_lock<std::mutex>& lock) {
    Arrived.wait_for(lock, STALL_LIMIT, [this] { return !Fault.Stalled || Unplugged; });
}

void SimulatedKeyboard::discardInput() {
    std::lock_guard<std::mutex> guard(Lock);
    Input.clear();
}

// The reports queued after the first waiting ones are held back until the next report.
void SimulatedKeyboard::holdAnswersAfter(std::size_t waiting) {
    const auto first = Input.begin() + static_cast<std::ptrdiff_t>(waiting);
    HeldAnswer.assign(std::make_move_iterator(first), std::make_move_iterator(Input.end()));
    Input.erase(first, Input.end());
    Fault.HoldNextAnswer = false;
}

// Counts a transfer towards an injected failure; once it fails the keyboard is gone.
bool SimulatedKeyboard::takeTransfer(int& transfersToFailure) {
    if (Unplugged) {
        return false;
    }
    if (transfersToFailure > 0 && --transfersToFailure == 0) {
        Unplugged = true;
        Arrived.notify_all();
        return false;
    }
    return true;
}

void SimulatedKeyboard::handleRequest(const std::uint8_t* data) {
    switch (data[1]) {
    case CMD_KEY_WRITE_BEGIN:
        beginKeyWrite();
        break;
    case CMD_KEY_RECORD:
        takeKeyRecord(data);
        break;
    case CMD_KEY_END:
        endKeyWrite();
        break;
    case CMD_KEY_READ:
        sendKeyRecords();
        break;
    case CMD_LIGHT_WRITE_BEGIN:
        beginLightWrite();
        break;
    case CMD_LIGHT_DATA:
        takeLightChunk(data);
        break;
    case CMD_DATA_END:
        endLightWrite();
        break;
    case CMD_LIGHT_READ:
        sendColors();
        break;
    case CMD_COUNTER_READ:
        sendCounters();
        break;
    case CMD_VERSION_READ:
        sendVersion();
        break;
    case CMD_FIRMWARE_LINE:
        takeFirmwareLine(data);
        break;
    default:
        break; // the keyboard passes over what it does not know
    }
}

// Records are collected on top of the stored ones and stored together at the end report, so
// that a write cut off half way leaves the keyboard as it was.
void SimulatedKeyboard::beginKeyWrite() {
    PendingKeys = KeyWrite{Memory.Records, {}, -1};
}

void SimulatedKeyboard::takeKeyRecord(const std::uint8_t* data) {
    if (!PendingKeys) {
        return; // records outside a key write are not taken
    }
    KeyWrite& write = *PendingKeys;
    const int slot = RecordSlot(data);
    if (write.PendingSlot >= 0 && slot == write.PendingSlot && data[4] == write.Pending[4]) {
        storePendingChunk(data);
        return;
    }
    write.Pending.clear(); // a macro whose chunks stopped coming is dropped
    write.PendingSlot = -1;
    if (slot < 0) {
        return;
    }
    StoredRecord record(data, data + KEY_RECORD_SIZE);
    if (RecordChunkCount(data) == 1) {
        write.Records[slot] = std::move(record);
        return;
    }
    write.Pending = std::move(record);
    write.PendingSlot = slot;
}

void SimulatedKeyboard::storePendingChunk(const std::uint8_t* data) {
    KeyWrite& write = *PendingKeys;
    write.Pending.insert(write.Pending.end(), data, data + KEY_RECORD_SIZE);
    const auto chunks = static_cast<std::size_t>(RecordChunkCount(write.Pending.data()));
    if (write.Pending.size() == chunks * KEY_RECORD_SIZE) {
        write.Records[write.PendingSlot] = std::move(write.Pending);
        write.Pending.clear();
        write.PendingSlot = -1;
    }
}

void SimulatedKeyboard::endKeyWrite() {
    if (!PendingKeys) {
        return;
    }
    Memory.Records = std::move(PendingKeys->Records);
    PendingKeys.reset();
    saveState();
}

void SimulatedKeyboard::beginLightWrite() {
    PendingColors = LightWrite{Memory.Colors, 0};
}

void SimulatedKeyboard::takeLightChunk(const std::uint8_t* data) {
    if (!PendingColors || data[2] > DATA_CHUNK_MAX) {
        return;
    }
    LightWrite& write = *PendingColors;
    const int count = std::min<int>(data[2], LIGHT_AREA_SIZE - write.Offset);
    std::copy_n(data + DATA_CHUNK_HEADER_SIZE, count, write.Colors.begin() + write.Offset);
    write.Offset += count;
}

void SimulatedKeyboard::endLightWrite() {
    if (!PendingColors) {
        return;
    }
    Memory.Colors = PendingColors->Colors;
    PendingColors.reset();
    saveState();
}

void SimulatedKeyboard::takeFirmwareLine(const std::uint8_t* data) {
    ++FirmwareLines;
    if (ReceivedFirmwareLines.size() < FIRMWARE_LINES_KEPT) {
        ReportData& line = ReceivedFirmwareLines.emplace_back();
        std::copy_n(data, line.size(), line.begin());
    }
}

void SimulatedKeyboard::sendKeyRecords() {
    for (const StoredRecord& record : Memory.Records) {
        std::vector<ReportData> chunks(record.size() / KEY_RECORD_SIZE);
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(i * KEY_RECORD_SIZE),
                        KEY_RECORD_SIZE, chunks[i].begin());
        }
        if (!chunks.empty()) {
            answer(chunks);
        }
    }
    ReportData end{};
    end[0] = CMD_KEY_END;
    answer({end});
}

void SimulatedKeyboard::sendDataChunks(std::uint8_t command, const std::uint8_t* bytes, int count) {
    if (Fault.OversizedChunks) {
        ReportData bogus;
        bogus.fill(OVERSIZED_FILL);
        bogus[0] = 0;
        bogus[1] = command;
        bogus[2] = OVERSIZED_CHUNK_COUNT;
        answer({bogus});
    }
    for (int offset = 0; offset < count; offset += DATA_CHUNK_MAX) {
        const int n = std::min(DATA_CHUNK_MAX, count - offset);
        ReportData chunk = CommandReport(command);
        chunk[2] = static_cast<std::uint8_t>(n);
        std::copy_n(bytes + offset, n, chunk.begin() + DATA_CHUNK_HEADER_SIZE);
        answer({chunk});
    }
    answer({CommandReport(CMD_DATA_END)});
}

void SimulatedKeyboard::sendColors() {
    sendDataChunks(CMD_LIGHT_DATA, Memory.Colors.data(), LIGHT_AREA_SIZE);
}

// The counts travel as 32-bit little-endian integers.
void SimulatedKeyboard::sendCounters() {
    std::array<std::uint8_t, PRESS_COUNTER_BYTES> bytes;
    for (int i = 0; i < PRESS_COUNTER_BYTES; ++i) {
        bytes[i] = static_cast<std::uint8_t>(Memory.Counters[i / 4] >> (8 * (i % 4)));
    }
    sendDataChunks(CMD_COUNTER_READ, bytes.data(), PRESS_COUNTER_BYTES);
}

void SimulatedKeyboard::sendVersion() {
    ReportData reply = CommandReport(CMD_VERSION_READ);
    const std::string text = versionText();
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), VERSION_TEXT_SIZE),
                reply.begin() + VERSION_TEXT_OFFSET);
    answer({reply});
}

void SimulatedKeyboard::answer(const std::vector<ReportData>& group) {
    if (Fault.Silent) {
        return;
    }
    if (Fault.Junk) {
        queue(junkReport(), REPORT_SIZE);
    }
    const std::size_t size = Fault.OversizedReports ? OVERSIZED_REPORT_SIZE : REPORT_SIZE;
    for (const ReportData& data : group) {
        queue(data, size);
    }
}

void SimulatedKeyboard::queue(const ReportData& data, std::size_t size) {
    Report report(size, OVERSIZED_FILL);
    report[0] = 0;
    std::copy(data.begin(), data.end(), report.begin() + 1);
    Input.push_back(std::move(report));
}

// Random bytes under a command byte that no reply uses, with data byte 0 clear (0xF6 there
// would end a key read).
ReportData SimulatedKeyboard::junkReport() {
    ReportData junk;
    for (std::uint8_t& byte : junk) {
        JunkSeed ^= JunkSeed << 13;
        JunkSeed ^= JunkSeed >> 17;
        JunkSeed ^= JunkSeed << 5;
        byte = static_cast<std::uint8_t>(JunkSeed);
    }
    junk[0] = 0;
    junk[1] = JUNK_COMMANDS[JunkSeed % std::size(JUNK_COMMANDS)];
    return junk;
}

// A state that cannot be saved is lost at the next restart; the keyboard itself goes on.
void SimulatedKeyboard::saveState() const {
    if (!StateFile.empty()) {
        Memory.save(StateFile);
    }
}

void SimulatedKeyboard::setSilent(bool silent) {
    setFault(&Faults::Silent, silent);
}

void SimulatedKeyboard::setSilenceWait(std::chrono::milliseconds wait) {
    setFault(&Faults::SilenceWait, wait);
}

void SimulatedKeyboard::setStalled(bool stalled) {
    setFault(&Faults::Stalled, stalled);
    Arrived.notify_all();
}

void SimulatedKeyboard::failWrite(int n) {
    setFault(&Faults::WritesToFailure, n);
}

void SimulatedKeyboard::failRead(int n) {
    setFault(&Faults::ReadsToFailure, n);
}

void SimulatedKeyboard::setJunkReports(bool on) {
    setFault(&Faults::Junk, on);
}

void SimulatedKeyboard::setOversizedChunks(bool on) {
    setFault(&Faults::OversizedChunks, on);
}

void SimulatedKeyboard::setOversizedReports(bool on) {
    setFault(&Faults::OversizedReports, on);
}

void SimulatedKeyboard::queueStaleReports(int count) {
    std::lock_guard<std::mutex> guard(Lock);
    for (int i = 0; i < count; ++i) {
        queue(junkReport(), REPORT_SIZE);
    }
    Arrived.notify_all();
}

void SimulatedKeyboard::leaveStaleAnswer(std::uint8_t request) {
    std::lock_guard<std::mutex> guard(Lock);
    if (IsReadRequest(request)) {
        handleRequest(CommandReport(request).data());
    }
    Arrived.notify_all();
}

void SimulatedKeyboard::answerNextRequestLate() {
    setFault(&Faults::HoldNextAnswer, true);
}

bool SimulatedKeyboard::unplugged() const {
    std::lock_guard<std::mutex> guard(Lock);
    return Unplugged;
}

KeyboardMemory SimulatedKeyboard::memory() const {
    std::lock_guard<std::mutex> guard(Lock);
    return Memory;
}

std::size_t SimulatedKeyboard::firmwareLineCount() const {
    std::lock_guard<std::mutex> guard(Lock);
    return FirmwareLines;
}

std::vector<ReportData> SimulatedKeyboard::firmwareLines() const {
    std::lock_guard<std::mutex> guard(Lock);
    return ReceivedFirmwareLines;
}

std::size_t SimulatedKeyboard::waitingReports() const {
    std::lock_guard<std::mutex> guard(Lock);
    return Input.size();
}
