// Encoding names, the UTF-8 check and the conversions between UTF-16 and file encodings.
#include "XmlTestSupport.h"
#include "XmlTextConverter.h"

#include <gtest/gtest.h>

using xmltest::U;
using xmltest::Utf8;

namespace {

TEST(XmlEncodingNames, CodePages) {
    struct Case {
        std::u16string Name;
        int CodePage;
    };
    // An empty name gives 0, and an unknown or 100-unit name gives -1. "utf8" matches like "UTF-8"
    // and the trailing space in "cp1256 " is ignored, while "utf-32" gets a different number than
    // "UTF-32".
    const Case cases[] = {
        {u"", 0},
        {u"UTF-8", 65001},
        {u"utf8", 65001},
        {u"GB2312", 936},
        {u"Windows-1252", 1252},
        {u"cp1256 ", 1256},
        {u"UTF-32", XMLCP_UTF32},
        {u"UTF-32BE", XMLCP_UTF32},
        {u"utf-32", 12000},
        {u"UTF-16", 1200},
        {u"shifft_jis", 932},
        {u"x-nosuch", -1},
        {std::u16string(100, u'a'), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.Name));
        EXPECT_EQ(EncodingNameToCodePage(c.Name), c.CodePage);
    }
    EXPECT_TRUE(CodePageHasNoDefaultChar(65001));
    EXPECT_TRUE(CodePageHasNoDefaultChar(57005));
    EXPECT_FALSE(CodePageHasNoDefaultChar(1252));
}

TEST(XmlEncodingNames, Utf8Check) {
    struct Case {
        std::string Bytes;
        bool Valid;
        bool CutAtEnd;
    };
    // Only a sequence cut by the end of the buffer sets cut. A NUL breaks a sequence it falls
    // inside, and the 0xFF after the NUL in the last case is not looked at.
    const Case cases[] = {
        {"plain", true, false},
        {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true, false},
        {"\xC0\x80", true, false}, // overlong forms are not looked at
        {"\xC3(", false, false},
        {"\xF8\x80\x80\x80", false, false},
        {"ab\xE4\xB8", false, true},
        {std::string("\xC3\0\xA9", 3), false, false},
        {std::string("a\0\xFF", 3), true, false},
    };
    for (const Case& c : cases) {
        // cut starts opposite to the expected value, so the check proves that IsValidUtf8 writes
        // it in every case.
        bool cut = !c.CutAtEnd;
        EXPECT_EQ(IsValidUtf8(c.Bytes.data(), static_cast<int>(c.Bytes.size()), &cut), c.Valid);
        EXPECT_EQ(cut, c.CutAtEnd);
    }
}

TEST(XmlTextConverter, Utf32) {
    std::string bytes;
    XmlTextConverter toUtf32(u"UTF-32", u"UTF-16");
    ASSERT_TRUE(toUtf32.Convert(std::u16string_view(u"A\xD83D\xDE00\xD800"
                                                    u"B\xDC00",
                                                    6),
                                bytes));
    // Each unit becomes four little-endian bytes: the pair D83D DE00 becomes one code point, and
    // each unpaired surrogate becomes '?'.
    EXPECT_EQ(bytes, std::string("A\0\0\0\0\xF6\x01\0?\0\0\0B\0\0\0?\0\0\0", 20));

    std::u16string text;
    XmlTextConverter fromUtf32(u"UTF-16", u"UTF-32");
    // A value past 0x10FFFF becomes U+FFFD, and the two trailing bytes, too few for a unit, are
    // dropped.
    ASSERT_TRUE(fromUtf32.Convert(std::string("A\0\0\0\0\xF6\x01\0\0\0\x11\0xy", 14), text));
    EXPECT_EQ(text, u"A\xD83D\xDE00\xFFFD");
}

#ifndef _WIN32
// The host build's own conversions (Windows uses the system's).
TEST(XmlTextConverter, HostCodePages) {
    struct Case {
        const char* Encoding;
        std::string Bytes;
        const char* Text; // UTF-8
    };
    // Every byte of the ill-formed UTF-8 after '(' becomes its own U+FFFD, 11 bytes giving 11.
    // windows-1252 passes the undefined 0x81 through as U+0081, and an empty name gives the same
    // result for these bytes as windows-1252.
    const Case cases[] = {
        {"UTF-8", "a\xC3\xA9\xF0\x9F\x98\x80", "aé😀"},
        {"UTF-8", "\xC3(\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80\xE4\xB8",
         "\uFFFD(\uFFFD\uFFFD"
         "\uFFFD\uFFFD\uFFFD"
         "\uFFFD\uFFFD\uFFFD"
         "\uFFFD\uFFFD\uFFFD"},
        {"windows-1252", "\x80\x81\x9F\xE9", "€\u0081Ÿé"},
        {"", "\x80\xE9", "€é"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Encoding);
        std::u16string text;
        ASSERT_TRUE(XmlTextConverter(u"UTF-16", U(c.Encoding)).Convert(c.Bytes, text));
        EXPECT_EQ(Utf8(text), c.Text);
    }
    std::string bytes;
    XmlTextConverter toAnsi(u"windows-1252", u"UTF-16");
    // A character that windows-1252 lacks becomes '?' and sets LossReported, while a lone
    // surrogate written as UTF-8 becomes U+FFFD without setting it.
    ASSERT_TRUE(toAnsi.Convert(U("€é中"), bytes));
    EXPECT_EQ(bytes, "\x80\xE9?");
    EXPECT_TRUE(toAnsi.LossReported());
    XmlTextConverter toUtf8(u"UTF-8", u"UTF-16");
    ASSERT_TRUE(toUtf8.Convert(std::u16string_view(u"\xD800x", 2), bytes));
    EXPECT_EQ(bytes, "\xEF\xBF\xBDx");
    EXPECT_FALSE(toUtf8.LossReported());
    std::u16string text;
    // Converting from GB2312 fails in the host build, even for a plain "x".
    EXPECT_FALSE(XmlTextConverter(u"UTF-16", u"GB2312").Convert(std::string_view("x"), text));
}
#endif

} // namespace
