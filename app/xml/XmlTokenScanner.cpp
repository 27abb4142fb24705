#include "XmlTokenScanner.h"

#include "XmlCharacters.h"
#include "XmlConstants.h"

XmlTokenScanner::XmlTokenScanner(std::u16string_view text, int position, int flags)
    : m_text(text), m_position(position), m_tokenStart(position), m_tokenEnd(position - 1),
      m_flags(flags) {}

bool XmlTokenScanner::IgnoreCase() const {
    return (m_flags & XMLDOC_IGNORE_CASE) != 0;
}

bool XmlTokenScanner::SkipWhitespace() {
    while (xmlchar::IsWhitespace(CharAt(m_position))) {
        ++m_position;
    }
    SetToken(m_position, m_position - 1);
    return CharAt(m_position) != 0;
}

void XmlTokenScanner::NextWord() {
    if (!SkipWhitespace()) {
        return;
    }
    const int start = m_position;
    char16_t c = CharAt(m_position);
    while (c != 0 && !xmlchar::IsWordDelimiter(c)) {
        c = CharAt(++m_position);
    }
    if (m_position == start) {
        ++m_position;
    }
    SetToken(start, m_position - 1);
}

bool XmlTokenScanner::TokenEquals(std::u16string_view name) const {
    const std::u16string_view token = TokenView();
    if (token.size() > name.size()) {
        return false;
    }
    if (!xmlchar::NamesEqual(token, name.substr(0, token.size()), IgnoreCase())) {
        return false;
    }
    return xmlchar::IsNameEnd(token.size() < name.size() ? name[token.size()] : u'\0');
}

std::u16string XmlTokenScanner::TokenText() const {
    return std::u16string(TokenView());
}

std::u16string_view XmlTokenScanner::TokenView() const {
    if (m_tokenEnd < m_tokenStart) {
        return {};
    }
    return m_text.substr(m_tokenStart, m_tokenEnd - m_tokenStart + 1);
}

void XmlTokenScanner::ReadQuotedToken() {
    const char16_t quote = CharAt(m_position);
    const int start = m_position + 1;
    int end = start;
    while (CharAt(end) != 0 && CharAt(end) != quote) {
        ++end;
    }
    SetToken(start, end - 1);
    m_position = CharAt(end) == quote ? end + 1 : end;
    m_quoted = true;
}

void XmlTokenScanner::ReadRunToken(bool (*isDelimiter)(char16_t)) {
    const int start = m_position;
    char16_t c = CharAt(m_position);
    while (c != 0 && !isDelimiter(c)) {
        c = CharAt(++m_position);
    }
    if (m_position == start) {
        ++m_position;
    }
    SetToken(start, m_position - 1);
    m_quoted = false;
}

XmlTokenScanner::TokenKind XmlTokenScanner::ReadAttributeToken(bool afterEquals) {
    if (xmlchar::IsQuote(CharAt(m_position))) {
        ReadQuotedToken();
        return TokenKind::Value;
    }
    if (afterEquals && CharAt(m_position) == u'>') {
        // "name=" right before the tag's '>': the value is empty, the '>' still closes the tag.
        SetToken(m_position, m_position - 1);
        m_quoted = false;
        return TokenKind::Value;
    }
    if (afterEquals) {
        ReadRunToken(xmlchar::IsUnquotedValueDelimiter);
        return TokenKind::Value;
    }
    ReadRunToken(xmlchar::IsAttributeNameDelimiter);
    return TokenKind::Name;
}

bool XmlTokenScanner::IsSingleCharToken(char16_t c) const {
    return m_tokenStart == m_tokenEnd && CharAt(m_tokenStart) == c;
}

bool XmlTokenScanner::SucceedWithName(int nameStart, int nameEnd) {
    SetToken(nameStart, nameEnd);
    m_quoted = false;
    m_bareName = true;
    return true;
}

bool XmlTokenScanner::FindAttribute(std::u16string_view name, bool tagNamePassed) {
    bool found = false;
    bool afterEquals = false;
    int foundStart = 0;
    int foundEnd = -1;
    m_bareName = false;
    m_reachedTagEnd = false;
    m_strayQuote = false;
    for (;;) {
        const int beforeWhitespace = m_position;
        if (!SkipWhitespace()) {
            return EndOfAttributes(beforeWhitespace, found, afterEquals, foundStart, foundEnd);
        }
        const TokenKind kind = ReadAttributeToken(afterEquals);
        m_strayQuote = m_strayQuote || (m_quoted && !afterEquals);
        if (kind == TokenKind::Value) {
            if (found) {
                return afterEquals || SucceedWithName(foundStart, foundEnd);
            }
            afterEquals = false;
            continue;
        }
        if (!tagNamePassed) {
            tagNamePassed = true;
            continue;
        }
        if (IsSingleCharToken(u'=')) {
            afterEquals = true;
            continue;
        }
        if (IsSingleCharToken(u'>') || IsSingleCharToken(u'/') || IsSingleCharToken(u'?')) {
            return EndOfAttributes(beforeWhitespace, found, false, foundStart, foundEnd);
        }
        if (found) {
            return SucceedWithName(foundStart, foundEnd);
        }
        afterEquals = false;
        if (TokenEquals(name)) {
            found = true;
            foundStart = m_tokenStart;
            foundEnd = m_tokenEnd;
        }
    }
}

// The attributes end (a closing token, or the end of the text that holds them). A '=' that
// stands last announces an empty value; the position goes back to just after the last name or
// value.
bool XmlTokenScanner::EndOfAttributes(int beforeWhitespace, bool found, bool afterEquals,
                                      int foundStart, int foundEnd) {
    if (found && afterEquals) {
        SetToken(m_position, m_position - 1);
        m_quoted = false;
        return true;
    }
    m_position = beforeWhitespace;
    m_reachedTagEnd = !m_strayQuote && !afterEquals;
    return found && SucceedWithName(foundStart, foundEnd);
}
