/*
 * Tests the firmware file helpers: matching a file title against a model's prefix, taking a title
 * from a path, checking Intel HEX text record by record, and reading a file into a zero-terminated
 * buffer. Record and DataRecord build records with correct checksums. Each damage case changes one
 * thing in an otherwise valid text, so each fault is reported at its own line. The read tests
 * write files into a temporary folder, and outside Windows two more tests feed streams that have
 * no size or that give fewer bytes than they announce.
 */
#include "FirmwareFile.h"

#include "TemporaryFolder.h"
#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// One Intel HEX record with its checksum, without a line end.
std::string Record(int address, int type, std::initializer_list<int> data) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string line = ":";
    unsigned sum = 0;
    // put appends one byte as two uppercase hex digits and adds it to the running sum, so the
    // count, address, type and data all enter the checksum.
    auto put = [&](int byte) {
        line += DIGITS[(byte >> 4) & 0xF];
        line += DIGITS[byte & 0xF];
        sum += static_cast<unsigned>(byte);
    };
    put(static_cast<int>(data.size()));
    // The shift binds tighter than the mask, so this is the high byte of the address, written
    // before the low byte.
    put(address >> 8 & 0xFF);
    put(address & 0xFF);
    put(type);
    for (int byte : data) {
        put(byte);
    }
    // The checksum is the two's complement of the sum's low byte: END's sum of 1 gives FF, and a
    // sum that is a multiple of 256 gives 00 because of the outer modulo instead of 0x100.
    put(static_cast<int>((0x100 - sum % 256) % 256));
    return line;
}

// A data record of count bytes 0x11.
std::string DataRecord(int address, int count) {
    char head[16];
    // The head is ':', two count digits, four address digits and type 00, which is 9 characters
    // and a zero; the buffer has room for them.
    std::snprintf(head, sizeof head, ":%02X%04X00", count, address);
    std::string line = head;
    // The type is 00 and adds nothing, so the sum starts with the count and both address bytes;
    // for DataRecord(0x10, 57) the sum is 73 + 57 * 0x11 = 1042, low byte 18, checksum 0xEE.
    unsigned sum = static_cast<unsigned>(count + (address >> 8) + (address & 0xFF));
    for (int i = 0; i < count; ++i) {
        line += "11";
        sum += 0x11;
    }
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", (0x100 - sum % 256) % 256);
    return line + checksum;
}

// The shared records are an end record, a type 4 record with two bytes, an eight-byte data record
// at 0 and a four-byte data record at 8.
const std::string END = ":00000001FF";
const std::string ADDRESS = Record(0, 4, {0x08, 0x00});
const std::string DATA1 = Record(0x0000, 0, {0x00, 0x50, 0x00, 0x20, 0x41, 0x01, 0x00, 0x08});
const std::string DATA2 = Record(0x0008, 0, {0xDE, 0xAD, 0xBE, 0xEF});

