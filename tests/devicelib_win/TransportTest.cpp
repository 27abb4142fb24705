// The HID transport over a named pipe that stands in for the keyboard's interface: each pipe
// message is one report, as a HID interface delivers them.
#include "Firmware.h"
#include "KeyboardUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Report = std::array<std::uint8_t, REPORT_SIZE>;

// The keyboard's side: one message-mode pipe instance that the transport connects to. With
// no buffer a write waits until the peer reads it.
class PipeDevice {
  public:
    // Handle stays INVALID_HANDLE_VALUE if the pipe cannot be created; valid() reports that, and
    // every test asserts it before using the device.
    explicit PipeDevice(DWORD bufferSize = 4096) : Path(UniquePath()) {
        Handle = CreateNamedPipeW(Path.c_str(), PIPE_ACCESS_DUPLEX,
                                  PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                  bufferSize, bufferSize, 0, nullptr);
    }
    ~PipeDevice() { close(); }
    PipeDevice(const PipeDevice&) = delete;
    PipeDevice& operator=(const PipeDevice&) = delete;

    bool valid() const { return Handle != INVALID_HANDLE_VALUE; }
    const wchar_t* path() const { return Path.c_str(); }

    // Succeeds only if WriteFile succeeded and wrote the whole message; an empty vector sends a
    // zero-length message, which EmptyReportKeepsTheLength uses.
    bool send(const std::vector<std::uint8_t>& message) {
        DWORD written = 0;
        return WriteFile(Handle, message.data(), static_cast<DWORD>(message.size()), &written,
                         nullptr) &&
               written == message.size();
    }

    // Reads one pipe message of up to 4096 bytes and trims the vector to its size; a failed read
    // gives an empty vector, which is what the firmware stall test sees once the host has closed
    // its end.
    std::vector<std::uint8_t> receive() {
        std::vector<std::uint8_t> message(4096);
        DWORD received = 0;
        if (!ReadFile(Handle, message.data(), static_cast<DWORD>(message.size()), &received,
                      nullptr)) {
            return {};
        }
        message.resize(received);
        return message;
    }

    // Resetting Handle makes a second close do nothing, so the destructor is harmless after a test
    // has closed the device itself.
    void close() {
        if (valid()) {
            CloseHandle(Handle);
            Handle = INVALID_HANDLE_VALUE;
        }
    }

  private:
    // The process id and a counter that rises with each device keep the pipe names apart, both
    // within one run and between test processes running at the same time.
    static std::wstring UniquePath() {
        static int next = 0;
        return L"\\\\.\\pipe\\zelvo-transport-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(next++);
    }

    std::wstring Path;
    HANDLE Handle = INVALID_HANDLE_VALUE;
};

// Bytes first, first + 1, … wrapping at 256: Counting(10, 1) gives 1 to 10.
std::vector<std::uint8_t> Counting(std::size_t size, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

class TransportTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(device.valid()); }

    PipeDevice device;
    // Members are built in declaration order, so the pipe already exists when the transport opens
    // it.
    CVornUtil transport{device.path()};
    std::array<std::uint8_t, REPORT_DATA_SIZE> data{};
};

TEST_F(TransportTest, WriteReportDeliversTheWholeReport) {
    Report report{};
    report[2] = 0xF9;
    report[64] = 0x5A;
    ASSERT_TRUE(transport.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
    // The device receives exactly the REPORT_SIZE bytes written, the report's first byte and its
    // last (index 64) included.
    EXPECT_EQ(device.receive(), std::vector<std::uint8_t>(report.begin(), report.end()));
}

TEST_F(TransportTest, ReadReportReturnsTheDataBytes) {
    const std::vector<std::uint8_t> report = Counting(REPORT_SIZE, 0);
    ASSERT_TRUE(device.send(report));
    DWORD length = REPORT_DATA_SIZE;
    ASSERT_TRUE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
    EXPECT_EQ(length, REPORT_DATA_SIZE);
    // readReport drops the report's first byte: data[i] is report[i + 1], so with
    // Counting(REPORT_SIZE, 0) data[0] is 1.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), report.begin() + 1));
}

TEST_F(TransportTest, ShortReportReadsZeroForTheMissingBytes) {
    ASSERT_TRUE(device.send(Counting(10, 1)));
    data.fill(0xAA);
    DWORD length = REPORT_DATA_SIZE;
    ASSERT_TRUE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
    EXPECT_EQ(length, REPORT_DATA_SIZE);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The 10-byte message 1..10 loses its first byte, leaving 2..10 in data[0..8]; every other
        // byte reads zero rather than the 0xAA fill, and the length still says REPORT_DATA_SIZE.
        EXPECT_EQ(data[i], i < 9 ? i + 2 : 0) << "data byte " << i;
    }
}

