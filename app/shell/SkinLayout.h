// What a skinned dialog's element table is made of, in a form free of the platform: the
// dialogs copy these rows into their painted elements, and the skin generator draws its
// pictures from the same rows, so a rectangle moved here moves in both.
#pragma once

#include <cstdint>

// A colour as the platform's COLORREF holds it: 0x00BBGGRR.
using SkinColor = std::uint32_t;

constexpr SkinColor SkinRgb(int red, int green, int blue) {
    return static_cast<SkinColor>(red) | static_cast<SkinColor>(green) << 8 |
           static_cast<SkinColor>(blue) << 16;
}

constexpr SkinColor COLORKEY_BLUE = SkinRgb(0, 0, 255);
constexpr SkinColor COLORKEY_RED = SkinRgb(255, 0, 0);
constexpr SkinColor COLORKEY_BACKLIGHT = SkinRgb(1, 3, 255);
constexpr SkinColor SKIN_TEXT_COLOR = SkinRgb(200, 200, 200);
constexpr SkinColor EDIT_TEXT_COLOR = SkinRgb(255, 111, 0);
constexpr SkinColor EDIT_BACK_COLOR = SkinRgb(20, 20, 20);
constexpr int SKIN_RESIZE_BORDER = 6;
constexpr double DESIGN_SCREEN_HEIGHT = 1080.0;

// Text formats of the labels (the platform's DrawText flags).
constexpr int SKIN_TEXT_LEFT = 0;
constexpr int SKIN_TEXT_CENTER = 1;
constexpr int SKIN_TEXT_RIGHT = 2;
constexpr int SKIN_DEFAULT_FONT_INDEX = 13;
constexpr int SKIN_FONT_COUNT = 50;

struct SkinRect {
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool operator==(const SkinRect&) const = default;
};

// One row of an element table. An Id of 0 or less is an empty slot.
struct SkinElementEntry {
    int Id = -1;
    SkinRect Rect;
    const char16_t* CaptionZh = nullptr; // no caption when null
    const char16_t* CaptionEn = nullptr;
    bool IsLabel = false;
    int KeyNumber = -1;
    int TextFormat = SKIN_TEXT_CENTER;
    int FontIndex = SKIN_DEFAULT_FONT_INDEX;
    SkinColor SelectedTextColor = SKIN_TEXT_COLOR;

    constexpr bool IsEmpty() const { return Id <= 0; }
};

// The scroll-bar skin: 9 columns by 3 rows of square cells (columns: first arrow, second
// arrow, thumb, track of a vertical bar, the same of a horizontal one, one unused; rows:
// normal, hot, pressed). The cell's side is the bar's thickness.
constexpr int SCROLL_SKIN_CELL = 15;
constexpr int SCROLL_SKIN_COLUMNS = 9;
constexpr int SCROLL_SKIN_ROWS = 3;

// The progress bar of the progress and firmware dialogs: its track on the background, its
// filled part copied from the pressed picture.
constexpr SkinRect SKIN_PROGRESS_TRACK{40, 150, 330, 172};
