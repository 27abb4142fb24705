#include "Firmware.h"

#include "DeviceConstants.h"

#include <algorithm>
#include <cstdint>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// Where the line after the one that ends at cr starts: past the CR and one LF after it.
std::size_t NextLineStart(std::string_view text, std::size_t cr) {
    if (cr == std::string_view::npos) {
        return text.size();
    }
    const std::size_t next = cr + 1;
    return next < text.size() && text[next] == '\n' ? next + 1 : next;
}

// Progress after sent lines worth acc (150 per line) of total CR-terminated lines. A text
// without CR is one line and reports full scale; a last line without CR adds nothing.
int ProgressValue(std::int64_t acc, std::int64_t total) {
    if (total == 0) {
        return PROGRESS_FULL_SCALE;
    }
    return static_cast<int>(std::min<std::int64_t>(acc / total, PROGRESS_FULL_SCALE));
}

} // namespace

ReportData DecodeHexLine(std::string_view digits) {
    ReportData data{};
    data[1] = CMD_FIRMWARE_LINE;
    std::size_t out = 2;
    for (std::size_t i = 0; i < digits.size() && out < data.size(); i += 2) {
        if (digits[i] == '\0' || digits[i] == '\n') {
            break;
        }
        const int high = HexValue(digits[i]);
        const int low = i + 1 < digits.size() ? HexValue(digits[i + 1]) : 0;
        data[out++] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return data;
}

bool DownloadFirmware(HWND notify, const char* text, CKeyboardUtil* transport, int size) {
    if (!text || size <= 0 || text[0] != ':') {
        return false;
    }
    const std::string_view all(text, std::find(text, text + size, '\0') - text);
    const std::int64_t total = std::count(all.begin(), all.end(), '\r');
    std::int64_t acc = 0;
    int last = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = all.find('\r', start);
        const std::string_view line =
            all.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
        if (line.empty()) {
            // Every line was sent. Line ends after the last record count in the divisor but
            // send nothing, so the bar is filled here.
            if (last < PROGRESS_FULL_SCALE) {
                PostProgress(notify, PROGRESS_FULL_SCALE);
            }
            return true;
        }
        start = NextLineStart(all, cr);
        if (line.front() != ':' || line.size() > FIRMWARE_LINE_MAX) {
            return false;
        }
        if (!SendReportData(*transport, DecodeHexLine(line.substr(1)).data(),
                            FIRMWARE_WRITE_TIMEOUT_MS)) {
            return false;
        }
        acc += PROGRESS_FULL_SCALE;
        const int value = ProgressValue(acc, total);
        if (value > last) {
            PostProgress(notify, value);
            last = value;
        }
    }
}
