/*
 * Checks how a profile's key slots, colours and press counters travel to and from a simulated
 * keyboard. The fixture installs a SimulatedKeyboard, builds a reset profile and opens its device.
 * Tests then fill slots with SetSlot and call the profile's write and read methods. They compare
 * either profile fields or the raw descriptor that DeviceDescriptor fetches from the device image.
 * Several tests change a marker slot together with the slot under test, so a refused write can be
 * seen to leave the keyboard as it was.
 */
#include "CKeyboardProfile.h"
#include "ProfileAssertions.h"
#include "ProfileBuilders.h"
#include "ProfileText.h"
#include "SimulatedDiscovery.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Descriptor = std::vector<int>;

// The length of the descriptor in buffer, by its shape.
std::size_t DescriptorLength(const int* b) {
    // The first value picks the shape. Traced on the shapes below, {0, 2, 67, 58} gives 2 + 2 = 4
    // and {1, 50, 2, 43, 60} gives 3 + 2 = 5.
    switch (b[0]) {
    case 0:
        return 2 + static_cast<std::size_t>(b[1]);
    case 1:
        return 3 + static_cast<std::size_t>(b[2]);
    default:
        // Otherwise b[5] counts steps, and with none the six-value header is all. {2, 0, 2, 0, 20,
        // 2, 43, 43} has b[3] = 0 and gives 6 + 2 = 8. {2, 0, 3, 1, 0, 2, 43, 30, 43} has b[3] = 1
        // and gives 5 + 2 * 2 = 9, that is 2 * 2 - 1 = 3 values after the header.
        if (b[5] == 0) {
            return 6;
        }
        return b[3] == 0 ? 6 + static_cast<std::size_t>(b[5])
                         : 5 + 2 * static_cast<std::size_t>(b[5]);
    }
}

// Appends each item in order through APPEND_ROW_INDEX, under the given view size.
CSequenceList Rows(int sizeOfView, std::vector<CString> items) {
    CSequenceList list;
    list.SizeOfView = sizeOfView;
    for (CString& item : items) {
        list.SetOrAppendItem(APPEND_ROW_INDEX, std::move(item));
    }
    return list;
}

class DeviceSync : public ::testing::Test {
  protected:
    // Every test starts with its own simulated keyboard installed and a reset profile whose device
    // is already open.
    void SetUp() override { Connect(std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_ULVO)); }
    // Releases the profile first and then uninstalls the keyboard, so no profile outlives the
    // keyboard it was opened on.
    void TearDown() override {
        Profile.reset();
        UseSimulatedKeyboard(nullptr);
    }
    // Also called mid-test, to move to another keyboard or to get a fresh profile on the same one.
    // The old profile is released before the keyboard is swapped, and the new profile must open
    // its device or the test stops.
    void Connect(std::shared_ptr<SimulatedKeyboard> keyboard) {
        Profile.reset();
        Keyboard = std::move(keyboard);
        UseSimulatedKeyboard(Keyboard);
        Profile = MakeResetProfile(DEVICE_TYPE_ULVO);
        ASSERT_TRUE(Profile->Device.__createDev());
    }
    // What the device image holds for a slot.
    Descriptor DeviceDescriptor(int layer, int key) {
        // Reads the slot into a buffer of the full descriptor capacity, then keeps only as many
        // values as DescriptorLength finds, so descriptors compare without trailing buffer
        // contents.
        std::vector<int> buffer(KEY_DESCRIPTOR_CAPACITY);
        Profile->Device.getKeyConfiguration(layer, key, buffer.data(), KEY_DESCRIPTOR_CAPACITY);
        return Descriptor(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(
                                                               DescriptorLength(buffer.data())));
    }
    void SetSlot(int key, int layer, int mode, CSequenceList rows, int code = 0) {
        // Sets mode, code and rows together, so the slot keeps nothing from an earlier case.
        const int slot = SlotOf(key, layer);
        Profile->KeyModes[slot] = mode;
        Profile->KeyCodes[slot] = code;
        Profile->KeyContents[slot] = std::move(rows);
    }
    void ClearAllSlots() {
        // Marks every slot not set without clearing codes or rows, so only the slots a test sets
        // afterwards go out as assigned.
        for (int slot = 0; slot < PROFILE_KEY_SLOTS; ++slot) {
            Profile->KeyModes[slot] = KEY_MODE_NOT_SET;
        }
    }

    std::shared_ptr<SimulatedKeyboard> Keyboard;
    std::unique_ptr<CKeyboardProfile> Profile;
};

