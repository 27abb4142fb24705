#include "DialogFramePainter.h"

#include "ProgressLayout.h"
#include "SkinPalette.h"
#include "SkinShapes.h"

namespace {

// Sizes that hold every element rectangle of each dialog, with a margin.
constexpr DialogFrame FRAMES[] = {
    {SkinDialog::Firmware, 370, 250, COLORKEY_RED, {332, 9, 355, 45}, 50},
    {SkinDialog::Progress, 370, 250, COLORKEY_RED, PROGRESS_CLOSE_RECT, 50},
    {SkinDialog::BkLight, 1250, 470, COLORKEY_BACKLIGHT, {1218, 12, 1238, 37}, 50},
    {SkinDialog::MultiSelect, 1250, 410, COLORKEY_BACKLIGHT, {1205, 9, 1238, 45}, 50},
    {SkinDialog::Virtual, 930, 355, COLORKEY_BLUE, {893, 12, 916, 35}, 50},
};

constexpr SkinColor TRACK_COLOR = SkinRgb(16, 17, 20);
constexpr SkinColor BAR_TOP = SkinRgb(40, 200, 255);
constexpr SkinColor BAR_BOTTOM = SkinRgb(0, 120, 190);

bool HasProgressTrack(SkinDialog dialog) {
    return dialog == SkinDialog::Progress || dialog == SkinDialog::Firmware;
}

// The progress dialog's Cancel button where its element table puts it; a label draws its
// caption.
void PaintProgressButtons(SkinCanvas& canvas, int kind) {
    for (const SkinElementEntry& element : ProgressElements()) {
        if (element.Id == PROGRESS_ID_CANCEL) {
            PaintButton(canvas, element.Rect, kind);
        }
    }
}

// A filled triangle pointing along (dx, dy), centred in a cell.
void PaintArrow(SkinCanvas& canvas, int cx, int cy, int dx, int dy, SkinColor ink) {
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

const DialogFrame& DialogFrameOf(SkinDialog dialog) {
    for (const DialogFrame& frame : FRAMES) {
        if (frame.Dialog == dialog) {
            return frame;
        }
    }
    return FRAMES[0];
}

void PaintDialogFrame(SkinCanvas& canvas, const DialogFrame& frame, int kind) {
    PaintWindowBody(canvas, frame.TitleHeight);
    if (kind != SKIN_BACKGROUND) {
        // Overlays light up whatever element lies on them: tint the whole body.
        const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
        canvas.Gradient({BODY_MARGIN + 6, frame.TitleHeight + 6, canvas.Width() - BODY_MARGIN - 6,
                         canvas.Height() - BODY_MARGIN - 6},
                        BUTTON_RADIUS, look.Top, look.Bottom, look.Border);
    }
    PaintWindowControl(canvas, frame.CloseBox, WindowControl::Close, kind);
    if (HasProgressTrack(frame.Dialog)) {
        if (kind == SKIN_PRESSED) {
            canvas.Gradient(SKIN_PROGRESS_TRACK, 3, BAR_TOP, BAR_BOTTOM, ACCENT);
        } else {
            canvas.FillRound(SKIN_PROGRESS_TRACK, 3, TRACK_COLOR, PANEL_LOOK.Border);
        }
    }
    if (frame.Dialog == SkinDialog::Progress) {
        PaintProgressButtons(canvas, kind);
    }
}

void PaintScrollBarSkin(SkinCanvas& canvas) {
    for (int row = 0; row < SCROLL_SKIN_ROWS; ++row) {
        for (int column = 0; column < SCROLL_SKIN_COLUMNS - 1; ++column) {
            PaintScrollCell(canvas, column, row);
        }
    }
}
