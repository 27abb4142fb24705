// The stretch that a skinned window keeps from paint to paint: a picture that changed in a few
// areas comes out as the same picture stretched afresh, its colour key exactly where a fresh
// stretch puts it.
#include "KeyedStretch.h"
#include "MemoryPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF KEY = RGB(255, 0, 0);
constexpr std::uint32_t KEY_PIXEL = 0xFF0000;
// Width of the key around the body.
constexpr int OUTLINE = 6;

// A picture with an outline: the key around a body of varied colours with a few holes of the
// key in it.
class OutlinedPicture {
  public:
    OutlinedPicture(int width, int height) : Memory(nullptr, width, height) {
        Paint({0, 0, width, height}, 1);
    }

    // The area painted again: body colours inside the outline (a few of them the key), the
    // key outside it.
    void Paint(const RECT& area, unsigned seed) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                seed = seed * 1103515245u + 12345u;
                const bool body = x >= OUTLINE && y >= OUTLINE && x < Memory.Width() - OUTLINE &&
                                  y < Memory.Height() - OUTLINE;
                const bool hole = (seed >> 24) % 29 == 0;
                At(x, y) = body && !hole ? (seed >> 8) & 0xFFFFFF & ~0x10000u : KEY_PIXEL;
            }
        }
    }

    std::uint32_t& At(int x, int y) {
        return Memory.Pixels[static_cast<std::size_t>(y) * Memory.Width() + x];
    }

    // The picture stretched by the given stretch, as pixels 0x00RRGGBB.
    std::vector<std::uint32_t> StretchedBy(KeyedStretch& stretch, int targetWidth,
                                           int targetHeight) {
        MemoryPicture target(nullptr, targetWidth, targetHeight);
        stretch.Draw(target.Context, targetWidth, targetHeight, Memory.Context, Memory.Width(),
                     Memory.Height(), KEY);
        ::GdiFlush();
        std::vector<std::uint32_t> pixels(
            target.Pixels, target.Pixels + static_cast<std::size_t>(targetWidth) * targetHeight);
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFF;
        }
        return pixels;
    }

  private:
    MemoryPicture Memory;
};

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) -
                                       static_cast<int>(b >> shift & 0xFF)));
    }
    return most;
}

// Where the kept stretch differs from a fresh one beyond the rounding allowed: the first
// such pixel, or empty.
std::string Difference(const std::vector<std::uint32_t>& kept,
                       const std::vector<std::uint32_t>& fresh, int width, int allowed) {
    for (std::size_t at = 0; at < fresh.size(); ++at) {
        const bool keyDiffers = (kept[at] == KEY_PIXEL) != (fresh[at] == KEY_PIXEL);
        if (keyDiffers || ChannelDifference(kept[at], fresh[at]) > allowed) {
            return "at (" + std::to_string(at % width) + ", " + std::to_string(at / width) +
                   "): " + std::to_string(kept[at]) + " instead of " + std::to_string(fresh[at]);
        }
    }
    return "";
}

TEST(KeyedStretchTest, AChangedPictureComesOutAsStretchedAfresh) {
    struct Case {
        int Width;
        int Height;
        float Scale;
        // At a ratio that is no whole number a piece's positions round a little otherwise.
        int AllowedDifference;
    };
    const Case cases[] = {
        {120, 90, 2.0f, 0}, {121, 91, 2.0f, 0},           {120, 90, 1.5f, 2},
        {121, 91, 1.5f, 2}, {120, 90, 1440 / 1080.0f, 2}, {75, 40, 1.5f, 2},
    };
    // A body area, one across the outline, one at the picture's corner, then two far apart.
    const std::vector<std::vector<RECT>> changes = {{{30, 30, 52, 47}},
                                                    {{2, 20, 19, 35}},
                                                    {{100, 70, 120, 90}},
                                                    {{8, 8, 14, 12}, {90, 60, 99, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " at " +
                     std::to_string(c.Scale));
        const int targetWidth = static_cast<int>(c.Width * c.Scale);
        const int targetHeight = static_cast<int>(c.Height * c.Scale);
        OutlinedPicture picture(c.Width, c.Height);
        KeyedStretch kept;
        picture.StretchedBy(kept, targetWidth, targetHeight);
        unsigned seed = 7;
        for (const std::vector<RECT>& areas : changes) {
            for (const RECT& area : areas) {
                picture.Paint({area.left, area.top, std::min<LONG>(area.right, c.Width),
                               std::min<LONG>(area.bottom, c.Height)},
                              ++seed);
            }
            KeyedStretch fresh;
            EXPECT_EQ(Difference(picture.StretchedBy(kept, targetWidth, targetHeight),
                                 picture.StretchedBy(fresh, targetWidth, targetHeight), targetWidth,
                                 c.AllowedDifference),
                      "");
        }
    }
}

} // namespace
