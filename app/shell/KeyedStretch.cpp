#include "KeyedStretch.h"

#include "MemoryPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// How far from the body key pixels take its colours: the smoothing filter reads at most the
// source pixel next to the one under a target pixel.
constexpr int BODY_RINGS = 1;
constexpr std::uint8_t BODY = 0;       // a ring number: the body itself
constexpr std::uint8_t BARE_KEY = 255; // a key pixel that no ring has reached
// Side of the squares in which a new picture is compared with the last one, in source pixels.
constexpr int TILE = 16;
// Changed pieces covering more than this share of the picture are stretched as a whole.
constexpr int WHOLE_STRETCH_PERCENT = 40;

std::uint32_t PixelOf(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

RECT Grown(const RECT& area, LONG by, LONG width, LONG height) {
    return {std::max(0L, area.left - by), std::max(0L, area.top - by),
            std::min(width, area.right + by), std::min(height, area.bottom + by)};
}

// The area's pixels marked as key (BARE_KEY) or body (BODY), their colours the drawn ones.
void ResetArea(const std::uint32_t* drawn, std::uint32_t* design, int width, std::uint32_t key,
               std::vector<std::uint8_t>& rings, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t at = row + x;
            design[at] = drawn[at];
            rings[at] = (drawn[at] & 0xFFFFFF) == key ? BARE_KEY : BODY;
        }
    }
}

// One ring: each key pixel of the area that no ring has reached and that touches the body or
// an earlier ring takes the mean colour of those neighbours and the ring's number. The rings
// of a pass read only what earlier passes marked, so the order of pixels and areas is free.
void SpreadRing(std::uint32_t* pixels, int width, int height, std::vector<std::uint8_t>& rings,
                std::uint8_t ring, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (rings[at] != BARE_KEY) {
                continue;
            }
            unsigned red = 0;
            unsigned green = 0;
            unsigned blue = 0;
            unsigned found = 0;
            for (int ny = y > 0 ? y - 1 : 0; ny <= y + 1 && ny < height; ++ny) {
                for (int nx = x > 0 ? x - 1 : 0; nx <= x + 1 && nx < width; ++nx) {
                    const std::size_t neighbour = static_cast<std::size_t>(ny) * width + nx;
                    if (rings[neighbour] < ring) {
                        red += pixels[neighbour] >> 16 & 0xFF;
                        green += pixels[neighbour] >> 8 & 0xFF;
                        blue += pixels[neighbour] & 0xFF;
                        ++found;
                    }
                }
            }
            if (found != 0) {
                pixels[at] = (red / found) << 16 | (green / found) << 8 | blue / found;
                rings[at] = ring;
            }
        }
    }
}

// The stretched picture's key areas within the target area, each pixel taken from the source
// pixel under its centre, set to the key; a body pixel that came out as the key moves off it
// by one step.
void RestoreKeyAreas(std::uint32_t* scaled, int targetWidth, int targetHeight,
                     const std::vector<std::uint8_t>& rings, int width, int height,
                     std::uint32_t key, const RECT& area) {
    std::vector<int> columns(static_cast<std::size_t>(area.right - area.left));
    for (int x = area.left; x < area.right; ++x) {
        columns[static_cast<std::size_t>(x - area.left)] =
            static_cast<int>((2LL * x + 1) * width / (2LL * targetWidth));
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row =
            static_cast<std::size_t>((2LL * y + 1) * height / (2LL * targetHeight)) * width;
        std::uint32_t* line = scaled + static_cast<std::size_t>(y) * targetWidth;
        for (int x = area.left; x < area.right; ++x) {
            const int column = columns[static_cast<std::size_t>(x - area.left)];
            if (rings[row + static_cast<std::size_t>(column)] != BODY) {
                line[x] = key;
            } else if ((line[x] & 0xFFFFFF) == key) {
                line[x] = key ^ 1;
            }
        }
    }
}

// A run of changed tiles extends the area that ends above it with the same sides, or starts
// one.
void AddRun(std::vector<RECT>& areas, const RECT& run) {
    for (RECT& area : areas) {
        if (area.bottom == run.top && area.left == run.left && area.right == run.right) {
            area.bottom = run.bottom;
            return;
        }
    }
    areas.push_back(run);
}

