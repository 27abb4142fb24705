// XmlTokenScanner reads words and attributes from a text. A character past the end of the
// text, like a NUL in it, reads as NUL and ends every scan.
#pragma once

#include <string>
#include <string_view>

class XmlTokenScanner {
  public:
    XmlTokenScanner(std::u16string_view text, int position, int flags);

    // Moves over whitespace and empties the token there; true when a character follows.
    bool SkipWhitespace();
    // Reads the next word; a delimiter is a word of one character.
    void NextWord();
    // The token equals the leading characters of name, which then reach a name end.
    bool TokenEquals(std::u16string_view name) const;
    std::u16string TokenText() const;
    std::u16string_view TokenView() const;
    // Reads the tokens of one tag from just after its '<' until the attribute name is
    // found. On success the token is the value (TokenQuoted tells whether it stood in
    // quotes), or the attribute's own name when it has no value (TokenIsBareName). On
    // failure the position lies just after the tag's last name or value.
    bool FindAttribute(std::u16string_view name);

    int Position() const { return m_position; }
    int TokenStart() const { return m_tokenStart; }
    int TokenEnd() const { return m_tokenEnd; } // inclusive; TokenStart - 1 when empty
    bool TokenQuoted() const { return m_quoted; }
    bool TokenIsBareName() const { return m_bareName; }
    // True when the last FindAttribute stopped at a '>', '/' or '?' that closes the tag.
    bool ReachedTagEnd() const { return m_reachedTagEnd; }

  protected:
    char16_t CharAt(int index) const {
        return index < static_cast<int>(m_text.size()) ? m_text[index] : u'\0';
    }
    void SetToken(int start, int end) {
        m_tokenStart = start;
        m_tokenEnd = end;
    }
    bool IgnoreCase() const;

    std::u16string_view m_text;
    int m_position;
    int m_tokenStart;
    int m_tokenEnd;
    int m_flags;
    bool m_quoted = false;

  private:
    enum class TokenKind { Name, Value };
    TokenKind ReadAttributeToken(bool afterEquals);
    void ReadQuotedToken();
    void ReadRunToken(bool (*isDelimiter)(char16_t));
    bool IsSingleCharToken(char16_t c) const;
    bool SucceedWithName(int nameStart, int nameEnd);

    bool m_bareName = false;
    bool m_reachedTagEnd = false;
};