// One descriptor shape: the mode, code and rows written, the exact descriptor expected on the
// device, and the mode and code or rows that the read gives back.
struct ShapeCase {
    const char* Name;
    std::function<CSequenceList()> Content;
    int Mode;
    int Code;
    Descriptor Sent;
    int ModeBack;
    int CodeBack;                          // when the slot reads back as a code
    std::vector<const char16_t*> RowsBack; // when it reads back as a list
};

std::vector<ShapeCase> ShapeCases() {
    // Code-only shapes carry no rows, so their content is an empty list.
    auto none = [] { return CSequenceList(); };
    // Some shapes do not read back as sent: function mode with code 0 comes back as single mode,
    // and mouse code 199 is sent as two values of 130 yet reads back as 199.
    return {
        {"single", none, KEY_MODE_SINGLE, 4, {0, 1, 4}, KEY_MODE_SINGLE, 4, {}},
        {"power", none, KEY_MODE_POWER, 76, {0, 1, 76}, KEY_MODE_POWER, 76, {}},
        {"mouse parameter", none, KEY_MODE_MOUSE, 157, {0, 1, 157}, KEY_MODE_MOUSE, 157, {}},
        {"double click", none, KEY_MODE_MOUSE, 199, {0, 2, 130, 130}, KEY_MODE_MOUSE, 199, {}},
        {"code 0", none, KEY_MODE_FUNCTION, 0, {0, 1, 0}, KEY_MODE_SINGLE, 0, {}},
        {"combination",
         [] {
             // Combination rows use a view size of 6 and every other list here uses 9; the test
             // checks that these sizes come back.
             return Rows(6, {u"LCTRL", u"C"});
         },
         KEY_MODE_COMBO,
         0,
         {0, 2, 67, 58},
         KEY_MODE_COMBO,
         0,
         {u"LCTRL", u"C"}},
        {"emulation",
         [] {
             // Emulation carries its delay in the descriptor right after the leading 1, 50 here.
             CSequenceList rows = Rows(9, {u"A", u"B"});
             rows.Delay = 50;
             return rows;
         },
         KEY_MODE_EMULATION,
         0,
         {1, 50, 2, 43, 60},
         KEY_MODE_EMULATION,
         0,
         {u"A", u"B"}},
        {"recorded macro",
         [] {
             // The 3 in the descriptor's third place is Cycles. The direction rows and the delay
             // row are sent as values, but they come back as bare names with the delay row as the
             // text <30 ms>.
             CSequenceList rows = Rows(9, {u"A Down", DelayRowText(30), u"A UP"});
             rows.Cycles = 3;
             return rows;
         },
         KEY_MODE_MACRO,
         0,
         {2, 0, 3, 1, 0, 2, 43, 30, 43},
         KEY_MODE_MACRO,
         0,
         {u"A", u"<30 ms>", u"A"}},
        {"auto-interval macro",
         [] {
             // With auto interval, the delay of 20 goes into the header and the rows carry no
             // delay values, so b[3] is 0 and the descriptor is eight long.
             CSequenceList rows = Rows(9, {u"A Down", u"A UP"});
             rows.IsAutoInterval = true;
             rows.Delay = 20;
             rows.Cycles = 2;
             return rows;
         },
         KEY_MODE_MACRO,
         0,
         {2, 0, 2, 0, 20, 2, 43, 43},
         KEY_MODE_MACRO,
         0,
         {u"A", u"A"}},
        {"held macro",
         [] {
             // Held play puts 1 in the second place and 0 in the cycle field even though Cycles is
             // 5, and the read gives Cycles 0.
             CSequenceList rows = Rows(9, {u"B Down"});
             rows.PlayMode = PLAY_MODE_HOLD;
             rows.Cycles = 5;
             return rows;
         },
         KEY_MODE_MACRO,
         0,
         {2, 1, 0, 1, 0, 1, 60},
         KEY_MODE_MACRO,
         0,
         {u"B"}},
    };
}

} // namespace

