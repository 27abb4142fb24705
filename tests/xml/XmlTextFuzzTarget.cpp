// Arbitrary bytes are taken as UTF-16 units (little-endian) and parsed as the document's
// text, without a file; the document is checked, and the text's encoding declaration and
// references are read.
#include "XmlFuzzChecks.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    CXmlDocument parsed(units);
    // A load looks for the declaration in the bytes it reads; here it is looked for in text.
    CXmlDocument::FindEncodingDeclaration(units);
    ExerciseDocument(parsed);
    CXmlDocument::DecodeReferences(units);
    return 0;
}
