// Every exchange of the library against the simulated keyboard, through the facade.
#include "KeyboardTestSupport.h"

#include "DeviceConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

// reopen makes a fresh facade on the same simulated keyboard, so what reads back comes from the
// keyboard's memory and not from the writer's own settings.
TEST(SimulatedExchange, KeysWrittenReadBackAsTheyWereGiven) {
    ConnectedKeyboard connected;
    const auto assignments = SampleAssignments();
    Assign(*connected.Device, assignments);
    ASSERT_TRUE(connected.Device->writeKeyConfigurationToDev(nullptr));

    auto restarted = connected.reopen();
    ASSERT_TRUE(restarted->readKeyDefinationFromDev(nullptr));
    for (const KeyAssignment& assignment : assignments) {
        EXPECT_EQ(ReadBack(*restarted, assignment.Layer, assignment.Key), assignment.Descriptor)
            << "layer " << assignment.Layer << " key " << assignment.Key;
    }
    // Keys outside the sample read back as {0, 0}, a normal descriptor with no codes.
    EXPECT_EQ(ReadBack(*restarted, LAYER_TOP, 1), (std::vector<int>{0, 0}));
    EXPECT_EQ(ReadBack(*restarted, LAYER_FN, 86), (std::vector<int>{0, 0}));
}

// The program runs exchanges on a worker thread while its window may scan for the keyboard.
TEST(SimulatedExchange, ExchangeOnAWorkerWhileTheScanRuns) {
    ConnectedKeyboard connected;
    const auto assignments = SampleAssignments();
    Assign(*connected.Device, assignments);
    // done is atomic because the scanning loop reads it while the worker sets it; written and read
    // are looked at only after join.
    std::atomic<bool> done{false};
    bool written = false;
    bool read = false;
    std::thread worker([&] {
        written = connected.Device->writeKeyConfigurationToDev(nullptr);
        read = connected.Device->readKeyDefinationFromDev(nullptr);
        done = true;
    });
    // A second facade scans on the main thread during the worker's exchanges, and every scan must
    // still report the connected model.
    CVornHWI scanner;
    while (!done) {
        EXPECT_EQ(scanner.DetectDeviceType(), DEVICE_TYPE_ULVO);
    }
    worker.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(read);
    // assignments[9] is the 500-step macro with delays on LAYER_FN key 40, which the worker wrote
    // and then read back.
    EXPECT_EQ(ReadBack(*connected.Device, LAYER_FN, 40), assignments[9].Descriptor);
}

TEST(SimulatedExchange, KeyboardKeepsRecordsAsTheHostSentThem) {
    ConnectedKeyboard connected;
    Assign(*connected.Device, {{LAYER_TOP, 5, {0, 1, 4}}});
    ASSERT_TRUE(connected.Device->writeKeyConfigurationToDev(nullptr));

    const KeyboardMemory memory = connected.Keyboard->memory();
    StoredRecord expected(KEY_RECORD_SIZE);
    // The record at index 4 is key 5's: seven head bytes, the last three being the descriptor {0,
    // 1, 4}, then zeros up to KEY_RECORD_SIZE.
    const std::uint8_t head[] = {0x00, 0xF0, 0x01, 0x05, 0x00, 0x01, 0x04};
    std::memcpy(expected.data(), head, sizeof head);
    EXPECT_EQ(memory.Records[4], expected);
    // Every slot was sent, the unassigned ones as empty normal records.
    for (const StoredRecord& record : memory.Records) {
        EXPECT_EQ(record.size(), static_cast<std::size_t>(KEY_RECORD_SIZE));
    }
}

TEST(SimulatedExchange, FreshKeyboardSendsNoRecords) {
    ConnectedKeyboard connected;
    ASSERT_TRUE(connected.Device->readKeyDefinationFromDev(nullptr));
    EXPECT_EQ(ReadBack(*connected.Device, LAYER_TOP, 5), (std::vector<int>{0, 0}));
}

TEST(SimulatedExchange, ColoursWrittenReadBack) {
    ConnectedKeyboard connected;
    std::vector<int> colors = SampleColors();
    ASSERT_TRUE(connected.Device->setKeyboardLightArea(colors.data()));

    auto restarted = connected.reopen();
    ASSERT_TRUE(restarted->readKeyLightFromDev());
    std::vector<int> read(LIGHT_AREA_SIZE, -1);
    ASSERT_TRUE(restarted->getKeyboardLightArea(read.data()));
    // Colours come back one byte each, so the sample values are cut to 8 bits before comparing: 3
    // + 7 * 40 = 283 comes back as 27.
    for (int& value : colors) {
        value &= 0xFF;
    }
    EXPECT_EQ(read, colors);
}

