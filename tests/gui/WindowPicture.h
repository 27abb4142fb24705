// WindowPicture: what a window shows, read back from the window's own surface, so that a
// test can check pixels and save the picture for review (24-bit BMP; convert with
// ImageMagick, e.g. `convert picture.bmp picture.png`).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

class WindowPicture {
  public:
    // The client area painted whole anew; empty when it cannot be read.
    static WindowPicture Capture(HWND window);
    // The client area as the window shows it once its pending paints are done, nothing else
    // painted again; empty when it cannot be read.
    static WindowPicture Shown(HWND window);
    // What a memory context holds from (0, 0), width x height (a picture drawn off screen).
    static WindowPicture FromContext(HDC context, int width, int height);

    int Width() const { return PictureWidth; }
    int Height() const { return PictureHeight; }
    bool IsEmpty() const { return Pixels.empty(); }
    // The colour at a client point, as COLORREF (0x00BBGGRR); CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    bool SaveBmp(const std::wstring& path) const;
    // Where two pictures differ: empty when nowhere, else how many pixels, by how much at
    // most, and the first of them.
    static std::string Difference(const WindowPicture& shown, const WindowPicture& expected);

  private:
    int PictureWidth = 0;
    int PictureHeight = 0;
    std::vector<DWORD> Pixels; // top-down rows of 0x00RRGGBB
};

// Where what the window shows once its pending paints are done differs from a whole repaint
// of it (which it then shows): empty when nowhere.
std::string StaleBesideWholeRepaint(HWND window);

} // namespace gui
