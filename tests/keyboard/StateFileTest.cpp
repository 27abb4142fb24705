// The keyboard's memory across restarts: saved after each completed write, loaded by a new
// keyboard, and refused whole when the file is damaged.
#include "KeyboardTestSupport.h"

#include "DeviceConstants.h"
#include "SimulatorConstants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ExpectSameMemory(const KeyboardMemory& a, const KeyboardMemory& b) {
    EXPECT_EQ(a.Records, b.Records);
    EXPECT_EQ(a.Colors, b.Colors);
    EXPECT_EQ(a.Counters, b.Counters);
}

} // namespace

// The first keyboard and its facade are destroyed at the closing brace, so the second one below
// starts with fresh memory and only the file links the two.
TEST(SimulatedState, RestartedKeyboardSendsBackWhatWasWritten) {
    TemporaryFolder dir;
    const auto state = dir.Path("ZelvoSim.state");
    const auto assignments = SampleAssignments();
    std::vector<int> colors = SampleColors();
    KeyboardMemory written(DEVICE_TYPE_ULVO);
    {
        ConnectedKeyboard first;
        // The call still names the file, so the later completed write is saved to it.
        EXPECT_FALSE(first.Keyboard->useStateFile(state)); // nothing saved yet
        Assign(*first.Device, assignments);
        // The snapshot is taken after the colours are set as well, so the comparison below also
        // expects the light write to reach the file.
        ASSERT_TRUE(first.Device->writeKeyConfigurationToDev(nullptr));
        first.Device->setKeyboardLightArea(colors.data());
        written = first.Keyboard->memory();
    }

    ConnectedKeyboard restarted;
    // The state is loaded before the new facade reads, so the read below sees the loaded memory.
    ASSERT_TRUE(restarted.Keyboard->useStateFile(state));
    ExpectSameMemory(restarted.Keyboard->memory(), written);
    // The new facade starts with an empty image and fills it from the keyboard. ReadBack therefore
    // checks what the keyboard sends back, not what was assigned on this side.
    ASSERT_TRUE(restarted.Device->readKeyDefinationFromDev(nullptr));
    for (const KeyAssignment& assignment : assignments) {
        EXPECT_EQ(ReadBack(*restarted.Device, assignment.Layer, assignment.Key),
                  assignment.Descriptor);
    }
}

TEST(SimulatedState, SavedOnlyWhenAWriteCompletes) {
    TemporaryFolder dir;
    const auto state = dir.Path("ZelvoSim.state");
    ConnectedKeyboard connected;
    connected.Keyboard->useStateFile(state);
    Assign(*connected.Device, SampleAssignments());
    // With the keyboard made to fail, the write does not complete. No state file may appear, not
    // even a partly written one.
    connected.Keyboard->failWrite(100);
    EXPECT_FALSE(connected.Device->writeKeyConfigurationToDev(nullptr));
    EXPECT_FALSE(std::filesystem::exists(state));
}

