// The UI scale, design pixels to window pixels and back, the resize zones and the font index.
#include "MainWindowLayout.h"
#include "SkinGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

RECT ToRect(const SkinRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SkinGeometryTest, UiScaleFollowsTheScreenHeightButNeverShrinks) {
    EXPECT_EQ(UiScaleForScreenHeight(720), 1.0f);
    EXPECT_EQ(UiScaleForScreenHeight(1080), 1.0f);
    EXPECT_EQ(UiScaleForScreenHeight(1440), 1440 / 1080.0f);
    EXPECT_EQ(UiScaleForScreenHeight(2160), 2.0f);
}

TEST(SkinGeometryTest, CoordinatesAreScaledAndTruncated) {
    const float scale = UiScaleForScreenHeight(1440);
    EXPECT_EQ(ScaleCoordinate(10, scale), 13);
    EXPECT_EQ(ScaleCoordinate(21, scale), 28);
    EXPECT_EQ(ScaleCoordinate(21, 1.0f), 21);
    EXPECT_EQ(ScaleCoordinate(21, 2.0f), 42);
}

// The scale is a single-precision number and so is the arithmetic with it: in double
// precision, hundreds of coordinates would land one pixel short on these screens.
TEST(SkinGeometryTest, ScalingIsSinglePrecisionArithmetic) {
    const struct {
        int ScreenHeight;
        int Value;
        int Scaled;
    } examples[] = {{1600, 27, 40}, {1800, 3, 5}, {1800, 9, 15}, {2000, 27, 50}};
    for (const auto& example : examples) {
        EXPECT_EQ(ScaleCoordinate(example.Value, UiScaleForScreenHeight(example.ScreenHeight)),
                  example.Scaled)
            << example.Value << " on a screen " << example.ScreenHeight << " high";
    }
    for (const int screenHeight : {1600, 1800, 2000}) {
        const float s = UiScaleForScreenHeight(screenHeight);
        int wrong = 0;
        for (int value = 0; value <= 1300; ++value) {
            const float v = static_cast<float>(value);
            const RECT design = DesignArea({value, value, 2 * value, 2 * value}, s);
            wrong += ScaleCoordinate(value, s) != static_cast<int>(v * s) ||
                     design.left != static_cast<int>(v / s) ||
                     design.right - design.left != static_cast<int>(v / s);
        }
        EXPECT_EQ(wrong, 0) << "on a screen " << screenHeight << " high";
    }
}

TEST(SkinGeometryTest, ElementRectanglesAtThreeScales) {
    const MainElementTable table = MainWindowElements(MainLayout::U);
    const RECT esc = ToRect(table[MAIN_FIRST_KEY_SLOT].Rect); // (222,168)-(268,216)
    const RECT exit = ToRect(table[4].Rect);                  // (1194,20)-(1219,50)
    struct Row {
        float Scale;
        RECT Esc;
        RECT Exit;
    };
    const Row rows[] = {
        {1.0f, {222, 168, 268, 216}, {1194, 20, 1219, 50}},
        {UiScaleForScreenHeight(1440), {296, 224, 357, 288}, {1592, 26, 1625, 66}},
        {2.0f, {444, 336, 536, 432}, {2388, 40, 2438, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Scale);
        const RECT scaledEsc = ScaleRect(esc, row.Scale);
        EXPECT_TRUE(Same(scaledEsc, row.Esc));
        EXPECT_TRUE(Same(ScaleRect(exit, row.Scale), row.Exit));
        // Back in the picture's pixels the key lands where it was drawn, give or take the
        // pixels that truncation loses on the way there and back.
        const RECT design = DesignArea(scaledEsc, row.Scale);
        EXPECT_NEAR(design.left, esc.left, 1);
        EXPECT_NEAR(design.bottom, esc.bottom, 2);
    }
}

// What an element's look is drawn into in design pixels: its overlay at DesignArea and its
// texts and bars between the truncated quotients of its sides, which can reach a pixel past
// DesignArea. The cover holds both and is no more than a pixel wider on any side.
TEST(SkinGeometryTest, TheDesignCoverHoldsAllThatAnElementDraws) {
    for (const int screenHeight : {1080, 1200, 1440, 1620, 2160}) {
        const float s = UiScaleForScreenHeight(screenHeight);
        int wrong = 0;
        int pastDesignArea = 0;
        for (int left = 0; left < 400; left += 7) {
            for (int width = 1; width < 90; width += 3) {
                const RECT scaled{left, left / 2, left + width, left / 2 + width};
                const RECT area = DesignArea(scaled, s);
                const auto quotient = [s](LONG value) {
                    return static_cast<LONG>(static_cast<float>(value) / s);
                };
                const RECT drawn{std::min(area.left, quotient(scaled.left)),
                                 std::min(area.top, quotient(scaled.top)),
                                 std::max(area.right, quotient(scaled.right)),
                                 std::max(area.bottom, quotient(scaled.bottom))};
                const RECT cover = DesignCover(scaled, s);
                wrong += cover.left != drawn.left || cover.top != drawn.top ||
                         cover.right < drawn.right || cover.right > drawn.right + 1 ||
                         cover.bottom < drawn.bottom || cover.bottom > drawn.bottom + 1;
                pastDesignArea += quotient(scaled.right) > area.right;
            }
        }
        EXPECT_EQ(wrong, 0) << "on a screen " << screenHeight << " high";
        EXPECT_EQ(pastDesignArea > 0, screenHeight != 1080)
            << "on a screen " << screenHeight << " high";
    }
}

TEST(SkinGeometryTest, ResizeZonesAreTheLastFivePixels) {
    const RECT client{0, 0, 400, 300};
    struct Row {
        POINT Point;
        LRESULT Code;
    };
    const Row rows[] = {
        {{395, 100}, HTRIGHT},   {{394, 100}, HTCAPTION},     {{100, 295}, HTBOTTOM},
        {{100, 294}, HTCAPTION}, {{395, 295}, HTBOTTOMRIGHT}, {{0, 0}, HTCAPTION},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ResizeZoneHitCode(client, row.Point), row.Code)
            << row.Point.x << "," << row.Point.y;
    }
}

TEST(SkinGeometryTest, FontIndexStaysInTheTable) {
    EXPECT_EQ(FontIndexFor(13), 13);
    EXPECT_EQ(FontIndexFor(26), 26);
    EXPECT_EQ(FontIndexFor(49), 49);
    EXPECT_EQ(FontIndexFor(50), 49); // 13 x the scale of a 4154-pixel screen
    EXPECT_EQ(FontIndexFor(-1), 0);
}

} // namespace
