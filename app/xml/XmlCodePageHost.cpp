/*
 * Converts UTF-16 to and from UTF-8 and Windows-1252 without the system, after mapping code page 0
 * to the page set by SetAnsiCodePage. Each converter writes through a UnitSink that keeps counting
 * past the buffer, so one pass either measures (out null) or fills. Any other code page yields 0
 * from both conversions and false from IsSupported.
 */
#include "XmlCodePage.h"

#include "XmlConstants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace xmlcodepage {

namespace {

// Stands in for each character Windows-1252 lacks, and loss is raised alongside it.
constexpr char DEFAULT_CHARACTER = '?';

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones map to the same C1 controls.
constexpr std::array<char16_t, 32> WINDOWS_1252_HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code page that stands for the ANSI code page (0), as on a Windows system set to it.
int g_ansiCodePage = XMLCP_WINDOWS_1252;

// Only code page 0 is redirected, so after SetAnsiCodePage(XMLCP_UTF8) a call with 0 behaves
// exactly as one with UTF-8.
int Resolve(int codePage) {
    return codePage == XMLCP_ANSI ? g_ansiCodePage : codePage;
}

bool IsWindows1252(int codePage) {
    return codePage == XMLCP_WINDOWS_1252;
}

// Writes units to out while there is room and counts them either way, so that the same
// code measures (out null) and converts.
template <typename Unit> class UnitSink {
  public:
    UnitSink(Unit* out, int capacity) : Out(out), Capacity(capacity) {}
    void Put(char32_t unit) {
        // Units beyond capacity are dropped but still counted, which gives the measured length
        // when out is null.
        if (Out && UnitsPut < Capacity) {
            Out[UnitsPut] = static_cast<Unit>(unit);
        }
        ++UnitsPut;
    }
    void PutAscii(const unsigned char* run, int length) {
        if (Out) {
            // With capacity 10, 8 units put and a run of 5, two bytes are copied and the count
            // becomes 13; once over capacity, room is clamped at 0.
            const int room = std::max(0, std::min(length, Capacity - UnitsPut));
            std::copy_n(run, room, Out + UnitsPut);
        }
        UnitsPut += length;
    }
    void PutCodePoint(char32_t c) {
        if (c < 0x10000) {
            Put(c);
            return;
        }
        // U+1F600 minus 0x10000 is 0xF600, giving high 0xD83D and low 0xDE00.
        Put(0xD800 + ((c - 0x10000) >> 10));
        Put(0xDC00 + (c & 0x3FF));
    }
    // With a buffer this is the number of units actually written (at most capacity), not an error,
    // when the text did not fit.
    int Count() const { return Out ? std::min(UnitsPut, Capacity) : UnitsPut; }

  private:
    Unit* Out;
    int Capacity;
    int UnitsPut = 0;
};

// The shape of the UTF-8 sequences that a lead byte opens.
struct Utf8Lead {
    int Length;
    char32_t Minimum; // smaller code points are overlong
    unsigned char PayloadMask;
};

// Each row's Minimum rejects overlong forms, and PayloadMask keeps the lead byte's value bits.
constexpr Utf8Lead UTF8_LEADS[] = {{2, 0x80, 0x1F}, {3, 0x800, 0x0F}, {4, 0x10000, 0x07}};

const Utf8Lead* LeadOf(unsigned char lead) {
    // 0xC0 and 0xC1 are left out because they can only open overlong two-byte forms; 0xF4
    // sequences above the last code point are caught later by the range test.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return &UTF8_LEADS[0];
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return &UTF8_LEADS[1];
    }
    return lead >= 0xF0 && lead <= 0xF4 ? &UTF8_LEADS[2] : nullptr;
}

// The length of the well-formed UTF-8 sequence at bytes[i], or 0 when it is malformed.
int Utf8SequenceLength(const unsigned char* bytes, int count, int i, char32_t& codePoint) {
    const Utf8Lead* lead = LeadOf(bytes[i]);
    // A sequence cut off by the end of the input counts as malformed.
    if (lead == nullptr || i + lead->Length > count) {
        return 0;
    }
    codePoint = bytes[i] & lead->PayloadMask;
    for (int k = 1; k < lead->Length; ++k) {
        // Each continuation byte must be 10xxxxxx; E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        if ((bytes[i + k] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    // Encoded surrogates such as ED A0 80 are rejected even though their form is well made.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    const bool valid = codePoint >= lead->Minimum && codePoint <= XML_LAST_CODE_POINT && !surrogate;
    return valid ? lead->Length : 0;
}

// The end of the run of ASCII bytes from i, eight bytes at a time: most of a profile is ASCII.
int EndOfAscii(const unsigned char* data, int i, int count) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;
    // Any byte of 0x80 or more sets its top bit, so the AND stops the block scan; the byte loop
    // below then finds the exact end. memcpy avoids any alignment need.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t block = 0;
        std::memcpy(&block, data + i, sizeof block);
        if ((block & HIGH_BITS) != 0) {
            break;
        }
    }
    while (i < count && data[i] < 0x80) {
        ++i;
    }
    return i;
}

