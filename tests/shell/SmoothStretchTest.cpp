// The program's smooth stretch: any area of the target computed on its own equals the same
// area of the whole stretch, and a source pixel changes no target pixel outside the area that
// the stretch says reads it, at the UI scale of every common screen height.
#include "SkinGeometry.h"
#include "SmoothStretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pixels are row-major, Width * Height of them: pixel (x, y) sits at y * Width + x, the index both
// checks below compute.
struct Picture {
    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
};

// Fills the picture from a fixed seed with a linear congruential step, so every run tests the same
// pixels; the mask keeps 24 bits, leaving the top byte of each pixel zero.
Picture Noise(int width, int height) {
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    unsigned seed = 11;
    for (std::uint32_t& pixel : picture.Pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = seed >> 8 & 0xFFFFFF;
    }
    return picture;
}

// The target starts zero-filled, so any pixel that Stretch does not write reads 0, which the piece
// check depends on.
Picture Stretched(const Picture& source, int width, int height, const RECT& area) {
    Picture target{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    SmoothStretch(source.Width, source.Height, width, height)
        .Stretch(source.Pixels.data(), target.Pixels.data(), area);
    return target;
}

// Half-open: right and bottom are outside, so {0, 0, 1, 1} holds only (0, 0).
bool Inside(const RECT& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

TEST(SmoothStretchTest, PiecesEqualTheWholeAndChangesStayWhereTheyAreRead) {
    const Picture source = Noise(37, 23);
    for (const int screenHeight : {1200, 1440, 1600, 1620, 1800, 2160}) {
        const float scale = UiScaleForScreenHeight(screenHeight);
        SCOPED_TRACE(screenHeight);
        const int width = ScaleCoordinate(source.Width, scale);
        const int height = ScaleCoordinate(source.Height, scale);
        const Picture whole = Stretched(source, width, height, {0, 0, width, height});

        // One corner pixel, an inner block, a band against the right edge and a two-row strip
        // against the bottom edge, so both edges are also stretched on their own.
        for (const RECT& area :
             {RECT{0, 0, 1, 1}, RECT{3, 5, 20, 9}, RECT{width - 7, 1, width, height / 2},
              RECT{11, height - 2, 12, height}}) {
            const Picture piece = Stretched(source, width, height, area);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = std::size_t(y) * width + x;
                    // Inside the area the piece must match the whole stretch exactly; outside it
                    // must still be the zero fill.
                    ASSERT_EQ(piece.Pixels[at], Inside(area, x, y) ? whole.Pixels[at] : 0u)
                        << "at (" << x << ", " << y << ")";
                }
            }
        }

        const SmoothStretch stretch(source.Width, source.Height, width, height);
        // Three corners, (36, 22) being the last pixel of the 37 by 23 source, and one inner
        // pixel.
        for (const POINT changed : {POINT{0, 0}, POINT{17, 9}, POINT{36, 22}, POINT{36, 0}}) {
            Picture altered = source;
            // XOR with 0xFFFFFF flips all 24 colour bits, so the altered pixel differs from the
            // original whatever its value.
            altered.Pixels[std::size_t(changed.y) * source.Width + changed.x] ^= 0xFFFFFF;
            const Picture after = Stretched(altered, width, height, {0, 0, width, height});
            // The target area that reads the one changed source pixel; every target pixel outside
            // it must equal the unaltered stretch.
            const RECT reading =
                stretch.TargetReading({changed.x, changed.y, changed.x + 1, changed.y + 1});
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = std::size_t(y) * width + x;
                    ASSERT_TRUE(Inside(reading, x, y) || after.Pixels[at] == whole.Pixels[at])
                        << "(" << x << ", " << y << ") changed by (" << changed.x << ", "
                        << changed.y << ")";
                }
            }
        }
    }
}

} // namespace