// Every line, the last one included, is followed by the line end, CR LF unless another is given; a
// text whose last line has no end is made by appending to the result.
std::string Lines(std::initializer_list<std::string> lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// The title of a file of each model, right and wrong.
struct PrefixCase {
    int ModelType;
    const char16_t* Title;
    bool Matches;
};

// A title matches only if it starts with the model's name and the underscore after it, in exactly
// that case; the bare name, a leading space or character, or the empty title fails.
const PrefixCase PREFIX_CASES[] = {
    {DEVICE_TYPE_S, u"T6DA(S)RM_V1.13", true},
    {DEVICE_TYPE_S, u"T6DA(S)RM_", true},
    {DEVICE_TYPE_S, u"T6DA(S)RM.BLe_V2.04", false},
    {DEVICE_TYPE_S, u"T6DA(S)RM", false},
    {DEVICE_TYPE_S, u"t6da(s)rm_V1.13", false},
    {DEVICE_TYPE_S, u"T6DA(s)RM_V1.13", false},
    {DEVICE_TYPE_S, u" T6DA(S)RM_V1.13", false},
    {DEVICE_TYPE_S, u"xT6DA(S)RM_V1.13", false},
    {DEVICE_TYPE_S, u"", false},
    {DEVICE_TYPE_S_BLE, u"T6DA(S)RM.BLe_V2.04", true},
    {DEVICE_TYPE_S_BLE, u"T6DA(S)RM_V1.13", false},
    {DEVICE_TYPE_S_BLE, u"T6DA(S)RM.Ble_V2.04", false},
    {DEVICE_TYPE_S_BLE, u"T6DA(S)RM.BLE_V2.04", false},
    {DEVICE_TYPE_ULVO, u"T6DA(ULVO)RM_V1.17", true},
    {DEVICE_TYPE_ULVO, u"T6DA(ULVO)RM.BLe_V2.06", false},
    {DEVICE_TYPE_ULVO, u"T6DA(S)RM_V1.13", false},
    {DEVICE_TYPE_ULVO_BLE, u"T6DA(ULVO)RM.BLe_V2.06", true},
    {DEVICE_TYPE_ULVO_BLE, u"T6DA(ULVO)RM_V1.17", false},
    // Any other model type takes the prefix of the ULVO Bluetooth model.
    {DEVICE_TYPE_NONE, u"T6DA(ULVO)RM.BLe_V2.06", true},
    {7, u"T6DA(ULVO)RM.BLe_V2.06", true},
    {7, u"T6DA(ULVO)RM_V1.17", false},
};

TEST(FirmwareTitle, MatchesOnlyTheModelsPrefixInItsOwnCase) {
    for (const PrefixCase& c : PREFIX_CASES) {
        // The message narrows each char16_t to a char, which is enough for the ASCII titles in the
        // table.
        EXPECT_EQ(FirmwareTitleMatches(c.Title, c.ModelType), c.Matches)
            << "model " << c.ModelType << ", title "
            << std::string(c.Title, c.Title + std::char_traits<char16_t>::length(c.Title));
    }
    EXPECT_EQ(FirmwarePrefix(DEVICE_TYPE_S_BLE), u"T6DA(S)RM.BLe_");
    EXPECT_EQ(FirmwarePrefix(DEVICE_TYPE_ULVO), u"T6DA(ULVO)RM_");
}

// Cases show that the title is what follows the last backslash, slash or drive colon, with only
// the last extension cut off in any case; a dot in a folder name is kept, and ".bin" or an empty
// path gives an empty title.
TEST(FirmwareTitle, IsTheNameWithoutItsExtensionTakenFromThePath) {
    const struct {
        const char16_t* Path;
        const char16_t* Title;
    } cases[] = {
        {u"C:\\firmware\\T6DA(S)RM.BLe_V2.04.bin", u"T6DA(S)RM.BLe_V2.04"},
        {u"C:\\firmware\\T6DA(S)RM_V1.13.BIN", u"T6DA(S)RM_V1.13"},
        {u"C:\\v1.2\\T6DA(S)RM_new", u"T6DA(S)RM_new"},
        {u"Z:/home/user/T6DA(ULVO)RM_V1.17.bin", u"T6DA(ULVO)RM_V1.17"},
        {u"D:T6DA(ULVO)RM_V1.17.bin", u"T6DA(ULVO)RM_V1.17"},
        {u"T6DA(ULVO)RM_V1.17.bin", u"T6DA(ULVO)RM_V1.17"},
        {u"\\\\server\\share\\T6DA(S)RM_x.hex.bin", u"T6DA(S)RM_x.hex"},
        {u"C:\\firmware\\.bin", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTitleOfPath(c.Path), c.Title);
    }
    // A Bluetooth model's file keeps the dot of its model name in its title.
    EXPECT_TRUE(
        FirmwareTitleMatches(FileTitleOfPath(u"C:\\T6DA(S)RM.BLe_V2.bin"), DEVICE_TYPE_S_BLE));
}

TEST(IntelHex, TakesWholeFilesAsTheDownloadCutsThem) {
    // The same two records with their hex digits in lowercase, which the check must also accept.
    std::string lower = Lines({DATA2, END});
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    // Accepted are CR LF or CR alone as line ends, an end record alone, an empty line after the
    // end, an end record with no line end, a 57-byte data record, lowercase digits and record
    // types 2, 3 and 5 with their lengths.
    const std::string cases[] = {
        Lines({ADDRESS, DATA1, DATA2, END}),
        Lines({ADDRESS, DATA1, DATA2, END}, "\r"),
        Lines({END}),
        Lines({DATA1, END}) + "\r\n",       // an empty line after the end
        Lines({DATA1}) + END,               // the end record without a line end
        Lines({DataRecord(0x10, 57), END}), // the longest record one report carries
        lower,
        // Segment address, start segment and start linear records of their lengths.
        Lines({Record(0, 2, {0x10, 0x00}), Record(0, 3, {0x00, 0x00, 0x01, 0x00}), DATA2,
               Record(0, 5, {0x08, 0x00, 0x01, 0x41}), END}),
    };
    for (const std::string& text : cases) {
        const HexCheck check = CheckIntelHex(text);
        EXPECT_EQ(check.Fault, HexFault::None) << text;
        // With no fault the check names no line.
        EXPECT_EQ(check.Line, 0) << text;
    }
}

TEST(IntelHex, RefusesEveryDamageAtItsLine) {
    std::string withNul = Lines({DATA1, DATA2, END});
    withNul[DATA1.size() + 2 + 5] = '\0';
    std::string badSum = DATA2;
    // The last checksum digit becomes '1' if it was '0' and '0' otherwise, so the digit always
    // changes and the checksum no longer fits.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    const struct {
        std::string Text;
        HexFault Fault;
        int Line;
    } cases[] = {
        {"", HexFault::Empty, 0},
        {Lines({DATA1, DATA2}), HexFault::NoEndRecord, 0},
        {Lines({DATA1, DATA2.substr(1), END}), HexFault::NoColon, 2},
        {Lines({DATA1}) + "\r\n" + Lines({DATA2, END}), HexFault::NoColon, 2},
        {Lines({DATA1, DATA2, END}, "\n"), HexFault::NotHex, 1},
        {Lines({DATA1, DATA2 + " ", END}), HexFault::NotHex, 2},
        {withNul, HexFault::NotHex, 2},
        {Lines({DATA1, DATA2.substr(0, DATA2.size() - 1), END}), HexFault::OddDigits, 2},
        {Lines({DATA1, ":0000", END}), HexFault::CountMismatch, 2},
        {Lines({":0500080"
                "0DEADBEEF"
                "C3",
                END}),
         HexFault::CountMismatch, 1},
        {Lines({DATA1, DataRecord(0x20, 58), END}), HexFault::TooLong, 2},
        {Lines({DATA1, badSum, END}), HexFault::BadChecksum, 2},
        {Lines({Record(0, 6, {}), END}), HexFault::BadRecordType, 1},
        {Lines({DATA1, Record(0, 1, {0x00})}), HexFault::BadRecordType, 2},
        // Address and start records carry 2 and 4 bytes, no more and no fewer.
        {Lines({Record(0, 2, {0x10}), END}), HexFault::BadRecordType, 1},
        {Lines({Record(0, 3, {0x00, 0x00, 0x01, 0x00, 0x00}), END}), HexFault::BadRecordType, 1},
        {Lines({Record(0, 4, {}), END}), HexFault::BadRecordType, 1},
        {Lines({Record(0, 4, {0x08, 0x00, 0x00}), END}), HexFault::BadRecordType, 1},
        {Lines({ADDRESS, DATA1, Record(0, 5, {0x08, 0x00, 0x01}), END}), HexFault::BadRecordType,
         3},
        {Lines({DATA1, END, DATA2}), HexFault::TextAfterEnd, 3},
        {Lines({DATA1, END}) + "\n", HexFault::TextAfterEnd, 3},
    };
    for (const auto& c : cases) {
        const HexCheck check = CheckIntelHex(c.Text);
        EXPECT_EQ(check.Fault, c.Fault) << c.Text;
        EXPECT_EQ(check.Line, c.Line) << c.Text;
    }
}

