/*
 * CString keeps its text as UTF-16 in a std::u16string and converts wide input when constructed.
 * Find answers -1 for a start outside 0 to the length or for no match, and Left and Mid clamp
 * their ranges so they always answer a string. FormatList builds text from %d, %s and %%
 * conversions, taking the arguments in order.
 */
#include "CString.h"

#include <algorithm>

namespace {

// Converts a wide string of 32-bit units (the host's wchar_t) to UTF-16; on Windows wchar_t
// already holds UTF-16 units and is copied.
std::u16string WideToUtf16(const wchar_t* text) {
    std::u16string out;
    if (text == nullptr) {
        return out;
    }
    for (; *text != 0; ++text) {
        auto unit = static_cast<unsigned long>(*text);
        if constexpr (sizeof(wchar_t) > 2) {
            // For example U+1F600 leaves 0xF600 after subtracting 0x10000, which splits into the
            // pair 0xD83D and 0xDE00.
            if (unit >= 0x10000 && unit <= 0x10FFFF) {
                unit -= 0x10000;
                out.push_back(static_cast<char16_t>(0xD800 + (unit >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (unit & 0x3FF)));
                continue;
            }
            // Values beyond Unicode's range become the replacement character.
            if (unit > 0x10FFFF) {
                unit = 0xFFFD;
            }
        }
        // With a 2-byte wchar_t each unit is copied as it is, surrogates included.
        out.push_back(static_cast<char16_t>(unit));
    }
    return out;
}

std::u16string DecimalText(long long value) {
    std::u16string digits;
    // Negating in unsigned arithmetic keeps the lowest long long: -9223372036854775808 gives the
    // magnitude 9223372036854775808 without overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // The do loop writes "0" for zero, and digits come least significant first: -42 pushes '2',
    // '4', '-', reversed to "-42".
    do {
        digits.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits.push_back(u'-');
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

CString::CString(const char16_t* text) {
    if (text != nullptr) {
        Text = text;
    }
}

CString::CString(const wchar_t* text) : Text(WideToUtf16(text)) {}

CString& CString::operator+=(const CString& other) {
    Text += other.Text;
    return *this;
}

CString& CString::operator+=(const char16_t* text) {
    if (text != nullptr) {
        Text += text;
    }
    return *this;
}

CString& CString::operator+=(char16_t ch) {
    Text.push_back(ch);
    return *this;
}

int CString::Find(const CString& text, int start) const {
    // A start equal to the length is allowed; an empty search text is found there.
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const std::size_t at = Text.find(text.Text, static_cast<std::size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const std::size_t at = Text.find(ch, static_cast<std::size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

// Passing the length as count takes everything from first on, once clamped.
CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    const int length = GetLength();
    // For "abcde", Mid(3, 10) clamps count to 2 and gives "de"; Mid(-1, 2) gives "ab".
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return CString(Text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

void CString::FormatList(const char16_t* format, const std::vector<FormatArgument>& arguments) {
    std::u16string out;
    std::size_t next = 0;
    for (const char16_t* p = format; p != nullptr && *p != 0; ++p) {
        // A lone '%' at the end is copied as text.
        if (*p != u'%' || p[1] == 0) {
            out.push_back(*p);
            continue;
        }
        const char16_t conversion = *++p;
        if (conversion == u'%') {
            out.push_back(u'%');
            continue;
        }
        // A conversion with no argument left writes nothing.
        if (next >= arguments.size()) {
            continue;
        }
        const FormatArgument& argument = arguments[next++];
        // A mismatched or unknown conversion still uses up its argument but writes nothing: "%d
        // %s" with "x" and 5 gives " ".
        if (conversion == u'd' && std::holds_alternative<long long>(argument)) {
            out += DecimalText(std::get<long long>(argument));
        } else if (conversion == u's' && std::holds_alternative<std::u16string>(argument)) {
            out += std::get<std::u16string>(argument);
        }
    }
    Text = std::move(out);
}
