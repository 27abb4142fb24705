// Settings and limits of the simulated keyboard.
#pragma once

#include "ZelvoHWI.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

// Environment of the demonstration library.
constexpr char ENV_SIM_MODEL[] = "ZELVO_SIM_MODEL";     // DeviceType 1..4
constexpr char ENV_SIM_STATE[] = "ZELVO_SIM_STATE";     // the state file
constexpr char ENV_SIM_CAPTURE[] = "ZELVO_SIM_CAPTURE"; // the report log
constexpr int DEFAULT_SIM_MODEL = DEVICE_TYPE_ULVO;
constexpr char DEFAULT_STATE_FILE_NAME[] = "ZelvoSim.state";

// How long a read waits for a silent keyboard: short, so that tests of a dead keyboard stay
// fast, but long enough that a reply queued from another thread is still taken.
constexpr std::chrono::milliseconds DEFAULT_SILENCE_WAIT{20};
// The longest a stalled keyboard keeps a transfer waiting: a test whose program waits for a
// stalled job fails instead of hanging.
constexpr std::chrono::seconds STALL_LIMIT{30};

// Firmware lines kept for inspection, from the first one received: more than the largest
// firmware file the program sends has lines. Later lines are only counted.
constexpr std::size_t FIRMWARE_LINES_KEPT = std::size_t{1} << 19;

// Faults: junk reports use command bytes that no reply has, oversized reports run past the
// 65 bytes of a report, and an oversized chunk claims more bytes than a chunk can hold.
constexpr std::uint8_t JUNK_COMMANDS[] = {0x00, 0x5A, 0xA5, 0x7F};
constexpr std::size_t OVERSIZED_REPORT_SIZE = 96;
constexpr std::uint8_t OVERSIZED_CHUNK_COUNT = 0xFF;
constexpr std::uint8_t OVERSIZED_FILL = 0xAA;

// A fresh keyboard: every key lit white, press counts between these bounds.
constexpr std::uint8_t DEFAULT_COLOR_BYTE = 0xFF;
constexpr std::uint32_t SEEDED_COUNT_MIN = 120;
constexpr std::uint32_t SEEDED_COUNT_SPAN = 24000;

// State file: magic, format version, colours, counts, the 174 records, checksum.
constexpr char STATE_MAGIC[8] = {'Z', 'E', 'L', 'V', 'O', 'S', 'I', 'M'};
constexpr std::uint32_t STATE_FORMAT_VERSION = 1;
