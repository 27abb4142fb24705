// The firmware file of the update dialog, free of the platform: which file titles belong to
// the connected model, the title of a chosen path, and reading the file and checking it as
// Intel HEX before any of it is sent to the keyboard.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Firmware files are a few hundred kilobytes; anything much larger is not one.
constexpr std::size_t FIRMWARE_FILE_MAX_BYTES = 4 * 1024 * 1024;
// The library sends at most this many decoded bytes of a line: count, address, type, the
// data and the checksum must fit.
constexpr std::size_t FIRMWARE_RECORD_MAX_BYTES = 62;

// The model's name followed by "_": the start of the title of every firmware file of it.
std::u16string FirmwarePrefix(int modelType);
// True when the title begins with the model's prefix, compared case-sensitively.
bool FirmwareTitleMatches(std::u16string_view title, int modelType);
// The file title of a path: its last component without the extension (the text from its
// last '.'), whatever the system would show.
std::u16string FileTitleOfPath(std::u16string_view path);

// The whole file in memory, followed by a zero byte that Size does not count.
struct FirmwareText {
    std::unique_ptr<char[]> Bytes;
    int Size = 0;
};

enum class FirmwareRead {
    Read,
    OpenFailed, // not opened, its size unknown, or fewer bytes read than it holds
    NoBuffer,   // no memory for it
    TooLarge,   // more than FIRMWARE_FILE_MAX_BYTES
};

// Reads an open file from its start to its end.
FirmwareRead ReadFirmwareStream(std::FILE* file, FirmwareText& text);
FirmwareRead ReadFirmwareFile(const std::filesystem::path& path, FirmwareText& text);

// What keeps a text from being a firmware file that the keyboard can take whole. Lines are
// cut as the download cuts them: at CR, with one LF after it passed over.
enum class HexFault {
    None,
    Empty,         // no record at all
    NoColon,       // a line that does not start with ':' (also an empty line before the end)
    NotHex,        // a character that is no hexadecimal digit
    OddDigits,     // an odd number of digits
    CountMismatch, // the byte count disagrees with the line's length
    TooLong,       // more bytes than one report carries
    BadChecksum,   // the bytes do not sum to 0
    BadRecordType, // a type other than 00..05, or an end, address or start record whose
                   // data is not of its type's length
    NoEndRecord,   // the text ends without the end-of-file record
    TextAfterEnd,  // more than line ends after the end-of-file record
};

struct HexCheck {
    HexFault Fault = HexFault::None;
    int Line = 0; // 1-based line of the fault; 0 when there is none
};

HexCheck CheckIntelHex(std::string_view text);
