#include "XmlFileStream.h"

#include "XmlDocument.h"
#include "XmlFileSystem.h"
#include "XmlTextConverter.h"

#include <algorithm>
#include <utility>

namespace {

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

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    XmlTextConverter(u"UTF-16", u"UTF-8").Convert(bytes, text);
    return text;
}

// What a save was doing when it failed, as its "file_error" message says before the system's.
constexpr std::u16string_view SAVE_STEP_OPEN = u"opening the file";
constexpr std::u16string_view SAVE_STEP_CREATE = u"creating the temporary file";
constexpr std::u16string_view SAVE_STEP_WRITE = u"writing the temporary file";
constexpr std::u16string_view SAVE_STEP_REPLACE = u"replacing the file";

} // namespace

XmlFileStream::XmlFileStream(int flags) : m_flags(flags) {}

XmlFileStream::~XmlFileStream() {
    CloseFile();
    if (!m_tempPath.empty()) {
        xmlfile::Remove(m_tempPath);
    }
}

bool XmlFileStream::Open(const std::u16string& path) {
    m_resultText.clear();
    m_unitSize = 1;
    const bool opened =
        (m_flags & XMLDOC_WRITE_FILE) != 0 ? OpenForSaving(path) : OpenForLoading(path);
    if (opened && m_position > 0) {
        AppendEntry(u"bom");
    }
    return opened;
}

bool XmlFileStream::OpenForLoading(const std::u16string& path) {
    // A mark found by an earlier load of the same document must not decide this one.
    m_flags &= ~XMLDOC_BOM_FLAGS;
    m_file = xmlfile::OpenForReading(path);
    if (m_file == nullptr) {
        return ReportFileError();
    }
    m_fileSize = xmlfile::Size(m_file);
    if (m_fileSize < 0) {
        return ReportFileError();
    }
    if (m_fileSize > XML_MAX_FILE_SIZE) {
        return ReportFileError(u"file too large");
    }
    if (m_fileSize == 0) {
        return true;
    }
    std::string probe;
    if (!ReadProbe(probe)) {
        return false;
    }
    int markLength = 0;
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        if (probe.compare(0, mark.Bytes.size(), mark.Bytes) == 0) {
            m_flags |= mark.Flag;
            m_encoding = mark.Encoding;
            m_unitSize = mark.UnitSize;
            markLength = static_cast<int>(mark.Bytes.size());
            break;
        }
    }
    if (std::fseek(m_file, markLength, SEEK_SET) != 0) {
        return ReportFileError();
    }
    if (markLength == 0) {
        DetectEncoding(probe);
    }
    m_position = markLength;
    ChooseUnitSize();
    return true;
}

bool XmlFileStream::ReadProbe(std::string& probe) {
    probe.resize(static_cast<size_t>(std::min<long long>(m_fileSize, XML_ENCODING_PROBE_SIZE)));
    if (std::fread(probe.data(), 1, probe.size(), m_file) != probe.size()) {
        return std::ferror(m_file) ? ReportFileError() : ReportFileError(u"unexpected end of file");
    }
    return true;
}

// Without a mark: the encoding the first kilobyte declares, else UTF-8 for a file that
// starts with '<'. A UTF-32 file's declaration is read with its zero bytes left out.
void XmlFileStream::DetectEncoding(const std::string& probe) {
    m_encoding = CXmlDocument::FindEncodingDeclaration(DecodeUtf8(probe));
    if (m_encoding.empty() && probe.find('\0') != std::string::npos) {
        std::string packed = probe;
        packed.erase(std::remove(packed.begin(), packed.end(), '\0'), packed.end());
        const std::u16string declared = CXmlDocument::FindEncodingDeclaration(DecodeUtf8(packed));
        if (EncodingNameToCodePage(declared) == XMLCP_UTF32) {
            m_encoding = declared;
        }
    }
    if (m_encoding.empty() && probe[0] == '<') {
        m_encoding = u"UTF-8";
    }
}

void XmlFileStream::ChooseUnitSize() {
    if (m_unitSize == 1 && EncodingNameToCodePage(m_encoding) == XMLCP_UTF32) {
        m_unitSize = XML_UTF32_UNIT_SIZE;
    }
}

