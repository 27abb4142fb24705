/*
 * Paints the Dialog-frame window and the scroll-bar skin. An overlay picture gets the window body
 * tinted in its state's button look. The skin is a grid of track-coloured cells, each holding an
 * arrow button, a thumb or nothing.
 */
#include "DialogFramePainter.h"

#include "SkinPalette.h"
#include "SkinShapes.h"

namespace {

constexpr SkinColor TRACK_COLOR = SkinRgb(16, 17, 20);

// A filled triangle pointing along (dx, dy), centred in a cell.
void PaintArrow(SkinCanvas& canvas, int cx, int cy, int dx, int dy, SkinColor ink) {
    // Rows run from tip to base. Row s lies 2 - s pixels along the direction and spans from s
    // before to s + 1 after the centre across it. Pointing up, the tip row is at cy - 2 and the
    // widest row at cy + 1.
    for (int step = 0; step < 4; ++step) {
        const int along = 2 - step;
        const int x = cx + dx * along;
        const int y = cy + dy * along;
        const int px = dy != 0 ? 1 : 0; // across the arrow
        const int py = dx != 0 ? 1 : 0;
        canvas.Line(x - px * step, y - py * step, x + px * (step + 1), y + py * (step + 1), ink, 1);
    }
}

void PaintScrollCell(SkinCanvas& canvas, int column, int row) {
    const int c = SCROLL_SKIN_CELL;
    const SkinRect cell{column * c, row * c, column * c + c, row * c + c};
    const SurfaceLook& look = BUTTON_LOOKS.Looks[row];
    const bool vertical = column < 4;
    // Columns 0 to 3 hold the vertical bar's parts and the next four the horizontal bar's. Part 0
    // points up or left, part 1 down or right.
    const int part = column % 4;
    const int cx = cell.Left + c / 2;
    const int cy = cell.Top + c / 2;
    canvas.Fill(cell, TRACK_COLOR);
    if (part == 3) {
        return;
    }
    if (part == 2) {
        // The thumb's ends are its first and last 3 pixels; rows in between repeat.
        const SkinRect thumb = vertical ? Inset(cell, 3, 1) : Inset(cell, 1, 3);
        canvas.FillRound(thumb, 3, look.Top, look.Border);
        return;
    }
    canvas.FillRound(Inset(cell, 1, 1), 3, look.Bottom, look.Border);
    const int sign = part == 0 ? -1 : 1;
    PaintArrow(canvas, cx, cy, vertical ? 0 : sign, vertical ? sign : 0, look.Ink);
}

} // namespace

void PaintDialogFrame(SkinCanvas& canvas, const SkinDialogDescriptor& dialog, int kind) {
    PaintWindowBody(canvas, dialog.TitleHeight);
    // The background keeps the plain body. The tint starts 6 pixels inside the body margin and the
    // title strip.
    if (kind != SKIN_BACKGROUND && dialog.Frame == SkinFrame::Dialog) {
        // Overlays light up whatever element lies on them: tint the whole body.
        const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
        canvas.Gradient({BODY_MARGIN + 6, dialog.TitleHeight + 6, canvas.Width() - BODY_MARGIN - 6,
                         canvas.Height() - BODY_MARGIN - 6},
                        BUTTON_RADIUS, look.Top, look.Bottom, look.Border);
    }
}

void PaintScrollBarSkin(SkinCanvas& canvas) {
    for (int row = 0; row < SCROLL_SKIN_ROWS; ++row) {
        // One column short, so the last column stays unpainted.
        for (int column = 0; column < SCROLL_SKIN_COLUMNS - 1; ++column) {
            PaintScrollCell(canvas, column, row);
        }
    }
}
