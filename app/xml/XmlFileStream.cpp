/*
 * Reads and writes a document file as one block, converting between the file's bytes and UTF-16
 * text. Loading runs Open (which probes for a byte order mark or a declared encoding and sets the
 * unit size), then ReadTextBlock and CloseAfterReading. Saving runs Open (which creates a
 * temporary file beside the target and writes any mark the flags ask for), then
 * ChooseWriteEncoding, WriteTextBlock and FinishWriting, which replaces the target. Open,
 * ReadTextBlock and WriteTextBlock clear ResultLog first, so callers collect it after each. UTF-16
 * bytes are paired by hand; other encodings go through XmlTextConverter.
 */
#include "XmlFileStream.h"

#include "XmlDocument.h"
#include "XmlFileSystem.h"
#include "XmlTextConverter.h"

#include <algorithm>
#include <utility>

namespace {

// Flag is the document flag that records the mark. UnitSize is the number of bytes in one code
// unit.
struct ByteOrderMark {
    std::string_view Bytes;
    std::u16string_view Encoding;
    int Flag;
    int UnitSize;
};

// Tried in this order, both when reading and when writing.
constexpr ByteOrderMark BYTE_ORDER_MARKS[] = {
    {"\xEF\xBB\xBF", u"UTF-8", XMLDOC_UTF8_BOM, 1},
    {"\xFF\xFE", u"UTF-16LE", XMLDOC_UTF16LE_FILE, 2},
    {"\xFE\xFF", u"UTF-16BE", XMLDOC_UTF16BE_FILE, 2},
};

// This is used only to search the probe for a declaration. The converter takes the target encoding
// first, as it does elsewhere here.
std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    XmlTextConverter(XMLCP_UTF16, XMLCP_UTF8).Convert(bytes, text);
    return text;
}

// What a save was doing when it failed, as its "file_error" message says before the system's.
constexpr std::u16string_view SAVE_STEP_OPEN = u"opening the file";
constexpr std::u16string_view SAVE_STEP_CREATE = u"creating the temporary file";
constexpr std::u16string_view SAVE_STEP_WRITE = u"writing the temporary file";
constexpr std::u16string_view SAVE_STEP_REPLACE = u"replacing the file";

} // namespace

XmlFileStream::XmlFileStream(int flags) : FlagsWithMode(flags) {}

// A temporary path still set here means a save failed before FinishWriting, for example while
// writing the mark. The file is closed and then removed.
XmlFileStream::~XmlFileStream() {
    CloseFile();
    if (!TempPath.empty()) {
        xmlfile::Remove(TempPath);
    }
}

bool XmlFileStream::Open(const std::u16string& path) {
    // Each open starts a fresh log and a one-byte unit. Position is set past zero only when a mark
    // is read or written, and the "bom" entry reports that.
    ResultLog.clear();
    UnitSize = 1;
    const bool opened =
        (FlagsWithMode & XMLDOC_WRITE_FILE) != 0 ? OpenForSaving(path) : OpenForLoading(path);
    if (opened && Position > 0) {
        AppendEntry(u"bom");
    }
    return opened;
}

bool XmlFileStream::OpenForLoading(const std::u16string& path) {
    // A mark found by an earlier load of the same document must not decide this one.
    FlagsWithMode &= ~XMLDOC_BOM_FLAGS;
    File = xmlfile::OpenForReading(path);
    if (File == nullptr) {
        return ReportFileError();
    }
    FileSize = xmlfile::Size(File);
    // A negative size means the size could not be taken.
    if (FileSize < 0) {
        return ReportFileError();
    }
    if (FileSize > XML_MAX_FILE_SIZE) {
        return ReportFileError(u"file too large");
    }
    // An empty file needs no probe. Encoding stays empty, and ReadTextBlock then logs a
    // zero-length read.
    if (FileSize == 0) {
        return true;
    }
    std::string probe;
    if (!ReadProbe(probe)) {
        return false;
    }
    int markLength = 0;
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        if (probe.compare(0, mark.Bytes.size(), mark.Bytes) == 0) {
            FlagsWithMode |= mark.Flag;
            Encoding = mark.Encoding;
            UnitSize = mark.UnitSize;
            markLength = static_cast<int>(mark.Bytes.size());
            break;
        }
    }
    // The probe moved the file position. Seeking back to the end of the mark, or to the start,
    // lets ReadRawBlock read the whole rest.
    if (std::fseek(File, markLength, SEEK_SET) != 0) {
        return ReportFileError();
    }
    if (markLength == 0) {
        DetectEncoding(probe);
    }
    Position = markLength;
    ChooseUnitSize();
    return true;
}

