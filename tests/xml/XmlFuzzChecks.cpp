// The checks both XML fuzz targets run on a parsed document: every element and attribute is
// navigated to and read, and edits must keep every element inside the text. For a text
// without syntax errors, the index that the edits maintained must equal the one a fresh
// parse of the edited text builds.
#include "XmlFuzzChecks.h"

#include "XmlTokenScanner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int MAX_EDITED_ELEMENTS = 64;
constexpr size_t MAX_READ_WORDS = 12;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void CheckRecords(const CXmlDocument& document) {
    const int length = static_cast<int>(document.DocumentText.size());
    Check(document.ElementTable[0].Length == length, "document length");
    for (int n = 1; n < document.NextFreeRecord; ++n) {
        const ElementRecord& r = document.ElementTable[n];
        Check(r.Start >= 0 && r.StartTagLength >= 2 && r.Length >= r.StartTagLength &&
                  r.Start + r.Length <= length && document.DocumentText[r.Start] == u'<' &&
                  document.DocumentText[r.Start + r.StartTagLength - 1] == u'>',
              "element inside the text");
    }
}

// Reads the attributes of the current element by the names its start tag holds: each word
// once, and no more than the first few words, since every read scans the whole tag again.
void ReadAttributes(CXmlDocument& document) {
    const ElementRecord& record = document.ElementTable[document.CurrentPosition];
    const std::u16string tag = document.DocumentText.substr(record.Start, record.StartTagLength);
    XmlTokenScanner words(tag, 1, 0);
    std::vector<std::u16string> read;
    for (words.NextWord(); !words.TokenView().empty() && read.size() < MAX_READ_WORDS;
         words.NextWord()) {
        std::u16string word = words.TokenText();
        if (std::find(read.begin(), read.end(), word) == read.end()) {
            document.GetAttributeText(word);
            read.push_back(std::move(word));
        }
    }
}

// Walks the whole tree in document order with the navigation operations, reading each
// element's name and, when asked, its attributes.
void ReadEverything(CXmlDocument& document, bool withAttributes) {
    document.RewindPosition();
    int depth = 0;
    for (;;) {
        if (document.FindNextElement()) {
            document.GetElementName(document.CurrentPosition);
            if (withAttributes) {
                ReadAttributes(document);
            }
            document.EnterElement();
            ++depth;
            continue;
        }
        if (depth == 0) {
            return;
        }
        document.LeaveElement();
        --depth;
    }
}

void EditEverything(CXmlDocument& document) {
    const int elements = std::min(document.NextFreeRecord, MAX_EDITED_ELEMENTS);
    document.RewindPosition();
    if (!document.FindNextElement()) {
        return;
    }
    for (int n = 1; n < elements; ++n) {
        document.SetAttributeTextAt(n, u"ID", u"<7 & \"x\">");
        CheckRecords(document);
    }
    document.AddElement(u"x");
    document.EnterElement();
    document.AddElement(u"y");
    CheckRecords(document);
}

// The two indexes hold the same elements with the same ranges and flags in the same tree.
bool SameIndex(const CXmlDocument& a, const CXmlDocument& b, int nodeA = 0, int nodeB = 0) {
    const ElementRecord& x = a.ElementTable[nodeA];
    const ElementRecord& y = b.ElementTable[nodeB];
    if (x.Start != y.Start || x.Length != y.Length || x.StartTagLength != y.StartTagLength ||
        x.EndTagLength != y.EndTagLength || (nodeA != 0 && x.Flags != y.Flags)) {
        return false;
    }
    int childA = x.FirstChild;
    int childB = y.FirstChild;
    for (; childA != 0 && childB != 0;
         childA = a.ElementTable[childA].NextSibling, childB = b.ElementTable[childB].NextSibling) {
        if (!SameIndex(a, b, childA, childB)) {
            return false;
        }
    }
    return childA == 0 && childB == 0;
}

} // namespace

void ExerciseDocument(CXmlDocument& document) {
    CheckRecords(document);
    document.IsWellStructured();
    // A NUL ends the text for the parser, so edits after it are not seen by a fresh parse.
    const bool comparable = (document.ParseProblems() & XMLPARSE_SYNTAX_ERROR) == 0 &&
                            document.DocumentText.find(u'\0') == std::u16string::npos;
    ReadEverything(document, true);
    EditEverything(document);
    if (comparable) {
        Check(SameIndex(document, CXmlDocument(document.DocumentText)),
              "the maintained index equals a fresh parse");
    }
    // The attributes were read before the edits; walking the tree again checks the links that
    // the edits maintained.
    ReadEverything(document, false);
}