// Each descriptor shape as it is sent, and what reading it back gives.
TEST_F(DeviceSync, DescriptorShapesWrittenAndReadBack) {
    for (const ShapeCase& shape : ShapeCases()) {
        SCOPED_TRACE(shape.Name);
        // Each case starts from all slots cleared, so the only assigned slot is key 5 on the Fn
        // layer.
        ClearAllSlots();
        SetSlot(5, LAYER_FN, shape.Mode, shape.Content(), shape.Code);
        ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
        EXPECT_EQ(DeviceDescriptor(LAYER_FN, 5), shape.Sent);

        // Fills the slot with a mode, code and row that no case writes, so the read must replace
        // what it owns. Code-shaped slots keep the old row, and list-shaped slots keep code 111.
        const int slot = SlotOf(5, LAYER_FN);
        Profile->KeyModes[slot] = KEY_MODE_NOT_SET;
        Profile->KeyCodes[slot] = 111;
        Profile->KeyContents[slot] = Rows(9, {u"old"});
        ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr));
        EXPECT_EQ(Profile->KeyModes[slot], shape.ModeBack);
        const CSequenceList& back = Profile->KeyContents[slot];
        if (shape.RowsBack.empty()) {
            EXPECT_EQ(Profile->KeyCodes[slot], shape.CodeBack);
            EXPECT_EQ(back.Items, std::vector<CString>{u"old"}); // untouched
            continue;
        }
        EXPECT_EQ(Profile->KeyCodes[slot], 111); // a list keeps the old code
        const CSequenceList sent = shape.Content();
        EXPECT_EQ(back.SizeOfView, shape.Mode == KEY_MODE_COMBO ? 6 : 9);
        EXPECT_EQ(back.Items, std::vector<CString>(shape.RowsBack.begin(), shape.RowsBack.end()));
        if (shape.Mode == KEY_MODE_EMULATION) {
            EXPECT_EQ(back.Delay, sent.Delay);
        }
        if (shape.Mode == KEY_MODE_MACRO) {
            // A macro reads back its delay only with auto interval on, and its cycles only in loop
            // play; otherwise both come back 0.
            EXPECT_EQ(back.Delay, sent.IsAutoInterval ? sent.Delay : 0);
            EXPECT_EQ(back.IsAutoInterval, sent.IsAutoInterval);
            EXPECT_EQ(back.PlayMode, sent.PlayMode);
            EXPECT_EQ(back.Cycles, sent.PlayMode == PLAY_MODE_LOOP ? sent.Cycles : 0);
        }
    }
}

TEST_F(DeviceSync, NothingAssignedSendsEmptySlots) {
    // With nothing assigned, every top-layer key is sent as {0, 0}, and reading after
    // ResetToDefaults leaves every slot from the first top-layer one onward not set.
    ClearAllSlots();
    ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_EQ(DeviceDescriptor(LAYER_TOP, key), (Descriptor{0, 0}));
    }
    Profile->ResetToDefaults();
    ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr));
    for (int slot = SlotOf(1, LAYER_TOP); slot < PROFILE_KEY_SLOTS; ++slot) {
        EXPECT_EQ(Profile->KeyModes[slot], KEY_MODE_NOT_SET);
    }
}

TEST_F(DeviceSync, UnnamedCodeReadsAsNoNameAndIsSentAsZero) {
    // Three codes, the middle one 77 having no name. It reads as the row text -- -- and is written
    // back as 0, while its neighbours keep their values.
    int descriptor[] = {0, 3, 4, 77, 5};
    Profile->Device.prepare();
    Profile->Device.setKeyConfiguration(LAYER_TOP, 9, descriptor, 5);
    ASSERT_TRUE(Profile->Device.writeKeyConfigurationToDev(nullptr));
    ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr));
    const int slot = SlotOf(9, LAYER_TOP);
    EXPECT_EQ(Profile->KeyModes[slot], KEY_MODE_COMBO);
    EXPECT_EQ(Profile->KeyContents[slot].Items[1], u"-- --");
    ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
    EXPECT_EQ(DeviceDescriptor(LAYER_TOP, 9), (Descriptor{0, 3, 4, 0, 5}));
}