bool XmlFileStream::ReadProbe(std::string& probe) {
    // At most XML_ENCODING_PROBE_SIZE bytes are read. A short read is a system error when ferror
    // is set; otherwise the file ended early.
    probe.resize(static_cast<size_t>(std::min<long long>(FileSize, XML_ENCODING_PROBE_SIZE)));
    if (std::fread(probe.data(), 1, probe.size(), File) != probe.size()) {
        return std::ferror(File) ? ReportFileError() : ReportFileError(u"unexpected end of file");
    }
    return true;
}

// Without a mark: the encoding the first kilobyte declares, else UTF-8 for a file that
// starts with '<'. A UTF-32 file's declaration is read with its zero bytes left out.
void XmlFileStream::DetectEncoding(const std::string& probe) {
    Encoding = CXmlDocument::FindEncodingDeclaration(DecodeUtf8(probe));
    if (Encoding.empty() && probe.find('\0') != std::string::npos) {
        std::string packed = probe;
        packed.erase(std::remove(packed.begin(), packed.end(), '\0'), packed.end());
        const std::u16string declared = CXmlDocument::FindEncodingDeclaration(DecodeUtf8(packed));
        if (EncodingNameToCodePage(declared) == XMLCP_UTF32) {
            Encoding = declared;
        }
    }
    // probe is not empty because FileSize > 0. Only its raw first byte is tested.
    if (Encoding.empty() && probe[0] == '<') {
        Encoding = u"UTF-8";
    }
}

void XmlFileStream::ChooseUnitSize() {
    // A size already set by a mark is left as it is.
    if (UnitSize == 1 && EncodingNameToCodePage(Encoding) == XMLCP_UTF32) {
        UnitSize = XML_UTF32_UNIT_SIZE;
    }
}

bool XmlFileStream::OpenForSaving(const std::u16string& path) {
    TargetPath = path;
    // The target is checked before anything is created, so this failure leaves no temporary file.
    if (!xmlfile::CanReplace(path)) {
        return ReportSaveError(SAVE_STEP_OPEN);
    }
    File = xmlfile::CreateBeside(path, TempPath);
    if (File == nullptr) {
        const bool failed = ReportSaveError(SAVE_STEP_CREATE);
        // Nothing was created, so the destructor must not remove any path.
        TempPath.clear();
        return failed;
    }
    // Only the first mark whose flag is set is written. With none set, Encoding stays empty for
    // ChooseWriteEncoding to decide.
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        if ((FlagsWithMode & mark.Flag) == 0) {
            continue;
        }
        Encoding = mark.Encoding;
        UnitSize = mark.UnitSize;
        if (std::fwrite(mark.Bytes.data(), 1, mark.Bytes.size(), File) != mark.Bytes.size()) {
            // TempPath is kept, so the destructor removes the half-written file.
            return ReportSaveError(SAVE_STEP_WRITE);
        }
        Position = static_cast<long long>(mark.Bytes.size());
        break;
    }
    return true;
}

bool XmlFileStream::IsUtf16File() const {
    return (FlagsWithMode & (XMLDOC_UTF16LE_FILE | XMLDOC_UTF16BE_FILE)) != 0;
}

bool XmlFileStream::ReadTextBlock(std::u16string& text) {
    ResultLog.clear();
    text.clear();
    BlockSize = FileSize - Position;
    if (BlockSize == 0) {
        AppendEntry(u"read", Encoding, 0);
        return true;
    }
    std::string bytes;
    if (!ReadRawBlock(bytes)) {
        return false;
    }
    // UTF-16 files skip the converter.
    if (IsUtf16File()) {
        DecodeUtf16Units(bytes, text);
        return true;
    }
    return DecodeBytes(bytes, text);
}

