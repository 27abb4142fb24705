// A log of every report between the host and the simulated keyboard, one line per report:
// '>' (host to keyboard) or '<' (keyboard to host), a space, then the 65 report bytes as
// two-digit lower-case hexadecimal separated by single spaces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class ReportCapture {
  public:
    static constexpr char HOST_TO_KEYBOARD = '>';
    static constexpr char KEYBOARD_TO_HOST = '<';

    // Appends to file; an empty path logs nothing.
    explicit ReportCapture(std::filesystem::path file = {});

    bool enabled() const { return !File.empty(); }
    // Appends the line of one 65-byte report. A file that cannot be written loses the line;
    // the keyboard goes on regardless.
    void log(char direction, const std::uint8_t* report) const;

    // The line for one 65-byte report, without its line end.
    static std::string line(char direction, const std::uint8_t* report);

  private:
    std::filesystem::path File;
};
