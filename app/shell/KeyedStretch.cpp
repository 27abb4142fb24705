#include "KeyedStretch.h"

#include "MemoryPicture.h"

#include <cstdint>
#include <vector>

namespace {

// How far from the body key pixels take its colours: the halftone filter reaches one source
// pixel around when it enlarges; the second ring is a margin for filters that reach further.
constexpr int BODY_RINGS = 2;
constexpr std::uint8_t BODY = 0;       // a ring number: the body itself
constexpr std::uint8_t BARE_KEY = 255; // a key pixel that no ring has reached

std::uint32_t PixelOf(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

// Marks the key pixels (BARE_KEY, the body BODY), then gives each key pixel within
// BODY_RINGS of the body the mean colour of its neighbours that are body or were reached by
// an earlier ring; the marks of the pixels it reached are their ring numbers.
void SpreadBodyIntoKey(std::uint32_t* pixels, int width, int height, std::uint32_t key,
                       std::vector<std::uint8_t>& rings) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    rings.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        rings[i] = (pixels[i] & 0xFFFFFF) == key ? BARE_KEY : BODY;
    }
    for (std::uint8_t ring = 1; ring <= BODY_RINGS; ++ring) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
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
}

// The stretched picture's key areas, each pixel taken from the source pixel under its
// centre, set to the key; a body pixel that came out as the key moves off it by one step.
void RestoreKeyAreas(std::uint32_t* scaled, int targetWidth, int targetHeight,
                     const std::vector<std::uint8_t>& rings, int width, int height,
                     std::uint32_t key) {
    std::vector<int> columns(static_cast<std::size_t>(targetWidth));
    for (int x = 0; x < targetWidth; ++x) {
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>((2LL * x + 1) * width / (2LL * targetWidth));
    }
    for (int y = 0; y < targetHeight; ++y) {
        const std::size_t row =
            static_cast<std::size_t>((2LL * y + 1) * height / (2LL * targetHeight)) * width;
        std::uint32_t* line = scaled + static_cast<std::size_t>(y) * targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            if (rings[row + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)])] !=
                BODY) {
                line[x] = key;
            } else if ((line[x] & 0xFFFFFF) == key) {
                line[x] = key ^ 1;
            }
        }
    }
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

void KeyedStretch::Draw(HDC target, int targetWidth, int targetHeight, HDC source, int width,
                        int height, COLORREF key) {
    if (targetWidth == width && targetHeight == height) {
        ::BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
        return;
    }
    if (!Fit(Design, source, width, height) || !Fit(Scaled, source, targetWidth, targetHeight) ||
        !::BitBlt(Design->Context, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
        ::SetStretchBltMode(target, COLORONCOLOR);
        ::StretchBlt(target, 0, 0, targetWidth, targetHeight, source, 0, 0, width, height, SRCCOPY);
        return;
    }
    ::GdiFlush();
    const std::uint32_t keyPixel = PixelOf(key);
    SpreadBodyIntoKey(Design->Pixels, width, height, keyPixel, Rings);
    ::SetStretchBltMode(Scaled->Context, HALFTONE);
    ::SetBrushOrgEx(Scaled->Context, 0, 0, nullptr);
    ::StretchBlt(Scaled->Context, 0, 0, targetWidth, targetHeight, Design->Context, 0, 0, width,
                 height, SRCCOPY);
    ::GdiFlush();
    RestoreKeyAreas(Scaled->Pixels, targetWidth, targetHeight, Rings, width, height, keyPixel);
    ::BitBlt(target, 0, 0, targetWidth, targetHeight, Scaled->Context, 0, 0, SRCCOPY);
}
