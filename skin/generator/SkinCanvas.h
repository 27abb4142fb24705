// A picture being drawn: a 32-bit DIB section selected into a memory DC, with the few
// drawing operations the skin pictures need, and saving as a 24-bit BMP file.
#pragma once

#include "SkinLayout.h"

#include <windows.h>

#include <cstdint>
#include <string>

class SkinCanvas {
  public:
    SkinCanvas(int width, int height, SkinColor fill);
    ~SkinCanvas();
    SkinCanvas(const SkinCanvas&) = delete;
    SkinCanvas& operator=(const SkinCanvas&) = delete;

    int Width() const { return PictureWidth; }
    int Height() const { return PictureHeight; }
    HDC Dc() const { return MemoryDc; }

    void Fill(const SkinRect& rect, SkinColor color);
    void FillRound(const SkinRect& rect, int radius, SkinColor fill, SkinColor border);
    // A rounded shape filled top to bottom from one colour to the other, with a border.
    void Gradient(const SkinRect& rect, int radius, SkinColor top, SkinColor bottom,
                  SkinColor border);
    void Frame(const SkinRect& rect, int radius, SkinColor border);
    void Ellipse(const SkinRect& rect, SkinColor fill, SkinColor border);
    void Line(int x1, int y1, int x2, int y2, SkinColor color, int width);
    void Text(const SkinRect& rect, const std::u16string& text, int fontHeight, SkinColor color,
              UINT format);
    // Width and height of a text in a font of the program.
    SIZE MeasureText(const std::u16string& text, int fontHeight) const;
    // Copies a rectangle of another picture of the same size to the same place.
    void CopyFrom(const SkinCanvas& source, const SkinRect& rect);

    SkinColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, SkinColor color);

    // Writes the picture as a bottom-up 24-bit BMP file; false when it could not be written.
    bool SaveBmp(const std::wstring& path) const;

  private:
    int PictureWidth;
    int PictureHeight;
    HDC MemoryDc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ PreviousBitmap = nullptr;
    std::uint32_t* Pixels = nullptr; // top-down rows of 0x00RRGGBB
};
