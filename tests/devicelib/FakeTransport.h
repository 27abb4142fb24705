// A scripted transport for the tests: records what the library writes, answers reads from a
// queue of replies, and can fail from the Nth write or read on, like an unplugged keyboard.
// A read with no reply left fails, like a keyboard that stays silent past the timeout.
#pragma once

#include "KeyboardUtil.h"
#include "ReportIo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

using Report = std::array<std::uint8_t, REPORT_SIZE>;

class FakeTransport : public CVornUtil {
  public:
    FakeTransport() = default;

    bool writeReport(const std::uint8_t* report, DWORD length, DWORD timeout) override;
    bool readReport(std::uint8_t* out, DWORD* length, DWORD timeout) override;
    // Queued replies are what the keyboard will send, so none of them is dropped; the call
    // is only recorded.
    void discardInput() override;

    void queueReply(const ReportData& data);
    // A reply whose data bytes start with leading, the rest zero.
    void queueReply(std::initializer_list<std::uint8_t> leading);
    // Writes (reads) number n and every later one fail; 1 is the next one.
    void failWritesFrom(int n) { FailWritesFrom = Writes + n; }
    void failReadsFrom(int n) { FailReadsFrom = Reads + n; }
    // Serves the queued replies again from the first (for repeated runs).
    void rewind() { NextReply = 0; }
    std::size_t repliesLeft() const { return Replies.size() - NextReply; }

    // Data bytes (report bytes 1..64) of written report i.
    const std::uint8_t* writtenData(std::size_t i) const { return Written.at(i).data() + 1; }

    std::vector<Report> Written;
    std::vector<DWORD> WriteLengths;
    std::vector<DWORD> WriteTimeouts;
    std::vector<DWORD> ReadTimeouts;
    std::vector<int> Discards; // for each discard, the number of writes made before it
    // Runs before each read is answered (a test's clock, for instance).
    std::function<void()> BeforeRead;
    bool KeepWrites = true; // off: count writes without storing them

  private:
    std::vector<ReportData> Replies;
    std::size_t NextReply = 0;
    int Writes = 0;
    int Reads = 0;
    int FailWritesFrom = 0;
    int FailReadsFrom = 0;
};
