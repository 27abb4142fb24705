// Key records: descriptors to records, records to KeyRecord bytes and back, byte for byte.
#include "MacroKeyDefine.h"
#include "RecordHelpers.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Fills count consecutive values from first upward, so Sequence(3, 10) gives 10, 11, 12.
std::vector<int> Sequence(int count, int first) {
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// Takes a by value and appends b to it, so the caller's vector is left unchanged.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Zero-fills bytes out to chunks whole records; resize also cuts anything longer. That is what a
// record looks like after its encoder has cleared the block.
std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> bytes, int chunks = 1) {
    bytes.resize(static_cast<std::size_t>(chunks) * KEY_RECORD_SIZE);
    return bytes;
}

// Payload byte p of a macro's chunks.
std::uint8_t PayloadByte(const std::vector<std::uint8_t>& chunks, int p) {
    // Each 64-byte chunk repeats an 11-byte header and then holds 53 payload bytes. So p = 59
    // lands in chunk 59 / 53 = 1, at 64 + 11 + 59 % 53 = 81.
    return chunks[p / 53 * 64 + 11 + p % 53];
}

// One case of a single-chunk key body, either a normal or a continuous one. Leading and ReadBack
// differ from the input wherever a value is cut to fewer bytes than the descriptor gave.
struct BodyCase {
    const char* Name;
    int Layer;
    int Key;
    std::vector<int> Descriptor;
    std::vector<std::uint8_t> Leading; // the body before its zero padding
    bool Encoded;                      // encode's result
    std::vector<int> ReadBack;         // the descriptor after decoding the body
};

// Each case goes descriptor to record, then record to encoded body, then body to decoded record,
// checking the descriptor at each end.
TEST(KeyRecord, SingleBodyRecordsByteForByte) {
    // The header bytes are followed by the codes 1..58. 6 header bytes plus 58 codes fill the
    // 64-byte block exactly.
    std::vector<std::uint8_t> fullNormal{0x00, 0xF0, 0x02, 0x57, 0x00, 58};
    for (int i = 1; i <= 58; ++i) {
        fullNormal.push_back(static_cast<std::uint8_t>(i));
    }
    const std::vector<int> fullDescriptor = Concat({0, 58}, Sequence(58, 1));
    // A normal body has the count at byte 5. A continuous body has a two-byte big-endian delay at
    // bytes 5 and 6 and the count at byte 7, so 300 becomes 0x01 0x2C. Values wider than a field
    // keep only their low bytes: 0x1FF gives 0xFF, and 0x12345 gives 0x23 0x45. A continuous
    // record with no keys encodes only its kind byte, returns false and reads back with delay 0.
    const BodyCase cases[] = {
        {"single key",
         1,
         5,
         {0, 1, 4},
         {0x00, 0xF0, 0x01, 0x05, 0x00, 0x01, 0x04},
         true,
         {0, 1, 4}},
        {"combination",
         2,
         87,
         {0, 3, 0xE0, 0xE1, 4},
         {0, 0xF0, 2, 87, 0, 3, 0xE0, 0xE1, 4},
         true,
         {0, 3, 0xE0, 0xE1, 4}},
        {"no codes", 1, 1, {0, 0}, {0, 0xF0, 1, 1, 0, 0}, true, {0, 0}},
        {"code low byte", 1, 2, {0, 1, 0x1FF}, {0, 0xF0, 1, 2, 0, 1, 0xFF}, true, {0, 1, 0xFF}},
        {"58 codes", 2, 87, fullDescriptor, fullNormal, true, fullDescriptor},
        {"continuous",
         1,
         5,
         {1, 300, 2, 4, 5},
         {0, 0xF0, 1, 5, 1, 0x01, 0x2C, 2, 4, 5},
         true,
         {1, 300, 2, 4, 5}},
        {"continuous delay low 16 bits",
         2,
         3,
         {1, 0x12345, 1, 7},
         {0, 0xF0, 2, 3, 1, 0x23, 0x45, 1, 7},
         true,
         {1, 0x2345, 1, 7}},
        {"continuous without keys", 1, 5, {1, 300, 0}, {0, 0xF0, 1, 5, 1}, false, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto record = Parse(c.Layer, c.Key, c.Descriptor);
        ASSERT_TRUE(record);
        // The parsed record must write back exactly the descriptor it came from.
        EXPECT_EQ(DescriptorOf(record.get()), c.Descriptor);

        int size = 0;
        int header = 0;
        // A null buffer is a size query. It returns false but reports the block size, plus the
        // header length: 6 for a normal body and 8 otherwise.
        EXPECT_FALSE(record->encode(nullptr, KEY_RECORD_SIZE, &size, &header));
        EXPECT_EQ(size, KEY_RECORD_SIZE);
        EXPECT_EQ(header, c.Descriptor[0] == KEYDEF_NORMAL ? 6 : 8);

        // These encoders clear the block themselves.
        std::vector<std::uint8_t> body(KEY_RECORD_SIZE, 0xAA);
        // The block starts filled with 0xAA, so any byte the encoder left unwritten would break
        // the comparison with the zero-padded expectation.
        EXPECT_EQ(record->encode(body.data(), KEY_RECORD_SIZE, &size, nullptr), c.Encoded);
        EXPECT_EQ(body, Padded(c.Leading));

        // Decode picks the slot and kind from bytes 2 to 4, so an equal slotIndex shows the header
        // survived the round trip.
        auto decoded = Decode(body);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->slotIndex(), record->slotIndex());
        EXPECT_EQ(DescriptorOf(decoded.get()), c.ReadBack);
    }
}

