// Drawing through the GDI wrappers into a memory picture, and CString handed to and taken
// from Win32 calls.
#include "Framework.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);

// A 40x20 blue picture gets a red bar and is stretched by two. Rectangle leaves out its right and
// bottom edges, so the bar covers x 10 to 23 and y 16 to 19. Large points map back at half, so
// (30, 36) reads source (15, 18) and (70, 4) reads (35, 2).
TEST(Gdi, WrappersDrawIntoAMemoryPictureAndStretchIt) {
    CClientDC screen(nullptr);
    CBitmap smallPicture;
    CBitmap largePicture;
    ASSERT_TRUE(smallPicture.CreateCompatibleBitmap(&screen, 40, 20));
    ASSERT_TRUE(largePicture.CreateCompatibleBitmap(&screen, 80, 40));
    CPen pen(PS_SOLID, 1, Red);
    CBrush brush(Red);
    CDC small;
    CDC large;
    ASSERT_TRUE(small.CreateCompatibleDC(&screen));
    ASSERT_TRUE(large.CreateCompatibleDC(&screen));
    small.SelectObject(&smallPicture);
    large.SelectObject(&largePicture);

    small.FillSolidRect(0, 0, 40, 20, Blue);
    CPen* previousPen = small.SelectObject(&pen);
    CBrush* previousBrush = small.SelectObject(&brush);
    small.Rectangle(10, 16, 24, 20);
    // Restoring the previous pen and brush leaves the DC holding neither of ours; the last two
    // checks confirm this.
    small.SelectObject(previousPen);
    small.SelectObject(previousBrush);
    // HALFTONE averages source pixels, so the sampled points sit away from the red and blue
    // boundary, where colours stay pure.
    large.SetStretchBltMode(HALFTONE);
    large.StretchBlt(0, 0, 80, 40, &small, 0, 0, 40, 20, SRCCOPY);

    EXPECT_EQ(small.GetPixel(2, 2), Blue);
    EXPECT_EQ(small.GetPixel(15, 18), Red);
    EXPECT_EQ(large.GetPixel(30, 36), Red);
    EXPECT_EQ(large.GetPixel(70, 4), Blue);
    EXPECT_EQ(::GetCurrentObject(small, OBJ_PEN), previousPen->m_hObject);
    EXPECT_EQ(::GetCurrentObject(small, OBJ_BRUSH), previousBrush->m_hObject);
}

TEST(Gdi, SelectObjectAnswersWhatItReplaced) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ original = ::GetCurrentObject(dc, OBJ_FONT);
    CFont first;
    CFont second;
    // A negative height asks for the character height itself; the empty face name lets the font
    // mapper choose.
    ASSERT_TRUE(first.CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L""));
    ASSERT_TRUE(second.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L""));

    // The first select answers a wrapper for the DC's default font, which the test does not own.
    // Selecting that wrapper back restores the original handle.
    CFont* beforeFirst = dc.SelectObject(&first);
    EXPECT_EQ(beforeFirst->m_hObject, original);
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(beforeFirst), &second);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), original);
}

TEST(Gdi, CStringGoesToAndComesFromWin32Calls) {
    CWnd label;
    ASSERT_TRUE(label.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
    // The list includes a CR LF string and an empty string, so line breaks and emptiness must also
    // survive the round trip.
    for (const CString& text : {CString(u"Fn组合层"), CString(u"Highest: Esc \r\n"), CString()}) {
        ::SetWindowTextW(label, text);
        CString back;
        label.GetWindowText(back);
        EXPECT_EQ(back, text);
    }

    CString banner;
    banner.Format(u"%s 编程软件 [版本 %d.%d.%d]", CString(u"T6DA(S)RM"), 1, 1, 2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CRect measured(0, 0, 0, 0);
    // DT_CALCRECT only measures: it widens measured to fit the single line and answers its height.
    EXPECT_GT(dc.DrawText(banner, &measured, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_GT(measured.Width(), 0);
    // Win32 stops reading at the terminator, so this shows the buffer ends exactly at GetLength.
    EXPECT_EQ(::lstrlenW(banner), banner.GetLength());
}

} // namespace