// The read must give the file's exact bytes with a zero after them; the same FirmwareText is then
// reused for an empty file, which must read with Size 0.
TEST(FirmwareRead, ReadsTheWholeFileWithAZeroAfterIt) {
    TemporaryFolder folder;
    const std::string text = Lines({ADDRESS, DATA1, END});
    WriteFileBytes(folder.Path("T6DA(S)RM_V1.bin"), text);
    FirmwareText read;
    ASSERT_EQ(ReadFirmwareFile(folder.Path("T6DA(S)RM_V1.bin"), read), FirmwareRead::Read);
    ASSERT_EQ(read.Size, static_cast<int>(text.size()));
    EXPECT_EQ(std::string(read.Bytes.get(), static_cast<std::size_t>(read.Size)), text);
    // Indexing at Size relies on the buffer holding Size + 1 bytes.
    EXPECT_EQ(read.Bytes[static_cast<std::size_t>(read.Size)], '\0');

    WriteFileBytes(folder.Path("empty.bin"), "");
    ASSERT_EQ(ReadFirmwareFile(folder.Path("empty.bin"), read), FirmwareRead::Read);
    EXPECT_EQ(read.Size, 0);
}

TEST(FirmwareRead, RefusesMissingAndOversizedFiles) {
    TemporaryFolder folder;
    FirmwareText read;
    EXPECT_EQ(ReadFirmwareFile(folder.Path("missing.bin"), read), FirmwareRead::OpenFailed);

    WriteFileBytes(folder.Path("large.bin"), "");
    // The file is grown to one byte over the limit and refused, then shrunk to exactly the limit
    // and read, so the limit itself is allowed.
    std::filesystem::resize_file(folder.Path("large.bin"), FIRMWARE_FILE_MAX_BYTES + 1);
    EXPECT_EQ(ReadFirmwareFile(folder.Path("large.bin"), read), FirmwareRead::TooLarge);
    std::filesystem::resize_file(folder.Path("large.bin"), FIRMWARE_FILE_MAX_BYTES);
    EXPECT_EQ(ReadFirmwareFile(folder.Path("large.bin"), read), FirmwareRead::Read);
    EXPECT_EQ(read.Size, static_cast<int>(FIRMWARE_FILE_MAX_BYTES));
}

