/*
 * Draws shapes shared by several skin pictures: the window body with its title strip, recessed
 * panels, buttons and the close, help and to-tray controls. The kind argument indexes
 * BUTTON_LOOKS, so kind must be SKIN_BACKGROUND, SKIN_HOVER or SKIN_PRESSED.
 */
#include "SkinShapes.h"

#include "SkinBitmapIds.h"
#include "SkinPalette.h"

namespace {

constexpr int CONTROL_GLYPH_HALF = 6;
constexpr int HELP_GLYPH_FONT = 18;

// The background picture gets no face here, leaving the body beneath; only the glyph is drawn
// there.
void PaintControlFace(SkinCanvas& canvas, const SkinRect& rect, WindowControl control, int kind) {
    if (kind == SKIN_HOVER) {
        const SkinColor fill =
            control == WindowControl::Close ? CLOSE_HOVER : BUTTON_LOOKS.Looks[SKIN_HOVER].Top;
        canvas.FillRound(rect, 4, fill, fill);
    } else if (kind == SKIN_PRESSED) {
        const SurfaceLook& look = BUTTON_LOOKS.Looks[SKIN_PRESSED];
        canvas.FillRound(rect, 4, look.Bottom, look.Border);
    }
}

} // namespace

SkinRect Inset(const SkinRect& rect, int dx, int dy) {
    // Positive dx and dy shrink the rectangle on both sides: {0, 0, 20, 10} inset by 1, 1 gives
    // {1, 1, 19, 9}.
    return {rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

void PaintWindowBody(SkinCanvas& canvas, int titleHeight) {
    const SkinRect body{BODY_MARGIN, BODY_MARGIN, canvas.Width() - BODY_MARGIN,
                        canvas.Height() - BODY_MARGIN};
    canvas.Gradient(body, BODY_RADIUS, BODY_LOOK.Top, BODY_LOOK.Bottom, BODY_LOOK.Border);
    // The strip sits one pixel inside the body's border, and its radius is one less so its upper
    // corners follow the body's curve. titleHeight counts from the body's top.
    const SkinRect title{body.Left + 1, body.Top + 1, body.Right - 1, body.Top + titleHeight};
    canvas.Gradient(title, BODY_RADIUS - 1, TITLE_LOOK.Top, TITLE_LOOK.Bottom, TITLE_LOOK.Border);
    // Square off the strip's lower corners, then underline it with the accent.
    canvas.Fill({title.Left, title.Bottom - BODY_RADIUS, title.Right, title.Bottom},
                TITLE_LOOK.Bottom);
    // A 2-pixel accent line lies directly under the strip.
    canvas.Fill({title.Left, title.Bottom, title.Right, title.Bottom + 2}, ACCENT);
}

void PaintPanel(SkinCanvas& canvas, const SkinRect& rect, int radius) {
    canvas.Gradient(rect, radius, PANEL_LOOK.Top, PANEL_LOOK.Bottom, PANEL_LOOK.Border);
}

void PaintButton(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
    // The button is drawn one pixel inside its rectangle.
    canvas.Gradient(Inset(rect, 1, 1), BUTTON_RADIUS, look.Top, look.Bottom, look.Border);
}

void PaintWindowControl(SkinCanvas& canvas, const SkinRect& rect, WindowControl control, int kind) {
    PaintControlFace(canvas, rect, control, kind);
    const SkinColor ink = BUTTON_LOOKS.Looks[kind].Ink;
    const int cx = (rect.Left + rect.Right) / 2;
    const int cy = (rect.Top + rect.Bottom) / 2;
    const int h = CONTROL_GLYPH_HALF;
    switch (control) {
    case WindowControl::Close:
        // LineTo leaves out its last pixel, so each stroke ends one pixel further to reach the far
        // corner.
        canvas.Line(cx - h, cy - h, cx + h + 1, cy + h + 1, ink, 2);
        canvas.Line(cx + h, cy - h, cx - h - 1, cy + h + 1, ink, 2);
        break;
    case WindowControl::ToTray:
        // Draws a downward arrow over a base line. With h = 6 the stem runs from cy - 6 to cy + 3,
        // the two heads meet at its foot, and the base lies at cy + 6.
        canvas.Line(cx, cy - h, cx, cy + h / 2, ink, 2);
        canvas.Line(cx - h / 2, cy, cx, cy + h / 2, ink, 2);
        canvas.Line(cx + h / 2, cy, cx, cy + h / 2, ink, 2);
        canvas.Line(cx - h, cy + h, cx + h + 1, cy + h, ink, 2);
        break;
    case WindowControl::Help:
        canvas.Text(rect, u"?", HELP_GLYPH_FONT, ink, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
}
