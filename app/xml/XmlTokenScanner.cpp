/*
 * Scans tokens over a view with one cursor, recording each token as an inclusive index range where
 * TokenLast = TokenFirst - 1 means empty. NextWord serves plain word scanning. FindAttribute
 * drives ReadAttributeToken through one tag while tracking whether a '=' is waiting for its value.
 * It ends with the found attribute's value or name, or goes through EndOfAttributes, which rewinds
 * the cursor and sets the tag-end flag.
 */
#include "XmlTokenScanner.h"

#include "XmlCharacters.h"
#include "XmlConstants.h"

XmlTokenScanner::XmlTokenScanner(std::u16string_view text, int position, int flags)
    : Text(text), Cursor(position), TokenFirst(position), TokenLast(position - 1), Flags(flags) {}

bool XmlTokenScanner::IgnoreCase() const {
    return (Flags & XMLDOC_IGNORE_CASE) != 0;
}

bool XmlTokenScanner::SkipWhitespace() {
    while (xmlchar::IsWhitespace(CharAt(Cursor))) {
        ++Cursor;
    }
    SetToken(Cursor, Cursor - 1);
    return CharAt(Cursor) != 0;
}

void XmlTokenScanner::NextWord() {
    if (!SkipWhitespace()) {
        return;
    }
    const int start = Cursor;
    char16_t c = CharAt(Cursor);
    while (c != 0 && !xmlchar::IsWordDelimiter(c)) {
        c = CharAt(++Cursor);
    }
    // A delimiter becomes a one-character word, so the cursor always advances and a caller's loop
    // over NextWord cannot stall.
    if (Cursor == start) {
        ++Cursor;
    }
    SetToken(start, Cursor - 1);
}

bool XmlTokenScanner::TokenEquals(std::u16string_view name) const {
    const std::u16string_view token = TokenView();
    // A token longer than name cannot match; a shorter one matches only when the character of name
    // right after it ends a name.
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

void XmlTokenScanner::ReadQuotedToken() {
    const char16_t quote = CharAt(Cursor);
    const int start = Cursor + 1;
    int end = start;
    while (CharAt(end) != 0 && CharAt(end) != quote) {
        ++end;
    }
    SetToken(start, end - 1);
    // An unclosed quote takes the rest of the text as its value, and the cursor stops at the end
    // instead of past a closing quote.
    Cursor = CharAt(end) == quote ? end + 1 : end;
    Quoted = true;
}

void XmlTokenScanner::ReadRunToken(bool (*isDelimiter)(char16_t)) {
    const int start = Cursor;
    char16_t c = CharAt(Cursor);
    while (c != 0 && !isDelimiter(c)) {
        c = CharAt(++Cursor);
    }
    if (Cursor == start) {
        ++Cursor;
    }
    SetToken(start, Cursor - 1);
    Quoted = false;
}

XmlTokenScanner::TokenKind XmlTokenScanner::ReadAttributeToken(bool afterEquals) {
    if (xmlchar::IsQuote(CharAt(Cursor))) {
        ReadQuotedToken();
        return TokenKind::Value;
    }
    if (afterEquals && CharAt(Cursor) == u'>') {
        // "name=" right before the tag's '>': the value is empty, the '>' still closes the tag.
        SetToken(Cursor, Cursor - 1);
        Quoted = false;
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
    return TokenFirst == TokenLast && CharAt(TokenFirst) == c;
}

bool XmlTokenScanner::SucceedWithName(int nameStart, int nameEnd) {
    SetToken(nameStart, nameEnd);
    Quoted = false;
    BareName = true;
    return true;
}

bool XmlTokenScanner::FindAttribute(std::u16string_view name, bool tagNamePassed) {
    bool found = false;
    bool afterEquals = false;
    int foundStart = 0;
    int foundEnd = -1;
    BareName = false;
    AtTagEnd = false;
    StrayQuote = false;
    for (;;) {
        const int beforeWhitespace = Cursor;
        if (!SkipWhitespace()) {
            return EndOfAttributes(beforeWhitespace, found, afterEquals, foundStart, foundEnd);
        }
        const TokenKind kind = ReadAttributeToken(afterEquals);
        // A quoted token read while no '=' is waiting is a stray quote; it still counts as a
        // value, which clears afterEquals.
        StrayQuote = StrayQuote || (Quoted && !afterEquals);
        if (kind == TokenKind::Value) {
            // Once the name is found, the next value ends the search: after '=' the token stays on
            // that value; otherwise the attribute had none, and the token goes back to its name.
            if (found) {
                return afterEquals || SucceedWithName(foundStart, foundEnd);
            }
            afterEquals = false;
            continue;
        }
        // The first name token is the tag's own name and is skipped.
        if (!tagNamePassed) {
            tagNamePassed = true;
            continue;
        }
        if (IsSingleCharToken(u'=')) {
            afterEquals = true;
            continue;
        }
        // afterEquals is always false here, because while it is set every token reads as a value.
        if (IsSingleCharToken(u'>') || IsSingleCharToken(u'/') || IsSingleCharToken(u'?')) {
            return EndOfAttributes(beforeWhitespace, found, false, foundStart, foundEnd);
        }
        // Any other name after the found one means the found attribute had no value.
        if (found) {
            return SucceedWithName(foundStart, foundEnd);
        }
        afterEquals = false;
        // Only the first matching attribute can be reported, since a match returns at the next
        // token.
        if (TokenEquals(name)) {
            found = true;
            foundStart = TokenFirst;
            foundEnd = TokenLast;
        }
    }
}

// The attributes end (a closing token, or the end of the text that holds them). A '=' that
// stands last announces an empty value; the position goes back to just after the last name or
// value.
bool XmlTokenScanner::EndOfAttributes(int beforeWhitespace, bool found, bool afterEquals,
                                      int foundStart, int foundEnd) {
    // For example, "a=" at the end of the text leaves an empty value token at the cursor.
    if (found && afterEquals) {
        SetToken(Cursor, Cursor - 1);
        Quoted = false;
        return true;
    }
    Cursor = beforeWhitespace;
    AtTagEnd = !StrayQuote && !afterEquals;
    return found && SucceedWithName(foundStart, foundEnd);
}
