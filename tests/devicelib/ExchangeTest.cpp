// The report exchanges of the keyboard object against the scripted transport.
#include "FakeTransport.h"
#include "MessageSink.h"
#include "RecordHelpers.h"
#include "Vorn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <string>

namespace {

ReportData Data(std::initializer_list<std::uint8_t> leading) {
    ReportData data{};
    std::copy(leading.begin(), leading.end(), data.begin());
    return data;
}

ReportData Filled(std::uint8_t first, std::uint8_t rest) {
    ReportData data;
    data.fill(rest);
    data[0] = first;
    return data;
}

// A colour or counter chunk: 00 command count, then count bytes first, first + 1, ...
ReportData Chunk(std::uint8_t command, int count, int first) {
    ReportData data = Data({0, command, std::uint8_t(count)});
    for (int i = 0; i < count && 3 + i < 64; ++i) {
        data[3 + i] = static_cast<std::uint8_t>(first + i);
    }
    return data;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> values(last - first + 1);
    std::iota(values.begin(), values.end(), first);
    return values;
}

class Exchange : public ::testing::Test {
  protected:
    void store(int layer, int key, const std::vector<int>& descriptor) {
        keyboard.storeKeyRecord(Parse(layer, key, descriptor));
    }
    std::vector<int> slot(int layer, int key) const {
        return DescriptorOf(keyboard.keyRecord((layer - 1) * KEY_COUNT + key - 1));
    }
    ReportData written(std::size_t i) const {
        ReportData data;
        std::copy_n(transport.writtenData(i), data.size(), data.begin());
        return data;
    }
    void queue(const std::vector<std::uint8_t>& chunks) { queueOn(transport, chunks); }
    static void queueOn(FakeTransport& replies, const std::vector<std::uint8_t>& chunks) {
        for (std::size_t at = 0; at < chunks.size(); at += KEY_RECORD_SIZE) {
            ReportData data;
            std::copy_n(chunks.begin() + at, data.size(), data.begin());
            replies.queueReply(data);
        }
    }

    FakeTransport transport;
    CVorn keyboard{&transport};
    MessageSink sink;
};

TEST_F(Exchange, KeyWriteOfEmptySlotsSendsBeginRecordsAndEnd) {
    EXPECT_TRUE(keyboard.writeKeyConfiguration(sink.window()));
    ASSERT_EQ(transport.Written.size(), 176u);
    for (std::size_t i = 0; i < transport.Written.size(); ++i) {
        EXPECT_EQ(transport.WriteLengths[i], 65u);
        EXPECT_EQ(transport.Written[i][0], 0); // report id
    }
    EXPECT_EQ(written(0), Data({0, 0xF1}));
    EXPECT_EQ(written(1), Data({0, 0xF0, 1, 1, 0, 0}));
    EXPECT_EQ(written(87), Data({0, 0xF0, 1, 87, 0, 0}));
    EXPECT_EQ(written(88), Data({0, 0xF0, 2, 1, 0, 0}));
    EXPECT_EQ(written(174), Data({0, 0xF0, 2, 87, 0, 0}));
    EXPECT_EQ(written(175), Filled(0, 0xF6));
    EXPECT_EQ(sink.takeProgress(), Range(0, 173));
}

TEST_F(Exchange, KeyWriteSendsStoredRecordsAndEveryMacroChunk) {
    store(1, 1, {0, 1, 4});
    store(1, 2, MacroDescriptor(0, 1, 0, 0, 60, std::vector<int>(60, 5)));
    store(1, 3, MacroDescriptor(0, 1, 0, 0, 0, {}));
    EXPECT_TRUE(keyboard.writeKeyConfiguration(nullptr));
    ASSERT_EQ(transport.Written.size(), 176u);
    EXPECT_EQ(written(1), Data({0, 0xF0, 1, 1, 0, 1, 4}));
    const auto macro = EncodeRecord(*keyboard.keyRecord(1));
    EXPECT_TRUE(std::equal(macro.begin(), macro.begin() + 64, transport.writtenData(2)));
    EXPECT_TRUE(std::equal(macro.begin() + 64, macro.end(), transport.writtenData(3)));
    EXPECT_EQ(written(4), Data({0, 0xF0, 1, 4, 0, 0})); // the empty macro sent nothing
    EXPECT_TRUE(sink.takeProgress().empty());           // no window, no progress
}

TEST_F(Exchange, KeyWriteStopsAtTheFirstFailedWrite) {
    struct Case {
        int FailingWrite;
        std::size_t Sent;
        std::vector<int> Progress;
    };
    const Case cases[] = {
        {1, 0, {}},                // the begin report
        {3, 2, {}},                // the macro's second chunk
        {50, 49, Range(0, 46)},    // an empty slot
        {177, 176, Range(0, 173)}, // the end report
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FailingWrite);
        FakeTransport failing;
        CVorn device(&failing);
        device.storeKeyRecord(Parse(1, 1, MacroDescriptor(0, 1, 0, 0, 60, std::vector<int>(60))));
        failing.failWritesFrom(c.FailingWrite);
        EXPECT_FALSE(device.writeKeyConfiguration(sink.window()));
        EXPECT_EQ(failing.Written.size(), c.Sent);
        EXPECT_EQ(sink.takeProgress(), c.Progress);
    }
}

