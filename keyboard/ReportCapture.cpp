#include "ReportCapture.h"

#include "KeyboardUtil.h"

#include <fstream>
#include <utility>

ReportCapture::ReportCapture(std::filesystem::path file) : File(std::move(file)) {}

void ReportCapture::log(char direction, const std::uint8_t* report) const {
    if (!enabled()) {
        return;
    }
    // Opened per line, so that the log is complete whenever the process ends and several
    // keyboards may append to the same file.
    std::ofstream out(File, std::ios::binary | std::ios::app);
    out << line(direction, report) << '\n';
}

std::string ReportCapture::line(char direction, const std::uint8_t* report) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(1, direction);
    for (DWORD i = 0; i < REPORT_SIZE; ++i) {
        text += ' ';
        text += DIGITS[report[i] >> 4];
        text += DIGITS[report[i] & 0x0F];
    }
    return text;
}
