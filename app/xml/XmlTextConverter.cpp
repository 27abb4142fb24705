/*
 * Converts between UTF-16 and a file's byte encoding. UTF-32 goes through the two local
 * little-endian helpers, and every other code page goes through xmlcodepage in two passes: one to
 * measure the output length, one to fill a buffer of exactly that size. Encoding names resolve to
 * code pages once, in the constructor. Each Convert first clears Loss; only the output direction
 * passes it on to be set, and only for code pages that CodePageHasNoDefaultChar does not list.
 */
#include "XmlTextConverter.h"

#include "XmlCharacters.h"
#include "XmlCodePage.h"
#include "XmlConstants.h"
#include "XmlEncodingNames.h"

namespace {

constexpr char32_t UNPAIRED_SURROGATE = u'?';

int CodePageOf(std::u16string_view name) {
    const int codePage = EncodingNameToCodePage(name);
    // An unknown name (-1) falls back to XMLCP_ANSI, so the converter always holds a code page.
    return codePage < 0 ? XMLCP_ANSI : codePage;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void Utf32ToUtf16(std::string_view source, std::u16string& target) {
    target.clear();
    target.reserve(source.size() / 4);
    // Trailing bytes that do not fill a whole 4-byte unit are dropped.
    for (size_t i = 0; i + 4 <= source.size(); i += 4) {
        char32_t v = 0;
        // Little-endian: the byte at i+3 ends up most significant, so bytes 41 00 00 00 give 'A'.
        for (int k = 3; k >= 0; --k) {
            v = (v << 8) | static_cast<unsigned char>(source[i + k]);
        }
        if (v > XML_LAST_CODE_POINT) {
            v = XML_REPLACEMENT_CHARACTER;
        }
        if (v < 0x10000) {
            target += static_cast<char16_t>(v);
            continue;
        }
        // For U+1F600: (0x1F600 - 0x10000) >> 10 = 0x3D gives 0xD83D, and 0x1F600 & 0x3FF = 0x200
        // gives 0xDE00.
        target += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
        target += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
}

// Only a high surrogate followed by a low one forms a pair; any other surrogate unit is
// written as '?' so that the character after it is kept.
void Utf16ToUtf32(std::u16string_view source, std::string& target) {
    target.clear();
    target.reserve(source.size() * 4);
    for (size_t i = 0; i < source.size(); ++i) {
        char32_t v = source[i];
        if (IsHighSurrogate(source[i]) && i + 1 < source.size() && IsLowSurrogate(source[i + 1])) {
            // For D83D DE00: (0x3D << 10 | 0x200) + 0x10000 = 0x1F600; the ++i consumes the low
            // unit.
            v = (((v & 0x3FF) << 10) | (source[++i] & 0x3FF)) + 0x10000;
        } else if (IsHighSurrogate(source[i]) || IsLowSurrogate(source[i])) {
            v = UNPAIRED_SURROGATE;
        }
        // Written low byte first, the inverse of Utf32ToUtf16.
        for (int k = 0; k < 4; ++k) {
            target += static_cast<char>((v >> (8 * k)) & 0xFF);
        }
    }
}

// The system conversion returns 0 when it fails (a source that is not empty never converts
// to nothing) and must fill exactly what it measured.
template <typename Text> bool Converted(int count, int length, int written, Text& target) {
    // An empty source passes even though both passes report 0.
    if (count > 0 && (length <= 0 || written != length)) {
        target.clear();
        return false;
    }
    return true;
}

} // namespace

XmlTextConverter::XmlTextConverter(std::u16string_view targetEncoding,
                                   std::u16string_view sourceEncoding)
    : TargetCodePage(CodePageOf(targetEncoding)), SourceCodePage(CodePageOf(sourceEncoding)) {}

bool XmlTextConverter::Convert(std::string_view source, std::u16string& target) {
    Loss = false;
    if (SourceCodePage == XMLCP_UTF32) {
        Utf32ToUtf16(source, target);
        return true;
    }
    target.clear();
    if (!xmlcodepage::IsSupported(SourceCodePage)) {
        return false;
    }
    const int count = static_cast<int>(source.size());
    const int length = xmlcodepage::ToUtf16(SourceCodePage, source.data(), count, nullptr, 0);
    target.reserve(static_cast<size_t>(length) + length / 100);
    // The second pass writes into these length units, and Converted then checks that it filled all
    // of them.
    target.resize(length);
    const int written =
        xmlcodepage::ToUtf16(SourceCodePage, source.data(), count, target.data(), length);
    return Converted(count, length, written, target);
}

bool XmlTextConverter::Convert(std::u16string_view source, std::string& target) {
    Loss = false;
    if (TargetCodePage == XMLCP_UTF32) {
        Utf16ToUtf32(source, target);
        return true;
    }
    target.clear();
    if (!xmlcodepage::IsSupported(TargetCodePage)) {
        return false;
    }
    const int count = static_cast<int>(source.size());
    // For the listed code pages no loss pointer is passed, so Loss stays false.
    bool* loss = CodePageHasNoDefaultChar(TargetCodePage) ? nullptr : &Loss;
    const int length =
        xmlcodepage::FromUtf16(TargetCodePage, source.data(), count, nullptr, 0, nullptr);
    target.resize(length);
    const int written =
        xmlcodepage::FromUtf16(TargetCodePage, source.data(), count, target.data(), length, loss);
    return Converted(count, length, written, target);
}

int EncodingNameToCodePage(std::u16string_view name) {
    if (name.empty()) {
        return XMLCP_ANSI;
    }
    // This prefix test runs on the unfolded name, so it matches case-sensitively, unlike the table
    // lookup below.
    if (name.substr(0, 6) == u"UTF-32") {
        return XMLCP_UTF32;
    }
    // Names of XML_MAX_ENCODING_NAME units or more count as unknown, which also keeps the copy
    // inside the fixed buffer.
    if (name.size() >= static_cast<size_t>(XML_MAX_ENCODING_NAME)) {
        return -1;
    }
    char16_t folded[XML_MAX_ENCODING_NAME];
    for (size_t i = 0; i < name.size(); ++i) {
        folded[i] = xmlchar::FoldAscii(name[i]);
    }
    return LookUpEncodingName(std::u16string_view(folded, name.size()));
}

bool CodePageHasNoDefaultChar(int codePage) {
    switch (codePage) {
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
    case 52936:
    case 54936:
    case 65000:
    case XMLCP_UTF8:
        return true;
    default:
        return codePage >= 57002 && codePage <= 57011;
    }
}

bool IsValidUtf8(const char* bytes, int length, bool* cutAtEnd) {
    if (cutAtEnd) {
        *cutAtEnd = false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    int i = 0;
    // A NUL byte ends the check as the end of the bytes would, and what came before it counts as
    // valid.
    while (i < length && data[i] != 0) {
        const unsigned char lead = data[i++];
        if (lead < 0x80) {
            continue;
        }
        int following = 0;
        // The number of continuation bytes comes from the first zero bit after the top bit; for
        // example, 0xE2 (1110 0010) has bit 0x20 set and bit 0x10 clear, so it expects 2.
        if ((lead & 0x20) == 0) {
            following = 1;
        } else if ((lead & 0x10) == 0) {
            following = 2;
        } else if ((lead & 0x08) == 0) {
            following = 3;
        } else {
            return false;
        }
        for (; following > 0; --following, ++i) {
            // cutAtEnd becomes true only when the length ran out mid-sequence; a NUL at that point
            // leaves it false.
            if (i >= length || data[i] == 0) {
                if (cutAtEnd) {
                    *cutAtEnd = i >= length;
                }
                return false;
            }
            if (data[i] < 0x80) {
                return false;
            }
        }
    }
    return true;
}
