/*
 * Forwards the library's report writes and reads to the shared SimulatedKeyboard. A read copies
 * the keyboard's report into a zeroed buffer of one report's size, so a short report is padded
 * with 0 and a long one cut, then hands over the data bytes.
 */
#include "SimulatedTransport.h"

#include <algorithm>
#include <array>
#include <utility>

SimulatedTransport::SimulatedTransport(std::shared_ptr<SimulatedKeyboard> keyboard)
    : Keyboard(std::move(keyboard)) {}

bool SimulatedTransport::writeReport(const std::uint8_t* report, DWORD length, DWORD) {
    return Keyboard->writeOutputReport(report, length);
}

bool SimulatedTransport::readReport(std::uint8_t* out, DWORD* length, DWORD timeout) {
    const auto received = Keyboard->readInputReport(timeout);
    if (!received || received->empty()) {
        return false;
    }
    std::array<std::uint8_t, REPORT_SIZE> report{};
    const auto bytesRead = static_cast<DWORD>(std::min<std::size_t>(received->size(), REPORT_SIZE));
    std::copy_n(received->begin(), bytesRead, report.begin());
    // Skips byte 0, the report id, and copies at most *length data bytes, never more than
    // REPORT_DATA_SIZE.
    std::copy_n(report.begin() + 1, std::min(*length, REPORT_DATA_SIZE), out);
    *length = std::max(*length, bytesRead - 1);
    return true;
}

void SimulatedTransport::discardInput() {
    Keyboard->discardInput();
}