TEST_F(DeviceSync, WholeProfileRoundTripsThroughTheKeyboard) {
    auto defaults = MakeResetProfile(DEVICE_TYPE_ULVO);
    FillWithRecordedMacros(*Profile, 60); // macros of several chunks
    SetSlot(1, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 4);
    // Any non-null value serves, since the test only checks that it reaches the library unchanged.
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
    ASSERT_TRUE(Profile->WriteKeysToDevice(window));
#ifndef _WIN32
    // The window given reaches the library, which reports every slot to it.
    std::vector<zelvo::PostedMessage> posted(2 * KEY_SLOT_COUNT);
    // The buffer has room for twice the slot count, so any extra message would show as a size
    // above KEY_SLOT_COUNT.
    posted.resize(zelvo::TakePostedMessages(posted.data(), posted.size()));
    ASSERT_EQ(posted.size(), static_cast<std::size_t>(KEY_SLOT_COUNT));
    EXPECT_EQ(posted.back().Window, window);
    EXPECT_EQ(posted.back().Message, WM_DEVICE_PROGRESS);
#endif

    // A second profile built the same way keeps what was written, because Profile itself is reset
    // before the read.
    auto written = MakeResetProfile(DEVICE_TYPE_ULVO);
    FillWithRecordedMacros(*written, 60);
    Profile->ResetToDefaults();
    ASSERT_TRUE(Profile->ReadKeysFromDevice(window));
    EXPECT_EQ(Profile->KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
    for (int slot = SlotOf(1, LAYER_FN); slot < PROFILE_KEY_SLOTS; ++slot) {
        ASSERT_EQ(Profile->KeyModes[slot], KEY_MODE_MACRO);
        const CSequenceList& back = Profile->KeyContents[slot];
        const CSequenceList& sent = written->KeyContents[slot];
        ASSERT_EQ(back.GetCount(), sent.GetCount());
        for (int row = 0; row < back.GetCount(); ++row) {
            // Names come back without their direction.
            EXPECT_EQ(Profile->CodeOfItemText(back.Items[row]),
                      Profile->CodeOfItemText(sent.Items[row]));
        }
    }
    // Reading keys touches neither the presets nor the colours nor the counters.
    EXPECT_TRUE(ListsIdentical(Profile->ComboPresets, defaults->ComboPresets));
    // Still negative, as after the reset, because no counters are read.
    EXPECT_LT(Profile->PressCounts[1], 0);
}

TEST_F(DeviceSync, ListsTooLongForTheirRecordFailBeforeAnythingIsSent) {
    struct Limit {
        const char* Name;
        int Mode;
        bool AutoInterval;
        int Fits;
    };
    // The largest row count each record is expected to carry; each is tried at that count and at
    // one more.
    const Limit limits[] = {{"combination", KEY_MODE_COMBO, false, 58},
                            {"emulation", KEY_MODE_EMULATION, false, 56},
                            {"recorded macro", KEY_MODE_MACRO, false, 2 * 16383},
                            {"auto-interval macro", KEY_MODE_MACRO, true, 65530}};
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.Name);
        for (const int rows : {limit.Fits, limit.Fits + 1}) {
            ClearAllSlots();
            // Key 2 on the top layer is first written as code 30 and then set to 31 along with the
            // long slot, so its descriptor after the second write shows whether anything was sent.
            SetSlot(2, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 30);
            ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
            CSequenceList list;
            list.IsAutoInterval = limit.AutoInterval;
            list.Items.assign(static_cast<std::size_t>(rows), CString(u"A"));
            // Each row gets a child entry, so Items and Children keep the same length.
            list.Children.resize(static_cast<std::size_t>(rows));
            SetSlot(3, LAYER_FN, limit.Mode, std::move(list));
            SetSlot(2, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 31);
            const bool fits = rows == limit.Fits;
            EXPECT_EQ(Profile->WriteKeysToDevice(nullptr), fits) << rows;
            // A refused write leaves the device image and the keyboard as they were.
            EXPECT_EQ(DeviceDescriptor(LAYER_TOP, 2), (Descriptor{0, 1, fits ? 31 : 30}));
        }
    }
}

