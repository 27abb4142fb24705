#include "XmlNodeScanner.h"

#include "XmlCharacters.h"
#include "XmlDocument.h"

namespace {

const char16_t* const KIND_TAG = u"tag";
const char16_t* const KIND_DOCUMENT_TYPE = u"document_type";

} // namespace

// A NUL ends the text: every scan stops at it as at the end of the text.
XmlNodeScanner::XmlNodeScanner(std::u16string_view text, int flags)
    : XmlTokenScanner(text, 0, flags) {}

XmlNodeScanner::XmlNodeScanner(const std::u16string& text, int flags)
    : XmlTokenScanner(text, 0, flags), Terminated(true) {}

int XmlNodeScanner::ScanNode(XmlNode& node) {
    node.Start = Cursor;
    node.Length = 0;
    node.Flags = 0;
    node.ResultText.clear();
    SetToken(Cursor, Cursor - 1);
    const char16_t c = CharAt(Cursor);
    if (c == 0) {
        node.Type = XMLNODE_END;
        return node.Type;
    }
    if (c == u'<') {
        ScanMarkup(node);
    } else {
        ScanWhitespaceOrText(node);
    }
    node.Length = Cursor - node.Start;
    return node.Type;
}

int XmlNodeScanner::Finish(XmlNode& node, int type, int next) {
    node.Type = type;
    Cursor = next;
    return type;
}

void XmlNodeScanner::ScanWhitespaceOrText(XmlNode& node) {
    int i = node.Start;
    while (xmlchar::IsWhitespace(CharAt(i))) {
        ++i;
    }
    if (i == node.Start) {
        ScanText(node, node.Start + 1);
        return;
    }
    const char16_t c = CharAt(i);
    if (c == u'<' || c == 0) {
        Finish(node, XMLNODE_WHITESPACE, i);
        return;
    }
    ScanText(node, i);
}

// Text runs to the next '<' (excluded) or the next '>' (included).
void XmlNodeScanner::ScanText(XmlNode& node, int from) {
    int i = from;
    for (;;) {
        const char16_t c = CharAt(i);
        if (c == 0 || c == u'<') {
            break;
        }
        ++i;
        if (c == u'>') {
            break;
        }
    }
    Finish(node, XMLNODE_TEXT, i);
}

int XmlNodeScanner::ScanMarkup(XmlNode& node) {
    const int s = node.Start;
    const char16_t c = CharAt(s + 1);
    if (c == 0) {
        return Unterminated(node, KIND_TAG);
    }
    if (xmlchar::IsNameStart(c)) {
        return ScanStartTag(node, s + 1);
    }
    if (c == u'/') {
        return ScanEndTag(node, s + 2);
    }
    if (c == u'?') {
        ReadTagName(s + 2);
        return ScanClosed(node, s + 2, u"?>", XMLNODE_PROCESSING_INSTRUCTION,
                          u"processing_instruction");
    }
    if (c == u'!') {
        return ScanExclamation(node);
    }
    return ScanError(node, u"first_tag_syntax", s + 1);
}

int XmlNodeScanner::ReadTagName(int nameStart) {
    int i = nameStart;
    while (!xmlchar::IsTagNameEnd(CharAt(i))) {
        ++i;
    }
    SetToken(nameStart, i - 1);
    return i;
}

int XmlNodeScanner::ScanStartTag(XmlNode& node, int nameStart) {
    const int afterName = ReadTagName(nameStart);
    const TagEnd end = FindTagEnd(afterName, true);
    if (end.Index < 0) {
        return Unterminated(node, u"start_tag");
    }
    // "/>" closes an empty element unless the '/' continues an unquoted value, that is, the
    // character before it belongs to the value (a value of "/" alone does not count).
    const char16_t beforeSlash = CharAt(end.Index - 2);
    const bool continuesValue = end.InUnquotedValue && !xmlchar::IsWhitespace(beforeSlash) &&
                                !xmlchar::IsQuote(beforeSlash);
    if (CharAt(end.Index - 1) == u'/' && !continuesValue) {
        node.Flags |= XMLNODE_EMPTY_ELEMENT;
    }
    return Finish(node, XMLNODE_ELEMENT, end.Index + 1);
}

int XmlNodeScanner::ScanEndTag(XmlNode& node, int nameStart) {
    const int afterName = ReadTagName(nameStart);
    const TagEnd end = FindTagEnd(afterName, false);
    if (end.Index < 0) {
        return Unterminated(node, u"end_tag");
    }
    return Finish(node, XMLNODE_END_TAG, end.Index + 1);
}