TEST(KeyRecord, SlotIndexCoversBothLayers) {
    // Slots are numbered (layer - 1) * 87 + key - 1. Layer 2, key 1 gives 87, and layer 2, key 87
    // gives the last slot, 173.
    EXPECT_EQ(Parse(1, 1, {0, 0})->slotIndex(), 0);
    EXPECT_EQ(Parse(1, 87, {0, 0})->slotIndex(), 86);
    EXPECT_EQ(Parse(2, 1, {0, 0})->slotIndex(), 87);
    EXPECT_EQ(Parse(2, 87, {0, 0})->slotIndex(), 173);
}

TEST(KeyRecord, FixedDelayMacroOfSixtyStepsSpansTwoChunks) {
    // The 60 one-byte steps exceed the 53 payload bytes of one chunk, so the record needs two
    // chunks.
    const auto descriptor = MacroDescriptor(0, 3, 0, 0x0102, 60, Sequence(60, 10));
    auto record = Parse(1, 7, descriptor);
    ASSERT_TRUE(record);
    const auto bytes = EncodeRecord(*record);
    ASSERT_EQ(bytes.size(), 128u);
    // The kind byte 2 comes from play mode 0. After it come cycles 3, delay mode 0, delay 0x01
    // 0x02 and the 16-bit payload length 0x00 0x3C. Every chunk repeats this header.
    const std::vector<std::uint8_t> header{0, 0xF0, 1, 7, 2, 3, 0, 0x01, 0x02, 0x00, 0x3C};
    for (int chunk = 0; chunk < 2; ++chunk) {
        EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin() + 64 * chunk));
    }
    for (int p = 0; p < 60; ++p) {
        EXPECT_EQ(PayloadByte(bytes, p), 10 + p);
    }
    EXPECT_EQ(bytes[64 + 11 + 6], 69); // payload byte 59
    // Payload byte 59 is the last, at index 81. Everything from index 82 to the end of the second
    // chunk must be zero.
    EXPECT_TRUE(std::all_of(bytes.begin() + 64 + 18, bytes.end(), [](auto b) { return b == 0; }));

    auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(DescriptorOf(decoded.get()), descriptor);
}

