#include "ReportIo.h"

#include "ZelvoHWI.h"

#include <cstring>

bool SendReportData(CKeyboardUtil& transport, const std::uint8_t* data) {
    std::array<std::uint8_t, REPORT_SIZE> report{};
    std::memcpy(report.data() + 1, data, REPORT_DATA_SIZE);
    return transport.writeReport(report.data(), REPORT_SIZE);
}

bool SendCommand(CKeyboardUtil& transport, std::uint8_t command) {
    ReportData data{};
    data[1] = command;
    return SendReportData(transport, data.data());
}

bool ReceiveReportData(CKeyboardUtil& transport, std::uint8_t* data) {
    std::memset(data, 0, REPORT_DATA_SIZE);
    DWORD length = REPORT_DATA_SIZE;
    return transport.readReport(data, &length, READ_TIMEOUT_MS);
}

void PostProgress(HWND notify, int value) {
    if (notify) {
        zelvo::PostWindowMessage(notify, WM_DEVICE_PROGRESS, static_cast<WPARAM>(value), 0);
    }
}
