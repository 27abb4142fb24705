/*
 * Reads a window's client area, or a device context, into top-down rows of 0x00RRGGBB pixels; it
 * also compares two such pictures and writes one as a 24-bit BMP. Capture forces a full repaint
 * before reading, while Shown only lets pending paints finish. Both go through FromContext and
 * ReadPixels, which copy the pixels through a MemoryPicture. StaleBesideWholeRepaint reads Shown
 * first and Capture second, so the first picture is what the window showed before anything was
 * invalidated.
 */
#include "WindowPicture.h"

#include "MemoryPicture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace gui {

namespace {

// The pixels of width x height of the context, top-down rows of 0x00RRGGBB.
std::vector<DWORD> ReadPixels(HDC source, int width, int height) {
    MemoryPicture memory(source, width, height);
    std::vector<DWORD> pixels;
    // GdiFlush makes the batched GDI calls run before the bitmap's pixels are copied. On any
    // failure the vector stays empty, and callers treat that as an unreadable picture.
    if (memory.IsReady() && ::BitBlt(memory.Context, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
        ::GdiFlush();
        pixels.assign(memory.Pixels, memory.Pixels + static_cast<std::size_t>(width) * height);
    }
    return pixels;
}

// Appends the low bytes of value, least significant first; with 3 bytes a 0x00RRGGBB pixel gives
// B, G, R, the byte order of a 24-bit BMP pixel.
void PutLittleEndian(std::vector<unsigned char>& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

} // namespace

WindowPicture WindowPicture::Capture(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Shown(window);
}

WindowPicture WindowPicture::Shown(HWND window) {
    WindowPicture picture;
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    // A client area with no width or height yields an empty picture without touching the device
    // context.
    if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
        return picture;
    }
    HDC dc = ::GetDC(window);
    if (dc == nullptr) {
        return picture;
    }
    picture = FromContext(dc, client.right, client.bottom);
    ::ReleaseDC(window, dc);
    return picture;
}

WindowPicture WindowPicture::FromContext(HDC context, int width, int height) {
    WindowPicture picture;
    picture.Pixels = ReadPixels(context, width, height);
    // Width and height are set only when the read succeeded, so an empty picture reports 0 x 0.
    if (!picture.Pixels.empty()) {
        picture.PictureWidth = width;
        picture.PictureHeight = height;
    }
    return picture;
}

COLORREF WindowPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) {
        return CLR_INVALID;
    }
    DWORD pixel = Pixels[static_cast<std::size_t>(y) * PictureWidth + x];
    // Turns the stored 0x00RRGGBB into COLORREF order: 0x00112233 becomes RGB(0x11, 0x22, 0x33),
    // which is 0x00332211.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool WindowPicture::SaveBmp(const std::wstring& path) const {
    if (IsEmpty()) {
        return false;
    }
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3
    // rounds that up to 16.
    const unsigned long rowBytes = (static_cast<unsigned long>(PictureWidth) * 3 + 3) & ~3ul;
    const unsigned long imageBytes = rowBytes * static_cast<unsigned long>(PictureHeight);
    std::vector<unsigned char> file;
    file.reserve(54 + imageBytes);
    file.push_back('B');
    file.push_back('M');
    // The 54 bytes are the 14-byte file header plus the 40-byte info header written below.
    PutLittleEndian(file, 54 + imageBytes, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 54, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, static_cast<unsigned long>(PictureWidth), 4);
    PutLittleEndian(file, static_cast<unsigned long>(PictureHeight), 4); // bottom-up rows
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, imageBytes, 4);
    // 2835 pixels per metre, about 72 dots per inch, in both directions.
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 0, 4);
    // Rows go out from the last picture row to the first to match the bottom-up height; the resize
    // pads each row with zeros up to rowBytes.
    for (int y = PictureHeight - 1; y >= 0; --y) {
        std::size_t rowStart = file.size();
        for (int x = 0; x < PictureWidth; ++x) {
            PutLittleEndian(file, Pixels[static_cast<std::size_t>(y) * PictureWidth + x], 3);
        }
        file.resize(rowStart + rowBytes, 0);
    }
    // The unique_ptr closes the file on an early return; on success it is released and closed
    // here, so a failing fclose also makes the save fail.
    std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(path.c_str(), L"wb"), &std::fclose);
    if (!out) {
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
    return std::fclose(out.release()) == 0 && written;
}

std::string WindowPicture::Difference(const WindowPicture& shown, const WindowPicture& expected) {
    if (shown.Width() != expected.Width() || shown.Height() != expected.Height()) {
        return "sizes differ: " + std::to_string(shown.Width()) + " x " +
               std::to_string(shown.Height()) + " shown, " + std::to_string(expected.Width()) +
               " x " + std::to_string(expected.Height()) + " expected";
    }
    std::size_t count = 0;
    int most = 0;
    std::string first;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            const COLORREF a = shown.At(x, y);
            const COLORREF b = expected.At(x, y);
            if (a == b) {
                continue;
            }
            ++count;
            // At returns COLORREFs, so shifts 0, 8 and 16 read red, green and blue. most keeps the
            // largest single-channel difference over all differing pixels, and the printed hex
            // values read 0xBBGGRR.
            for (int shift = 0; shift < 24; shift += 8) {
                most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) -
                                               static_cast<int>(b >> shift & 0xFF)));
            }
            // The scan goes row by row, so first names the topmost differing pixel, and the
            // leftmost one within that row.
            if (first.empty()) {
                char text[96];
                std::snprintf(text, sizeof text,
                              "the first at (%d, %d): 0x%06lX shown, 0x%06lX expected", x, y,
                              static_cast<unsigned long>(a), static_cast<unsigned long>(b));
                first = text;
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + " pixels differ, by up to " + std::to_string(most) + "/255, " +
           first;
}

// Shown must come before Capture, because Capture invalidates and repaints the whole window, after
// which Shown would only see the fresh picture.
std::string StaleBesideWholeRepaint(HWND window) {
    const WindowPicture shown = WindowPicture::Shown(window);
    const WindowPicture whole = WindowPicture::Capture(window);
    if (shown.IsEmpty() || whole.IsEmpty()) {
        return "the window cannot be read";
    }
    return WindowPicture::Difference(shown, whole);
}

} // namespace gui