TEST(SimulatedState, DamagedFilesAreRefusedWhole) {
    TemporaryFolder dir;
    const auto good = dir.Path("good.state");
    KeyboardMemory saved(DEVICE_TYPE_S);
    // One record is set so the saved file holds more than a fresh memory does. It is padded to the
    // full record size, as the keyboard stores records.
    saved.Records[4] = StoredRecord{0x00, 0xF0, 0x01, 0x05, 0x00, 0x01, 0x04};
    saved.Records[4].resize(KEY_RECORD_SIZE);
    ASSERT_TRUE(saved.save(good));
    const Bytes original = ReadBytes(good);
    // The colour table is taken to start four bytes past the magic. Flipping bit 0 at offset 10
    // into it changes one colour and leaves the header intact.
    const std::size_t colorsAt = sizeof STATE_MAGIC + 4;

    // Each damage changes the good file in exactly one way. For example, "truncated" cuts 70
    // bytes, "one byte more" appends a zero, and "checksum" flips bit 0x40 of the last byte.
    const std::pair<const char*, std::function<void(Bytes&)>> damages[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated", [](Bytes& b) { b.resize(b.size() - 70); }},
        {"one byte more", [](Bytes& b) { b.push_back(0); }},
        {"magic", [](Bytes& b) { b[0] = 'X'; }},
        {"format version", [](Bytes& b) { b[sizeof STATE_MAGIC] = 2; }},
        {"a colour", [&](Bytes& b) { b[colorsAt + 10] ^= 1; }},
        {"checksum", [](Bytes& b) { b.back() ^= 0x40; }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Every case starts from an intact copy, so each damage is tested on its own.
        Bytes bytes = original;
        damage(bytes);
        const auto file = dir.Path("damaged.state");
        WriteBytes(file, bytes);
        // A new keyboard for each case. A refused file must leave it equal to a fresh memory, with
        // no part of the file taken over.
        SimulatedKeyboard keyboard(DEVICE_TYPE_S);
        EXPECT_FALSE(keyboard.useStateFile(file));
        ExpectSameMemory(keyboard.memory(), KeyboardMemory(DEVICE_TYPE_S));
    }
    // The intact file still loads, which shows the cases above failed because of their damage
    // alone.
    SimulatedKeyboard keyboard(DEVICE_TYPE_S);
    EXPECT_TRUE(keyboard.useStateFile(good));
    ExpectSameMemory(keyboard.memory(), saved);
}

// Records that the keyboard could never have taken are refused, even in a file whose
// checksum is right.
TEST(SimulatedState, RecordsThatDoNotFitTheirSlotAreRefused) {
    StoredRecord normal(KEY_RECORD_SIZE);
    normal[1] = CMD_KEY_RECORD;
    normal[2] = 1;
    normal[3] = 5;
    StoredRecord macro = normal; // a macro header announcing two chunks
    macro[4] = KEYDEF_MACRO_LOOP;
    macro[10] = 60;

    // save writes each spoiled memory with a correct checksum, so only load's check of the records
    // can refuse it. "other slot" puts at index 5 the same bytes the other cases put at index 4.
    const std::pair<const char*, std::function<void(KeyboardMemory&)>> records[] = {
        {"other slot", [&](KeyboardMemory& m) { m.Records[5] = normal; }},
        {"partial body",
         [&](KeyboardMemory& m) { m.Records[4].assign(normal.begin(), normal.begin() + 10); }},
        {"missing chunk", [&](KeyboardMemory& m) { m.Records[4] = macro; }},
        {"unknown kind",
         [&](KeyboardMemory& m) {
             m.Records[4] = normal;
             m.Records[4][4] = 5;
         }},
        {"not a record",
         [&](KeyboardMemory& m) {
             m.Records[4] = normal;
             m.Records[4][1] = CMD_LIGHT_DATA;
         }},
    };
    TemporaryFolder dir;
    for (const auto& [name, spoil] : records) {
        SCOPED_TRACE(name);
        KeyboardMemory memory(DEVICE_TYPE_ULVO);
        spoil(memory);
        ASSERT_TRUE(memory.save(dir.Path("spoiled.state")));
        KeyboardMemory loaded(DEVICE_TYPE_ULVO);
        EXPECT_FALSE(loaded.load(dir.Path("spoiled.state")));
        // A refused load leaves the records as a fresh memory has them.
        EXPECT_EQ(loaded.Records, KeyboardMemory(DEVICE_TYPE_ULVO).Records);
    }
}

TEST(SimulatedState, MissingFileLeavesAFreshKeyboard) {
    TemporaryFolder dir;
    SimulatedKeyboard keyboard(DEVICE_TYPE_ULVO_BLE);
    EXPECT_FALSE(keyboard.useStateFile(dir.Path("none.state")));
    ExpectSameMemory(keyboard.memory(), KeyboardMemory(DEVICE_TYPE_ULVO_BLE));
}

TEST(SimulatedState, DiscoveryTakesModelAndStateFromTheEnvironment) {
    TemporaryFolder dir;
    const auto state = dir.Path("env.state");
    KeyboardMemory saved(DEVICE_TYPE_S_BLE);
    // A colour value different from a fresh memory's, so equal colours below prove the file was
    // loaded.
    saved.Colors.fill(0x12);
    ASSERT_TRUE(saved.save(state));
    // Both variables are restored when the test ends, so other tests see the environment
    // unchanged.
    ScopedEnvironment model(ENV_SIM_MODEL, "2");
    ScopedEnvironment file(ENV_SIM_STATE, state);

    const auto keyboard = SimulatedKeyboardFromEnvironment();
    EXPECT_EQ(keyboard->deviceType(), DEVICE_TYPE_S_BLE);
    EXPECT_EQ(keyboard->memory().Colors, saved.Colors);
}

TEST(SimulatedState, UnknownModelInTheEnvironmentGivesTheDefault) {
    // Empty text, zero, numbers past the known models and non-numeric text all fall back to the
    // default model.
    for (const char* text : {"", "0", "5", "12", "x"}) {
        ScopedEnvironment model(ENV_SIM_MODEL, text);
        EXPECT_EQ(SimulatedKeyboardFromEnvironment()->deviceType(), DEFAULT_SIM_MODEL) << text;
    }
}
