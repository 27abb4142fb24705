// XmlTextConverter converts a text between UTF-16 and the encoding a file uses, named as
// files name it ("UTF-8", "windows-1252", "UTF-32"...).
#pragma once

#include <string>
#include <string_view>

class XmlTextConverter {
  public:
    XmlTextConverter(std::u16string_view targetEncoding, std::u16string_view sourceEncoding);
    // By code page (XMLCP_*), for conversions that know theirs without a name to look up.
    XmlTextConverter(int targetCodePage, int sourceCodePage)
        : TargetCodePage(targetCodePage), SourceCodePage(sourceCodePage) {}

    // Bytes of the source encoding to UTF-16 (UTF-32: little-endian 4-byte units).
    // False, with an empty target, when the platform cannot convert the source's code page
    // or its conversion failed.
    bool Convert(std::string_view source, std::u16string& target);
    // UTF-16 to bytes of the target encoding; false, with an empty target, when the code page
    // cannot be converted or the conversion failed.
    bool Convert(std::u16string_view source, std::string& target);
    // True when the last conversion replaced characters the target code page lacks.
    bool LossReported() const { return Loss; }

  private:
    int TargetCodePage;
    int SourceCodePage;
    bool Loss = false;
};

// The code page of an encoding name: 0 for an empty name (the ANSI code page), XMLCP_UTF32
// for a name beginning with "UTF-32", -1 for an unknown name.
int EncodingNameToCodePage(std::u16string_view name);
// Conversions into these code pages cannot report a default character.
bool CodePageHasNoDefaultChar(int codePage);
// Checks the lead and continuation bits of UTF-8 sequences up to length or the first NUL.
// cutAtEnd tells whether a failing sequence was cut by the end of the bytes.
bool IsValidUtf8(const char* bytes, int length, bool* cutAtEnd);
