// The report log: one line per report, direction, then the 65 bytes in lower-case hex.
#include "KeyboardTestSupport.h"

#include "SimulatorConstants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

namespace {

// Each byte becomes a space and two lower-case hex digits: {0, 0xF9} gives " 00 f9". The 4-char
// buffer holds those three characters plus the terminator.
std::string HexBytes(const std::vector<int>& bytes) {
    std::string text;
    char byte[4];
    for (int value : bytes) {
        std::snprintf(byte, sizeof byte, " %02x", value);
        text += byte;
    }
    return text;
}

// The line of a report whose first bytes are head and the rest zero.
std::string Line(char direction, std::vector<int> head) {
    // The log always shows the full report, so the head is padded with zeros to REPORT_SIZE bytes.
    head.resize(REPORT_SIZE, 0);
    return direction + HexBytes(head);
}

} // namespace

// A version read is one request and one reply, so exactly two lines are logged. The reply repeats
// the request's head and is followed by the version text, one byte per character.
TEST(SimulatedCapture, VersionReadIsLoggedInBothDirections) {
    TemporaryFolder dir;
    ConnectedKeyboard connected(DEVICE_TYPE_S);
    connected.Keyboard->setCaptureFile(dir.Path("capture.txt"));
    wchar_t version[64];
    ASSERT_TRUE(connected.Device->ReadKeyboardVersion(version));

    const auto lines = ReadLines(dir.Path("capture.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line('>', {0x00, 0x00, 0xF9}));
    std::vector<int> reply{0x00, 0x00, 0xF9};
    for (char c : std::string("T6DA(S)RM V1.12")) {
        reply.push_back(c);
    }
    EXPECT_EQ(lines[1], Line('<', reply));
}

// The file already holds a line before the keyboard starts, so this checks that the capture
// appends after it instead of truncating.
TEST(SimulatedCapture, EnvironmentNamesTheFileAndLinesAreAppended) {
    TemporaryFolder dir;
    const auto file = dir.Path("capture.txt");
    {
        std::ofstream earlier(file, std::ios::binary);
        earlier << "earlier\n";
    }
    ScopedEnvironment capture(ENV_SIM_CAPTURE, file);
    ConnectedKeyboard connected;
    std::vector<int> colors = SampleColors();
    connected.Device->setKeyboardLightArea(colors.data());
    ASSERT_TRUE(connected.Device->readKeyLightFromDev());

    const auto lines = ReadLines(file);
    // begin, 5 chunks, end; request, 5 chunks, end mark
    ASSERT_EQ(lines.size(), 1u + 7u + 7u);
    EXPECT_EQ(lines[0], "earlier");
    const std::regex form("[<>]( [0-9a-f]{2}){65}");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], form)) << lines[i];
        // Index 0 is the earlier line, 1 to 7 the write and 8 the read request, so '>' runs up to
        // index 8 and the read's replies follow.
        EXPECT_EQ(lines[i][0], i <= 8 ? '>' : '<');
    }
    // The write's end report has 0xE6 in every byte after the report id, while the read's end mark
    // has it only at byte 2.
    std::vector<int> end(REPORT_SIZE, 0xE6);
    end[0] = 0; // report id
    EXPECT_EQ(lines[7], '>' + HexBytes(end));
    EXPECT_EQ(lines[14], Line('<', {0x00, 0x00, 0xE6}));
}