TEST_F(TransportTest, EmptyReportKeepsTheLength) {
    ASSERT_TRUE(device.send({}));
    DWORD length = REPORT_DATA_SIZE;
    ASSERT_TRUE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
    EXPECT_EQ(length, REPORT_DATA_SIZE);
}

TEST_F(TransportTest, SilentPeerFailsTheReadAfterTheTimeoutAndLeavesTheTransportUsable) {
    DWORD length = REPORT_DATA_SIZE;
    const ULONGLONG start = GetTickCount64();
    // With a 300 ms limit the read must end after at least 250 ms (room for the tick count's
    // coarseness) and well before 2 seconds.
    EXPECT_FALSE(transport.readReport(data.data(), &length, 300));
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 250u);
    EXPECT_LT(waited, 2000u);

    // The cancelled read took nothing: the next report goes to the next read.
    const std::vector<std::uint8_t> report = Counting(REPORT_SIZE, 7);
    ASSERT_TRUE(device.send(report));
    ASSERT_TRUE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
    // Counting(REPORT_SIZE, 7) puts 8 in report[1], and that is what the first data byte must
    // hold.
    EXPECT_EQ(data[0], report[1]);
}

TEST_F(TransportTest, ClosedPeerFailsBothDirections) {
    // Once the pipe's server end is closed, both the write and the read fail.
    device.close();
    Report report{};
    DWORD length = REPORT_DATA_SIZE;
    EXPECT_FALSE(transport.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
    EXPECT_FALSE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
}

TEST(TransportStallTest, PeerThatTakesNoReportFailsTheWriteAfterItsTimeLimit) {
    // A pipe with no buffer: the device never reads, so the write can only end by its own time
    // limit, checked here with 100 ms of slack below and 3 seconds above.
    PipeDevice device(0);
    ASSERT_TRUE(device.valid());
    CVornUtil transport(device.path());
    Report report{};
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(transport.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, WRITE_TIMEOUT_MS - 100);
    EXPECT_LT(waited, WRITE_TIMEOUT_MS + 3000);
}

// A keyboard paces a firmware download by taking a line late, here line 2 three seconds late
// (longer than any other write may wait): the download still sends every line.
TEST(TransportStallTest, FirmwareLineTakenLateStillGoesThrough) {
    PipeDevice device(0);
    ASSERT_TRUE(device.valid());
    auto transport = std::make_unique<CVornUtil>(device.path());
    std::vector<std::vector<std::uint8_t>> lines;
    std::thread keyboard([&] {
        lines.push_back(device.receive());
        Sleep(WRITE_TIMEOUT_MS + 1000);
        for (int line = 2; line <= 4; ++line) {
            lines.push_back(device.receive()); // empty once the host has closed its end
        }
    });
    const std::string text = ":0100000001FE\r\n:0100010002FC\r\n:0100020003FA\r\n:00000001FF\r\n";
    EXPECT_TRUE(
        DownloadFirmware(nullptr, text.c_str(), transport.get(), static_cast<int>(text.size())));
    // Closing the host end before the join means that any receive still waiting for a line returns
    // empty instead of blocking the thread forever.
    transport.reset();
    keyboard.join();
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line travels as a whole REPORT_SIZE report with the colon at index 2, the record's
        // bytes following it from index 3.
        ASSERT_EQ(lines[i].size(), REPORT_SIZE) << "line " << i + 1;
        EXPECT_EQ(lines[i][2], ':');
    }
    // From the colon on, the bytes are the count (index 3), the address (4 and 5), the record type
    // (6) and the first data byte (7).
    EXPECT_EQ(lines[1][7], 0x02); // line 2's data byte
    EXPECT_EQ(lines[3][6], 0x01); // the end-of-file record type
}

TEST(TransportOpenTest, UnopenablePathGivesATransportWhoseTransfersFail) {
    CVornUtil transport(L"\\\\.\\pipe\\zelvo-transport-nobody-listens");
    // Constructing a transport for a pipe that does not exist still succeeds, but its Handle is
    // invalid and both transfers fail.
    EXPECT_EQ(transport.Handle, INVALID_HANDLE_VALUE);
    Report report{};
    std::array<std::uint8_t, REPORT_DATA_SIZE> data{};
    DWORD length = REPORT_DATA_SIZE;
    EXPECT_FALSE(transport.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
    EXPECT_FALSE(transport.readReport(data.data(), &length, READ_TIMEOUT_MS));
}

TEST(TransportOpenTest, InterfaceHeldByAnotherProgramGivesATransportWhoseTransfersFail) {
    PipeDevice device;
    ASSERT_TRUE(device.valid());
    CVornUtil holder(device.path());
    // The pipe has a single instance, so the second open gets nothing while holder keeps it;
    // holder's own write still goes through.
    CVornUtil second(device.path());
    Report report{};
    EXPECT_FALSE(second.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
    EXPECT_TRUE(holder.writeReport(report.data(), REPORT_SIZE, WRITE_TIMEOUT_MS));
}

} // namespace
