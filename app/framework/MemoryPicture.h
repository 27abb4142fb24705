// MemoryPicture: a 32-bit top-down memory picture (a DIB section) selected into a memory
// context of its own, its pixels (0x00RRGGBB, row after row) open to the program. Both go
// when the object goes.
#pragma once

#include <windows.h>

#include <cstdint>

class MemoryPicture {
  public:
    // A picture of width x height for contexts compatible with the given one (the screen
    // when null); not ready when the system could not make it.
    MemoryPicture(HDC compatible, int width, int height);
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;
    ~MemoryPicture();

    bool IsReady() const { return Pixels != nullptr; }
    int Width() const { return Columns; }
    int Height() const { return Rows; }
    bool HasSize(int width, int height) const { return Columns == width && Rows == height; }
    bool Holds(int width, int height) const { return Columns >= width && Rows >= height; }

    HDC Context = nullptr;
    // Call GdiFlush before reading or writing them after drawing through the context.
    std::uint32_t* Pixels = nullptr;

  private:
    int Columns;
    int Rows;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
};
