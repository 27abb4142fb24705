// The library against a keyboard that misbehaves: silence, an unplug in the middle of an
// exchange, junk, stale and oversized reports, late answers.
#include "KeyboardTestSupport.h"

#include "DeviceConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <future>
#include <ostream>

namespace {

// True when the report line of a capture is the key write's end report.
bool IsKeyEnd(const std::string& line) {
    return line.rfind("> 00 00 f6 f6", 0) == 0;
}

std::vector<int> Masked(std::vector<int> colors) {
    for (int& value : colors) {
        value &= 0xFF;
    }
    return colors;
}

} // namespace

TEST(SimulatedFaults, SilentKeyboardFailsEveryRead) {
    ConnectedKeyboard connected;
    connected.Keyboard->setSilent(true);
    CVornHWI& device = *connected.Device;
    wchar_t version[64];
    EXPECT_FALSE(device.ReadKeyboardVersion(version));
    EXPECT_FALSE(device.readKeyDefinationFromDev(nullptr));
    EXPECT_FALSE(device.readKeyLightFromDev());
    std::array<int, PRESS_COUNTER_COUNT> counts;
    counts.fill(-1);
    EXPECT_FALSE(device.getPressCounterFromDev(counts.data())); // previous counts, failure reported
    EXPECT_EQ(counts, (std::array<int, PRESS_COUNTER_COUNT>{}));
    // Silence is not an unplug: the keyboard is still there and takes requests.
    EXPECT_TRUE(device.DetectDevice());
    EXPECT_TRUE(device.writeKeyConfigurationToDev(nullptr));
}

TEST(SimulatedFaults, ReadOfSilentKeyboardEndsAtTheShorterWait) {
    SimulatedKeyboard keyboard(DEVICE_TYPE_ULVO);
    keyboard.setSilenceWait(std::chrono::hours(1));
    EXPECT_FALSE(keyboard.readInputReport(1).has_value()); // the caller's 1 ms wins
}

// A stalled keyboard keeps a transfer waiting past the caller's timeout until the stall ends.
TEST(SimulatedFaults, AStalledKeyboardHoldsTransfersUntilReleased) {
    SimulatedKeyboard keyboard(DEVICE_TYPE_ULVO);
    keyboard.setStalled(true);
    const std::array<std::uint8_t, REPORT_SIZE> report{};
    auto write = std::async(std::launch::async, [&] {
        return keyboard.writeOutputReport(report.data(), report.size());
    });
    auto read = std::async(std::launch::async, [&] { return keyboard.readInputReport(1); });
    EXPECT_EQ(write.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    keyboard.setStalled(false);
    EXPECT_TRUE(write.get());
    EXPECT_FALSE(read.get().has_value());
}

TEST(SimulatedFaults, UnplugDuringKeyWriteSendsNoEndReport) {
    TemporaryFolder dir;
    for (int failing : {1, 3, 176}) {
        SCOPED_TRACE(failing);
        ConnectedKeyboard fresh;
        std::filesystem::remove(dir.Path("capture.txt"));
        fresh.Keyboard->setCaptureFile(dir.Path("capture.txt"));
        Assign(*fresh.Device, SampleAssignments());
        fresh.Keyboard->failWrite(failing);

        EXPECT_FALSE(fresh.Device->writeKeyConfigurationToDev(nullptr));
        const auto lines = ReadLines(dir.Path("capture.txt"));
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(failing - 1));
        for (const std::string& line : lines) {
            EXPECT_FALSE(IsKeyEnd(line));
        }
        // A write cut off before its end leaves the keyboard's memory as it was.
        EXPECT_EQ(fresh.Keyboard->memory().Records, KeyboardMemory(DEVICE_TYPE_ULVO).Records);
        // Unplugged: nothing goes through any more, and the scan no longer finds it.
        EXPECT_FALSE(fresh.Device->readKeyLightFromDev());
        EXPECT_FALSE(fresh.Device->DetectDevice());
        EXPECT_FALSE(fresh.reopen()->__createDev());
    }
}

TEST(SimulatedFaults, UnplugDuringReadsFailsThem) {
    struct Read {
        int FailingRead;
        std::function<bool(CVornHWI&)> Run;
    };
    const Read reads[] = {
        {12, [](CVornHWI& device) { return device.readKeyDefinationFromDev(nullptr); }},
        {3, [](CVornHWI& device) { return device.readKeyLightFromDev(); }},
        {1,
         [](CVornHWI& device) {
             wchar_t version[64];
             return device.ReadKeyboardVersion(version);
         }},
    };
    for (const Read& read : reads) {
        ConnectedKeyboard connected;
        Assign(*connected.Device, SampleAssignments());
        ASSERT_TRUE(connected.Device->writeKeyConfigurationToDev(nullptr));
        connected.Keyboard->failRead(read.FailingRead);
        EXPECT_FALSE(read.Run(*connected.Device));
        EXPECT_TRUE(connected.Keyboard->unplugged());
        EXPECT_FALSE(read.Run(*connected.Device));
    }
}

// Each misbehaviour is switched on after the keys and colours are written; every read must
// still give back exactly what was written.
struct ReplyFault {
    const char* Name;
    std::function<void(SimulatedKeyboard&)> BeforeEachRead;
};