bool TileDiffers(const std::uint32_t* before, const std::uint32_t* after, int width,
                 const RECT& tile) {
    const std::size_t bytes = static_cast<std::size_t>(tile.right - tile.left) * sizeof *before;
    for (int y = tile.top; y < tile.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width + tile.left;
        if (std::memcmp(before + at, after + at, bytes) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

KeyedStretch::KeyedStretch() = default;
KeyedStretch::~KeyedStretch() = default;

bool KeyedStretch::Fit(std::unique_ptr<MemoryPicture>& picture, HDC compatible, int width,
                       int height) {
    if (!picture || !picture->HasSize(width, height)) {
        picture.reset();
        picture = std::make_unique<MemoryPicture>(compatible, width, height);
    }
    return picture->IsReady();
}

bool KeyedStretch::FitPictures(HDC compatible, const Shape& shape) {
    if (!(shape == Kept)) {
        HasKept = false;
        Kept = shape;
        Filter = SmoothStretch(shape.Width, shape.Height, shape.TargetWidth, shape.TargetHeight);
    }
    return Fit(Incoming, compatible, shape.Width, shape.Height) &&
           Fit(Drawn, compatible, shape.Width, shape.Height) &&
           Fit(Design, compatible, shape.Width, shape.Height) &&
           Fit(Scaled, compatible, shape.TargetWidth, shape.TargetHeight);
}

void KeyedStretch::Draw(HDC target, int targetWidth, int targetHeight, HDC source, int width,
                        int height, COLORREF key) {
    if (targetWidth == width && targetHeight == height) {
        ::BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
        return;
    }
    const Shape shape{width, height, targetWidth, targetHeight, PixelOf(key)};
    if (!FitPictures(source, shape) ||
        !::BitBlt(Incoming->Context, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
        HasKept = false;
        ::SetStretchBltMode(target, COLORONCOLOR);
        ::StretchBlt(target, 0, 0, targetWidth, targetHeight, source, 0, 0, width, height, SRCCOPY);
        return;
    }
    ::GdiFlush();
    if (HasKept) {
        const std::vector<RECT> changed = ChangedAreas();
        std::swap(Incoming, Drawn);
        StretchPieces(changed);
    } else {
        std::swap(Incoming, Drawn);
        StretchWhole();
    }
    HasKept = true;
    ::BitBlt(target, 0, 0, targetWidth, targetHeight, Scaled->Context, 0, 0, SRCCOPY);
}

RECT KeyedStretch::TargetReached(const RECT& sourceArea, int width, int height, int targetWidth,
                                 int targetHeight) const {
    if (targetWidth == width && targetHeight == height) {
        return sourceArea;
    }
    const RECT filled = Grown(sourceArea, BODY_RINGS, width, height);
    const Shape sizes{width, height, targetWidth, targetHeight, Kept.Key};
    return sizes == Kept
               ? Filter.TargetReading(filled)
               : SmoothStretch(width, height, targetWidth, targetHeight).TargetReading(filled);
}

// Square tiles that differ, joined along a row of tiles and then with the same run of the
// row of tiles above; a row of tiles is looked into only when it differs at all.
std::vector<RECT> KeyedStretch::ChangedAreas() const {
    std::vector<RECT> areas;
    for (int top = 0; top < Kept.Height; top += TILE) {
        const int bottom = std::min(Kept.Height, top + TILE);
        if (!TileDiffers(Drawn->Pixels, Incoming->Pixels, Kept.Width,
                         {0, top, Kept.Width, bottom})) {
            continue;
        }
        RECT run{0, top, 0, bottom};
        for (int left = 0; left < Kept.Width; left += TILE) {
            const RECT tile{left, top, std::min(Kept.Width, left + TILE), bottom};
            if (TileDiffers(Drawn->Pixels, Incoming->Pixels, Kept.Width, tile)) {
                if (run.right == run.left) {
                    run.left = tile.left;
                }
                run.right = tile.right;
            } else if (run.right > run.left) {
                AddRun(areas, run);
                run.left = run.right = 0;
            }
        }
        if (run.right > run.left) {
            AddRun(areas, run);
        }
    }
    return areas;
}

void KeyedStretch::StretchWhole() {
    const RECT whole{0, 0, Kept.Width, Kept.Height};
    Rings.resize(static_cast<std::size_t>(Kept.Width) * Kept.Height);
    ResetArea(Drawn->Pixels, Design->Pixels, Kept.Width, Kept.Key, Rings, whole);
    for (std::uint8_t ring = 1; ring <= BODY_RINGS; ++ring) {
        SpreadRing(Design->Pixels, Kept.Width, Kept.Height, Rings, ring, whole);
    }
    StretchArea({0, 0, Kept.TargetWidth, Kept.TargetHeight});
}

// A changed source pixel changes the filled colours up to BODY_RINGS around it; every area
// is filled again before any is stretched, as the filter reads pixels across areas.
void KeyedStretch::StretchPieces(const std::vector<RECT>& changed) {
    std::vector<RECT> designs;
    std::vector<RECT> targets;
    long long targetArea = 0;
    for (const RECT& pixels : changed) {
        designs.push_back(Grown(pixels, BODY_RINGS, Kept.Width, Kept.Height));
        targets.push_back(Filter.TargetReading(designs.back()));
        const RECT& target = targets.back();
        targetArea +=
            static_cast<long long>(target.right - target.left) * (target.bottom - target.top);
    }
    if (targetArea * 100 >
        static_cast<long long>(Kept.TargetWidth) * Kept.TargetHeight * WHOLE_STRETCH_PERCENT) {
        StretchWhole();
        return;
    }
    for (const RECT& design : designs) {
        ResetArea(Drawn->Pixels, Design->Pixels, Kept.Width, Kept.Key, Rings, design);
    }
    for (std::uint8_t ring = 1; ring <= BODY_RINGS; ++ring) {
        for (const RECT& design : designs) {
            SpreadRing(Design->Pixels, Kept.Width, Kept.Height, Rings, ring, design);
        }
    }
    for (const RECT& target : targets) {
        StretchArea(target);
    }
}

void KeyedStretch::StretchArea(const RECT& target) {
    Filter.Stretch(Design->Pixels, Scaled->Pixels, target);
    RestoreKeyAreas(Scaled->Pixels, Kept.TargetWidth, Kept.TargetHeight, Rings, Kept.Width,
                    Kept.Height, Kept.Key, target);
}
