// A load that runs out of memory fails like a file that cannot be read. The allocations of
// this test program go through the operators of CountingAllocator, told to refuse large blocks.
#include "CountingAllocator.h"
#include "TemporaryFolder.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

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
        testalloc::RefuseAbove(limit);
        const bool loaded = document.LoadFile(folder.Text("big.xml"));
        testalloc::RefuseAbove(0);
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