// A play mode the record cannot carry (from a file) fails the write before anything is sent.
TEST_F(DeviceSync, MacroPlayModesOutsideTheRecordFailBeforeAnythingIsSent) {
    for (const int playMode : {-1, 0, 2, 3}) {
        SCOPED_TRACE(playMode);
        ClearAllSlots();
        SetSlot(2, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 30);
        ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
        CSequenceList rows = Rows(9, {u"A Down", u"A UP"});
        rows.IsAutoInterval = true;
        rows.PlayMode = playMode;
        SetSlot(3, LAYER_FN, KEY_MODE_MACRO, std::move(rows));
        SetSlot(2, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 31);
        // Each value is judged against the range from PLAY_MODE_LOOP to PLAY_MODE_TOGGLE, and only
        // values inside it are expected to send.
        const bool sendable = playMode >= PLAY_MODE_LOOP && playMode <= PLAY_MODE_TOGGLE;
        EXPECT_EQ(Profile->WriteKeysToDevice(nullptr), sendable);
        EXPECT_EQ(DeviceDescriptor(LAYER_TOP, 2), (Descriptor{0, 1, sendable ? 31 : 30}));
        if (sendable) {
            // The second value is the play mode itself, and the third is 1 only in loop play.
            EXPECT_EQ(
                DeviceDescriptor(LAYER_FN, 3),
                (Descriptor{2, playMode, playMode == PLAY_MODE_LOOP ? 1 : 0, 0, 30, 2, 43, 43}));
        }
    }
}

TEST_F(DeviceSync, ColoursRoundTrip) {
    for (int key = 0; key <= KEY_COUNT; ++key) {
        Profile->AreaColors[key][0] = key;
        Profile->AreaColors[key][1] = 255 - key;
        Profile->AreaColors[key][2] = key * 2;
    }
    ASSERT_TRUE(Profile->WriteLightsToDevice());
    Profile->ResetToDefaults();
    // Entry 0 is filled too, but only keys 1 to KEY_COUNT travel, so after the read entry 0 keeps
    // the 77 set here.
    Profile->AreaColors[0][1] = 77;
    ASSERT_TRUE(Profile->ReadLightsFromDevice());
    EXPECT_EQ(Profile->AreaColors[0][1], 77);
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_EQ(Profile->AreaColors[key][0], key);
        EXPECT_EQ(Profile->AreaColors[key][1], 255 - key);
        EXPECT_EQ(Profile->AreaColors[key][2], key * 2);
    }
}

TEST_F(DeviceSync, MostAndLeastPressedKeys) {
    struct CounterCase {
        std::vector<std::pair<int, int>> Counts; // key, count; every other key 0
        int Most;
        int Least;
    };
    // Zero counts are skipped for the least pressed key, and ties go to the lower key. {87, 1},
    // {40, 9}, {41, 1} gives most 40 and least 41, two keys of 7 give 2 for both, and all zeros
    // give -1 for both.
    const CounterCase cases[] = {{{}, -1, -1},
                                 {{{2, 7}, {3, 7}}, 2, 2},
                                 {{{1, 5}, {2, 0}, {3, 3}}, 1, 3},
                                 {{{87, 1}, {40, 9}, {41, 1}}, 40, 41}};
    TemporaryFolder folder;
    for (const CounterCase& c : cases) {
        KeyboardMemory memory(DEVICE_TYPE_ULVO);
        memory.Counters.fill(0);
        for (const auto& [key, count] : c.Counts) {
            // Counters are indexed from key 1 at position 0.
            memory.Counters[static_cast<std::size_t>(key - 1)] = static_cast<std::uint32_t>(count);
        }
        // The counters reach the keyboard through a saved state file that a new simulated keyboard
        // loads before Connect.
        ASSERT_TRUE(memory.save(folder.Path("state")));
        auto keyboard = std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_ULVO);
        ASSERT_TRUE(keyboard->useStateFile(folder.Path("state")));
        Connect(keyboard);
        ASSERT_TRUE(Profile->ReadCountersFromDevice());
        EXPECT_EQ(Profile->MostPressedKey, c.Most);
        EXPECT_EQ(Profile->LeastPressedKey, c.Least);
        EXPECT_LT(Profile->PressCounts[0], 0); // entry 0 is not touched
    }
}

