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
    std::u16string_view TokenView() const {
        if (TokenLast < TokenFirst) {
            return {};
        }
        return Text.substr(TokenFirst, TokenLast - TokenFirst + 1);
    }
    // Reads the tokens of one tag from just after its '<' until the attribute name is
    // found. On success the token is the value (TokenQuoted tells whether it stood in
    // quotes), or the attribute's own name when it has no value (TokenIsBareName). On
    // failure the position lies just after the tag's last name or value. With tagNamePassed
    // the position already lies after the tag's own name.
    bool FindAttribute(std::u16string_view name, bool tagNamePassed = false);

    int Position() const { return Cursor; }
    int TokenStart() const { return TokenFirst; }
    int TokenEnd() const { return TokenLast; } // inclusive; TokenStart - 1 when empty
    bool TokenQuoted() const { return Quoted; }
    bool TokenIsBareName() const { return BareName; }
    // True when the last FindAttribute ran to the end of the attributes (a '>', '/' or '?' that
    // closes the tag, or the end of the text) with no '=' waiting for its value and no stray
    // quote, so that a new attribute can go at the position.
    bool ReachedTagEnd() const { return AtTagEnd; }
    // True when the last FindAttribute read a quoted token that follows no '='. The tokenizer
    // takes such a quote for an ordinary character, so the two may differ on what is a value
    // after it.
    bool MetStrayQuote() const { return StrayQuote; }

  protected:
    char16_t CharAt(int index) const {
        return index < static_cast<int>(Text.size()) ? Text.data()[index] : u'\0';
    }
    void SetToken(int start, int end) {
        TokenFirst = start;
        TokenLast = end;
    }
    bool IgnoreCase() const;

    std::u16string_view Text;
    int Cursor;
    int TokenFirst;
    int TokenLast;
    int Flags;
    bool Quoted = false;

  private:
    enum class TokenKind { Name, Value };
    TokenKind ReadAttributeToken(bool afterEquals);
    void ReadQuotedToken();
    void ReadRunToken(bool (*isDelimiter)(char16_t));
    bool IsSingleCharToken(char16_t c) const;
    bool SucceedWithName(int nameStart, int nameEnd);
    bool EndOfAttributes(int beforeWhitespace, bool found, bool afterEquals, int foundStart,
                         int foundEnd);

    bool BareName = false;
    bool AtTagEnd = false;
    bool StrayQuote = false;
};