TEST(SimulatedExchange, FreshKeyboardIsLitWhite) {
    ConnectedKeyboard connected;
    ASSERT_TRUE(connected.Device->readKeyLightFromDev());
    std::vector<int> read(LIGHT_AREA_SIZE);
    connected.Device->getKeyboardLightArea(read.data());
    EXPECT_EQ(read, std::vector<int>(LIGHT_AREA_SIZE, 255));
}

TEST(SimulatedExchange, PressCountersArePlausibleAndStablePerModel) {
    ConnectedKeyboard connected(DEVICE_TYPE_S);
    std::array<int, PRESS_COUNTER_COUNT> counts{};
    ASSERT_TRUE(connected.Device->getPressCounterFromDev(counts.data()));

    const KeyboardMemory memory = connected.Keyboard->memory();
    for (int key = 0; key < PRESS_COUNTER_COUNT; ++key) {
        // Each count matches the simulated memory, and the counters depend only on the model: a
        // fresh memory of the same model has the same ones, and another model's differ.
        EXPECT_EQ(static_cast<std::uint32_t>(counts[key]), memory.Counters[key]);
        EXPECT_GT(counts[key], 0);
        EXPECT_LT(counts[key], 1000000);
    }
    EXPECT_EQ(KeyboardMemory(DEVICE_TYPE_S).Counters, memory.Counters);
    EXPECT_NE(KeyboardMemory(DEVICE_TYPE_ULVO).Counters, memory.Counters);
}

TEST(SimulatedExchange, EachModelIsFoundWithItsTypeAndVersion) {
    const std::pair<int, const wchar_t*> models[] = {
        {DEVICE_TYPE_ULVO_BLE, L"T6DA(ULVO)RM.BLe V2.05"},
        {DEVICE_TYPE_S_BLE, L"T6DA(S)RM.BLe V2.03"},
        {DEVICE_TYPE_S, L"T6DA(S)RM V1.12"},
        {DEVICE_TYPE_ULVO, L"T6DA(ULVO)RM V1.16"},
    };
    for (const auto& [type, version] : models) {
        ConnectedKeyboard connected(type);
        EXPECT_EQ(connected.Device->DetectDeviceType(), type);
        EXPECT_TRUE(connected.Device->DetectDevice());
        wchar_t text[64] = {};
        ASSERT_TRUE(connected.Device->ReadKeyboardVersion(text));
        EXPECT_EQ(std::wstring(text), version);
    }
}

TEST(SimulatedExchange, NoKeyboardConnected) {
    // With no simulated keyboard registered, the scan, the type check and the open all fail.
    UseSimulatedKeyboard(nullptr);
    CVornHWI device;
    EXPECT_FALSE(device.DetectDevice());
    EXPECT_EQ(device.DetectDeviceType(), DEVICE_TYPE_NONE);
    EXPECT_FALSE(device.__createDev());
}

TEST(SimulatedExchange, FirmwareLinesAreTakenAndCounted) {
    ConnectedKeyboard connected;
    // Three Intel HEX records: an extended address record, sixteen data bytes, and the end-of-file
    // record.
    char text[] = ":020000040800F2\r\n:10000000000102030405060708090A0B0C0D0E0F78\r\n"
                  ":00000001FF\r\n";
    ASSERT_TRUE(connected.Device->WriteFirmwareToKeyboard(text, sizeof text - 1, nullptr));

    EXPECT_EQ(connected.Keyboard->firmwareLineCount(), 3u);
    const auto lines = connected.Keyboard->firmwareLines();
    ASSERT_EQ(lines.size(), 3u);
    ReportData end{};
    // The kept end line is the report id, ':' as 0x3A, then the record's hex pairs as bytes:
    // length 0, address 0 0, type 1, checksum 0xFF.
    const std::uint8_t head[] = {0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF};
    std::memcpy(end.data(), head, sizeof head);
    EXPECT_EQ(lines[2], end);
    // In the data line, byte 2 is the length 0x10 and byte 22 the checksum 0x78: 2 + 1 length + 2
    // address + 1 type + 16 data = 22.
    EXPECT_EQ(lines[1][2], 0x10);
    EXPECT_EQ(lines[1][22], 0x78);
}

TEST(SimulatedExchange, EveryFirmwareLineIsKeptInOrder) {
    ConnectedKeyboard connected;
    std::string text;
    for (int i = 0; i < 40; ++i) {
        char line[32];
        // Each line is a one-byte data record holding i. Byte 6 of each kept line is that data
        // byte, so the check shows the order was kept and no line was dropped.
        std::snprintf(line, sizeof line, ":01000000%02X00\r\n", i);
        text += line;
    }
    ASSERT_TRUE(connected.Device->WriteFirmwareToKeyboard(text.data(),
                                                          static_cast<int>(text.size()), nullptr));
    EXPECT_EQ(connected.Keyboard->firmwareLineCount(), 40u);
    const auto lines = connected.Keyboard->firmwareLines();
    ASSERT_EQ(lines.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)][6], i);
    }
}