// A failed exchange is reported, and a failed read leaves the profile as it was.
TEST_F(DeviceSync, FailuresAreReportedAndReadsChangeNothing) {
    FillWithRecordedMacros(*Profile, 3);
    ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
    auto before = MakeResetProfile(DEVICE_TYPE_ULVO);
    FillWithRecordedMacros(*before, 3);
    Profile->AreaColors[7][0] = 99;
    before->AreaColors[7][0] = 99;

    // A silent keyboard makes both reads fail, and the profile must still match a reset profile
    // with the same macros and colour change.
    Keyboard->setSilent(true);
    EXPECT_FALSE(Profile->ReadKeysFromDevice(nullptr));
    EXPECT_FALSE(Profile->ReadLightsFromDevice());
    EXPECT_TRUE(SameProfileContent(*Profile, *before));

    Keyboard->setSilent(false);
    // With failWrite(1) the key write fails and the key read after it is expected to fail too;
    // neither changes the profile.
    Keyboard->failWrite(1);
    EXPECT_FALSE(Profile->WriteKeysToDevice(nullptr));
    EXPECT_FALSE(Profile->ReadKeysFromDevice(nullptr));
    EXPECT_TRUE(SameProfileContent(*Profile, *before));
}

TEST(DeviceSyncClosed, EveryOperationFailsOnAClosedDevice) {
    // With no simulated keyboard installed the device cannot open, every exchange returns false,
    // and MostPressedKey keeps -1.
    UseSimulatedKeyboard(nullptr);
    auto profile = MakeResetProfile(DEVICE_TYPE_ULVO);
    auto before = MakeResetProfile(DEVICE_TYPE_ULVO);
    EXPECT_FALSE(profile->Device.__createDev());
    EXPECT_FALSE(profile->WriteKeysToDevice(nullptr));
    EXPECT_FALSE(profile->WriteLightsToDevice());
    EXPECT_FALSE(profile->ReadCountersFromDevice());
    EXPECT_FALSE(profile->ReadKeysFromDevice(nullptr));
    EXPECT_FALSE(profile->ReadLightsFromDevice());
    EXPECT_TRUE(SameProfileContent(*profile, *before));
    EXPECT_EQ(profile->MostPressedKey, -1);
}

