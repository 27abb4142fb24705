/*
 * Frames data into reports, reads replies, recognises stray answers, posts progress and bounds
 * reading exchanges by report count and time.
 */
#include "ReportIo.h"

#include "DeviceConstants.h"
#include "ZelvoHWI.h"

#include <cstring>

bool SendReportData(CKeyboardUtil& transport, const std::uint8_t* data, DWORD timeout) {
    std::array<std::uint8_t, REPORT_SIZE> report{};
    // Byte 0 stays 0 as the report id; the data fills bytes 1..64.
    std::memcpy(report.data() + 1, data, REPORT_DATA_SIZE);
    return transport.writeReport(report.data(), REPORT_SIZE, timeout);
}

bool SendCommand(CKeyboardUtil& transport, std::uint8_t command) {
    ReportData data{};
    data[1] = command;
    return SendReportData(transport, data.data());
}

bool SendRequest(CVornUtil& transport, std::uint8_t command) {
    transport.discardInput();
    return SendCommand(transport, command);
}

bool ReceiveReportData(CKeyboardUtil& transport, std::uint8_t* data) {
    std::memset(data, 0, REPORT_DATA_SIZE);
    // readReport may raise length to the received count; only the result is used.
    DWORD length = REPORT_DATA_SIZE;
    return transport.readReport(data, &length, READ_TIMEOUT_MS);
}

bool IsExchangeReply(const std::uint8_t* data) {
    switch (data[1]) {
    case CMD_KEY_RECORD:
    case CMD_LIGHT_DATA:
    case CMD_COUNTER_READ:
    case CMD_DATA_END:
        return true;
    default:
        // Byte 0 is where readKeyDefinitions also looks for the key end mark.
        return data[0] == CMD_KEY_END;
    }
}

void PostProgress(HWND notify, int value) {
    if (notify) {
        zelvo::PostWindowMessage(notify, WM_DEVICE_PROGRESS, static_cast<WPARAM>(value), 0);
    }
}

ReplyBudget::ReplyBudget(const ExchangeClock& clock, int maxReports)
    : Clock(clock), Deadline(clock() + EXCHANGE_TIME_LIMIT), ReportsLeft(maxReports) {}

bool ReplyBudget::take() {
    // With maxReports 3, the fourth call fails even within time.
    if (ReportsLeft <= 0 || Clock() >= Deadline) {
        return false;
    }
    --ReportsLeft;
    return true;
}
