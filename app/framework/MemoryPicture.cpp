/*
 * Builds the picture's DIB section and its memory context, and only when both exist selects the
 * one into the other and exposes the pixels; the destructor undoes those steps in reverse order.
 */
#include "MemoryPicture.h"

MemoryPicture::MemoryPicture(HDC compatible, int width, int height) : Columns(width), Rows(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes rows run top-down, so with 32-bit rows Pixels[y * width + x] is
    // column x of row y from the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap = ::CreateDIBSection(compatible, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Context = ::CreateCompatibleDC(compatible);
    if (Bitmap != nullptr && Context != nullptr) {
        Previous = ::SelectObject(Context, Bitmap);
        Pixels = static_cast<std::uint32_t*>(bits);
    }
}

MemoryPicture::~MemoryPicture() {
    // The context's original object goes back before the context and bitmap are deleted, so the
    // bitmap is no longer selected when it goes.
    if (Previous != nullptr) {
        ::SelectObject(Context, Previous);
    }
    if (Context != nullptr) {
        ::DeleteDC(Context);
    }
    if (Bitmap != nullptr) {
        ::DeleteObject(Bitmap);
    }
}
