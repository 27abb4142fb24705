// The keyboard's report protocol: command bytes, record kinds and the room each report has.
#pragma once

#include "ZelvoHWI.h"

#include <chrono>
#include <cstdint>

// Command bytes (data byte 1 of a report).
constexpr std::uint8_t CMD_KEY_RECORD = 0xF0;
constexpr std::uint8_t CMD_KEY_WRITE_BEGIN = 0xF1;
constexpr std::uint8_t CMD_KEY_READ = 0xF2;
constexpr std::uint8_t CMD_KEY_END = 0xF6; // also data byte 0 of the keyboard's end of a key read
constexpr std::uint8_t CMD_LIGHT_DATA = 0xE0;
constexpr std::uint8_t CMD_LIGHT_WRITE_BEGIN = 0xE1;
constexpr std::uint8_t CMD_LIGHT_READ = 0xE2;
constexpr std::uint8_t CMD_COUNTER_READ = 0xE3;
constexpr std::uint8_t CMD_DATA_END = 0xE6;
constexpr std::uint8_t CMD_VERSION_READ = 0xF9;
constexpr std::uint8_t CMD_FIRMWARE_LINE = 0x3A;

// Record kinds (byte 4 of a key record).
constexpr int KEYDEF_NORMAL = 0;
constexpr int KEYDEF_CONTINUOUS = 1;
constexpr int KEYDEF_MACRO_LOOP = 2;
constexpr int KEYDEF_MACRO_HOLD = 3;
constexpr int KEYDEF_MACRO_TOGGLE = 4;

constexpr std::uint8_t MACRO_DELAY_MARKER = 0xC8;

// Key record layout: one 64-byte body per normal or continuous record, chunks for a macro.
constexpr int KEY_RECORD_SIZE = 64;
constexpr int NORMAL_HEADER_SIZE = 6;
constexpr int CONTINUOUS_HEADER_SIZE = 8;
constexpr int MACRO_HEADER_SIZE = 11;
constexpr int MACRO_CHUNK_PAYLOAD = KEY_RECORD_SIZE - MACRO_HEADER_SIZE; // 53
static_assert(NORMAL_MAX_CODES == KEY_RECORD_SIZE - NORMAL_HEADER_SIZE);
static_assert(CONTINUOUS_MAX_CODES == KEY_RECORD_SIZE - CONTINUOUS_HEADER_SIZE);

// Macro descriptor play modes; the record's Kind is KEYDEF_MACRO_LOOP + play mode.
constexpr int MACRO_PLAY_LOOP = 0;
constexpr int MACRO_PLAY_TOGGLE = 2;

// Layers and keys as the keyboard numbers them (1-based).
constexpr int KEY_LAYER_FIRST = 1;
constexpr int KEY_LAYER_LAST = 2;

// Colour and counter chunks: 00 command n, then n bytes.
constexpr int DATA_CHUNK_HEADER_SIZE = 3;
constexpr int DATA_CHUNK_MAX = 61;
constexpr int PRESS_COUNTER_BYTES = PRESS_COUNTER_COUNT * 4;

// A keyboard that keeps sending without its end mark must not hold a read for ever. A whole
// key read is at most every slot as a macro of the longest payload; a colour or counter read
// is a handful of chunks. Far more than that (junk included) ends the read as failed.
constexpr int MACRO_MAX_CHUNKS =
    (MACRO_MAX_PAYLOAD + MACRO_CHUNK_PAYLOAD - 1) / MACRO_CHUNK_PAYLOAD;
constexpr int KEY_READ_MAX_REPORTS = 2 * KEY_SLOT_COUNT * MACRO_MAX_CHUNKS;
constexpr int DATA_READ_MAX_REPORTS = 1024;
// The count alone would let a key read run for minutes, or days from a keyboard that sends a
// report just within each read limit. A full legitimate key read takes well under a minute
// even at the slowest, so every reading exchange also ends, as failed, after this long.
constexpr std::chrono::seconds EXCHANGE_TIME_LIMIT{60};

// Version reply: the text is in data bytes 2..63.
constexpr int VERSION_TEXT_OFFSET = 2;
constexpr int VERSION_TEXT_SIZE = 62;

// Firmware lines.
constexpr int FIRMWARE_LINE_MAX = 999;
constexpr int FIRMWARE_LINE_BYTES = 62; // decoded bytes sent per line

// The keyboard's USB identity, as it appears in its device interface path.
constexpr const wchar_t* KEYBOARD_VENDOR_ID = L"0483";
constexpr const wchar_t* KEYBOARD_INTERFACE = L"mi_01";
// Product ids of DeviceType 1..4, in the order the scan tries them.
constexpr const wchar_t* KEYBOARD_PRODUCT_IDS[] = {L"5031", L"5131", L"5231", L"5331"};