// In per-step mode each step takes 4 payload bytes: the code, MACRO_DELAY_MARKER, the delay's high
// byte and its low byte. Delay 0x100 * i + 5 therefore gives bytes i and 5.
TEST(KeyRecord, PerStepDelayMacroDropsTheLastDelayOnReadBack) {
    std::vector<int> steps;
    for (int i = 0; i < 14; ++i) {
        steps.push_back(0x20 + i);      // code
        steps.push_back(0x100 * i + 5); // delay
    }
    auto record = Parse(2, 1, MacroDescriptor(1, 1, 1, 0, 14, steps));
    ASSERT_TRUE(record);
    // Play mode 1 selects the hold kind.
    EXPECT_EQ(record->Kind, KEYDEF_MACRO_HOLD);
    const auto bytes = EncodeRecord(*record);
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[9], 0x00);
    // 14 steps of 4 bytes give a payload length of 56. That is more than 53, hence the 128 bytes.
    EXPECT_EQ(bytes[10], 56);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(PayloadByte(bytes, 4 * i), 0x20 + i);
        EXPECT_EQ(PayloadByte(bytes, 4 * i + 1), MACRO_DELAY_MARKER);
        EXPECT_EQ(PayloadByte(bytes, 4 * i + 2), i);
        EXPECT_EQ(PayloadByte(bytes, 4 * i + 3), 5);
    }

    auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    steps.pop_back(); // the last step's delay does not come back
    const auto readBack = DescriptorOf(decoded.get());
    // 6 header values, 14 codes and 13 delays make 33 values. The decoded record keeps a zero in
    // place of the dropped delay.
    EXPECT_EQ(readBack.size(), 33u);
    EXPECT_EQ(readBack, MacroDescriptor(1, 1, 1, 0, 14, steps));
    EXPECT_EQ(static_cast<CMacroKeyDefine&>(*decoded).Delays.back(), 0);
}

TEST(KeyRecord, PerStepDescriptorMayLeaveOutTheLastDelay) {
    // For 2 per-step steps, three elements are accepted as well as four. The missing last delay is
    // encoded as zero.
    auto shortForm = Parse(1, 1, MacroDescriptor(0, 1, 1, 0, 2, {4, 300, 5}));
    auto fullForm = Parse(1, 1, MacroDescriptor(0, 1, 1, 0, 2, {4, 300, 5, 0x0203}));
    ASSERT_TRUE(shortForm);
    ASSERT_TRUE(fullForm);
    const auto shortBytes = EncodeRecord(*shortForm);
    const auto fullBytes = EncodeRecord(*fullForm);
    const std::vector<std::uint8_t> lastStepShort{5, MACRO_DELAY_MARKER, 0, 0};
    const std::vector<std::uint8_t> lastStepFull{5, MACRO_DELAY_MARKER, 2, 3};
    // With an 11-byte header and 4 bytes per step, the second step starts at byte 15.
    EXPECT_TRUE(std::equal(lastStepShort.begin(), lastStepShort.end(), shortBytes.begin() + 15));
    EXPECT_TRUE(std::equal(lastStepFull.begin(), lastStepFull.end(), fullBytes.begin() + 15));
    // 300 is 0x012C, stored big-endian right after the first code at byte 11.
    EXPECT_EQ(shortBytes[11 + 2], 0x01); // first step's delay 300
    EXPECT_EQ(shortBytes[11 + 3], 0x2C);
}

TEST(KeyRecord, MacroKindsHeaderFieldsAndEmptyMacros) {
    // Play modes 0..2 become kind bytes 2..4. Cycles keep only their low byte (0x1FF gives 0xFF),
    // and the delay keeps its low 16 bits (0x12345 gives 0x23 0x45).
    for (int playMode = 0; playMode <= 2; ++playMode) {
        auto record = Parse(1, 1, MacroDescriptor(playMode, 0x1FF, 0, 0x12345, 1, {4}));
        ASSERT_TRUE(record);
        const auto bytes = EncodeRecord(*record);
        EXPECT_EQ(bytes, Padded({0, 0xF0, 1, 1, std::uint8_t(2 + playMode), 0xFF, 0, 0x23, 0x45, 0,
                                 1, 4}));
    }
    // A macro without steps has no chunks and sends nothing.
    auto empty = Parse(1, 1, MacroDescriptor(0, 1, 0, 0, 0, {}));
    ASSERT_TRUE(empty);
    int size = -1;
    int header = 77;
    // An empty macro reports size 0. Unlike normal and continuous records, it does not touch the
    // header output.
    EXPECT_FALSE(empty->encode(nullptr, KEY_RECORD_SIZE, &size, &header));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(header, 77); // a macro leaves the header size alone
    // A per-step macro with 0 steps still parses and round-trips its descriptor.
    EXPECT_EQ(DescriptorOf(Parse(1, 1, MacroDescriptor(0, 1, 1, 0, 0, {})).get()),
              MacroDescriptor(0, 1, 1, 0, 0, {}));
}

