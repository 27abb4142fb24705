// XmlNodeScanner cuts a text into nodes (tags, text, comments...) and records their syntax
// errors. After a start tag, end tag or processing instruction the token holds its name.
#pragma once

#include "XmlConstants.h"
#include "XmlTokenScanner.h"

#include <string>
#include <string_view>

struct XmlNode {
    int Type = XMLNODE_END;
    int Start = 0;
    int Length = 0;
    int Flags = 0; // XMLNODE_EMPTY_ELEMENT
    std::u16string ResultText;
};

class XmlNodeScanner : public XmlTokenScanner {
  public:
    XmlNodeScanner(std::u16string_view text, int flags);
    // A std::u16string is followed by a NUL unit, at which the tag scans can stop without
    // checking the length.
    XmlNodeScanner(const std::u16string& text, int flags);

    // Reads the node at the position and moves the position past it.
    int ScanNode(XmlNode& node);

  private:
    // How a run of tag characters ended.
    struct TagEnd {
        int Index = -1; // of the closing '>'; -1 at the end of the text
        bool InUnquotedValue = false;
    };
    // Where an error node ends: at a '>' (included) or a '<' (excluded); -1 at the end.
    struct ErrorEnd {
        int Index = -1;
        bool AtLessThan = false;
    };

    int ScanMarkup(XmlNode& node);
    int ScanStartTag(XmlNode& node, int nameStart);
    int ScanEndTag(XmlNode& node, int nameStart);
    int ScanExclamation(XmlNode& node);
    int ScanClosed(XmlNode& node, int from, std::u16string_view closing, int type,
                   const char16_t* kind);
    int ScanDocumentType(XmlNode& node, int from);
    int ScanDocumentTypeMarkup(XmlNode& node, int at);
    int ScanDocumentTypeError(XmlNode& node, const char16_t* entry, int from);
    int ScanError(XmlNode& node, const char16_t* entry, int from);
    int Unterminated(XmlNode& node, const char16_t* kind);
    int Finish(XmlNode& node, int type, int next);
    void ScanWhitespaceOrText(XmlNode& node);
    void ScanText(XmlNode& node, int from);

    int ReadTagName(int nameStart);
    TagEnd FindTagEnd(int from, bool trackValues, bool stopAtLessThan = false) const;
    ErrorEnd FindErrorEnd(int from) const;
    int FindClosing(int from, std::u16string_view closing) const;
    int FindDeclarationEnd(int from) const;
    int EndOfText(int from) const;

    bool Terminated = false;
};