TEST_F(Exchange, KeyReadStoresWhatArrivesUntilTheEndMark) {
    store(1, 20, {0, 1, 9});                           // no record arrives for it: kept
    transport.queueReply(Data({0, 0x5A, 3, 1, 2, 3})); // of no known form: passed over
    transport.queueReply(Data({0, 0xF0, 1, 5, 0, 1, 4}));
    transport.queueReply(Data({0, 0xF0, 2, 87, 1, 0x01, 0x2C, 2, 4, 5}));
    queue(EncodeRecord(*Parse(1, 10, MacroDescriptor(1, 2, 0, 7, 60, std::vector<int>(60, 6)))));
    transport.queueReply(Data({0xF6}));
    transport.queueReply(Data({0, 0xF0, 1, 6, 0, 1, 4})); // after the end: not read

    EXPECT_TRUE(keyboard.readKeyDefinitions(sink.window()));
    EXPECT_EQ(written(0), Data({0, 0xF2}));
    EXPECT_EQ(slot(1, 5), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(slot(2, 87), (std::vector<int>{1, 300, 2, 4, 5}));
    EXPECT_EQ(slot(1, 10), MacroDescriptor(1, 2, 0, 7, 60, std::vector<int>(60, 6)));
    EXPECT_EQ(slot(1, 20), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(slot(1, 6), (std::vector<int>{0, 0}));
    EXPECT_EQ(sink.takeProgress(), (std::vector<int>{4, 173, 9}));
    EXPECT_EQ(transport.repliesLeft(), 1u);
    for (DWORD timeout : transport.ReadTimeouts) {
        EXPECT_EQ(timeout, READ_TIMEOUT_MS);
    }
    EXPECT_EQ(transport.WriteTimeouts, std::vector<DWORD>{WRITE_TIMEOUT_MS});
}

TEST_F(Exchange, KeyReadEndMarkComesFirst) {
    store(1, 1, {0, 1, 4});
    transport.queueReply(Data({0xF6, 0xF0, 1, 1, 0, 1, 5})); // an end mark, though F0 follows
    EXPECT_TRUE(keyboard.readKeyDefinitions(sink.window()));
    EXPECT_EQ(slot(1, 1), (std::vector<int>{0, 1, 4}));
    EXPECT_TRUE(sink.takeProgress().empty());
}

TEST_F(Exchange, KeyReadTakesMacroChunksWithoutLookingAtThem) {
    auto chunks = EncodeRecord(*Parse(1, 3, MacroDescriptor(0, 1, 0, 0, 60, Range(1, 60))));
    chunks[64] = 0xF6; // would be an end mark, but it is the second chunk
    queue(chunks);
    transport.queueReply(Data({0xF6}));
    EXPECT_TRUE(keyboard.readKeyDefinitions(sink.window()));
    EXPECT_EQ(slot(1, 3), MacroDescriptor(0, 1, 0, 0, 60, Range(1, 60)));
    EXPECT_EQ(sink.takeProgress(), (std::vector<int>{2}));
}

TEST_F(Exchange, KeyReadPassesOverRecordsForNoSlot) {
    store(1, 1, {0, 1, 9});
    const ReportData bad[] = {
        Data({0, 0xF0, 0, 1, 0, 1, 4}),  // Layer 0
        Data({0, 0xF0, 3, 1, 0, 1, 4}),  // Layer 3
        Data({0, 0xF0, 1, 0, 0, 1, 4}),  // Key 0
        Data({0, 0xF0, 1, 88, 0, 1, 4}), // Key 88
    };
    for (const auto& report : bad) {
        transport.queueReply(report);
    }
    transport.queueReply(Data({0, 0xF0, 1, 2, 0, 1, 4}));
    transport.queueReply(Data({0xF6}));
    EXPECT_TRUE(keyboard.readKeyDefinitions(sink.window()));
    EXPECT_EQ(slot(1, 1), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(slot(1, 2), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(sink.takeProgress(), (std::vector<int>{1}));
}

TEST_F(Exchange, KeyReadEmptiesASlotWhoseRecordIsRefused) {
    // Each refused record addresses key 1 of layer 1, which held a record before the read:
    // the keyboard no longer holds it, so the slot must not show it.
    const std::vector<std::uint8_t> refused[] = {
        Chunks({0, 0xF0, 1, 1, 5, 1, 4}),     // Kind 5
        Chunks({0, 0xF0, 1, 1, 0, 59}),       // 59 codes do not fit a body
        Chunks({0, 0xF0, 1, 1, 1, 0, 0, 57}), // 57 emulation codes do not either
        // 16384 timed steps: one more than a 16-bit payload can carry back out.
        Chunks({0, 0xF0, 1, 1, 2, 1, 1, 0, 0, 0xFF, 0xFF}, MACRO_MAX_CHUNKS),
    };
    for (const auto& record : refused) {
        SCOPED_TRACE(testing::PrintToString(record[4]));
        FakeTransport replies;
        CVorn device(&replies);
        device.storeKeyRecord(Parse(1, 1, {0, 1, 9}));
        device.storeKeyRecord(Parse(1, 2, {0, 1, 9}));
        queueOn(replies, record);
        replies.queueReply(Data({0, 0xF0, 1, 2, 0, 1, 4}));
        replies.queueReply(Data({0xF6}));
        EXPECT_TRUE(device.readKeyDefinitions(sink.window()));
        EXPECT_EQ(DescriptorOf(device.keyRecord(0)), (std::vector<int>{0, 0}));
        EXPECT_EQ(DescriptorOf(device.keyRecord(1)), (std::vector<int>{0, 1, 4}));
        EXPECT_EQ(sink.takeProgress(), (std::vector<int>{1}));
    }
}

TEST_F(Exchange, KeyReadFailures) {
    store(1, 3, {0, 1, 9});
    // The request cannot be sent.
    transport.failWritesFrom(1);
    EXPECT_FALSE(keyboard.readKeyDefinitions(nullptr));
    transport.failWritesFrom(1000);

    // The keyboard goes silent after one record: what arrived stays.
    transport.queueReply(Data({0, 0xF0, 1, 1, 0, 1, 4}));
    EXPECT_FALSE(keyboard.readKeyDefinitions(nullptr));
    EXPECT_EQ(slot(1, 1), (std::vector<int>{0, 1, 4}));

    // A macro's second chunk never comes: its slot is left empty.
    queue(EncodeRecord(*Parse(1, 3, MacroDescriptor(0, 1, 0, 0, 60, Range(1, 60)))));
    transport.failReadsFrom(2);
    EXPECT_FALSE(keyboard.readKeyDefinitions(nullptr));
    EXPECT_EQ(slot(1, 3), (std::vector<int>{0, 0}));
}

TEST_F(Exchange, WrittenKeysReadBackAsTheyWere) {
    store(1, 1, {0, 1, 4});
    store(1, 2, {0, 6, 0xE0, 0xE1, 0xE2, 0xE3, 4, 5});
    store(2, 5, {1, 250, 3, 4, 5, 6});
    store(2, 6, MacroDescriptor(2, 5, 0, 20, 500, std::vector<int>(500, 7)));
    store(2, 87, MacroDescriptor(0, 1, 1, 0, 3, {4, 100, 0x84, 200, 5}));
    ASSERT_TRUE(keyboard.writeKeyConfiguration(nullptr));

    // The keyboard sends the records back as it took them, then its end mark.
    FakeTransport readBack;
    for (std::size_t i = 1; i + 1 < transport.Written.size(); ++i) {
        ReportData data;
        std::copy_n(transport.writtenData(i), data.size(), data.begin());
        readBack.queueReply(data);
    }
    readBack.queueReply(Data({0xF6}));
    CVorn fresh(&readBack);
    ASSERT_TRUE(fresh.readKeyDefinitions(sink.window()));
    for (int s = 0; s < KEY_SLOT_COUNT; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(DescriptorOf(fresh.keyRecord(s)), DescriptorOf(keyboard.keyRecord(s)));
    }
    EXPECT_EQ(sink.takeProgress(), Range(0, 173));
}

TEST_F(Exchange, LightWriteSendsSevenReports) {
    std::vector<int> colours(LIGHT_AREA_SIZE);
    std::iota(colours.begin(), colours.end(), 0);
    colours[0] = 0x1FF;
    EXPECT_TRUE(keyboard.writeKeyLight(colours.data()));
    ASSERT_EQ(transport.Written.size(), 7u);
    EXPECT_EQ(written(0), Data({0, 0xE1}));
    const int sizes[] = {61, 61, 61, 61, 17};
    int offset = 0;
    for (int i = 0; i < 5; ++i) {
        ReportData expected = Chunk(0xE0, sizes[i], offset);
        if (i == 0) {
            expected[3] = 0xFF;
        }
        EXPECT_EQ(written(1 + i), expected);
        offset += sizes[i];
    }
    EXPECT_EQ(written(6), Filled(0xE6, 0xE6));
    EXPECT_EQ(keyboard.LightArea[0], 0xFF);
    EXPECT_EQ(keyboard.LightArea[260], 260 & 0xFF);
    EXPECT_TRUE(sink.takeProgress().empty());
}

TEST_F(Exchange, LightWriteReportsAFailedReportAndStopsThere) {
    const int colours[LIGHT_AREA_SIZE] = {7};
    for (int failing : {1, 3, 7}) {
        SCOPED_TRACE(failing);
        FakeTransport failingTransport;
        CVorn device(&failingTransport);
        failingTransport.failWritesFrom(failing);
        EXPECT_FALSE(device.writeKeyLight(colours));
        EXPECT_EQ(failingTransport.Written.size(), static_cast<std::size_t>(failing - 1));
        EXPECT_EQ(device.LightArea[0], 7); // stored before anything is sent
    }
}

TEST_F(Exchange, LightReadFillsTheColoursInArrivalOrder) {
    for (int offset : {0, 61, 122, 183, 244}) {
        transport.queueReply(Chunk(0xE0, std::min(61, 261 - offset), offset + 1));
    }
    transport.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(keyboard.readKeyLight());
    EXPECT_EQ(written(0), Data({0, 0xE2}));
    for (int i = 0; i < LIGHT_AREA_SIZE; ++i) {
        EXPECT_EQ(keyboard.LightArea[i], (i + 1) & 0xFF);
    }

    // Other sizes are appended as they come; bytes that do not come keep their values.
    FakeTransport partial;
    CVorn device(&partial);
    std::fill(std::begin(device.LightArea), std::end(device.LightArea), 9);
    partial.queueReply(Chunk(0xE0, 2, 100));
    partial.queueReply(Data({0, 0x5A, 1, 50})); // of no known form: passed over
    partial.queueReply(Chunk(0xE0, 1, 200));
    partial.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(device.readKeyLight());
    EXPECT_EQ(device.LightArea[0], 100);
    EXPECT_EQ(device.LightArea[1], 101);
    EXPECT_EQ(device.LightArea[2], 200);
    EXPECT_EQ(device.LightArea[3], 9);
}

TEST_F(Exchange, ColourAndCounterChunksThatDoNotFitAreDropped) {
    // A count above 61 claims more than a report holds: the chunk is passed over. Bytes past
    // the store are dropped.
    transport.queueReply(Chunk(0xE0, 62, 1));
    transport.queueReply(Chunk(0xE0, 255, 1));
    for (int i = 0; i < 6; ++i) {
        transport.queueReply(Chunk(0xE0, 61, 50));
    }
    transport.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(keyboard.readKeyLight());
    EXPECT_EQ(keyboard.LightArea[0], 50);
    EXPECT_EQ(keyboard.LightArea[260], 50 + 260 % 61);

    FakeTransport counters;
    CVorn device(&counters);
    counters.queueReply(Chunk(0xE3, 200, 1));
    for (int i = 0; i < 7; ++i) {
        counters.queueReply(Chunk(0xE3, 61, 0));
    }
    counters.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(device.readPressCounter());
    EXPECT_EQ(device.PressCounters[0], 0x03020100);
    EXPECT_EQ(device.PressCounters[86], 0x2A292827); // bytes 344..347 are chunk 5's 39..42
}

TEST_F(Exchange, CounterReadTakesLittleEndianCounts) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < PRESS_COUNTER_COUNT; ++k) {
        const std::uint32_t count = 0x01000000u * k + 1000u * k + 7u;
        for (int b = 0; b < 4; ++b) {
            bytes.push_back(static_cast<std::uint8_t>(count >> (8 * b)));
        }
    }
    for (std::size_t at = 0; at < bytes.size(); at += 61) {
        const int n = static_cast<int>(std::min<std::size_t>(61, bytes.size() - at));
        ReportData chunk = Data({0, 0xE3, std::uint8_t(n)});
        std::copy_n(bytes.begin() + at, n, chunk.begin() + 3);
        transport.queueReply(chunk);
    }
    transport.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(keyboard.readPressCounter());
    EXPECT_EQ(written(0), Data({0, 0xE3}));
    for (int k = 0; k < PRESS_COUNTER_COUNT; ++k) {
        EXPECT_EQ(static_cast<std::uint32_t>(keyboard.PressCounters[k]),
                  0x01000000u * k + 1000u * k + 7u);
    }
}

TEST_F(Exchange, LightAndCounterReadFailures) {
    keyboard.PressCounters[3] = 42;
    transport.queueReply(Data({0, 0xE6}));
    EXPECT_TRUE(keyboard.readPressCounter()); // the end mark alone changes nothing
    EXPECT_EQ(keyboard.PressCounters[3], 42);

    EXPECT_FALSE(keyboard.readKeyLight()); // silent keyboard
    EXPECT_FALSE(keyboard.readPressCounter());
    transport.failWritesFrom(1);
    transport.queueReply(Data({0, 0xE6}));
    EXPECT_FALSE(keyboard.readKeyLight());
    EXPECT_FALSE(keyboard.readPressCounter());
}

// Each reading exchange with the answer that ends it and, for every other exchange, a report
// that could only be what an earlier one left behind.
struct ReadingExchange {
    const char* Name;
    std::uint8_t Request;
    ReportData End;
    std::vector<ReportData> Foreign;
    std::function<bool(CVorn&)> Run;
};

std::vector<ReadingExchange> ReadingExchanges() {
    const ReportData record = Data({0, 0xF0, 1, 1, 0, 1, 4});
    const ReportData keyEnd = Data({0xF6});
    const ReportData colours = Data({0, 0xE0, 1, 7});
    const ReportData counts = Data({0, 0xE3, 1, 7});
    const ReportData dataEnd = Data({0, 0xE6});
    return {
        {"key read",
         0xF2,
         keyEnd,
         {colours, counts, dataEnd},
         [](CVorn& k) { return k.readKeyDefinitions(nullptr); }},
        {"colour read",
         0xE2,
         dataEnd,
         {record, keyEnd, counts},
         [](CVorn& k) { return k.readKeyLight(); }},
        {"counter read",
         0xE3,
         dataEnd,
         {record, keyEnd, colours},
         [](CVorn& k) { return k.readPressCounter(); }},
        {"version read",
         0xF9,
         Data({0, 0xF9, 'V', '1'}),
         {record, keyEnd, colours, counts, dataEnd},
         [](CVorn& k) {
             wchar_t version[64];
             return k.Util->readVersion(version);
         }},
    };
}

TEST_F(Exchange, ReadsDropWaitingInputBeforeTheirRequest) {
    for (const ReadingExchange& exchange : ReadingExchanges()) {
        SCOPED_TRACE(exchange.Name);
        FakeTransport replies;
        CVorn device(&replies);
        replies.queueReply(exchange.End);
        EXPECT_TRUE(exchange.Run(device));
        EXPECT_EQ(replies.Discards, std::vector<int>{0}); // before the request, the only write
        ASSERT_EQ(replies.Written.size(), 1u);
        EXPECT_EQ(replies.writtenData(0)[1], exchange.Request);
    }
}

TEST_F(Exchange, AReplyToAnotherExchangeFailsTheRead) {
    // Left over from a read that was given up, such a reply arrives after the request; taken
    // as this read's, its end mark would report success with nothing read.
    for (const ReadingExchange& exchange : ReadingExchanges()) {
        for (const ReportData& foreign : exchange.Foreign) {
            SCOPED_TRACE(
                std::string(exchange.Name) + " after " +
                testing::PrintToString(std::vector<int>(foreign.begin(), foreign.begin() + 3)));
            FakeTransport replies;
            CVorn device(&replies);
            replies.queueReply(foreign);
            replies.queueReply(exchange.End);
            EXPECT_FALSE(exchange.Run(device));
        }
    }
}

TEST_F(Exchange, ReadsEndAtTheirTimeLimit) {
    // A keyboard that sends reports of the right form for ever, one every 100 ms: each read
    // ends at its time limit, long before its report count.
    const ReportData endless[] = {
        Data({0, 0xF0, 1, 1, 0, 1, 4}), // key records
        Data({0, 0xE0, 0}),             // empty colour chunks
        Data({0, 0xE3, 0}),             // empty counter chunks
    };
    const std::function<bool(CVorn&)> reads[] = {
        [](CVorn& k) { return k.readKeyDefinitions(nullptr); },
        [](CVorn& k) { return k.readKeyLight(); },
        [](CVorn& k) { return k.readPressCounter(); },
    };
    constexpr auto pace = std::chrono::milliseconds(100);
    const int expectedReads = static_cast<int>(EXCHANGE_TIME_LIMIT / pace);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FakeTransport replies;
        for (int r = 0; r < DATA_READ_MAX_REPORTS; ++r) {
            replies.queueReply(endless[i]);
        }
        auto now = std::chrono::steady_clock::time_point{};
        replies.BeforeRead = [&] { now += pace; };
        CVorn device(&replies);
        device.Clock = [&] { return now; };
        EXPECT_FALSE(reads[i](device));
        const auto read = static_cast<int>(replies.ReadTimeouts.size());
        EXPECT_GE(read, expectedReads - 1);
        EXPECT_LE(read, expectedReads + 1);
    }
}

TEST_F(Exchange, ReadsEndWhenTheKeyboardNeverSendsItsEndMark) {
    // Junk that fits no form, endlessly: each read gives up after a bounded number of reports.
    const ReportData junk = Data({0, 0x55, 1, 2, 3});
    for (int i = 0; i <= DATA_READ_MAX_REPORTS; ++i) {
        transport.queueReply(junk);
    }
    EXPECT_FALSE(keyboard.readKeyLight());
    transport.rewind();
    EXPECT_FALSE(keyboard.readPressCounter());
    EXPECT_GT(transport.repliesLeft(), 0u); // stopped at the bound, not at the end of the input
}

} // namespace
