// A load that runs out of memory fails like a file that cannot be read. The allocations of
// this test program go through the operators below, which can be told to refuse large blocks.
#include "TemporaryFolder.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Blocks larger than this are refused; 0: none.
std::atomic<std::size_t> g_refuseAbove{0};

void* Allocate(std::size_t size) {
    const std::size_t limit = g_refuseAbove.load();
    if (limit != 0 && size > limit) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

TEST(XmlOutOfMemory, ALoadThatCannotGetItsMemoryFails) {
    TemporaryFolder folder;
    std::string text = "<r>";
    while (text.size() < 2'000'000) {
        text += "<a/>";
    }
    text += "</r>";
    WriteFileBytes(folder.Path("big.xml"), text);
    // Refused: the block for the file's bytes, then the one for its UTF-16 text.
    for (const std::size_t limit : {std::size_t{1'000'000}, std::size_t{3'000'000}}) {
        SCOPED_TRACE(limit);
        CXmlDocument document(u"<old/>");
        g_refuseAbove = limit;
        const bool loaded = document.LoadFile(folder.Text("big.xml"));
        g_refuseAbove = 0;
        EXPECT_FALSE(loaded);
        EXPECT_EQ(document.DocumentText, u"");
        EXPECT_EQ(document.ElementTable[0].FirstChild, 0);
        EXPECT_EQ(xmltest::Utf8(document.ResultText), "<file_error msg=\"out of memory\"/>");
    }
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile(folder.Text("big.xml")));
    EXPECT_TRUE(document.IsWellStructured());
}

} // namespace