TEST(KeyRecord, OtherDelayModeSendsEmptyFourByteSteps) {
    // Delay mode 2 discards the step elements, so the descriptor reads back with none.
    auto record = Parse(1, 9, MacroDescriptor(2, 1, 2, 0, 3, {7, 8, 9}));
    ASSERT_TRUE(record);
    EXPECT_EQ(DescriptorOf(record.get()), MacroDescriptor(2, 1, 2, 0, 3, {}));
    // Each of the 3 steps takes 4 bytes, giving length 12. Codes and delays are all zero, and only
    // the marker byte of each step is set.
    EXPECT_EQ(EncodeRecord(*record),
              Padded({0, 0xF0, 1, 9, 4, 1, 2, 0, 0, 0, 12, 0, 0xC8, 0, 0, 0, 0xC8, 0, 0, 0, 0xC8}));
}

TEST(KeyRecord, DecodingPerStepPayloads) {
    // L = 0 still gives one step, whose code is payload byte 0.
    auto single = Decode(Padded({0, 0xF0, 1, 3, 2, 1, 1, 0, 0, 0, 0, 0x2A}));
    ASSERT_TRUE(single);
    EXPECT_EQ(DescriptorOf(single.get()), MacroDescriptor(0, 1, 1, 0, 1, {0x2A}));
    // A last step without its marker or delay bytes (L = 4n - 3 .. 4n) gives the same n steps.
    for (int length = 5; length <= 8; ++length) {
        SCOPED_TRACE(length);
        // For L = 5..8 the payload holds 2 steps. The read-back drops the last delay, so 0x01 0x02
        // becomes the single delay 0x102.
        auto record = Decode(Padded({0, 0xF0, 1, 3, 2, 1, 1, 0, 0, 0, std::uint8_t(length), 0x11,
                                     0xC8, 0x01, 0x02, 0x22, 0xC8, 0x03, 0x04}));
        ASSERT_TRUE(record);
        EXPECT_EQ(DescriptorOf(record.get()), MacroDescriptor(0, 1, 1, 0, 2, {0x11, 0x102, 0x22}));
    }
}

TEST(KeyRecord, LargestRecordsFitTheirLimits) {
    // These are the largest accepted sizes: a continuous record with 56 codes, 65535 one-byte
    // steps, and 16383 per-step steps, which take 65532 bytes and so fit a 16-bit length.
    const std::vector<std::vector<int>> largest{
        Concat({1, 0, 56}, Sequence(56, 0)),
        MacroDescriptor(0, 1, 0, 0, 65535, std::vector<int>(65535, 4)),
        MacroDescriptor(0, 1, 1, 0, 16383, std::vector<int>(2 * 16383, 4)),
    };
    for (const auto& descriptor : largest) {
        auto record = Parse(1, 1, descriptor);
        ASSERT_TRUE(record);
        auto decoded = Decode(EncodeRecord(*record));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(DescriptorOf(decoded.get()), DescriptorOf(record.get()));
    }
}

TEST(KeyRecord, DescriptorsThatDoNotFitAreRefused) {
    // Over the limit, 65536 one-byte steps or 16384 four-byte steps (65536 bytes) no longer fit a
    // 16-bit payload length.
    const std::vector<std::pair<const char*, std::vector<int>>> refused{
        {"unknown shape", {3, 1, 4}},
        {"negative shape", {-1, 0}},
        {"nothing", {}},
        {"normal without count", {0}},
        {"normal negative count", {0, -1}},
        {"normal over 58", Concat({0, 59}, Sequence(59, 1))},
        {"normal past length", {0, 3, 4, 5}},
        {"continuous negative count", {1, 0, -1}},
        {"continuous over 56", Concat({1, 0, 57}, Sequence(57, 1))},
        {"continuous past length", {1, 0, 2, 4}},
        {"macro header cut", {2, 0, 1, 0, 0}},
        {"macro play mode 3", MacroDescriptor(3, 1, 0, 0, 1, {4})},
        {"macro play mode -1", MacroDescriptor(-1, 1, 0, 0, 1, {4})},
        {"macro negative steps", MacroDescriptor(0, 1, 0, 0, -1, {})},
        {"macro steps past length", MacroDescriptor(0, 1, 0, 0, 3, {4, 5})},
        {"per-step steps past length", MacroDescriptor(0, 1, 1, 0, 2, {4, 10})},
        {"payload over 16 bits", MacroDescriptor(0, 1, 0, 0, 65536, std::vector<int>(65536))},
        {"per-step payload over 16 bits",
         MacroDescriptor(0, 1, 1, 0, 16384, std::vector<int>(2 * 16384))},
        {"other delay mode over 16 bits", MacroDescriptor(0, 1, 2, 0, 16384, {})},
    };
    for (const auto& [name, descriptor] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Parse(1, 1, descriptor));
    }
    // Layers outside 1..2 and keys outside 1..87 are refused whatever the descriptor.
    EXPECT_FALSE(Parse(0, 1, {0, 0}));
    EXPECT_FALSE(Parse(3, 1, {0, 0}));
    EXPECT_FALSE(Parse(1, 0, {0, 0}));
    EXPECT_FALSE(Parse(1, 88, {0, 0}));
}