bool XmlFileStream::ReadRawBlock(std::string& bytes) {
    bytes.resize(static_cast<size_t>(BlockSize));
    if (std::fread(bytes.data(), 1, bytes.size(), File) != bytes.size()) {
        return std::ferror(File) ? ReportFileError() : ReportFileError(u"unexpected end of file");
    }
    // Only whole units are kept: 7 bytes after a UTF-16 mark give 3 units, and 6 bytes are kept.
    // The logged count is taken before null units are removed.
    UnitCount = static_cast<int>(BlockSize / UnitSize);
    Position += BlockSize;
    AppendEntry(u"read", Encoding, UnitCount);
    bytes.resize(static_cast<size_t>(UnitCount) * UnitSize);
    RemoveNullUnits(bytes);
    // The byte swap itself happens in DecodeUtf16Units, which pairs the bytes high-first.
    if ((FlagsWithMode & XMLDOC_UTF16BE_FILE) != 0) {
        AppendEntry(u"endian_swap");
    }
    return true;
}

void XmlFileStream::RemoveNullUnits(std::string& bytes) {
    if (bytes.find('\0') == std::string::npos) {
        return; // the usual case: no zero byte, so no unit of zero bytes either
    }
    const size_t unit = static_cast<size_t>(UnitSize);
    size_t kept = 0;
    // Compacts in place, keeping each unit that has a non-zero byte. UTF-16 bytes 'A',0, 0,0,
    // 'B',0 keep 4 bytes and report 1 unit removed. The size is a multiple of the unit, so each
    // range is in bounds.
    for (size_t i = 0; i < bytes.size(); i += unit) {
        const bool null = std::all_of(bytes.begin() + i, bytes.begin() + i + unit,
                                      [](char b) { return b == '\0'; });
        if (!null) {
            std::copy_n(bytes.begin() + i, unit, bytes.begin() + kept);
            kept += unit;
        }
    }
    const int removed = UnitCount - static_cast<int>(kept / unit);
    bytes.resize(kept);
    if (removed > 0) {
        CXmlDocument::AppendResultEntry(ResultLog, u"nulls_removed", std::nullopt, XMLRES_COUNT,
                                        removed);
        UnitCount -= removed;
    }
}

void XmlFileStream::DecodeUtf16Units(const std::string& bytes, std::u16string& text) {
    const bool bigEndian = (FlagsWithMode & XMLDOC_UTF16BE_FILE) != 0;
    text.resize(bytes.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned first = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
}

bool XmlFileStream::DecodeBytes(std::string& bytes, std::u16string& text) {
    if (Encoding.empty()) {
        // With no mark, no declaration and no leading '<', bytes that pass as UTF-8 are taken as
        // UTF-8. The "utf8_detection" entry is logged either way.
        if (IsValidUtf8(bytes.data(), static_cast<int>(bytes.size()), nullptr)) {
            Encoding = u"UTF-8";
            CXmlDocument::AppendResultEntry(ResultLog, u"read", Encoding,
                                            XMLRES_ENCODING | XMLRES_FIND);
        }
        AppendEntry(u"utf8_detection");
    }
    XmlTextConverter converter(u"UTF-16", Encoding);
    if (!converter.Convert(bytes, text)) {
        // Any converter failure is logged as an unsupported encoding, together with the encoding
        // name.
        return ReportUnsupportedEncoding();
    }
    AppendEntry(u"converted_to", u"UTF-16", static_cast<long long>(text.size()));
    return true;
}

void XmlFileStream::ChooseWriteEncoding(std::u16string_view text) {
    // A mark has already fixed the encoding. Otherwise the text's own declaration decides, falling
    // back to UTF-8, and empty text leaves the encoding unset.
    if (Encoding.empty() && !text.empty()) {
        Encoding = CXmlDocument::FindEncodingDeclaration(text);
        if (Encoding.empty()) {
            Encoding = u"UTF-8";
        }
    }
    // This comes last so that a declared UTF-32 encoding gets its unit size.
    ChooseUnitSize();
}

bool XmlFileStream::WriteTextBlock(std::u16string_view text) {
    ResultLog.clear();
    if (text.empty()) {
        // Nothing is written after the mark, but the log still records a zero-length write.
        AppendEntry(u"write", Encoding, 0);
        return true;
    }
    return IsUtf16File() ? WriteUtf16Text(text) : WriteConvertedText(text);
}

bool XmlFileStream::WriteUtf16Text(std::u16string_view text) {
    // Bytes are always built little-endian here, and WriteRawBlock swaps them for a big-endian
    // file.
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return WriteRawBlock(bytes, static_cast<int>(text.size()));
}

bool XmlFileStream::WriteConvertedText(std::u16string_view text) {
    XmlTextConverter converter(Encoding, u"UTF-16");
    std::string bytes;
    if (!converter.Convert(text, bytes)) {
        return ReportUnsupportedEncoding();
    }
    AppendEntry(u"converted_from", u"UTF-16", static_cast<long long>(text.size()));
    if (converter.LossReported()) {
        AppendEntry(u"conversion_loss");
    }
    // bytes.size() / UnitSize counts whole units, and WriteRawBlock writes that many units times
    // UnitSize bytes.
    return WriteRawBlock(bytes, static_cast<int>(bytes.size() / UnitSize));
}

// bytes hold the units little-endian; a big-endian file gets them swapped.
bool XmlFileStream::WriteRawBlock(std::string& bytes, int unitCount) {
    BlockSize = static_cast<long long>(unitCount) * UnitSize;
    if ((FlagsWithMode & XMLDOC_UTF16BE_FILE) != 0) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
        AppendEntry(u"endian_swap");
    }
    const size_t size = static_cast<size_t>(BlockSize);
    if (std::fwrite(bytes.data(), 1, size, File) != size) {
        return ReportSaveError(SAVE_STEP_WRITE);
    }
    Position += BlockSize;
    AppendEntry(u"write", Encoding, unitCount);
    return true;
}