bool XmlFileStream::OpenForSaving(const std::u16string& path) {
    m_targetPath = path;
    if (!xmlfile::CanReplace(path)) {
        return ReportSaveError(SAVE_STEP_OPEN);
    }
    m_file = xmlfile::CreateBeside(path, m_tempPath);
    if (m_file == nullptr) {
        const bool failed = ReportSaveError(SAVE_STEP_CREATE);
        m_tempPath.clear();
        return failed;
    }
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        if ((m_flags & mark.Flag) == 0) {
            continue;
        }
        m_encoding = mark.Encoding;
        m_unitSize = mark.UnitSize;
        if (std::fwrite(mark.Bytes.data(), 1, mark.Bytes.size(), m_file) != mark.Bytes.size()) {
            return ReportSaveError(SAVE_STEP_WRITE);
        }
        m_position = static_cast<long long>(mark.Bytes.size());
        break;
    }
    return true;
}

bool XmlFileStream::IsUtf16File() const {
    return (m_flags & (XMLDOC_UTF16LE_FILE | XMLDOC_UTF16BE_FILE)) != 0;
}

bool XmlFileStream::ReadTextBlock(std::u16string& text) {
    m_resultText.clear();
    text.clear();
    m_blockSize = m_fileSize - m_position;
    if (m_blockSize == 0) {
        AppendEntry(u"read", m_encoding, 0);
        return true;
    }
    std::string bytes;
    if (!ReadRawBlock(bytes)) {
        return false;
    }
    if (IsUtf16File()) {
        DecodeUtf16Units(bytes, text);
        return true;
    }
    return DecodeBytes(bytes, text);
}

