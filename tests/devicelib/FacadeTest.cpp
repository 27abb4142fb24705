// The exported facade: closed and open states, descriptor conversion at the boundary, and
// the exchanges passed through. The discovery is the test's own (TestDiscovery).
#include "MessageSink.h"
#include "RecordHelpers.h"
#include "TestDiscovery.h"
#include "Vorn.h"
#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <type_traits>

namespace {

// Each test gets a fresh facade and sink. TestDiscovery's static state (type, scans, opened
// transport, Prepare hook) is reset before and after, so nothing carries over between tests.
class Facade : public ::testing::Test {
  protected:
    Facade() { TestDiscovery::reset(); }
    ~Facade() override { TestDiscovery::reset(); }

    // An ASSERT in a void helper only returns from the helper, so a test calling open() goes on
    // after a failed open.
    void open() {
        TestDiscovery::Type = DEVICE_TYPE_ULVO;
        ASSERT_TRUE(device.__createDev());
        ASSERT_TRUE(TestDiscovery::Opened);
    }
    // Dereferences TestDiscovery::Opened, so it is valid only after a successful open().
    FakeTransport& transport() { return *TestDiscovery::Opened; }
    // Passes the vector's data and size as a plain int array with an int count, the way callers
    // outside C++ reach the facade.
    bool set(int layer, int key, std::vector<int> descriptor) {
        return device.setKeyConfiguration(layer, key, descriptor.data(),
                                          static_cast<int>(descriptor.size()));
    }
    // Fills the buffer with -1 and cuts at the first -1, so {0,1,4,-1,...} comes back as {0,1,4}.
    // If the call fails, the EXPECT records it and an empty vector is returned.
    std::vector<int> get(int layer, int key) {
        std::vector<int> out(KEY_DESCRIPTOR_CAPACITY, -1);
        EXPECT_TRUE(device.getKeyConfiguration(layer, key, out.data(), KEY_DESCRIPTOR_CAPACITY));
        const auto end = std::find(out.begin(), out.end(), -1);
        return {out.begin(), end};
    }