bool XmlFileStream::ReportUnsupportedEncoding() {
    CXmlDocument::AppendResultEntry(ResultLog, u"unsupported_encoding", Encoding, XMLRES_ENCODING);
    return false;
}

bool XmlFileStream::CloseFile() {
    if (File == nullptr) {
        return true;
    }
    // File is nulled even when fclose fails, so a second close does nothing.
    const bool closed = std::fclose(File) == 0;
    File = nullptr;
    return closed;
}

void XmlFileStream::CloseAfterReading() {
    if (!CloseFile()) {
        ReportFileError();
    }
}

bool XmlFileStream::FinishWriting(bool written) {
    // Takes the write result so it can run after any write. It flushes only if everything has
    // succeeded so far, always closes, and replaces the target only when every step passed.
    bool ok = written;
    if (File != nullptr && ok && !xmlfile::Flush(File)) {
        ok = ReportSaveError(SAVE_STEP_WRITE);
    }
    // CloseFile is called before ok is tested, so the file closes even after a failure. A close
    // error is reported only when nothing failed earlier.
    if (!CloseFile() && ok) {
        ok = ReportSaveError(SAVE_STEP_WRITE);
    }
    if (ok && !xmlfile::Replace(TempPath, TargetPath)) {
        ok = ReportSaveError(SAVE_STEP_REPLACE);
    }
    if (!ok && !TempPath.empty()) {
        xmlfile::Remove(TempPath);
    }
    // Cleared in every case, so the destructor never removes a path that a successful Replace has
    // consumed.
    TempPath.clear();
    return ok;
}

bool XmlFileStream::ReportFileError() {
    // Logs the system's last error message and code. Each reporter returns false so callers can
    // return its result directly.
    const xmlfile::FileError error = xmlfile::LastError();
    CXmlDocument::AppendResultEntry(ResultLog, u"file_error", error.Message, XMLRES_MSG | XMLRES_N,
                                    error.Code);
    return false;
}

bool XmlFileStream::ReportSaveError(std::u16string_view step) {
    const xmlfile::FileError error = xmlfile::LastError();
    // The step name comes before the system's message, separated by ": ".
    CXmlDocument::AppendResultEntry(ResultLog, u"file_error",
                                    std::u16string(step) + u": " + error.Message,
                                    XMLRES_MSG | XMLRES_N, error.Code);
    return false;
}

bool XmlFileStream::ReportFileError(std::u16string_view message) {
    // Logs a message with no system code, for conditions the stream detects itself.
    CXmlDocument::AppendResultEntry(ResultLog, u"file_error", message, XMLRES_MSG);
    return false;
}

void XmlFileStream::AppendEntry(std::u16string_view entry) {
    CXmlDocument::AppendResultEntry(ResultLog, entry, std::nullopt, 0);
}

void XmlFileStream::AppendEntry(std::u16string_view entry, std::u16string_view encoding,
                                long long length) {
    CXmlDocument::AppendResultEntry(ResultLog, entry, encoding, XMLRES_ENCODING | XMLRES_LENGTH,
                                    static_cast<int>(length));
}