int XmlNodeScanner::ScanExclamation(XmlNode& node) {
    const int s = node.Start;
    const char16_t c = CharAt(s + 2);
    if (c == 0) {
        return Unterminated(node, KIND_TAG);
    }
    if (c == u'-' || c == u'[') {
        const char16_t next = CharAt(s + 3);
        if (next == 0) {
            return Unterminated(node, KIND_TAG);
        }
        if (c == u'-') {
            return next == u'-' ? ScanClosed(node, s + 4, u"-->", XMLNODE_COMMENT, u"comment")
                                : ScanError(node, u"comment_tag_syntax", s + 3);
        }
        return next == u'C' ? ScanClosed(node, s + 4, u"]]>", XMLNODE_CDATA, u"cdata_section")
                            : ScanError(node, u"cdata_section_syntax", s + 3);
    }
    if (c == u'D') {
        return ScanDocumentType(node, s + 3);
    }
    return ScanError(node, u"exclamation_tag_syntax", s + 2);
}

int XmlNodeScanner::ScanClosed(XmlNode& node, int from, std::u16string_view closing, int type,
                               const char16_t* kind) {
    const int end = FindClosing(from, closing);
    if (end < 0) {
        return Unterminated(node, kind);
    }
    return Finish(node, type, end + 1);
}

// The index of the first '>' from `from` that completes closing, or -1 at the end of the
// text. The characters before `from` count, but never those before the text's start.
int XmlNodeScanner::FindClosing(int from, std::u16string_view closing) const {
    const int before = static_cast<int>(closing.size()) - 1;
    for (int i = from;; ++i) {
        const char16_t c = CharAt(i);
        if (c == 0) {
            return -1;
        }
        if (c != u'>' || i <= before + 1) {
            continue;
        }
        if (Text.substr(i - before, before) == closing.substr(0, before)) {
            return i;
        }
    }
}

namespace {

// The index of the first unit from i on that is A, B, C or NUL; length when there is none. A
// Terminated text has a NUL at length.
template <bool Terminated, char16_t A, char16_t B, char16_t C>
int FindUnit(const char16_t* text, int length, int i) {
    while ((Terminated || i < length) && text[i] != A && text[i] != B && text[i] != C &&
           text[i] != 0) {
        ++i;
    }
    return i;
}

// Finds the '>' that ends a tag, outside attribute values: after '=' (and whitespace) a
// quote opens a value that runs to the same quote, any other character an unquoted value
// that runs to whitespace or '>'. Returns the index of the '>', or of the character that
// stopped the search (a '<' with StopAtLessThan, a NUL), or length. Tight loops: this is the
// parser's hot path.
template <bool Terminated, bool TrackValues, bool StopAtLessThan>
int ScanTagRun(const char16_t* text, int length, int from, bool& inUnquotedValue) {
    // The '<' that stops a search; without StopAtLessThan, a repeat of another unit searched.
    constexpr char16_t LESS_THAN = StopAtLessThan ? u'<' : u'>';
    constexpr char16_t LESS_THAN_IN_VALUE = StopAtLessThan ? u'<' : 0;
    const auto stops = [](char16_t c) { return c == 0 || (StopAtLessThan && c == u'<'); };
    inUnquotedValue = false;
    int i = from;
    for (;;) {
        i = FindUnit<Terminated, u'>', u'=', LESS_THAN>(text, length, i);
        if (i >= length || text[i] != u'=') {
            return i;
        }
        ++i;
        if (!TrackValues) {
            continue;
        }
        while (i < length && xmlchar::IsWhitespace(text[i])) {
            ++i;
        }
        if (i >= length || stops(text[i]) || text[i] == u'>') {
            continue;
        }
        const char16_t quote = text[i];
        if (xmlchar::IsQuote(quote)) {
            i = quote == u'"'
                    ? FindUnit<Terminated, u'"', LESS_THAN_IN_VALUE, 0>(text, length, i + 1)
                    : FindUnit<Terminated, u'\'', LESS_THAN_IN_VALUE, 0>(text, length, i + 1);
            if (i >= length || text[i] != quote) {
                return i;
            }
            ++i;
            continue;
        }
        while (i < length && !xmlchar::IsUnquotedValueDelimiter(text[i]) && !stops(text[i])) {
            ++i;
        }
        if (i < length && text[i] == u'>') {
            inUnquotedValue = true;
            return i;
        }
    }
}

} // namespace

XmlNodeScanner::TagEnd XmlNodeScanner::FindTagEnd(int from, bool trackValues,
                                                  bool stopAtLessThan) const {
    const char16_t* text = Text.data();
    const int length = static_cast<int>(Text.size());
    bool inUnquotedValue = false;
    int end = 0;
    if (stopAtLessThan) {
        end = ScanTagRun<false, true, true>(text, length, from, inUnquotedValue);
    } else if (Terminated) {
        end = trackValues ? ScanTagRun<true, true, false>(text, length, from, inUnquotedValue)
                          : ScanTagRun<true, false, false>(text, length, from, inUnquotedValue);
    } else {
        end = trackValues ? ScanTagRun<false, true, false>(text, length, from, inUnquotedValue)
                          : ScanTagRun<false, false, false>(text, length, from, inUnquotedValue);
    }
    if (end >= length || text[end] == 0) {
        return TagEnd{};
    }
    return TagEnd{end, inUnquotedValue};
}

