// Firmware files: any bytes as a file's content. Every text that the file check takes must
// reach the keyboard whole: the download sends its records one report each, in order, with
// every byte of every record, up to the end record; it succeeds and fills the bar.
#include "DeviceConstants.h"
#include "FakeTransport.h"
#include "Firmware.h"
#include "FirmwareFile.h"
#include "ZelvoHWI.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The report that must carry one record line (with its ':'): 00 3A, then all its bytes.
ReportData RecordReport(std::string_view line) {
    if (line.empty() || line.front() != ':') {
        __builtin_trap(); // the check took a line that is no record
    }
    ReportData report{};
    report[1] = CMD_FIRMWARE_LINE;
    const std::string_view digits = line.substr(1);
    if (digits.size() % 2 != 0 || digits.size() / 2 > report.size() - 2) {
        __builtin_trap(); // a record that one report cannot carry whole
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const char* pair = digits.data() + i;
        unsigned value = 0;
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2) {
            __builtin_trap(); // the check took a character that is no digit
        }
        report[2 + i / 2] = static_cast<std::uint8_t>(value);
    }
    return report;
}

// The records of an accepted text, cut at CR with one LF after it passed over, up to and
// with the end record (type 01).
std::vector<ReportData> ExpectedReports(std::string_view text) {
    std::vector<ReportData> reports;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
        reports.push_back(RecordReport(text.substr(start, end - start)));
        if (reports.back()[5] == 0x01) {
            return reports;
        }
        start = end == text.size() ? end : end + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    __builtin_trap(); // an accepted text without its end record
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (CheckIntelHex(text).Fault != HexFault::None) {
        return 0;
    }
    const std::vector<ReportData> expected = ExpectedReports(text);

    // As the dialog's worker hands it over: the file's bytes and a zero after them.
    std::string file(text);
    FakeTransport transport;
    const HWND notify = reinterpret_cast<HWND>(std::uintptr_t{0x10});
    if (!DownloadFirmware(notify, file.data(), &transport, static_cast<int>(size))) {
        __builtin_trap();
    }
    if (transport.Written.size() != expected.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!std::equal(expected[i].begin(), expected[i].end(), transport.writtenData(i))) {
            __builtin_trap();
        }
    }
    std::vector<zelvo::PostedMessage> posted(zelvo::PostedMessageCount());
    posted.resize(zelvo::TakePostedMessages(posted.data(), posted.size()));
    if (posted.empty() || posted.back().WParam != PROGRESS_FULL_SCALE) {
        __builtin_trap();
    }
    return 0;
}
