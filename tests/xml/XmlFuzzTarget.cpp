// Arbitrary bytes are loaded as a file, from memory, and the document is checked.
#include "XmlFileSystem.h"
#include "XmlFuzzChecks.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::u16string MEMORY_FILE = u"memory.xml";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xmlfile::ServeFromMemory(MEMORY_FILE,
                             std::string_view(reinterpret_cast<const char*>(data), size));
    CXmlDocument loaded;
    loaded.LoadFile(MEMORY_FILE);
    ExerciseDocument(loaded);
    return 0;
}
