// Arbitrary bytes are loaded as a file and parsed as UTF-16 text; every element and
// attribute is then navigated to and read, and edits must keep every element inside the
// text.
#include "TemporaryFolder.h"
#include "XmlDocument.h"
#include "XmlTokenScanner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int MAX_EDITED_ELEMENTS = 64;

// The file each input is written to, in a folder removed when the process ends.
const TemporaryFolder g_folder;

void CheckRecords(const CXmlDocument& document) {
    const int length = static_cast<int>(document.DocumentText.size());
    if (document.ElementTable[0].Length != length) {
        std::abort();
    }
    for (int n = 1; n < document.NextFreeRecord; ++n) {
        const ElementRecord& r = document.ElementTable[n];
        if (r.Start < 0 || r.StartTagLength < 2 || r.Length < r.StartTagLength ||
            r.Start + r.Length > length || document.DocumentText[r.Start] != u'<' ||
            document.DocumentText[r.Start + r.StartTagLength - 1] != u'>') {
            std::abort();
        }
    }
}

// Reads every attribute of the current element, by the names its start tag holds.
void ReadAttributes(CXmlDocument& document) {
    const ElementRecord& record = document.ElementTable[document.CurrentPosition];
    const std::u16string tag = document.DocumentText.substr(record.Start, record.StartTagLength);
    XmlTokenScanner words(tag, 1, 0);
    for (words.NextWord(); !words.TokenView().empty(); words.NextWord()) {
        document.GetAttributeText(words.TokenText());
    }
}

// Walks the whole tree in document order with the navigation operations.
void ReadEverything(CXmlDocument& document) {
    document.RewindPosition();
    int depth = 0;
    for (;;) {
        if (document.FindNextElement()) {
            document.GetElementName(document.CurrentPosition);
            ReadAttributes(document);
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

void Exercise(CXmlDocument& document) {
    CheckRecords(document);
    document.IsWellStructured();
    ReadEverything(document);
    EditEverything(document);
    ReadEverything(document);
    CXmlDocument::FindEncodingDeclaration(document.DocumentText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = g_folder.Path("input.xml");
    WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CXmlDocument loaded;
    loaded.LoadFile(path.u16string());
    Exercise(loaded);

    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    CXmlDocument parsed(units);
    Exercise(parsed);
    CXmlDocument::DecodeReferences(units);
    return 0;
}
