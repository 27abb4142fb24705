// KeyedStretch: a picture with a colour key stretched smoothly without a fringe of the key.
// A layered window shows every pixel of exactly the key colour as a hole. A smooth stretch
// mixes the key into the pixels along the outline, which then match neither the key nor the
// body and show as a fringe of the key's colour. So before the stretch the key pixels next
// to the body take the body's colours (the stretch then mixes body colours only),
// and after it the key areas, stretched pixel for pixel, are set back to the exact key.
//
// The stretch is kept from draw to draw: a picture of the same size, key and target size as
// the last one is compared with it, and only the target pixels that read what changed (a
// hovered or pressed element, a text) are filled, stretched and keyed again. The stretch is
// the program's own (SmoothStretch), whose target pixels each depend only on the source pixels
// around them, so a piece comes out exactly as within the whole picture at any ratio.
#pragma once

#include "SmoothStretch.h"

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
    // targetWidth x targetHeight, meant for enlarging (a smaller target is sampled, not
    // averaged). Pixels of exactly the key stay exactly the key, in areas stretched pixel for
    // pixel; no other pixel comes out as or mixed with the key. When its memory pictures
    // cannot be made, the stretch is pixel for pixel throughout.
    void Draw(HDC target, int targetWidth, int targetHeight, HDC source, int width, int height,
              COLORREF key);
    // The target pixels that a change of the source area can alter when a width x height
    // picture is drawn to targetWidth x targetHeight: those whose stretch reads the area or
    // the key pixels beside it that take its colours. Drawn at its own size, the area itself.
    RECT TargetReached(const RECT& sourceArea, int width, int height, int targetWidth,
                       int targetHeight) const;

  private:
    struct Shape {
        int Width = 0;
        int Height = 0;
        int TargetWidth = 0;
        int TargetHeight = 0;
        std::uint32_t Key = 0;
        bool operator==(const Shape&) const = default;
    };

    // Memory pictures of the given size, kept from paint to paint (making them costs more
    // than the stretch).
    static bool Fit(std::unique_ptr<MemoryPicture>& picture, HDC compatible, int width, int height);
    bool FitPictures(HDC compatible, const Shape& shape);
    // The areas of the source, in source pixels, that differ from the last picture drawn.
    std::vector<RECT> ChangedAreas() const;
    void StretchWhole();
    void StretchPieces(const std::vector<RECT>& changed);
    // The target pixels of the area stretched from Design, the key set back.
    void StretchArea(const RECT& target);

    Shape Kept;                              // what the kept pictures were made for
    SmoothStretch Filter;                    // the stretch of that shape
    bool HasKept = false;                    // whether Scaled holds the stretch of Drawn
    std::unique_ptr<MemoryPicture> Incoming; // the source, as drawn now
    std::unique_ptr<MemoryPicture> Drawn;    // the source, as last stretched
    std::unique_ptr<MemoryPicture> Design;   // Drawn, its key next to the body filled
    std::unique_ptr<MemoryPicture> Scaled;   // Design stretched, the key set back
    std::vector<std::uint8_t> Rings;         // per source pixel: body, or how far into the key
};
