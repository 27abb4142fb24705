// What the simulated keyboard remembers: the key records as the host sent them, the colour
// bytes and the press counts. A state file carries it across restarts.
#pragma once

#include "ZelvoHWI.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// One slot's record: its 64-byte bodies one after another (a macro may have several).
using StoredRecord = std::vector<std::uint8_t>;

class KeyboardMemory {
  public:
    // A fresh keyboard of the model: no key records, every key lit white, press counts
    // seeded per model and key.
    explicit KeyboardMemory(int deviceType);

    // Writes the state to file through a temporary beside it, so that a crash leaves either
    // the old or the new state. False when any file operation fails.
    bool save(const std::filesystem::path& file) const;
    // Takes the state in file. False, and the memory unchanged, when the file is missing,
    // unreadable or not a valid state.
    bool load(const std::filesystem::path& file);

    std::array<StoredRecord, KEY_SLOT_COUNT> Records;
    std::array<std::uint8_t, LIGHT_AREA_SIZE> Colors{};
    std::array<std::uint32_t, PRESS_COUNTER_COUNT> Counters{};
};

// The slot (0..173) that a key record body addresses, -1 when it is no storable record.
int RecordSlot(const std::uint8_t* body);
// How many 64-byte bodies the record that body starts spans.
int RecordChunkCount(const std::uint8_t* body);
