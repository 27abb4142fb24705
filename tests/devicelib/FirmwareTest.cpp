// Firmware download: line splitting, hex decoding, progress values and the failures.
#include "FakeTransport.h"
#include "Firmware.h"
#include "MessageSink.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Builds the expected DecodeHexLine result: the given bytes first, every other byte zero.
ReportData Data(std::initializer_list<std::uint8_t> leading) {
    ReportData data{};
    std::copy(leading.begin(), leading.end(), data.begin());
    return data;
}

// n Intel-HEX data lines with 16 data bytes each, every line ended by ending.
std::string DataLines(int n, const std::string& ending = "\r\n") {
    // Each line is ':' then 10, address i*16, 00, i as 32 hex digits and i & 0xFF: 43 characters
    // in all. With "\r\n" that makes 45 per line, the stride the concurrency test relies on.
    std::string text;
    for (int i = 0; i < n; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, ":10%04X00%032X%02X", (i * 16) & 0xFFFF, i, i & 0xFF);
        text += line + ending;
    }
    return text;
}

struct Download {
    bool Result;
    std::vector<std::string> Sent; // the lines sent, without ':'
    std::vector<int> Progress;
};

class Firmware : public ::testing::Test {
  protected:
    // A size of -1 downloads the whole text. Every report is checked for REPORT_SIZE length, the
    // firmware timeout and a zero first byte, then turned back into the hex line it carries.
    Download run(std::string text, int size = -1) {
        FakeTransport transport;
        const bool result = DownloadFirmware(sink.window(), text.data(), &transport,
                                             size < 0 ? static_cast<int>(text.size()) : size);
        Download download{result, {}, sink.takeProgress()};
        for (std::size_t i = 0; i < transport.Written.size(); ++i) {
            EXPECT_EQ(transport.WriteLengths[i], REPORT_SIZE);
            // A line waits as long as the keyboard takes, not the limit of other writes.
            EXPECT_EQ(transport.WriteTimeouts[i], FIRMWARE_WRITE_TIMEOUT_MS);
            EXPECT_EQ(transport.Written[i][0], 0);
            download.Sent.push_back(matchLine(transport.writtenData(i)));
        }
        return download;
    }
    // Which of the test's lines a report carries (its decoded bytes as upper-case hex).
    static std::string matchLine(const std::uint8_t* data) {
        EXPECT_EQ(data[0], 0x00);
        EXPECT_EQ(data[1], 0x3A);
        std::string hex;
        int last = 63;
        // Trailing zero bytes are trimmed from byte 63 down, so a line matches its text only if
        // its last byte is not zero: 0x01 gives "01".
        while (last > 1 && data[last] == 0) {
            --last;
        }
        for (int i = 2; i <= last; ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", data[i]);
            hex += pair;
        }
        return hex;
    }

    MessageSink sink;
};

// Output bytes 0 and 1 are 0x00 and 0x3A, then one byte per digit pair, case-insensitive. A
// non-hex character counts as 0, so "g1" gives 0x01. Seventy pairs keep only the 62 that fit in
// bytes 2..63.
TEST(FirmwareDecode, HexLinesToReportBytes) {
    EXPECT_EQ(DecodeHexLine("00000001FF"), Data({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}));
    const auto dataLine = DecodeHexLine("10010000214601360121470136007EFE09D2190140");
    EXPECT_EQ(dataLine[2], 0x10);
    EXPECT_EQ(dataLine[22], 0x40);
    EXPECT_EQ(dataLine[23], 0x00);
    EXPECT_EQ(DecodeHexLine("abCDeF"), DecodeHexLine("ABcdEf"));
    EXPECT_EQ(DecodeHexLine("g1Z9"), Data({0x00, 0x3A, 0x01, 0x09})); // not a digit: 0
    EXPECT_EQ(DecodeHexLine("ABC"), Data({0x00, 0x3A, 0xAB, 0xC0}));  // odd: low nibble 0
    EXPECT_EQ(DecodeHexLine("AB\nCD"), Data({0x00, 0x3A, 0xAB}));     // LF ends the digits
    std::string long70;
    for (int i = 0; i < 70; ++i) {
        long70 += "5A";
    }
    ReportData only62;
    only62.fill(0x5A);
    only62[0] = 0x00;
    only62[1] = 0x3A;
    EXPECT_EQ(DecodeHexLine(long70), only62);
}

