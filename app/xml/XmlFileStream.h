// XmlFileStream is the state of one load or one save of a document's text. A save writes a
// new file beside the target and puts it in the target's place only when everything was
// written, so a failed save leaves the previous file as it was.
#pragma once

#include "XmlConstants.h"

#include <cstdio>
#include <string>
#include <string_view>

class XmlFileStream {
  public:
    // flags: the document's flags plus XMLDOC_READ_FILE or XMLDOC_WRITE_FILE.
    explicit XmlFileStream(int flags);
    ~XmlFileStream();
    XmlFileStream(const XmlFileStream&) = delete;
    XmlFileStream& operator=(const XmlFileStream&) = delete;

    // Loading: opens the file, finds its byte-order mark or declared encoding and leaves the
    // file after the mark. Saving: creates the new file and writes the mark the flags ask for.
    bool Open(const std::u16string& path);
    // Reads the rest of the file as text; the block size is what is left after the mark.
    bool ReadTextBlock(std::u16string& text);
    // Saving: the encoding the text declares, or UTF-8, unless a mark chose it.
    void ChooseWriteEncoding(std::u16string_view text);
    bool WriteTextBlock(std::u16string_view text);
    // Loading: closes the file. A failed close is reported but does not fail the load.
    void CloseAfterReading();
    // Saving: flushes and closes the new file and, when written is true and that worked,
    // puts it in the target's place; otherwise removes it. Returns whether the target was
    // replaced.
    bool FinishWriting(bool written);

    // Appends a "file_error" entry with the system's message and code; returns false.
    bool ReportFileError();
    // Appends a "file_error" entry whose message names the step of a save that failed before
    // the system's message; returns false.
    bool ReportSaveError(std::u16string_view step);
    // Appends a "file_error" entry for a failure the system did not report; returns false.
    bool ReportFileError(std::u16string_view message);

    // The flags without the direction bits, with the byte-order-mark bit found or written.
    int Flags() const { return FlagsWithMode & ~XMLDOC_MODE_FLAGS; }
    const std::u16string& ResultText() const { return ResultLog; }

  private:
    bool OpenForLoading(const std::u16string& path);
    bool OpenForSaving(const std::u16string& path);
    bool ReadProbe(std::string& probe);
    void DetectEncoding(const std::string& probe);
    void ChooseUnitSize();
    bool ReadRawBlock(std::string& bytes);
    void RemoveNullUnits(std::string& bytes);
    void DecodeUtf16Units(const std::string& bytes, std::u16string& text);
    bool DecodeBytes(std::string& bytes, std::u16string& text);
    bool WriteRawBlock(std::string& bytes, int unitCount);
    bool WriteUtf16Text(std::u16string_view text);
    bool WriteConvertedText(std::u16string_view text);
    bool ReportUnsupportedEncoding();
    bool CloseFile();
    void AppendEntry(std::u16string_view entry);
    void AppendEntry(std::u16string_view entry, std::u16string_view encoding, long long length);
    bool IsUtf16File() const;

    std::FILE* File = nullptr;
    int FlagsWithMode;
    long long FileSize = 0;
    long long Position = 0;
    long long BlockSize = 0;
    int UnitSize = 1;
    int UnitCount = 0;
    std::u16string ResultLog;
    std::u16string Encoding;
    std::u16string TargetPath;
    std::u16string TempPath;
};
