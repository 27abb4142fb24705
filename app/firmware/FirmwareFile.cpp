/*
 * Tells which firmware file titles belong to a keyboard model, takes the title of a chosen path,
 * reads a firmware file whole into memory and checks it as Intel HEX. ReadFirmwareFile opens the
 * file and passes it to ReadFirmwareStream, which takes its size, reads it in one go and adds a
 * zero byte. CheckIntelHex then cuts the text into lines at CR, passing over one LF after it, and
 * has CheckRecord decode and check each line. It stops at the first fault, giving its line, or at
 * the end-of-file record.
 */
#include "FirmwareFile.h"

#include "ModelNames.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <new>

namespace {

// A record with no data is these 5 bytes alone: the end record ":00000001FF" decodes to 00 00 00
// 01 FF.
constexpr std::size_t RECORD_OVERHEAD_BYTES = 5; // count, two address bytes, type, checksum
constexpr int RECORD_TYPE_EOF = 1;
// The data bytes of each record type, 00 to 05; -1 where any count is right (data). The end
// record carries none, the extended segment and linear addresses 2, the start addresses 4.
constexpr int RECORD_DATA_BYTES[] = {-1, 0, 2, 4, 2, 4};

// Deleter for unique_ptr, so the file is closed on every return of ReadFirmwareFile; unique_ptr
// never calls it for a null pointer.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The value of a hexadecimal digit in either case; -1 for any other character.
int HexDigit(char c) {
    // Upper-case digits are lowered first; the cast through unsigned char keeps tolower defined
    // for bytes above 127. 'B' becomes 'b', which is found at 11.
    constexpr std::string_view DIGITS = "0123456789abcdef";
    const std::size_t at =
        DIGITS.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// One record's line, without its ':'. Fills the decoded bytes.
HexFault CheckRecord(std::string_view digits, std::string& bytes) {
    // Every character is checked before the length, so a line with a stray character is reported
    // as NotHex even when it is also odd.
    if (std::any_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) < 0; })) {
        return HexFault::NotHex;
    }
    if (digits.size() % 2 != 0) {
        return HexFault::OddDigits;
    }
    bytes.clear();
    // Each pair of digits makes one byte, high digit first: "1F" gives 0x1F, which is 31.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes += static_cast<char>(HexDigit(digits[i]) << 4 | HexDigit(digits[i + 1]));
    }
    // The size test comes first so that bytes[0], and later bytes[3], can be read. A count of 0x10
    // needs 16 + 5 = 21 bytes, which is 42 digits.
    if (bytes.size() < RECORD_OVERHEAD_BYTES ||
        bytes.size() != static_cast<unsigned char>(bytes[0]) + RECORD_OVERHEAD_BYTES) {
        return HexFault::CountMismatch;
    }
    // With 5 bytes of overhead, 62 leaves at most 57 data bytes in a record.
    if (bytes.size() > FIRMWARE_RECORD_MAX_BYTES) {
        return HexFault::TooLong;
    }
    // Every byte is summed, the checksum too. For the end record, 0+0+0+1+0xFF = 256, which is 0
    // modulo 256.
    unsigned sum = 0;
    for (char byte : bytes) {
        sum += static_cast<unsigned char>(byte);
    }
    if (sum % 256 != 0) {
        return HexFault::BadChecksum;
    }
    const std::size_t type = static_cast<unsigned char>(bytes[3]);
    if (type >= std::size(RECORD_DATA_BYTES)) {
        return HexFault::BadRecordType;
    }
    const int dataBytes = RECORD_DATA_BYTES[type];
    // Type 04 must carry exactly 2 data bytes, so a type 04 record with a count of 4 fails. Type
    // 00 (-1) takes any count.
    if (dataBytes >= 0 && static_cast<unsigned char>(bytes[0]) != dataBytes) {
        return HexFault::BadRecordType;
    }
    return HexFault::None;
}

// What may follow the end-of-file record's line: nothing, or line ends that the download
// reads as the empty line that ends it.
bool IsQuietEnd(std::string_view rest) {
    // The end line's CR and one LF have already been passed over. "\r\n\r\n" is quiet. A lone "\n"
    // is not, since it does not begin with CR.
    return rest.empty() ||
           (rest.front() == '\r' && rest.find_first_not_of("\r\n") == std::string_view::npos);
}

} // namespace

std::u16string FirmwarePrefix(int modelType) {
    return std::u16string(ModelNameOf(modelType)) + u'_';
}

// starts_with compares code units, so the case must match.
bool FirmwareTitleMatches(std::u16string_view title, int modelType) {
    return title.starts_with(FirmwarePrefix(modelType));
}

// ':' counts as a separator too. For "C:\fw\K_1.2.bin" the name is "K_1.2.bin" and the title is
// "K_1.2"; a name with no dot stays whole.
std::u16string FileTitleOfPath(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/:");
    std::u16string_view name =
        separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::u16string(name);
}

// The size comes from seeking to the end. Any failing seek or ftell counts as OpenFailed.
FirmwareRead ReadFirmwareStream(std::FILE* file, FirmwareText& text) {
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) {
        return FirmwareRead::OpenFailed;
    }
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return FirmwareRead::OpenFailed;
    }
    const auto size = static_cast<std::size_t>(end);
    if (size > FIRMWARE_FILE_MAX_BYTES) {
        return FirmwareRead::TooLarge;
    }
    // The nothrow new fails with NoBuffer instead of throwing. The extra byte is for the zero
    // terminator, so an empty file still gets a 1-byte buffer.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 1]);
    if (!bytes) {
        return FirmwareRead::NoBuffer;
    }
    // A file that shrank or grew since its size was taken is not read whole.
    if (std::fread(bytes.get(), 1, size, file) != size || std::fgetc(file) != EOF ||
        std::ferror(file)) {
        return FirmwareRead::OpenFailed;
    }
    bytes[size] = '\0';
    text.Bytes = std::move(bytes);
    // The cast cannot overflow, because size is at most FIRMWARE_FILE_MAX_BYTES.
    text.Size = static_cast<int>(size);
    return FirmwareRead::Read;
}

FirmwareRead ReadFirmwareFile(const std::filesystem::path& path, FirmwareText& text) {
#ifdef _WIN32
    // On Windows path.c_str() is a wide string, so the wide fopen is used.
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
#else
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
#endif
    if (!file) {
        return FirmwareRead::OpenFailed;
    }
    return ReadFirmwareStream(file.get(), text);
}

HexCheck CheckIntelHex(std::string_view text) {
    if (text.empty()) {
        return {HexFault::Empty, 0};
    }
    std::string bytes;
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        const std::size_t cr = text.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
        const std::string_view record = text.substr(start, end - start);
        start = end == text.size() ? end : end + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
        // An empty line before the end record falls here, as NoColon.
        if (record.empty() || record.front() != ':') {
            return {HexFault::NoColon, line};
        }
        const HexFault fault = CheckRecord(record.substr(1), bytes);
        if (fault != HexFault::None) {
            return {fault, line};
        }
        // bytes[3] is the record type, and 1 is the end record.
        if (bytes[3] == RECORD_TYPE_EOF) {
            return IsQuietEnd(text.substr(start)) ? HexCheck{}
                                                  : HexCheck{HexFault::TextAfterEnd, line + 1};
        }
    }
    // The text ran out with no end record, so there is no line to name and 0 is given.
    return {HexFault::NoEndRecord, 0};
}