#ifndef _WIN32
// A pipe has no size: its position is unknown, and the file is refused unread.
TEST(FirmwareRead, RefusesAStreamWithoutASize) {
    // A popen stream cannot seek, so its size is unknown; the read must fail and leave Bytes null.
    std::FILE* pipe = ::popen("printf ':00000001FF\\r\\n'", "r");
    ASSERT_NE(pipe, nullptr);
    FirmwareText read;
    EXPECT_EQ(ReadFirmwareStream(pipe, read), FirmwareRead::OpenFailed);
    EXPECT_EQ(read.Bytes, nullptr);
    ::pclose(pipe);
}

// A system file announces more bytes than it gives: the short read is refused.
TEST(FirmwareRead, RefusesAShortRead) {
    const char* path = "/sys/kernel/mm/transparent_hugepage/enabled";
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        GTEST_SKIP() << path << " is not there";
    }
    std::fseek(file, 0, SEEK_END);
    // The position at the end is the size the file announces; without a positive size the test
    // cannot show a short read and is skipped.
    const long announced = std::ftell(file);
    FirmwareText read;
    if (announced <= 0) {
        std::fclose(file);
        GTEST_SKIP() << path << " announces no size";
    }
    EXPECT_EQ(ReadFirmwareStream(file, read), FirmwareRead::OpenFailed);
    EXPECT_EQ(read.Bytes, nullptr);
    std::fclose(file);
}
#endif

} // namespace