bool XmlFileStream::ReadRawBlock(std::string& bytes) {
    bytes.resize(static_cast<size_t>(m_blockSize));
    if (std::fread(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        return std::ferror(m_file) ? ReportFileError() : ReportFileError(u"unexpected end of file");
    }
    m_unitCount = static_cast<int>(m_blockSize / m_unitSize);
    m_position += m_blockSize;
    AppendEntry(u"read", m_encoding, m_unitCount);
    bytes.resize(static_cast<size_t>(m_unitCount) * m_unitSize);
    RemoveNullUnits(bytes);
    if ((m_flags & XMLDOC_UTF16BE_FILE) != 0) {
        AppendEntry(u"endian_swap");
    }
    return true;
}

void XmlFileStream::RemoveNullUnits(std::string& bytes) {
    const size_t unit = static_cast<size_t>(m_unitSize);
    size_t kept = 0;
    for (size_t i = 0; i < bytes.size(); i += unit) {
        const bool null = std::all_of(bytes.begin() + i, bytes.begin() + i + unit,
                                      [](char b) { return b == '\0'; });
        if (!null) {
            std::copy_n(bytes.begin() + i, unit, bytes.begin() + kept);
            kept += unit;
        }
    }
    const int removed = m_unitCount - static_cast<int>(kept / unit);
    bytes.resize(kept);
    if (removed > 0) {
        CXmlDocument::AppendResultEntry(m_resultText, u"nulls_removed", std::nullopt, XMLRES_COUNT,
                                        removed);
        m_unitCount -= removed;
    }
}

void XmlFileStream::DecodeUtf16Units(const std::string& bytes, std::u16string& text) {
    const bool bigEndian = (m_flags & XMLDOC_UTF16BE_FILE) != 0;
    text.resize(bytes.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned first = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
}

bool XmlFileStream::DecodeBytes(std::string& bytes, std::u16string& text) {
    if (m_encoding.empty()) {
        if (IsValidUtf8(bytes.data(), static_cast<int>(bytes.size()), nullptr)) {
            m_encoding = u"UTF-8";
            CXmlDocument::AppendResultEntry(m_resultText, u"read", m_encoding,
                                            XMLRES_ENCODING | XMLRES_FIND);
        }
        AppendEntry(u"utf8_detection");
    }
    XmlTextConverter converter(u"UTF-16", m_encoding);
    if (!converter.Convert(bytes, text)) {
        return ReportUnsupportedEncoding();
    }
    AppendEntry(u"converted_to", u"UTF-16", static_cast<long long>(text.size()));
    return true;
}

void XmlFileStream::ChooseWriteEncoding(std::u16string_view text) {
    if (m_encoding.empty() && !text.empty()) {
        m_encoding = CXmlDocument::FindEncodingDeclaration(text);
        if (m_encoding.empty()) {
            m_encoding = u"UTF-8";
        }
    }
    ChooseUnitSize();
}

bool XmlFileStream::WriteTextBlock(std::u16string_view text) {
    m_resultText.clear();
    if (text.empty()) {
        AppendEntry(u"write", m_encoding, 0);
        return true;
    }
    return IsUtf16File() ? WriteUtf16Text(text) : WriteConvertedText(text);
}

bool XmlFileStream::WriteUtf16Text(std::u16string_view text) {
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return WriteRawBlock(bytes, static_cast<int>(text.size()));
}

bool XmlFileStream::WriteConvertedText(std::u16string_view text) {
    XmlTextConverter converter(m_encoding, u"UTF-16");
    std::string bytes;
    if (!converter.Convert(text, bytes)) {
        return ReportUnsupportedEncoding();
    }
    AppendEntry(u"converted_from", u"UTF-16", static_cast<long long>(text.size()));
    if (converter.LossReported()) {
        AppendEntry(u"conversion_loss");
    }
    return WriteRawBlock(bytes, static_cast<int>(bytes.size() / m_unitSize));
}

// bytes hold the units little-endian; a big-endian file gets them swapped.
bool XmlFileStream::WriteRawBlock(std::string& bytes, int unitCount) {
    m_blockSize = static_cast<long long>(unitCount) * m_unitSize;
    if ((m_flags & XMLDOC_UTF16BE_FILE) != 0) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
        AppendEntry(u"endian_swap");
    }
    const size_t size = static_cast<size_t>(m_blockSize);
    if (std::fwrite(bytes.data(), 1, size, m_file) != size) {
        return ReportSaveError(SAVE_STEP_WRITE);
    }
    m_position += m_blockSize;
    AppendEntry(u"write", m_encoding, unitCount);
    return true;
}

bool XmlFileStream::ReportUnsupportedEncoding() {
    CXmlDocument::AppendResultEntry(m_resultText, u"unsupported_encoding", m_encoding,
                                    XMLRES_ENCODING);
    return false;
}

bool XmlFileStream::CloseFile() {
    if (m_file == nullptr) {
        return true;
    }
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}

void XmlFileStream::CloseAfterReading() {
    if (!CloseFile()) {
        ReportFileError();
    }
}

bool XmlFileStream::FinishWriting(bool written) {
    bool ok = written;
    if (m_file != nullptr && ok && !xmlfile::Flush(m_file)) {
        ok = ReportSaveError(SAVE_STEP_WRITE);
    }
    if (!CloseFile() && ok) {
        ok = ReportSaveError(SAVE_STEP_WRITE);
    }
    if (ok && !xmlfile::Replace(m_tempPath, m_targetPath)) {
        ok = ReportSaveError(SAVE_STEP_REPLACE);
    }
    if (!ok && !m_tempPath.empty()) {
        xmlfile::Remove(m_tempPath);
    }
    m_tempPath.clear();
    return ok;
}

bool XmlFileStream::ReportFileError() {
    const xmlfile::FileError error = xmlfile::LastError();
    CXmlDocument::AppendResultEntry(m_resultText, u"file_error", error.Message,
                                    XMLRES_MSG | XMLRES_N, error.Code);
    return false;
}

bool XmlFileStream::ReportSaveError(std::u16string_view step) {
    const xmlfile::FileError error = xmlfile::LastError();
    CXmlDocument::AppendResultEntry(m_resultText, u"file_error",
                                    std::u16string(step) + u": " + error.Message,
                                    XMLRES_MSG | XMLRES_N, error.Code);
    return false;
}

bool XmlFileStream::ReportFileError(std::u16string_view message) {
    CXmlDocument::AppendResultEntry(m_resultText, u"file_error", message, XMLRES_MSG);
    return false;
}

void XmlFileStream::AppendEntry(std::u16string_view entry) {
    CXmlDocument::AppendResultEntry(m_resultText, entry, std::nullopt, 0);
}

void XmlFileStream::AppendEntry(std::u16string_view entry, std::u16string_view encoding,
                                long long length) {
    CXmlDocument::AppendResultEntry(m_resultText, entry, encoding, XMLRES_ENCODING | XMLRES_LENGTH,
                                    static_cast<int>(length));
}
