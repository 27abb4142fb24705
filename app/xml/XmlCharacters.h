// Character classes of the XML document class.
#pragma once

#include <string_view>

namespace xmlchar {

inline bool IsWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters that end a name given as an argument.
inline bool IsNameEnd(char16_t c) {
    return c == 0 || c == u' ' || c == u'/' || c == u'=' || c == u'[' || c == u']';
}

inline bool IsWordDelimiter(char16_t c) {
    switch (c) {
    case u'!':
    case u'"':
    case u'\'':
    case u'/':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'?':
    case u'\\':
        return true;
    default:
        return IsWhitespace(c);
    }
}

inline bool IsAttributeNameDelimiter(char16_t c) {
    return IsWhitespace(c) || c == u'/' || c == u'=' || c == u'>' || c == u'?';
}

inline bool IsUnquotedValueDelimiter(char16_t c) {
    return IsWhitespace(c) || c == u'>';
}

inline bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

// A character that can open a start tag after '<'.
inline bool IsNameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= u'a';
}

// Ends the name of a start tag, end tag or processing instruction.
inline bool IsTagNameEnd(char16_t c) {
    return c == 0 || IsWhitespace(c) || c == u'/' || c == u'>';
}

inline char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Compares two names of equal length. With ignoreCase ASCII letters match the other case
// until an equal character above 127 has been met; from there on the rest must be exact.
inline bool NamesEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    if (a.size() != b.size()) {
        return false;
    }
    bool exact = !ignoreCase;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) {
            exact = exact || a[i] > 127;
            continue;
        }
        if (exact || FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace xmlchar