int Utf8ToUtf16(const char* bytes, int count, char16_t* out, int capacity) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    UnitSink<char16_t> sink(out, capacity);
    for (int i = 0; i < count;) {
        if (data[i] < 0x80) {
            const int end = EndOfAscii(data, i, count);
            sink.PutAscii(data + i, end - i);
            i = end;
            continue;
        }
        char32_t codePoint = 0;
        const int length = Utf8SequenceLength(data, count, i, codePoint);
        // A bad sequence costs one replacement character and skips only its lead byte, so E4 41
        // gives the replacement character and then 'A'.
        sink.PutCodePoint(length > 0 ? codePoint : XML_REPLACEMENT_CHARACTER);
        i += length > 0 ? length : 1;
    }
    return sink.Count();
}

int Utf16ToUtf8(const char16_t* text, int count, char* out, int capacity) {
    UnitSink<char> sink(out, capacity);
    for (int i = 0; i < count; ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // A high surrogate is joined only with a following low one, which ++i consumes; any
        // unpaired surrogate becomes the replacement character.
        if (high && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = XML_REPLACEMENT_CHARACTER;
        }
        if (c < 0x80) {
            sink.Put(c);
        } else if (c < 0x800) {
            sink.Put(0xC0 | (c >> 6));
            sink.Put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            sink.Put(0xE0 | (c >> 12));
            sink.Put(0x80 | ((c >> 6) & 0x3F));
            sink.Put(0x80 | (c & 0x3F));
        } else {
            sink.Put(0xF0 | (c >> 18));
            sink.Put(0x80 | ((c >> 12) & 0x3F));
            sink.Put(0x80 | ((c >> 6) & 0x3F));
            sink.Put(0x80 | (c & 0x3F));
        }
    }
    return sink.Count();
}

int Windows1252ToUtf16(const char* bytes, int count, char16_t* out, int capacity) {
    UnitSink<char16_t> sink(out, capacity);
    for (int i = 0; i < count; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Only 0x80 to 0x9F need the table; every other byte equals its code point.
        sink.Put(b >= 0x80 && b <= 0x9F ? WINDOWS_1252_HIGH[b - 0x80] : b);
    }
    return sink.Count();
}

int Windows1252Byte(char16_t c) {
    // Characters 0x80 to 0x9F come back only as the five C1 controls the table holds; other
    // characters are found by a linear search of the 32 entries.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    const auto* found = std::find(WINDOWS_1252_HIGH.begin(), WINDOWS_1252_HIGH.end(), c);
    return found != WINDOWS_1252_HIGH.end()
               ? 0x80 + static_cast<int>(found - WINDOWS_1252_HIGH.begin())
               : -1;
}

int Utf16ToWindows1252(const char16_t* text, int count, char* out, int capacity, bool* loss) {
    UnitSink<char> sink(out, capacity);
    for (int i = 0; i < count; ++i) {
        const int b = Windows1252Byte(text[i]);
        // loss is only ever set here, never reset, so whatever value it had before stands when
        // nothing is lost.
        if (b < 0 && loss) {
            *loss = true;
        }
        sink.Put(b < 0 ? DEFAULT_CHARACTER : static_cast<unsigned>(b));
    }
    return sink.Count();
}

} // namespace

bool IsSupported(int codePage) {
    codePage = Resolve(codePage);
    return IsWindows1252(codePage) || codePage == XMLCP_UTF8;
}

int ToUtf16(int codePage, const char* bytes, int count, char16_t* out, int capacity) {
    codePage = Resolve(codePage);
    if (codePage == XMLCP_UTF8) {
        return Utf8ToUtf16(bytes, count, out, capacity);
    }
    return IsWindows1252(codePage) ? Windows1252ToUtf16(bytes, count, out, capacity) : 0;
}

int FromUtf16(int codePage, const char16_t* text, int count, char* out, int capacity, bool* loss) {
    codePage = Resolve(codePage);
    // With loss given, measuring and converting to UTF-8 both return 0 and loss is left untouched.
    if (codePage == XMLCP_UTF8) {
        // Like the system's conversion, which refuses to report a default character for UTF-8.
        return loss ? 0 : Utf16ToUtf8(text, count, out, capacity);
    }
    return IsWindows1252(codePage) ? Utf16ToWindows1252(text, count, out, capacity, loss) : 0;
}

// Global state read by every later call that passes code page 0.
void SetAnsiCodePage(int codePage) {
    g_ansiCodePage = codePage;
}

} // namespace xmlcodepage
