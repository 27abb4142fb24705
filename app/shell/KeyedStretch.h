// KeyedStretch: a picture with a colour key stretched smoothly without a fringe of the key.
// A layered window shows every pixel of exactly the key colour as a hole. A halftone stretch
// mixes the key into the pixels along the outline, which then match neither the key nor the
// body and show as a fringe of the key's colour. So before the one halftone stretch the key
// pixels next to the body take the body's colours (the stretch then mixes body colours only),
// and after it the key areas, stretched pixel for pixel, are set back to the exact key.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class MemoryPicture;

class KeyedStretch {
  public:
    KeyedStretch();
    KeyedStretch(const KeyedStretch&) = delete;
    KeyedStretch& operator=(const KeyedStretch&) = delete;
    ~KeyedStretch();

    // Draws the source picture of width x height stretched onto target's (0, 0) to
    // targetWidth x targetHeight. Pixels of exactly the key stay exactly the key, in areas
    // stretched pixel for pixel; no other pixel comes out as or mixed with the key. When its
    // memory pictures cannot be made, the stretch is pixel for pixel throughout.
    void Draw(HDC target, int targetWidth, int targetHeight, HDC source, int width, int height,
              COLORREF key);

  private:
    // Memory pictures of the given size, kept from paint to paint (making them costs more
    // than the stretch).
    static bool Fit(std::unique_ptr<MemoryPicture>& picture, HDC compatible, int width, int height);

    std::unique_ptr<MemoryPicture> Design; // the source, its key next to the body filled
    std::unique_ptr<MemoryPicture> Scaled;
    std::vector<std::uint8_t> Rings; // per source pixel: body, or how far into the key
};