int XmlNodeScanner::EndOfText(int from) const {
    int i = from;
    while (CharAt(i) != 0) {
        ++i;
    }
    return i;
}

int XmlNodeScanner::Unterminated(XmlNode& node, const char16_t* kind) {
    CXmlDocument::AppendResultEntry(node.ResultText, u"unterminated_tag_syntax", kind, XMLRES_TYPE,
                                    node.Start);
    return Finish(node, XMLNODE_ERROR, EndOfText(node.Start));
}

// An error node runs to the next '>' outside a value (included) or the next '<' (excluded).
int XmlNodeScanner::ScanError(XmlNode& node, const char16_t* entry, int from) {
    CXmlDocument::AppendResultEntry(node.ResultText, entry, std::nullopt, 0, node.Start);
    node.Type = XMLNODE_ERROR;
    const ErrorEnd end = FindErrorEnd(from);
    if (end.Index < 0) {
        return Unterminated(node, KIND_TAG);
    }
    return Finish(node, XMLNODE_ERROR, end.AtLessThan ? end.Index : end.Index + 1);
}

XmlNodeScanner::ErrorEnd XmlNodeScanner::FindErrorEnd(int from) const {
    // Stops at the first '<' anywhere, which FindTagEnd would read past inside a value.
    const TagEnd end = FindTagEnd(from, true, true);
    return ErrorEnd{end.Index, end.Index >= 0 && CharAt(end.Index) == u'<'};
}

int XmlNodeScanner::ScanDocumentType(XmlNode& node, int from) {
    int i = from;
    for (;;) {
        const char16_t c = CharAt(i);
        if (c == 0) {
            return Unterminated(node, KIND_DOCUMENT_TYPE);
        }
        if (c == u'>') {
            return Finish(node, XMLNODE_DOCUMENT_TYPE, i + 1);
        }
        if (c != u'<') {
            ++i;
            continue;
        }
        i = ScanDocumentTypeMarkup(node, i);
        if (i < 0) {
            return node.Type;
        }
    }
}

// Reads one markup declaration, comment, processing instruction or tag inside a document
// type; returns the index after it, or -1 when it ended the whole node.
int XmlNodeScanner::ScanDocumentTypeMarkup(XmlNode& node, int at) {
    const char16_t c1 = CharAt(at + 1);
    const char16_t c2 = CharAt(at + 2);
    int end = -1;
    if (c1 == u'!' && (c2 == u'A' || c2 == u'E' || c2 == u'N')) {
        end = FindDeclarationEnd(at + 3);
    } else if (c1 == u'!' && c2 == u'-' && CharAt(at + 3) == u'-') {
        end = FindClosing(at + 4, u"-->");
    } else if (c1 == u'?') {
        end = FindClosing(at + 2, u"?>");
    } else if (c1 == u'/' || xmlchar::IsNameStart(c1)) {
        end = FindTagEnd(at + 1, c1 != u'/').Index;
    } else if (c1 == u'!' && c2 != 0) {
        return ScanDocumentTypeError(node, u"doctype_tag_syntax", at + 1);
    } else if (c1 != 0 && c1 != u'!') {
        // Any other markup is read as it is outside: a '<' that opens no tag.
        return ScanDocumentTypeError(node, u"first_tag_syntax", at + 1);
    }
    if (end < 0) {
        Unterminated(node, KIND_DOCUMENT_TYPE);
        return -1;
    }
    return end + 1;
}

// Markup inside a document type that is none of its forms ("<!" with an unknown keyword, or a
// '<' that opens no tag): reported, skipped to its '>', and the document type goes on; a '<'
// before that '>' ends the whole node as an error.
int XmlNodeScanner::ScanDocumentTypeError(XmlNode& node, const char16_t* entry, int from) {
    CXmlDocument::AppendResultEntry(node.ResultText, entry, std::nullopt, 0, node.Start);
    const ErrorEnd end = FindErrorEnd(from);
    if (end.Index >= 0 && !end.AtLessThan) {
        return end.Index + 1;
    }
    node.Type = XMLNODE_ERROR;
    if (end.Index < 0) {
        Unterminated(node, KIND_TAG);
    } else {
        Finish(node, XMLNODE_ERROR, end.Index);
    }
    return -1;
}

// The '>' of a markup declaration; quotes enclose text that may hold '>'.
int XmlNodeScanner::FindDeclarationEnd(int from) const {
    char16_t quote = 0;
    for (int i = from;; ++i) {
        const char16_t c = CharAt(i);
        if (c == 0) {
            return -1;
        }
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (xmlchar::IsQuote(c)) {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
}
