// A keyboard in memory. It answers the library's reports as the keyboard does: it takes key
// records, colours and firmware lines, and sends back its records, colours, press counts
// and version text. A keyboard answers only what is asked; its replies queue up until the
// host reads them or discards them. Tests switch faults on: silence, an unplug at the Nth
// write or read, junk and oversized reports, stale reports or answers waiting before a
// request, an answer later than any read waits. Every member is safe to call from any thread.
#pragma once

#include "KeyboardMemory.h"
#include "KeyboardUtil.h"
#include "ReportCapture.h"
#include "ReportIo.h"
#include "SimulatorConstants.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class SimulatedKeyboard {
  public:
    // One input report as the keyboard sends it: report id 0 and 64 data bytes (longer
    // with the oversized-report fault).
    using Report = std::vector<std::uint8_t>;

    // A fresh keyboard of the model (DeviceType 1..4; any other value gives the default
    // model). When ZELVO_SIM_CAPTURE names a file, every report is logged to it.
    explicit SimulatedKeyboard(int deviceType);
    SimulatedKeyboard(const SimulatedKeyboard&) = delete;
    SimulatedKeyboard& operator=(const SimulatedKeyboard&) = delete;

    int deviceType() const { return DeviceType; }
    std::string versionText() const;

    // Loads the memory from file and saves it there after every completed key or colour
    // write. False when the file is missing or refused as invalid; the memory then stays as
    // it is (fresh, when this is the first thing done with the keyboard).
    bool useStateFile(const std::filesystem::path& file);
    // Logs every report to file from now on (empty: no log).
    void setCaptureFile(const std::filesystem::path& file);

    // An output report from the host (65 bytes). False when the keyboard is unplugged or the
    // length is not a report's.
    bool writeOutputReport(const std::uint8_t* report, std::size_t length);
    // The next input report for the host; when none is waiting, waits the shorter of timeout
    // and the silence wait. Nothing when none arrives or the keyboard is unplugged.
    std::optional<Report> readInputReport(DWORD timeout);
    // Drops the input reports waiting for the host (not an answer that is still held back).
    void discardInput();

    // Faults.
    void setSilent(bool silent); // requests are taken, nothing is answered
    void setSilenceWait(std::chrono::milliseconds wait);
    // While stalled, every write and read waits until the stall ends or the keyboard is
    // unplugged, whatever the caller's timeout (STALL_LIMIT at most): a job stays at its next
    // report for as long as a test needs it running.
    void setStalled(bool stalled);
    void failWrite(int n);             // the nth write from now fails: the keyboard is unplugged
    void failRead(int n);              // the nth read from now fails: the keyboard is unplugged
    void setJunkReports(bool on);      // a junk report before each record or chunk answered
    void setOversizedChunks(bool on);  // a chunk claiming 255 bytes before colour and count chunks
    void setOversizedReports(bool on); // every answer longer than a report
    void queueStaleReports(int count); // junk already waiting when the next request comes
    // The answer to a read request (key, colour, counter or version read) already waiting, as
    // a read that was given up leaves it behind.
    void leaveStaleAnswer(std::uint8_t request);
    // The answer to the next read request is held back until the host's next report has come
    // in, and is then sent ahead of whatever that report brings: later than any read waits.
    void answerNextRequestLate();
    bool unplugged() const;

    // What the keyboard holds.
    KeyboardMemory memory() const;
    std::size_t firmwareLineCount() const;
    // The data bytes of every firmware line received, in order (up to FIRMWARE_LINES_KEPT).
    std::vector<ReportData> firmwareLines() const;
    std::size_t waitingReports() const;

  private:
    struct KeyWrite {
        std::array<StoredRecord, KEY_SLOT_COUNT> Records;
        StoredRecord Pending; // a macro whose further chunks are still to come
        int PendingSlot = -1;
    };
    struct LightWrite {
        std::array<std::uint8_t, LIGHT_AREA_SIZE> Colors;
        int Offset = 0;
    };
    struct Faults {
        bool Silent = false;
        std::chrono::milliseconds SilenceWait = DEFAULT_SILENCE_WAIT;
        int WritesToFailure = 0; // 0: none
        int ReadsToFailure = 0;
        bool Junk = false;
        bool OversizedChunks = false;
        bool OversizedReports = false;
        bool HoldNextAnswer = false;
        bool Stalled = false;
    };

    template <typename Value> void setFault(Value Faults::*field, Value value) {
        std::lock_guard<std::mutex> guard(Lock);
        Fault.*field = value;
    }
    bool takeTransfer(int& transfersToFailure);
    void waitOutStall(std::unique_lock<std::mutex>& lock);
    void handleRequest(const std::uint8_t* data);
    void holdAnswersAfter(std::size_t waiting);
    void beginKeyWrite();
    void takeKeyRecord(const std::uint8_t* data);
    void storePendingChunk(const std::uint8_t* data);
    void endKeyWrite();
    void beginLightWrite();
    void takeLightChunk(const std::uint8_t* data);
    void endLightWrite();
    void takeFirmwareLine(const std::uint8_t* data);
    void sendKeyRecords();
    void sendDataChunks(std::uint8_t command, const std::uint8_t* bytes, int count);
    void sendColors();
    void sendCounters();
    void sendVersion();
    // Queues reports that belong together (a macro's chunks): faults never split them.
    void answer(const std::vector<ReportData>& group);
    void queue(const ReportData& data, std::size_t size);
    ReportData junkReport();
    void saveState() const;

    mutable std::mutex Lock;
    std::condition_variable Arrived;
    const int DeviceType;
    KeyboardMemory Memory;
    std::optional<KeyWrite> PendingKeys;
    std::optional<LightWrite> PendingColors;
    std::deque<Report> Input;
    std::deque<Report> HeldAnswer; // a late answer, sent when the host's next report comes
    Faults Fault;
    bool Unplugged = false;
    std::uint32_t JunkSeed = 1;
    std::size_t FirmwareLines = 0;
    std::vector<ReportData> ReceivedFirmwareLines;
    std::filesystem::path StateFile;
    ReportCapture Capture;
};
