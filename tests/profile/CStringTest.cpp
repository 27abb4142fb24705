/*
 * Tests the UTF-16 CString: conversion from wide literals, printf-style Format, clamped Left, Mid
 * and Find, comparison and concatenation, and on Windows its view as a wide string.
 */
#include "CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>

TEST(CStringText, WideLiteralsBecomeUtf16) {
    EXPECT_EQ(CString(L"Zelvo 宏键"), u"Zelvo 宏键");
    // A character beyond the basic plane is one wchar_t on the host and a pair on Windows;
    // either way it becomes a surrogate pair.
    const CString emoji(L"\U0001F600");
    ASSERT_EQ(emoji.GetLength(), 2);
    // U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, added to 0xD800 give 0xD83D, and
    // its low ten bits, 0x200, added to 0xDC00 give 0xDE00.
    EXPECT_EQ(emoji[0], 0xD83D);
    EXPECT_EQ(emoji[1], 0xDE00);
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
}

TEST(CStringText, Format) {
    CString text;
    text.Format(u"<%d ms>", 30);
    EXPECT_EQ(text, u"<30 ms>");
    text.Format(u"%d|%d|%d", INT_MIN, -1, 0);
    EXPECT_EQ(text, u"-2147483648|-1|0");
    text.Format(u"%s=%s %s%%", CString(u"名"), u"值", L"wide");
    EXPECT_EQ(text, u"名=值 wide%");
    // A %s with no argument left prints nothing, and formatting text with itself as the argument
    // leaves it unchanged.
    text.Format(u"[%d][%s]", 5);
    EXPECT_EQ(text, u"[5][]");
    text.Format(u"%s", text);
    EXPECT_EQ(text, u"[5][]");
}

TEST(CStringText, PiecesAreClampedToTheText) {
    const CString text(u"A Down");
    EXPECT_EQ(text.Left(1), u"A");
    // A negative count gives empty text, a negative start is clamped to 0 and shortens the count
    // to match, and a count past the end stops at the end, so Mid(4, 99) gives the last two
    // characters.
    EXPECT_EQ(text.Left(-1), u"");
    EXPECT_EQ(text.Mid(2), u"Down");
    EXPECT_EQ(text.Mid(1, -2), u"");
    EXPECT_EQ(text.Mid(-3, 2), u"A ");
    EXPECT_EQ(text.Mid(4, 99), u"wn");
    EXPECT_EQ(text.Find(u" Down"), 1);
    EXPECT_EQ(text.Find(u'o', 4), -1);
    EXPECT_EQ(text.Find(u"D", 7), -1);
}

TEST(CStringText, ComparesAndConcatenates) {
    CString text(u"LCTRL");
    text += u" | ";
    text += CString(u"C");
    text += u'!';
    EXPECT_EQ(text, u"LCTRL | C!");
    EXPECT_EQ(text, L"LCTRL | C!");
    // Comparison is case sensitive.
    EXPECT_NE(text, u"lctrl | c!");
    EXPECT_EQ(CString(u"A") + CString(u"B"), u"AB");
}

#ifdef _WIN32
TEST(CStringText, ViewsAsWideStringWithoutCopy) {
    const CString text(u"T6DA(S)RM");
    const wchar_t* view = text;
    EXPECT_EQ(std::wcscmp(view, L"T6DA(S)RM"), 0);
    EXPECT_EQ(static_cast<const void*>(view), static_cast<const void*>(text.GetString()));
}
#endif