// A worker reads into a result of its own: the profile changes only when the result is
// applied, and then keys, colours and counters change together.
TEST_F(DeviceSync, ReadsIntoAResultChangeTheProfileOnlyWhenApplied) {
    FillWithRecordedMacros(*Profile, 3);
    SetSlot(1, LAYER_TOP, KEY_MODE_SINGLE, CSequenceList(), 4);
    Profile->AreaColors[5][2] = 123;
    ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
    ASSERT_TRUE(Profile->WriteLightsToDevice());
    auto written = MakeResetProfile(DEVICE_TYPE_ULVO);
    FillWithRecordedMacros(*written, 3);
    written->KeyModes[SlotOf(1, LAYER_TOP)] = KEY_MODE_SINGLE;
    written->KeyCodes[SlotOf(1, LAYER_TOP)] = 4;
    written->AreaColors[5][2] = 123;

    // Connect gives a fresh reset profile on the same keyboard, whose memory still holds what was
    // written above.
    Connect(Keyboard); // a fresh profile on the same keyboard
    auto untouched = MakeResetProfile(DEVICE_TYPE_ULVO);
    auto result = std::make_unique<DeviceReadResult>();
    // Reading into result leaves the profile equal to a reset one, counters included.
    ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr, *result));
    ASSERT_TRUE(Profile->ReadLightsFromDevice(*result));
    ASSERT_TRUE(Profile->ReadCountersFromDevice(*result));
    EXPECT_TRUE(SameProfileContent(*Profile, *untouched));
    EXPECT_LT(Profile->PressCounts[1], 0);

    // Applying brings in keys, colours and counters at once, and the counters are compared with
    // the keyboard's own memory.
    ASSERT_TRUE(Profile->ApplyDeviceRead(std::move(*result)));
    const KeyboardMemory memory = Keyboard->memory();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_EQ(Profile->PressCounts[key], static_cast<int>(memory.Counters[key - 1])) << key;
    }
    EXPECT_GT(Profile->MostPressedKey, 0);
    // What comes back has no directions: compare by what the rows stand for.
    EXPECT_EQ(Profile->KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
    for (int slot = SlotOf(1, LAYER_FN); slot < PROFILE_KEY_SLOTS; ++slot) {
        ASSERT_EQ(Profile->KeyModes[slot], KEY_MODE_MACRO);
        ASSERT_EQ(Profile->KeyContents[slot].GetCount(), written->KeyContents[slot].GetCount());
    }
    for (int key = 1; key <= KEY_COUNT; ++key) {
        for (int channel = 0; channel < COLOR_CHANNELS; ++channel) {
            EXPECT_EQ(Profile->AreaColors[key][channel], written->AreaColors[key][channel]);
        }
    }
}

// Keys read, then a colour read that fails: the result applies nothing.
TEST_F(DeviceSync, AResultWithAFailedReadAppliesNothing) {
    FillWithRecordedMacros(*Profile, 3);
    ASSERT_TRUE(Profile->WriteKeysToDevice(nullptr));
    Connect(Keyboard);
    auto before = MakeResetProfile(DEVICE_TYPE_ULVO);

    auto result = std::make_unique<DeviceReadResult>();
    // The key read succeeds and the colour read fails, so the result has keys but no colours, and
    // applying it is refused with no part taken.
    ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr, *result));
    Keyboard->setSilent(true);
    EXPECT_FALSE(Profile->ReadLightsFromDevice(*result));
    EXPECT_TRUE(result->HasKeys);
    EXPECT_FALSE(result->HasColors);
    EXPECT_FALSE(Profile->ApplyDeviceRead(std::move(*result)));
    EXPECT_TRUE(SameProfileContent(*Profile, *before));
}

// A fixed-delay macro of more steps than a descriptor buffer holds can reach the keyboard
// from elsewhere: that slot reads as not set, every other slot as usual.
TEST_F(DeviceSync, ASlotTooLargeForTheBufferReadsAsNotSet) {
    const int steps = MACRO_MAX_PAYLOAD;
    // A loop macro with a 0 in place 3, so DescriptorLength would give 6 + steps values, more than
    // the buffer holds.
    std::vector<int> macro{2, PLAY_MODE_LOOP, 1, 0, 20, steps};
    macro.resize(macro.size() + steps, 43);
    int single[] = {0, 1, 4};
    Profile->Device.prepare();
    Profile->Device.setKeyConfiguration(LAYER_TOP, 6, macro.data(), static_cast<int>(macro.size()));
    Profile->Device.setKeyConfiguration(LAYER_TOP, 7, single, 3);
    ASSERT_TRUE(Profile->Device.writeKeyConfigurationToDev(nullptr));

    // The slot is first set to a combination, so the read must overwrite it with not set; key 7
    // beside it reads as usual.
    SetSlot(6, LAYER_TOP, KEY_MODE_COMBO, Rows(6, {u"A"}));
    ASSERT_TRUE(Profile->ReadKeysFromDevice(nullptr));
    EXPECT_EQ(Profile->KeyModes[SlotOf(6, LAYER_TOP)], KEY_MODE_NOT_SET);
    EXPECT_EQ(Profile->KeyModes[SlotOf(7, LAYER_TOP)], KEY_MODE_SINGLE);
    EXPECT_EQ(Profile->KeyCodes[SlotOf(7, LAYER_TOP)], 4);
}
