// The stretch that a skinned window keeps from paint to paint, at the UI scale of every common
// screen height: a picture that changed in a few areas comes out exactly as the same picture
// stretched afresh, changed only where its changes reach, and the colour key stays out of the
// outline.
#include "KeyedStretch.h"
#include "MemoryPicture.h"
#include "ShellFixture.h"
#include "SkinGeometry.h"
#include "WindowPicture.h"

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

    // The picture stretched by the given stretch, as pixels 0x00RRGGBB; the picture as
    // shown, when asked for.
    std::vector<std::uint32_t> StretchedBy(KeyedStretch& stretch, int targetWidth, int targetHeight,
                                           gui::WindowPicture* shown = nullptr) {
        MemoryPicture target(nullptr, targetWidth, targetHeight);
        stretch.Draw(target.Context, targetWidth, targetHeight, Memory.Context, Memory.Width(),
                     Memory.Height(), KEY);
        ::GdiFlush();
        std::vector<std::uint32_t> pixels(
            target.Pixels, target.Pixels + static_cast<std::size_t>(targetWidth) * targetHeight);
        for (std::uint32_t& pixel : pixels) {
            pixel &= 0xFFFFFF;
        }
        if (shown != nullptr) {
            *shown = gui::WindowPicture::FromContext(target.Context, targetWidth, targetHeight);
        }
        return pixels;
    }

    gui::WindowPicture Design() const {
        return gui::WindowPicture::FromContext(Memory.Context, Memory.Width(), Memory.Height());
    }

  private:
    MemoryPicture Memory;
};

// The first pixel where the kept stretch differs from a fresh one, or empty.
std::string Difference(const std::vector<std::uint32_t>& kept,
                       const std::vector<std::uint32_t>& fresh, int width) {
    const auto differs = std::mismatch(kept.begin(), kept.end(), fresh.begin(), fresh.end());
    if (differs.first == kept.end()) {
        return "";
    }
    const std::size_t at = static_cast<std::size_t>(differs.first - kept.begin());
    return "at (" + std::to_string(at % width) + ", " + std::to_string(at / width) +
           "): " + std::to_string(*differs.first) + " instead of " +
           std::to_string(*differs.second);
}

// Which changed pixel lies outside every area, or empty.
std::string ChangedOutside(const std::vector<std::uint32_t>& before,
                           const std::vector<std::uint32_t>& after, int width,
                           const std::vector<RECT>& areas) {
    for (std::size_t at = 0; at < after.size(); ++at) {
        const POINT pixel{static_cast<LONG>(at % width), static_cast<LONG>(at / width)};
        if (before[at] != after[at] &&
            std::none_of(areas.begin(), areas.end(),
                         [&](const RECT& area) { return ::PtInRect(&area, pixel) != FALSE; })) {
            return "at (" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + ")";
        }
    }
    return "";
}

// The pixels that change lie within what TargetReached gives for the changed areas, the
// key's filled ring included, whether the stretch asked has drawn that shape before or not.
TEST(KeyedStretchTest, AChangedPictureComesOutAsStretchedAfreshWithinWhatItReaches) {
    struct Case {
        int Width;
        int Height;
        int ScreenHeight; // whose UI scale stretches the picture
    };
    const Case cases[] = {
        {120, 90, 1200}, {120, 90, 1440}, {121, 91, 1440}, {120, 90, 1600}, {75, 40, 1600},
        {120, 90, 1620}, {121, 91, 1620}, {120, 90, 1800}, {120, 90, 2160}, {121, 91, 2160},
    };
    // A body area, one across the outline, one at the picture's corner, then two far apart.
    const std::vector<std::vector<RECT>> changes = {{{30, 30, 52, 47}},
                                                    {{2, 20, 19, 35}},
                                                    {{100, 70, 120, 90}},
                                                    {{8, 8, 14, 12}, {90, 60, 99, 80}}};
    for (const Case& c : cases) {
        const float scale = UiScaleForScreenHeight(c.ScreenHeight);
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " at " +
                     std::to_string(scale));
        const int targetWidth = ScaleCoordinate(c.Width, scale);
        const int targetHeight = ScaleCoordinate(c.Height, scale);
        OutlinedPicture picture(c.Width, c.Height);
        KeyedStretch kept;
        gui::WindowPicture shown;
        std::vector<std::uint32_t> before =
            picture.StretchedBy(kept, targetWidth, targetHeight, &shown);
        EXPECT_EQ(KeyFringe(shown, picture.Design(), KEY), "") << "the first stretch";
        unsigned seed = 7;
        for (const std::vector<RECT>& areas : changes) {
            std::vector<RECT> reached;
            std::vector<RECT> reachedAfresh;
            for (const RECT& area : areas) {
                const RECT painted{area.left, area.top, std::min<LONG>(area.right, c.Width),
                                   std::min<LONG>(area.bottom, c.Height)};
                picture.Paint(painted, ++seed);
                reached.push_back(
                    kept.TargetReached(painted, c.Width, c.Height, targetWidth, targetHeight));
                reachedAfresh.push_back(KeyedStretch().TargetReached(painted, c.Width, c.Height,
                                                                     targetWidth, targetHeight));
            }
            KeyedStretch fresh;
            const std::vector<std::uint32_t> after =
                picture.StretchedBy(kept, targetWidth, targetHeight, &shown);
            EXPECT_EQ(Difference(after, picture.StretchedBy(fresh, targetWidth, targetHeight),
                                 targetWidth),
                      "");
            EXPECT_EQ(KeyFringe(shown, picture.Design(), KEY), "");
            EXPECT_EQ(ChangedOutside(before, after, targetWidth, reached), "");
            EXPECT_EQ(ChangedOutside(before, after, targetWidth, reachedAfresh), "");
            before = after;
        }
    }
}

} // namespace
