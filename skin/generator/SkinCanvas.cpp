/*
 * Wraps a memory DC holding a 32-bit top-down DIB section, so GDI can draw shapes and text into it
 * while its pixel memory stays directly readable and writable. The constructor selects the bitmap
 * and fills it. The drawing methods create their pen, brush, font or region for that one call and
 * remove it before returning. Pixel, SetPixel and SaveBmp touch the bits directly, so each first
 * calls GdiFlush to make batched GDI drawing reach memory. The DIB's pixel layout and SkinColor
 * differ in byte order, so direct access swaps the bytes at shifts 0 and 16.
 */
#include "SkinCanvas.h"

#include "SkinFiles.h"
#include "SkinFont.h"

#include <vector>

namespace {

// A GDI object owned for the length of one drawing call and selected out before deletion.
class SelectedObject {
  public:
    // Selects the object at once and keeps the one it replaced. The destructor puts that one back
    // before deleting, since a GDI object should not be deleted while selected. Nested instances
    // are undone in reverse order, which restores the DC's original objects.
    SelectedObject(HDC dc, HGDIOBJ object) : Dc(dc), Object(object) {
        Previous = SelectObject(dc, object);
    }
    ~SelectedObject() {
        SelectObject(Dc, Previous);
        DeleteObject(Object);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC Dc;
    HGDIOBJ Object;
    HGDIOBJ Previous;
};

RECT ToRect(const SkinRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

int Channel(SkinColor color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

// Interpolates each channel linearly with integer division; steps of 0 count as 1. From 100 to 0
// at step 1 of 3 gives 100 + (-100 * 1) / 3 = 67.
SkinColor Mix(SkinColor from, SkinColor to, int step, int steps) {
    auto mix = [&](int shift) {
        const int a = Channel(from, shift);
        const int b = Channel(to, shift);
        return a + (b - a) * step / (steps > 0 ? steps : 1);
    };
    return SkinRgb(mix(0), mix(8), mix(16));
}

} // namespace

SkinCanvas::SkinCanvas(int width, int height, SkinColor fill)
    : PictureWidth(width), PictureHeight(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y starts at Pixels[y * width].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    MemoryDc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    Bitmap = CreateDIBSection(MemoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Pixels = static_cast<std::uint32_t*>(bits);
    PreviousBitmap = SelectObject(MemoryDc, Bitmap);
    // Text is then drawn without a box of background behind it.
    SetBkMode(MemoryDc, TRANSPARENT);
    Fill({0, 0, width, height}, fill);
}

SkinCanvas::~SkinCanvas() {
    // The bitmap is deselected before it and the DC are deleted.
    SelectObject(MemoryDc, PreviousBitmap);
    DeleteObject(Bitmap);
    DeleteDC(MemoryDc);
}

void SkinCanvas::Fill(const SkinRect& rect, SkinColor color) {
    const RECT area = ToRect(rect);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(MemoryDc, &area, brush);
    DeleteObject(brush);
}

void SkinCanvas::FillRound(const SkinRect& rect, int radius, SkinColor fill, SkinColor border) {
    SelectedObject pen(MemoryDc, CreatePen(PS_SOLID, 1, border));
    SelectedObject brush(MemoryDc, CreateSolidBrush(fill));
    // RoundRect takes the corner ellipse's width and height, hence twice the radius.
    RoundRect(MemoryDc, rect.Left, rect.Top, rect.Right, rect.Bottom, 2 * radius, 2 * radius);
}

void SkinCanvas::Gradient(const SkinRect& rect, int radius, SkinColor top, SkinColor bottom,
                          SkinColor border) {
    HRGN clip = CreateRoundRectRgn(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1, 2 * radius,
                                   2 * radius);
    SelectClipRgn(MemoryDc, clip);
    // Each row is a one-pixel strip in its own colour, clipped to the rounded shape. The first row
    // gets top and the last row gets bottom; a shape one row high gets top alone.
    const int rows = rect.Height();
    for (int row = 0; row < rows; ++row) {
        Fill({rect.Left, rect.Top + row, rect.Right, rect.Top + row + 1},
             Mix(top, bottom, row, rows - 1));
    }
    // The clip is dropped before the border is drawn, so neither the outline nor later drawing is
    // cut.
    SelectClipRgn(MemoryDc, nullptr);
    DeleteObject(clip);
    Frame(rect, radius, border);
}

void SkinCanvas::Frame(const SkinRect& rect, int radius, SkinColor border) {
    SelectedObject pen(MemoryDc, CreatePen(PS_SOLID, 1, border));
    // The stock null brush leaves the inside unfilled. It is selected by hand because
    // SelectedObject would delete it.
    const HGDIOBJ previous = SelectObject(MemoryDc, GetStockObject(NULL_BRUSH));
    RoundRect(MemoryDc, rect.Left, rect.Top, rect.Right, rect.Bottom, 2 * radius, 2 * radius);
    SelectObject(MemoryDc, previous);
}

void SkinCanvas::Ellipse(const SkinRect& rect, SkinColor fill, SkinColor border) {
    SelectedObject pen(MemoryDc, CreatePen(PS_SOLID, 1, border));
    SelectedObject brush(MemoryDc, CreateSolidBrush(fill));
    ::Ellipse(MemoryDc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void SkinCanvas::Line(int x1, int y1, int x2, int y2, SkinColor color, int width) {
    SelectedObject pen(MemoryDc, CreatePen(PS_SOLID, width, color));
    MoveToEx(MemoryDc, x1, y1, nullptr);
    LineTo(MemoryDc, x2, y2);
}

void SkinCanvas::Text(const SkinRect& rect, const std::u16string& text, int fontHeight,
                      SkinColor color, UINT format) {
    SelectedObject font(MemoryDc, CreateSkinFont(fontHeight));
    SetTextColor(MemoryDc, color);
    RECT area = ToRect(rect);
    // The 16-bit text is passed as wchar_t, which is 16 bits on Windows; the length is given
    // explicitly, so the text need not end at its null.
    DrawTextW(MemoryDc, reinterpret_cast<const wchar_t*>(text.c_str()),
              static_cast<int>(text.size()), &area, format);
}

SIZE SkinCanvas::MeasureText(const std::u16string& text, int fontHeight) const {
    // The font is selected only for the measuring and removed again, even though the method is
    // const.
    SelectedObject font(MemoryDc, CreateSkinFont(fontHeight));
    SIZE size{};
    GetTextExtentPoint32W(MemoryDc, reinterpret_cast<const wchar_t*>(text.c_str()),
                          static_cast<int>(text.size()), &size);
    return size;
}

void SkinCanvas::CopyFrom(const SkinCanvas& source, const SkinRect& rect) {
    // Source and destination use the same coordinates, so the rectangle must lie within both
    // pictures.
    BitBlt(MemoryDc, rect.Left, rect.Top, rect.Width(), rect.Height(), source.MemoryDc, rect.Left,
           rect.Top, SRCCOPY);
}

SkinColor SkinCanvas::Pixel(int x, int y) const {
    // x and y must lie inside the picture; nothing checks them.
    GdiFlush();
    const std::uint32_t value = Pixels[y * PictureWidth + x];
    return SkinRgb(Channel(value, 16), Channel(value, 8), Channel(value, 0));
}

void SkinCanvas::SetPixel(int x, int y, SkinColor color) {
    GdiFlush();
    Pixels[y * PictureWidth + x] = static_cast<std::uint32_t>(
        Channel(color, 0) << 16 | Channel(color, 8) << 8 | Channel(color, 16));
}

bool SkinCanvas::SaveBmp(const std::wstring& path) const {
    GdiFlush();
    // Rows of 3-byte pixels are padded to 4 bytes: 5 pixels take 15 bytes, padded to 16. The
    // padding stays zero from the resize.
    const int rowBytes = (PictureWidth * 3 + 3) & ~3;
    const DWORD imageBytes = static_cast<DWORD>(rowBytes * PictureHeight);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    file.bfType = 0x4D42; // "BM"
    // Pixel data starts right after the two headers, at 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + imageBytes;
    header.biSize = sizeof(header);
    header.biWidth = PictureWidth;
    header.biHeight = PictureHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = imageBytes;

    std::vector<unsigned char> bytes;
    AppendBytes(bytes, &file, sizeof(file));
    AppendBytes(bytes, &header, sizeof(header));
    bytes.resize(bytes.size() + imageBytes);
    unsigned char* image = bytes.data() + file.bfOffBits;
    for (int y = 0; y < PictureHeight; ++y) {
        // The file is bottom-up, so canvas row y goes to file row height - 1 - y.
        unsigned char* out = image + static_cast<size_t>(rowBytes) * (PictureHeight - 1 - y);
        for (int x = 0; x < PictureWidth; ++x) {
            const std::uint32_t value = Pixels[y * PictureWidth + x];
            // The DIB value's low byte, blue, comes first, as the 24-bit BMP order asks.
            out[3 * x] = static_cast<unsigned char>(value);
            out[3 * x + 1] = static_cast<unsigned char>(value >> 8);
            out[3 * x + 2] = static_cast<unsigned char>(value >> 16);
        }
    }
    return WriteWholeFile(path, bytes);
}