void PrintTo(const ReplyFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class SimulatedReplyFaults : public testing::TestWithParam<ReplyFault> {};

TEST_P(SimulatedReplyFaults, ReadsGiveBackWhatWasWritten) {
    ConnectedKeyboard connected;
    const auto assignments = SampleAssignments();
    Assign(*connected.Device, assignments);
    ASSERT_TRUE(connected.Device->writeKeyConfigurationToDev(nullptr));
    std::vector<int> colors = SampleColors();
    connected.Device->setKeyboardLightArea(colors.data());

    auto device = connected.reopen();
    SimulatedKeyboard& keyboard = *connected.Keyboard;
    GetParam().BeforeEachRead(keyboard);
    ASSERT_TRUE(device->readKeyDefinationFromDev(nullptr));
    for (const KeyAssignment& assignment : assignments) {
        EXPECT_EQ(ReadBack(*device, assignment.Layer, assignment.Key), assignment.Descriptor);
    }
    GetParam().BeforeEachRead(keyboard);
    ASSERT_TRUE(device->readKeyLightFromDev());
    std::vector<int> read(LIGHT_AREA_SIZE);
    device->getKeyboardLightArea(read.data());
    EXPECT_EQ(read, Masked(colors));

    GetParam().BeforeEachRead(keyboard);
    std::array<int, PRESS_COUNTER_COUNT> counts{};
    device->getPressCounterFromDev(counts.data());
    const auto expected = keyboard.memory().Counters;
    for (int key = 0; key < PRESS_COUNTER_COUNT; ++key) {
        EXPECT_EQ(static_cast<std::uint32_t>(counts[key]), expected[key]);
    }
    EXPECT_EQ(keyboard.waitingReports(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SimulatedReplyFaults,
    testing::Values(
        ReplyFault{"Junk", [](SimulatedKeyboard& k) { k.setJunkReports(true); }},
        ReplyFault{"Stale", [](SimulatedKeyboard& k) { k.queueStaleReports(3); }},
        ReplyFault{"StaleAnswers",
                   [](SimulatedKeyboard& k) {
                       for (std::uint8_t read :
                            {CMD_COUNTER_READ, CMD_LIGHT_READ, CMD_KEY_READ, CMD_VERSION_READ}) {
                           k.leaveStaleAnswer(read);
                       }
                   }},
        ReplyFault{"OversizedChunks", [](SimulatedKeyboard& k) { k.setOversizedChunks(true); }},
        ReplyFault{"OversizedReports", [](SimulatedKeyboard& k) { k.setOversizedReports(true); }}),
    [](const testing::TestParamInfo<ReplyFault>& info) { return info.param.Name; });

// A read that gives up on a late answer leaves it behind. The exchanges after it must neither
// take it for their own answer nor report success with what they did not read.
TEST(SimulatedFaults, LateAnswerIsNotTakenByTheExchangesAfterIt) {
    ConnectedKeyboard connected;
    Assign(*connected.Device, SampleAssignments());
    ASSERT_TRUE(connected.Device->writeKeyConfigurationToDev(nullptr));
    std::vector<int> colors = SampleColors();
    ASSERT_TRUE(connected.Device->setKeyboardLightArea(colors.data()));

    auto device = connected.reopen(); // nothing read yet: no colours, no counts, no keys
    SimulatedKeyboard& keyboard = *connected.Keyboard;
    keyboard.answerNextRequestLate();
    std::array<int, PRESS_COUNTER_COUNT> counts{};
    EXPECT_FALSE(device->getPressCounterFromDev(counts.data()));
    // The counter answer arrives after the colour request, ahead of the colours.
    EXPECT_FALSE(device->readKeyLightFromDev());

    // Each read from now on drops what is waiting and takes its own answer.
    ASSERT_TRUE(device->readKeyLightFromDev());
    std::vector<int> read(LIGHT_AREA_SIZE);
    device->getKeyboardLightArea(read.data());
    EXPECT_EQ(read, Masked(colors));
    ASSERT_TRUE(device->getPressCounterFromDev(counts.data()));
    const auto expected = keyboard.memory().Counters;
    for (int key = 0; key < PRESS_COUNTER_COUNT; ++key) {
        EXPECT_EQ(static_cast<std::uint32_t>(counts[key]), expected[key]);
    }
    ASSERT_TRUE(device->readKeyDefinationFromDev(nullptr));
    for (const KeyAssignment& assignment : SampleAssignments()) {
        EXPECT_EQ(ReadBack(*device, assignment.Layer, assignment.Key), assignment.Descriptor);
    }
    EXPECT_EQ(keyboard.waitingReports(), 0u);
}

TEST(SimulatedFaults, OversizedReportsAreCutToOneReport) {
    ConnectedKeyboard connected(DEVICE_TYPE_S);
    connected.Keyboard->setOversizedReports(true);
    wchar_t version[64] = {};
    ASSERT_TRUE(connected.Device->ReadKeyboardVersion(version));
    EXPECT_EQ(std::wstring(version), L"T6DA(S)RM V1.12");
}
