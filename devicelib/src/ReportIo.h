// Report framing over a transport: the 64 data bytes travel behind report id 0.
#pragma once

#include "KeyboardUtil.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

using ReportData = std::array<std::uint8_t, REPORT_DATA_SIZE>;

// Sends 64 data bytes as one 65-byte report, which the keyboard must take within timeout
// milliseconds.
bool SendReportData(CKeyboardUtil& transport, const std::uint8_t* data,
                    DWORD timeout = WRITE_TIMEOUT_MS);

// Sends a request without data: data byte 1 is the command, every other byte 0.
bool SendCommand(CKeyboardUtil& transport, std::uint8_t command);

// Sends a request that the keyboard answers, after dropping the input already waiting: an
// answer starts only after its request.
bool SendRequest(CVornUtil& transport, std::uint8_t command);

// Reads one report's 64 data bytes into data, waiting at most READ_TIMEOUT_MS. Bytes that a
// short report does not deliver read as 0.
bool ReceiveReportData(CKeyboardUtil& transport, std::uint8_t* data);

// True for a report in the form of a key, colour or counter read's answer: a key record, a
// colour or counter chunk, or an end mark. In another exchange such a report is what an
// earlier exchange left behind, never an answer to the request.
bool IsExchangeReply(const std::uint8_t* data);

// Posts WM_DEVICE_PROGRESS with value to notify, when a window is given.
void PostProgress(HWND notify, int value);

using ExchangeClock = std::function<std::chrono::steady_clock::time_point()>;

// What one reading exchange may take: at most maxReports reports, and no more time than
// EXCHANGE_TIME_LIMIT from its start, so that a keyboard that keeps sending without its end
// mark (even slowly, each report just within the read limit) cannot hold the reader.
class ReplyBudget {
  public:
    ReplyBudget(const ExchangeClock& clock, int maxReports);
    // Counts one more report to read; false when the exchange has used up its reports or
    // its time.
    bool take();

  private:
    const ExchangeClock& Clock;
    std::chrono::steady_clock::time_point Deadline;
    int ReportsLeft;
};