TEST(KeyRecord, DescriptorOutputNeedsRoom) {
    auto macro = Parse(1, 1, MacroDescriptor(0, 1, 1, 0, 0, {}));
    auto normal = Parse(1, 1, {0, 2, 4, 5});
    // An empty slot needs 2 values ({0, 0}), this normal record 4, and a macro with no steps its 6
    // header values.
    const std::vector<std::pair<const CKeyDefine*, int>> cases{
        {nullptr, 2}, {normal.get(), 4}, {macro.get(), 6}};
    for (const auto& [record, needed] : cases) {
        std::vector<int> out(needed + 1, -7);
        // One value short must fail and leave the whole buffer untouched. Exactly enough must
        // succeed without writing past the end.
        EXPECT_FALSE(WriteKeyDescriptor(record, out.data(), needed - 1));
        EXPECT_EQ(out, std::vector<int>(needed + 1, -7));
        EXPECT_TRUE(WriteKeyDescriptor(record, out.data(), needed));
        EXPECT_EQ(out[needed], -7);
    }
    EXPECT_EQ(DescriptorOf(nullptr), (std::vector<int>{0, 0}));
}

TEST(KeyRecord, ReceivedBodiesThatDoNotFitAreRefused) {
    // A one-chunk macro holds at most 53 payload bytes, so length 54 is refused. Length 0xFFFD =
    // 65533 fits 1237 chunks (1237 * 53 = 65561) but makes 16384 per-step steps, one too many.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> refused{
        {"normal count 59", Padded({0, 0xF0, 1, 1, 0, 59})},
        {"continuous count 57", Padded({0, 0xF0, 1, 1, 1, 0, 0, 57})},
        {"macro payload beyond its chunks", Padded({0, 0xF0, 1, 1, 2, 1, 0, 0, 0, 0, 54})},
        {"per-step payload of 16384 steps",
         Padded({0, 0xF0, 1, 1, 2, 1, 1, 0, 0, 0xFF, 0xFD}, 1237)},
    };
    for (const auto& [name, bytes] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Decode(bytes));
    }
    std::vector<std::uint8_t> shortBody(10);
    auto record = MakeKeyRecord(1, 1, KEYDEF_MACRO_LOOP);
    // A received size smaller than the record size is refused before anything is read.
    EXPECT_FALSE(record->decode(shortBody.data(), KEY_RECORD_SIZE, 10));
    // These are the largest normal and continuous counts a received body may carry.
    EXPECT_TRUE(Decode(Padded({0, 0xF0, 1, 1, 0, 58})));
    EXPECT_TRUE(Decode(Padded({0, 0xF0, 1, 1, 1, 0, 0, 56})));
}

TEST(KeyRecord, OnlyKnownKindsAndSlotsMakeRecords) {
    // Only kinds 0..4 make records, and the slot rules of Parse apply here too.
    EXPECT_FALSE(MakeKeyRecord(1, 1, 5));
    EXPECT_FALSE(MakeKeyRecord(1, 1, -1));
    EXPECT_FALSE(MakeKeyRecord(0, 1, 0));
    EXPECT_FALSE(MakeKeyRecord(2, 88, 0));
    for (int kind = 0; kind <= 4; ++kind) {
        auto record = MakeKeyRecord(2, 87, kind);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Kind, kind);
    }
}

} // namespace
