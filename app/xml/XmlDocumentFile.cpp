// CXmlDocument: loading and saving files, and finding the encoding a text declares.
#include "XmlDocument.h"

#include "XmlCharacters.h"
#include "XmlFileStream.h"
#include "XmlNodeScanner.h"

#include <new>

namespace {

// Returns the prefix of text that ends where node ends, so a token scanner started inside the node
// cannot read attributes past it. Offsets within the prefix stay those of the whole text.
std::u16string_view NodeView(std::u16string_view text, const XmlNode& node) {
    return text.substr(0, node.Start + node.Length);
}

// The charset that a meta tag's content value names ("text/html; charset=utf-8").
std::u16string CharsetOfContent(std::u16string_view content) {
    XmlTokenScanner words(content, 0, XMLDOC_IGNORE_CASE);
    bool afterCharset = false;
    bool afterEquals = false;
    // Returns the first word that follows a "charset" word and then an "=" word. Only one word is
    // remembered, so the two must be adjacent. The result is empty when the words run out first.
    for (words.NextWord(); !words.TokenView().empty(); words.NextWord()) {
        if (afterEquals) {
            return words.TokenText();
        }
        // This runs before afterCharset is updated, so it tests whether the previous word was
        // "charset".
        afterEquals = afterCharset && words.TokenEquals(u"=");
        afterCharset = words.TokenEquals(u"charset");
    }
    return {};
}

bool IsContentTypeMeta(std::u16string_view tag, int start) {
    // start + 1 skips the '<'. The caller's prefix view keeps the attribute search inside this
    // tag.
    XmlTokenScanner attributes(tag, start + 1, XMLDOC_IGNORE_CASE);
    return attributes.FindAttribute(u"http-equiv") &&
           xmlchar::NamesEqual(attributes.TokenView(), u"Content-Type", true);
}

} // namespace

// A file that does not fit in memory (its text or its index) fails the load and leaves an
// empty document, like a file that cannot be read.
bool CXmlDocument::LoadFile(const std::u16string& path) {
    try {
        // The text is cleared even when the open fails, and the index is rebuilt from whatever
        // text there is, whether or not reading succeeded.
        const bool loaded = LoadTextFromFile(path, DocumentText, &DocumentFlags, ResultText);
        ParseDocument();
        return loaded;
    } catch (const std::bad_alloc&) {
        // The index and text are freed before ParseDocument, so the empty document is built with
        // that memory already released.
        ElementTable.Release();
        DocumentText.clear();
        DocumentText.shrink_to_fit();
        ResultText.clear();
        ResultText.shrink_to_fit();
        ParseDocument();
        AppendResultEntry(ResultText, u"file_error", u"out of memory", XMLRES_MSG);
        return false;
    }
}

bool CXmlDocument::SaveFile(const std::u16string& path) {
    return StoreTextToFile(path, DocumentText, &DocumentFlags, ResultText);
}

bool CXmlDocument::LoadTextFromFile(const std::u16string& path, std::u16string& text, int* flags,
                                    std::u16string& result) {
    // A null flags pointer stands for no document flags, and the read mode is always added. Open's
    // log is copied into result before reading clears it, and reading's log is then appended.
    XmlFileStream stream((flags ? *flags : 0) | XMLDOC_READ_FILE);
    const bool opened = stream.Open(path);
    result = stream.ResultText();
    text.clear();
    if (!opened) {
        return false;
    }
    const bool read = stream.ReadTextBlock(text);
    stream.CloseAfterReading();
    result += stream.ResultText();
    // Flags are written back only when the file opened.
    if (flags) {
        *flags = stream.Flags();
    }
    return read;
}

bool CXmlDocument::StoreTextToFile(const std::u16string& path, const std::u16string& text,
                                   int* flags, std::u16string& result) {
    XmlFileStream stream((flags ? *flags : 0) | XMLDOC_WRITE_FILE);
    const bool opened = stream.Open(path);
    result = stream.ResultText();
    if (!opened) {
        return false;
    }
    stream.ChooseWriteEncoding(text);
    // FinishWriting runs even when writing failed, so the temporary file is still closed and dealt
    // with. Its result decides the return value.
    const bool written = stream.FinishWriting(stream.WriteTextBlock(text));
    result += stream.ResultText();
    if (flags) {
        *flags = stream.Flags();
    }
    return written;
}

std::u16string CXmlDocument::FindEncodingDeclaration(std::u16string_view text) {
    XmlNodeScanner scanner(text, XMLDOC_IGNORE_CASE);
    XmlNode node;
    bool firstStartTag = true;
    // An XML declaration counts only at offset 0. Otherwise the first start tag must be html, and
    // the first meta http-equiv Content-Type before </head> names the charset. Any other first
    // start tag, a </head>, or a negative type gives an empty result.
    for (;;) {
        const int type = scanner.ScanNode(node);
        if (type < 0) {
            return {};
        }
        if (type == XMLNODE_PROCESSING_INSTRUCTION && node.Start == 0 &&
            scanner.TokenEquals(u"xml")) {
            // node.Start + 2 begins the scan past "<?".
            XmlTokenScanner declaration(NodeView(text, node), node.Start + 2, XMLDOC_IGNORE_CASE);
            return declaration.FindAttribute(u"encoding") ? declaration.TokenText()
                                                          : std::u16string();
        }
        if (type == XMLNODE_END_TAG && scanner.TokenEquals(u"head")) {
            return {};
        }
        if (type != XMLNODE_ELEMENT) {
            continue;
        }
        if (firstStartTag) {
            firstStartTag = false;
            if (!scanner.TokenEquals(u"html")) {
                return {};
            }
            continue;
        }
        if (!scanner.TokenEquals(u"meta") || !IsContentTypeMeta(NodeView(text, node), node.Start)) {
            continue;
        }
        XmlTokenScanner content(NodeView(text, node), node.Start + 1, XMLDOC_IGNORE_CASE);
        return content.FindAttribute(u"content") ? CharsetOfContent(content.TokenView())
                                                 : std::u16string();
    }
}
