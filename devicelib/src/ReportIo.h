// Report framing over a transport: the 64 data bytes travel behind report id 0.
#pragma once

#include "KeyboardUtil.h"

#include <array>
#include <cstdint>

using ReportData = std::array<std::uint8_t, REPORT_DATA_SIZE>;

// Sends 64 data bytes as one 65-byte report.
bool SendReportData(CKeyboardUtil& transport, const std::uint8_t* data);

// Sends a request without data: data byte 1 is the command, every other byte 0.
bool SendCommand(CKeyboardUtil& transport, std::uint8_t command);

// Reads one report's 64 data bytes into data, waiting at most READ_TIMEOUT_MS. Bytes that a
// short report does not deliver read as 0.
bool ReceiveReportData(CKeyboardUtil& transport, std::uint8_t* data);

// Posts WM_DEVICE_PROGRESS with value to notify, when a window is given.
void PostProgress(HWND notify, int value);
