/*
 * Builds the program's icon file from pictures drawn at run time. WriteProgramIcon draws the same
 * glyph on one canvas for each size in ICON_SIZES. IconImage turns each canvas into an icon image.
 * The file then gets an icon directory with one entry per image, followed by the images in the
 * same order. Every canvas starts in TRANSPARENT_FILL, so any pixel the glyph leaves in that
 * colour becomes transparent in the icon.
 */
#include "ProgramIcon.h"

#include "SkinCanvas.h"
#include "SkinFiles.h"
#include "SkinPalette.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int ICON_SIZES[] = {16, 32, 48};
// Each canvas is filled with this colour before drawing, and IconImage treats exactly this colour
// as transparent, so the glyph must not use it for visible pixels.
constexpr SkinColor TRANSPARENT_FILL = SkinRgb(255, 0, 255);

#pragma pack(push, 1)
// The file's header, packed so AppendBytes writes its three fields as 6 bytes with no padding.
struct IconDirectory {
    std::uint16_t Reserved;
    std::uint16_t Type; // 1: icon
    std::uint16_t Count;
};
// One 16-byte directory entry per image; packing keeps each field at the offset the file format
// gives it.
struct IconDirectoryEntry {
    std::uint8_t Width;
    std::uint8_t Height;
    std::uint8_t ColorCount;
    std::uint8_t Reserved;
    std::uint16_t Planes;
    std::uint16_t BitCount;
    std::uint32_t BytesInResource;
    std::uint32_t ImageOffset;
};
#pragma pack(pop)

// Sizes scale with the canvas: at 16 pixels the radius is 3 and the face inset is 2, so the face
// spans {2, 2, 14, 13}. Corners outside the outer rounded shape keep the transparent fill.
void DrawGlyph(SkinCanvas& canvas) {
    const int size = canvas.Width();
    const int radius = size / 5;
    const SkinRect cap{0, 0, size, size};
    canvas.Gradient(cap, radius, SkinRgb(62, 66, 76), SkinRgb(30, 32, 37), ACCENT);
    const int face = size / 6;
    canvas.Gradient({face, face, size - face, size - face - size / 12}, radius / 2,
                    SkinRgb(36, 122, 164), SkinRgb(22, 90, 126), SkinRgb(60, 160, 205));
    canvas.Text({face, face, size - face, size - face - size / 12}, u"Z", size / 2,
                SkinRgb(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// One icon image: a BITMAPINFOHEADER of double height, the colour rows bottom-up with
// alpha, then the 1-bit mask rows (set where transparent), each row padded to 4 bytes.
std::vector<unsigned char> IconImage(const SkinCanvas& canvas) {
    const int size = canvas.Width();
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = size;
    // The height counts the colour rows and the mask rows together.
    header.biHeight = 2 * size;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::vector<unsigned char> image;
    AppendBytes(image, &header, sizeof(header));
    // Mask rows are padded to 4 bytes: 16 and 32 pixels take 4 bytes a row, 48 pixels take 8.
    // Colour rows of 4 bytes a pixel need no padding.
    const int maskRowBytes = ((size + 31) / 32) * 4;
    std::vector<unsigned char> mask(static_cast<std::size_t>(maskRowBytes) * size, 0);
    for (int row = 0; row < size; ++row) {
        // Rows are stored bottom-up, so image row 0 is the canvas's last row; the mask uses the
        // same row order.
        const int y = size - 1 - row;
        for (int x = 0; x < size; ++x) {
            const SkinColor color = canvas.Pixel(x, y);
            const bool clear = color == TRANSPARENT_FILL;
            // Transparent pixels are black with alpha 0.
            const unsigned char opaque = clear ? 0 : 255;
            // Bytes go out at shifts 16, 8 and 0, then alpha: the blue, green, red order the
            // format asks of a COLORREF-style colour. And-ing with opaque zeroes the colour of
            // transparent pixels.
            const unsigned char pixel[4] = {static_cast<unsigned char>((color >> 16) & opaque),
                                            static_cast<unsigned char>((color >> 8) & opaque),
                                            static_cast<unsigned char>(color & opaque), opaque};
            AppendBytes(image, pixel, sizeof(pixel));
            if (clear) {
                // The leftmost pixel of each group of 8 is the byte's high bit.
                mask[static_cast<std::size_t>(row) * maskRowBytes + x / 8] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
    }
    AppendBytes(image, mask.data(), mask.size());
    return image;
}

} // namespace

bool WriteProgramIcon(const std::wstring& path) {
    std::vector<std::vector<unsigned char>> images;
    for (int size : ICON_SIZES) {
        SkinCanvas canvas(size, size, TRANSPARENT_FILL);
        DrawGlyph(canvas);
        images.push_back(IconImage(canvas));
    }
    std::vector<unsigned char> file;
    const IconDirectory directory{0, 1, static_cast<std::uint16_t>(images.size())};
    AppendBytes(file, &directory, sizeof(directory));
    // The first image starts after the header and all entries, at 6 + 3 * 16 = 54 bytes; each
    // later image starts where the one before it ends.
    std::uint32_t offset =
        static_cast<std::uint32_t>(sizeof(directory) + images.size() * sizeof(IconDirectoryEntry));
    for (std::size_t i = 0; i < images.size(); ++i) {
        // images and ICON_SIZES share their order, so index i gives the size of images[i].
        const auto size = static_cast<std::uint8_t>(ICON_SIZES[i]);
        const auto bytes = static_cast<std::uint32_t>(images[i].size());
        const IconDirectoryEntry entry{size, size, 0, 0, 1, 32, bytes, offset};
        AppendBytes(file, &entry, sizeof(entry));
        offset += bytes;
    }
    for (const auto& image : images) {
        AppendBytes(file, image.data(), image.size());
    }
    return WriteWholeFile(path, file);
}
