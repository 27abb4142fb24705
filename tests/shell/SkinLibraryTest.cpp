// The skin library ZelvoRES.dll as built: every bitmap of every model, at a size that holds
// its dialog's elements, with the dialog's colour key outside the outline, and overlays that
// differ visibly from the background.
#include "ShellFixture.h"

#include "CVornApp.h"
#include "MainWindowLayout.h"
#include "ProgressLayout.h"

#include "ZelvoHWI.h"

#include <algorithm>

namespace {

CSize SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    return CSize(info.bmWidth, info.bmHeight);
}

int Brightness(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}

// How far each dialog's elements reach (right, bottom) in its design pixels, and its key.
struct Extent {
    SkinDialog Dialog;
    int Right;
    int Bottom;
    COLORREF ColorKey;
};
constexpr Extent EXTENTS[] = {
    {SkinDialog::KeyMap, 580, 353, COLORKEY_RED},
    {SkinDialog::Firmware, 355, 235, COLORKEY_RED},
    {SkinDialog::Progress, 355, 235, COLORKEY_RED},
    {SkinDialog::BkLight, 1238, 454, COLORKEY_BACKLIGHT},
    {SkinDialog::MultiSelect, 1238, 395, COLORKEY_BACKLIGHT},
    {SkinDialog::Virtual, 916, 338, COLORKEY_BLUE},
};

using SkinLibraryTest = ShellTest;

TEST_F(SkinLibraryTest, EveryDialogsPicturesHoldItsElements) {
    for (int model = DEVICE_TYPE_NONE; model <= DEVICE_TYPE_ULVO; ++model) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(theApp.LoadSkin(model));
        for (const Extent& extent : EXTENTS) {
            for (const SkinBitmapRole& role : SkinBitmapRoles(model)) {
                if (role.Dialog != extent.Dialog) {
                    continue;
                }
                const int id = role.Id;
                CBitmap bitmap;
                bitmap.Attach(::LoadBitmapW(theApp.ResourceModule.get(), MAKEINTRESOURCEW(id)));
                const CSize size = SizeOf(bitmap);
                EXPECT_GT(size.cx, extent.Right) << id;
                EXPECT_GT(size.cy, extent.Bottom) << id;
                if (role.Kind == SKIN_BACKGROUND) {
                    EXPECT_EQ(BitmapPixel(bitmap, 0, 0), extent.ColorKey) << id;
                    EXPECT_EQ(BitmapPixel(bitmap, size.cx - 1, size.cy - 1), extent.ColorKey);
                }
            }
        }
        const CSize scrollBar = SizeOf(theApp.ScrollBarSkin);
        EXPECT_EQ(scrollBar.cx % 9, 0);
        EXPECT_GE(scrollBar.cy, 3 * (scrollBar.cx / 9));
    }
}

TEST_F(SkinLibraryTest, MainPicturesHoldTheLayoutWithTheKeyOutside) {
    for (int model = DEVICE_TYPE_NONE; model <= DEVICE_TYPE_ULVO; ++model) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(theApp.LoadSkin(model));
        const CSize size = SizeOf(theApp.MainBackground);
        EXPECT_EQ(SizeOf(theApp.MainHover), size);
        EXPECT_EQ(SizeOf(theApp.MainPressed), size);
        for (const SkinElementEntry& element : MainWindowElements(MainLayoutOf(model))) {
            if (!element.IsEmpty()) {
                EXPECT_LE(element.Rect.Right, size.cx) << element.Id;
                EXPECT_LE(element.Rect.Bottom, size.cy) << element.Id;
            }
        }
        EXPECT_LE(MAIN_INFO_EDIT_RECT.Bottom, size.cy);
        const HBITMAP pictures[] = {theApp.MainBackground, theApp.MainHover, theApp.MainPressed};
        for (HBITMAP picture : pictures) {
            EXPECT_EQ(BitmapPixel(picture, 0, 0), COLORKEY_BLUE);
            EXPECT_EQ(BitmapPixel(picture, size.cx - 1, 0), COLORKEY_BLUE);
            EXPECT_EQ(BitmapPixel(picture, 0, size.cy - 1), COLORKEY_BLUE);
        }
    }
}

// Under the pointer an element is lighter; selected, it is marked in the accent colour.
TEST_F(SkinLibraryTest, OverlaysAreVisiblyDifferent) {
    ASSERT_TRUE(theApp.LoadSkin(DEVICE_TYPE_ULVO));
    const MainElementTable table = MainWindowElements(MainLayout::U);
    for (int slot : {0, 5, MAIN_FIRST_KEY_SLOT, MAIN_FIRST_KEY_SLOT + 69}) { // buttons, Esc, Space
        const SkinRect& rect = table[slot].Rect;
        // A point on the face, off the legend.
        const int x = rect.Left + 7;
        const int y = rect.Top + 8;
        const COLORREF plain = BitmapPixel(theApp.MainBackground, x, y);
        const COLORREF hover = BitmapPixel(theApp.MainHover, x, y);
        const COLORREF pressed = BitmapPixel(theApp.MainPressed, x, y);
        EXPECT_GT(Brightness(hover), Brightness(plain) + 60) << table[slot].Id;
        EXPECT_GT(GetBValue(pressed), GetRValue(pressed) + 60) << table[slot].Id;
    }
}

// The progress pictures draw the close box where the dialog's element table puts it: red
// under the pointer across the element, and not beside it.
TEST_F(SkinLibraryTest, TheProgressCloseBoxLiesUnderItsElement) {
    ASSERT_TRUE(theApp.LoadSkin(DEVICE_TYPE_ULVO));
    const auto close =
        std::find_if(ProgressElements().begin(), ProgressElements().end(),
                     [](const SkinElementEntry& e) { return e.Id == PROGRESS_ID_CLOSE; });
    ASSERT_NE(close, ProgressElements().end());
    const SkinRect& box = close->Rect;
    const int y = (box.Top + box.Bottom) / 2;
    for (const int x : {box.Left + 3, box.Right - 3}) {
        const COLORREF inside = BitmapPixel(theApp.ProgressHover, x, y);
        EXPECT_GT(GetRValue(inside), GetGValue(inside) + 100) << x;
    }
    const COLORREF beside = BitmapPixel(theApp.ProgressHover, box.Left - 4, y);
    EXPECT_LT(GetRValue(beside), GetGValue(beside) + 100);
}

} // namespace