    CVornHWI device;
    MessageSink sink;
};

// Before any open, Util and Keyboard are null and the version text is empty. Every call must
// return false and leave the caller's buffers, the version and the sink unchanged, while closing
// an unopened facade still succeeds.
TEST_F(Facade, ClosedFacadeReturnsFalseAndTouchesNothing) {
    EXPECT_EQ(device.Util, nullptr);
    EXPECT_EQ(device.Keyboard, nullptr);
    EXPECT_EQ(device.HardwareVersion[0], L'\0');

    // The -5 fill makes any write by the facade visible in the final comparison.
    std::vector<int> array(KEY_DESCRIPTOR_CAPACITY, -5);
    wchar_t version[64] = L"untouched";
    char firmware[] = ":00000001FF\r\n";
    EXPECT_FALSE(device.prepare());
    EXPECT_FALSE(set(0, 1, {0, 1, 4}));
    EXPECT_FALSE(device.getKeyConfiguration(0, 1, array.data(), KEY_DESCRIPTOR_CAPACITY));
    EXPECT_FALSE(device.writeKeyConfigurationToDev(sink.window()));
    EXPECT_FALSE(device.readKeyDefinationFromDev(sink.window()));
    EXPECT_FALSE(device.setKeyboardLightArea(array.data()));
    EXPECT_FALSE(device.readKeyLightFromDev());
    EXPECT_FALSE(device.getKeyboardLightArea(array.data()));
    EXPECT_FALSE(device.getPressCounterFromDev(array.data()));
    EXPECT_FALSE(device.WriteFirmwareToKeyboard(firmware, sizeof firmware - 1, sink.window()));
    EXPECT_FALSE(device.ReadKeyboardVersion(version));
    // Even when closed, the getter returns the facade's own HardwareVersion buffer, which stays
    // empty.
    EXPECT_EQ(device.getHardwareVersion(), device.HardwareVersion);
    EXPECT_EQ(device.HardwareVersion[0], L'\0');
    EXPECT_EQ(array, std::vector<int>(KEY_DESCRIPTOR_CAPACITY, -5));
    EXPECT_EQ(std::wstring(version), L"untouched");
    EXPECT_TRUE(sink.takeProgress().empty());
    EXPECT_TRUE(device.__closeDev());
    EXPECT_EQ(device.Util, nullptr);
}

// Four detection calls make four scans. Neither call opens a transport, so Util and
// TestDiscovery::Opened stay null whether or not a keyboard is found.
TEST_F(Facade, DetectionScansWithoutOpening) {
    EXPECT_EQ(device.DetectDeviceType(), DEVICE_TYPE_NONE);
    EXPECT_FALSE(device.DetectDevice());
    TestDiscovery::Type = DEVICE_TYPE_S;
    EXPECT_EQ(device.DetectDeviceType(), DEVICE_TYPE_S);
    EXPECT_TRUE(device.DetectDevice());
    EXPECT_EQ(TestDiscovery::Scans, 4);
    EXPECT_EQ(device.Util, nullptr);
    EXPECT_EQ(TestDiscovery::Opened, nullptr);
}

TEST_F(Facade, OpeningOnceAndClosing) {
    // TestDiscovery::Type is still what reset left it, so discovery finds nothing to open.
    EXPECT_FALSE(device.__createDev()); // no keyboard
    EXPECT_EQ(device.Util, nullptr);
    EXPECT_EQ(device.Keyboard, nullptr);

    open();
    EXPECT_EQ(device.Util, TestDiscovery::Opened);
    ASSERT_NE(device.Keyboard, nullptr);
    // The keyboard object drives the same transport the facade holds.
    EXPECT_EQ(device.Keyboard->Util, device.Util);
    const int scans = TestDiscovery::Scans;
    // On an already open facade, __createDev returns true without scanning again.
    EXPECT_TRUE(device.__createDev()); // already open: no new scan
    EXPECT_EQ(TestDiscovery::Scans, scans);

    EXPECT_TRUE(device.__closeDev());
    EXPECT_EQ(device.Util, nullptr);
    EXPECT_EQ(device.Keyboard, nullptr);
}

// Closing drops the key image, so after reopening, the key read back shows the default {0,0}
// rather than the descriptor stored before.
TEST_F(Facade, KeyImageStartsAfreshWithEveryOpening) {
    open();
    set(0, 5, {0, 1, 4});
    ASSERT_EQ(get(0, 5), (std::vector<int>{0, 1, 4}));
    device.__closeDev();
    open();
    EXPECT_EQ(get(0, 5), (std::vector<int>{0, 0}));
}

TEST_F(Facade, AnInterfaceHeldElsewhereOpensButCannotBeRead) {
    // The hook runs on the transport as discovery opens it. Opening still succeeds, but from the
    // first write and read on every exchange fails.
    TestDiscovery::Prepare = [](FakeTransport& t) {
        t.failWritesFrom(1);
        t.failReadsFrom(1);
    };
    open();
    wchar_t version[64];
    EXPECT_FALSE(device.ReadKeyboardVersion(version));
}

// setKeyConfiguration returns false even when it stores the descriptor. Layer 1 key 87 lands in
// keyRecord(87 + 86) = 173, so layer 1's records sit 86 after layer 0's, and that record's Layer
// reads 2.
TEST_F(Facade, KeyConfigurationAtTheBoundary) {
    open();
    EXPECT_FALSE(set(0, 5, {0, 1, 4})); // false, as always, yet stored
    EXPECT_FALSE(set(1, 87, {1, 300, 2, 4, 5}));
    EXPECT_EQ(get(0, 5), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(get(1, 87), (std::vector<int>{1, 300, 2, 4, 5}));
    EXPECT_EQ(device.Keyboard->keyRecord(87 + 86)->Layer, 2);

    // Refused descriptors and addresses leave every slot as it was.
    EXPECT_FALSE(set(0, 5, {3, 1, 4}));
    EXPECT_FALSE(set(0, 5, {0, 59}));
    EXPECT_FALSE(set(0, 5, {0, 2, 4}));
    EXPECT_EQ(get(0, 5), (std::vector<int>{0, 1, 4}));
    // Layers -1 and 2 and keys 0 and 88 are all refused, which leaves layers 0..1 and keys 1..87.
    // Both set and get fail, and the 4-slot buffer keeps its -5 fill.
    for (auto [layer, key] : {std::pair{-1, 5}, {2, 5}, {0, 0}, {0, 88}}) {
        std::vector<int> out(4, -5);
        EXPECT_FALSE(set(layer, key, {0, 1, 4}));
        EXPECT_FALSE(device.getKeyConfiguration(layer, key, out.data(), 4));
        EXPECT_EQ(out, std::vector<int>(4, -5));
    }

    // Too little room: nothing written, false.
    std::vector<int> out(3, -5);
    // A capacity of 2 is less than the three values stored for key 5. The buffer has three slots
    // so that the slot past the stated capacity is checked as well.
    EXPECT_FALSE(device.getKeyConfiguration(0, 5, out.data(), 2));
    EXPECT_EQ(out, std::vector<int>(3, -5));

    // On an open facade, prepare succeeds and resets the descriptors of both layers to {0,0}.
    EXPECT_TRUE(device.prepare());
    EXPECT_EQ(get(0, 5), (std::vector<int>{0, 0}));
    EXPECT_EQ(get(1, 87), (std::vector<int>{0, 0}));
}

// One key-configuration write sends 176 reports and posts 174 progress values. In the read that
// follows, the first queued reply fills layer 1 key 2 with {0,1,7}, the second ends it, and
// progress is posted once as 88.
TEST_F(Facade, ExchangesPassTheirResultsOn) {
    open();
    set(0, 1, {0, 1, 4});
    EXPECT_TRUE(device.writeKeyConfigurationToDev(sink.window()));
    EXPECT_EQ(transport().Written.size(), 176u);
    EXPECT_EQ(sink.takeProgress().size(), 174u);

    transport().queueReply({0, 0xF0, 2, 2, 0, 1, 7});
    transport().queueReply({0xF6});
    EXPECT_TRUE(device.readKeyDefinationFromDev(sink.window()));
    EXPECT_EQ(get(1, 2), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(sink.takeProgress(), std::vector<int>{88});
    // Both replies are used up, so the next read finds no answer and fails.
    EXPECT_FALSE(device.readKeyDefinationFromDev(sink.window())); // silent keyboard

    char firmware[] = ":00000001FF\r\n";
    // A file holding only the end-of-file line posts just the final value 150.
    EXPECT_TRUE(device.WriteFirmwareToKeyboard(firmware, sizeof firmware - 1, sink.window()));
    EXPECT_EQ(sink.takeProgress(), std::vector<int>{150});

    // The reply's bytes after the first two come back as the version characters.
    transport().queueReply({0, 0xF9, 'V', '2'});
    wchar_t version[64];
    EXPECT_TRUE(device.ReadKeyboardVersion(version));
    EXPECT_EQ(std::wstring(version), L"V2");
    transport().queueReply({0, 0xF9, 'V', '3'});
    // The getter asks the keyboard again: it returns the new reply's V3, not the V2 read before.
    EXPECT_EQ(std::wstring(device.getHardwareVersion()), L"V3");
}

// failWritesFrom(2) lets the first write through and fails every later one. The facade reports the
// failure yet keeps the colours, masked to the low byte: 0x105 reads back as 5.
TEST_F(Facade, ColoursAndCounters) {
    open();
    std::vector<int> colours(LIGHT_AREA_SIZE);
    for (int i = 0; i < LIGHT_AREA_SIZE; ++i) {
        colours[i] = 0x100 + i;
    }
    transport().failWritesFrom(2);
    EXPECT_FALSE(device.setKeyboardLightArea(colours.data())); // the failure is reported
    std::vector<int> stored(LIGHT_AREA_SIZE, -1);
    EXPECT_TRUE(device.getKeyboardLightArea(stored.data()));
    for (int i = 0; i < LIGHT_AREA_SIZE; ++i) {
        EXPECT_EQ(stored[i], i & 0xFF);
    }
    EXPECT_FALSE(device.readKeyLightFromDev());

    // A failed counter read is reported, and the counts are copied either way.
    std::vector<int> counts(PRESS_COUNTER_COUNT, -1);
    // Writes still fail, so the counter read fails, yet every count is overwritten with 0.
    EXPECT_FALSE(device.getPressCounterFromDev(counts.data()));
    EXPECT_EQ(counts, std::vector<int>(PRESS_COUNTER_COUNT, 0));
    // A threshold 1000 writes away lets the following exchanges through.
    transport().failWritesFrom(1000);
    transport().queueReply({0, 0xE3, 4, 9, 0, 0, 0});
    transport().queueReply({0, 0xE6});
    EXPECT_TRUE(device.getPressCounterFromDev(counts.data()));
    EXPECT_EQ(counts[0], 9);
    // No reply is left, so this read fails and the buffer keeps the 9 from the previous read.
    EXPECT_FALSE(device.getPressCounterFromDev(counts.data())); // silent: previous counts
    EXPECT_EQ(counts[0], 9);
}

// A copy would share the transport and keyboard object that each facade frees.
static_assert(!std::is_copy_constructible_v<CVornHWI>);

// Assignment copies the other facade's version text, but this facade keeps its own transport and
// keyboard, and the other stays unopened. Self-assignment keeps the keyboard object.
TEST_F(Facade, AssignmentKeepsEachFacadeItsOwnDevice) {
    open();
    CVornHWI other;
    std::wcscpy(other.HardwareVersion, L"V9");
    device = other;
    EXPECT_EQ(std::wstring(device.HardwareVersion), L"V9");
    EXPECT_NE(device.Util, nullptr);
    EXPECT_EQ(other.Util, nullptr);
    device = device;
    EXPECT_NE(device.Keyboard, nullptr);
}

} // namespace