TEST_F(Firmware, LinesProgressAndResults) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Result;
        std::vector<std::string> Sent;
        std::vector<int> Progress;
    };
    // Expected progress is lines sent × 150 / number of CRs in the text, rounded down, with no
    // value posted twice and 150 on success. Four CRs give 37, 75, 150. An empty line ends the
    // download successfully, while a stray LF or a missing colon makes it fail.
    const Case cases[] = {
        {"end-of-file line", ":00000001FF\r\n", true, {"00000001FF"}, {150}},
        {"three lines", ":01\r\n:02\r\n:03\r\n", true, {"01", "02", "03"}, {50, 100, 150}},
        {"CR alone", ":01\r:02\r:03\r", true, {"01", "02", "03"}, {50, 100, 150}},
        {"last line without CR", ":01\r\n:02\r\n:03", true, {"01", "02", "03"}, {75, 150}},
        {"one line without CR", ":00000001FF", true, {"00000001FF"}, {150}},
        {"empty line ends", ":01\r\n\r\n:02\r\n", true, {"01"}, {50, 150}},
        // Line ends after the last line count in the divisor: success still fills the bar.
        {"blank lines after the last", ":01\r\n:02\r\n\r\n\r\n", true, {"01", "02"}, {37, 75, 150}},
        {"second LF", ":01\r\n\n:02\r\n", false, {"01"}, {75}},
        {"later line without colon", ":01\r\n02\r\n", false, {"01"}, {75}},
        {"first character not colon", "01\r\n", false, {}, {}},
        {"empty text", "", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto download = run(c.Text);
        EXPECT_EQ(download.Result, c.Result);
        EXPECT_EQ(download.Sent, c.Sent);
        EXPECT_EQ(download.Progress, c.Progress);
    }
}

// 300 lines and 300 CRs make each line worth half a step, so 1..150 are each posted once, in
// order.
TEST_F(Firmware, ThreeHundredLinesPostEveryValueOnce) {
    const auto download = run(DataLines(300));
    EXPECT_TRUE(download.Result);
    EXPECT_EQ(download.Sent.size(), 300u);
    std::vector<int> expected(150);
    for (int v = 1; v <= 150; ++v) {
        expected[v - 1] = v;
    }
    EXPECT_EQ(download.Progress, expected);
}

// 999 characters counting the ':' is the longest line accepted. One more makes the download fail
// before ":02" is sent.
TEST_F(Firmware, LinesOverNineHundredNinetyNineCharactersEndTheDownload) {
    const std::string longest = ":" + std::string(998, '1');
    const auto fits = run(":01\r\n" + longest + "\r\n");
    EXPECT_TRUE(fits.Result);
    EXPECT_EQ(fits.Sent.size(), 2u);
    const auto tooLong = run(":01\r\n" + longest + "1\r\n:02\r\n");
    EXPECT_FALSE(tooLong.Result);
    EXPECT_EQ(tooLong.Sent, std::vector<std::string>{"01"});
}

TEST_F(Firmware, BadInputAndFailedWrites) {
    FakeTransport transport;
    char text[] = ":01\r\n:02\r\n:03\r\n";
    // A null text or a zero size fails before anything is written.
    EXPECT_FALSE(DownloadFirmware(sink.window(), nullptr, &transport, 10));
    EXPECT_FALSE(DownloadFirmware(sink.window(), text, &transport, 0));
    EXPECT_TRUE(transport.Written.empty());

    // The first line is sent and posts 50 of the 3-CR text. The second write fails, and since
    // failed writes are not stored, only one report is kept.
    transport.failWritesFrom(2);
    EXPECT_FALSE(DownloadFirmware(sink.window(), text, &transport, sizeof text - 1));
    EXPECT_EQ(transport.Written.size(), 1u);
    EXPECT_EQ(sink.takeProgress(), std::vector<int>{50});
}

TEST_F(Firmware, TheTextEndsAtItsSize) {
    // A size of 5 covers only ":01\r\n", so ":02" past it is never sent and the result is still
    // true.
    const auto download = run(":01\r\n:02\r\n", 5);
    EXPECT_TRUE(download.Result);
    EXPECT_EQ(download.Sent, std::vector<std::string>{"01"});
}

// Each download decodes into its own buffer: two at once send each its own lines.
TEST(FirmwareConcurrency, TwoDownloadsDoNotMix) {
    // The texts differ only in line endings, and a null window is passed, so no progress is
    // posted.
    const std::string texts[] = {DataLines(400), DataLines(400, "\r")};
    FakeTransport transports[2];
    bool results[2] = {};
    std::thread workers[2];
    for (int i = 0; i < 2; ++i) {
        workers[i] = std::thread([&, i] {
            std::string text = texts[i];
            results[i] = DownloadFirmware(nullptr, text.data(), &transports[i],
                                          static_cast<int>(text.size()));
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(results[i]);
        ASSERT_EQ(transports[i].Written.size(), 400u);
        for (int line = 0; line < 400; ++line) {
            // Line i of texts[0] starts at i*45; skipping ':' gives the 42 digits, which are the
            // same for texts[1].
            const auto expected = DecodeHexLine(texts[0].substr(line * 45 + 1, 42));
            ASSERT_TRUE(
                std::equal(expected.begin(), expected.end(), transports[i].writtenData(line)));
        }
    }
}

} // namespace
