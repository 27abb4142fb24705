#include "MainSkinPainter.h"

#include "SkinBitmapIds.h"
#include "SkinPalette.h"
#include "SkinShapes.h"

namespace {

constexpr int TITLE_HEIGHT = 64;
constexpr SkinRect LOGO_RECT{22, 18, 50, 46};
constexpr SkinRect BRAND_RECT{62, 14, 200, 50};
constexpr SkinRect MODEL_RECT{150, 14, 700, 50};
constexpr int BRAND_FONT = 28;
constexpr int MODEL_FONT = 16;

constexpr SkinRect TOOLBAR_PANEL{8, 76, 1232, 142};
constexpr SkinRect KEYBOARD_CASE{10, 148, 1230, 478};
constexpr SkinRect KEY_WELL{212, 158, 1068, 470};
constexpr SkinRect BEZEL_BRAND{20, 280, 204, 330};
constexpr int BEZEL_BRAND_FONT = 30;
constexpr int LED_Y = 186;
constexpr int LED_FIRST_X = 150;
constexpr int LED_STEP = 20;
constexpr int LED_RADIUS = 4;
constexpr int KNOB_X = 1149;
constexpr int KNOB_Y = 246;
constexpr int KNOB_RADIUS = 34;
constexpr SkinRect GRILLE{1107, 330, 1195, 452};
constexpr int GRILLE_STEP = 11;

constexpr SkinRect INFO_PANEL{21, 500, 1219, 656};
constexpr SkinRect INFO_MODEL_RECT{970, 600, 1205, 640};

constexpr int SWATCH_GAP = 3;
constexpr int SWATCH_WIDTH = 12;
constexpr int SWATCH_TOP = 487;
constexpr int SWATCH_BOTTOM = 497;

constexpr int LEGEND_FONT = 13;
constexpr int LEGEND_MEDIUM_FONT = 12;
constexpr int LEGEND_SMALL_FONT = 11;
constexpr int LEGEND_TINY_FONT = 10;

constexpr SkinColor WELL_COLOR = SkinRgb(18, 19, 22);
constexpr SkinColor LED_ON = SkinRgb(70, 225, 130);
constexpr SkinColor LED_OFF = SkinRgb(52, 56, 62);

bool IsWindowControl(int id) {
    return id == MAIN_ID_HELP || id == MAIN_ID_TO_TRAY || id == MAIN_ID_EXIT;
}

WindowControl ControlOf(int id) {
    if (id == MAIN_ID_EXIT) {
        return WindowControl::Close;
    }
    return id == MAIN_ID_HELP ? WindowControl::Help : WindowControl::ToTray;
}

// Where a legend too wide for one line breaks: before its last capital letter or at its
// last blank ("ScrollLock" -> "Scroll" "Lock"); 0 when it cannot break.
std::size_t BreakOf(const std::u16string& caption) {
    for (std::size_t i = caption.size(); i-- > 1;) {
        if (caption[i] == u' ' || (caption[i] >= u'A' && caption[i] <= u'Z')) {
            return i;
        }
    }
    return 0;
}

std::u16string Trimmed(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

} // namespace

MainSkinPainter::MainSkinPainter(int modelType)
    : Model(ModelName(modelType)), Elements(MainWindowElements(MainLayoutOf(modelType))) {}

void MainSkinPainter::Paint(SkinCanvas& canvas, int kind) const {
    PaintFrame(canvas);
    for (const SkinElementEntry& element : Elements) {
        if (!element.IsEmpty() && !element.IsLabel) {
            PaintElement(canvas, element, kind);
        }
    }
}

void MainSkinPainter::PaintFrame(SkinCanvas& canvas) const {
    PaintWindowBody(canvas, TITLE_HEIGHT);
    PaintTitle(canvas);
    PaintPanel(canvas, TOOLBAR_PANEL, 8);
    PaintKeyboardCase(canvas);
    PaintLegendSwatches(canvas);
    PaintInfoPanel(canvas);
}

void MainSkinPainter::PaintTitle(SkinCanvas& canvas) const {
    canvas.FillRound(LOGO_RECT, 6, BUTTON_LOOKS.Looks[SKIN_PRESSED].Bottom, ACCENT);
    canvas.Text(LOGO_RECT, u"Z", 20, TITLE_LOOK.Ink, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Text(BRAND_RECT, u"Zelvo", BRAND_FONT, TITLE_LOOK.Ink,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const SIZE brand = canvas.MeasureText(u"Zelvo", BRAND_FONT);
    const SkinRect model{BRAND_RECT.Left + brand.cx + 14, MODEL_RECT.Top + 4, MODEL_RECT.Right,
                         MODEL_RECT.Bottom + 4};
    canvas.Text(model, Model, MODEL_FONT, DIM_INK, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void MainSkinPainter::PaintKeyboardCase(SkinCanvas& canvas) const {
    canvas.Gradient(KEYBOARD_CASE, 14, SkinRgb(52, 56, 64), SkinRgb(34, 36, 42),
                    SkinRgb(92, 98, 110));
    canvas.FillRound(KEY_WELL, 6, WELL_COLOR, SkinRgb(10, 10, 12));
    canvas.Text(BEZEL_BRAND, u"ZELVO", BEZEL_BRAND_FONT, SkinRgb(88, 94, 106),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (int led = 0; led < 3; ++led) {
        const int x = LED_FIRST_X + led * LED_STEP;
        const SkinColor color = led == 0 ? LED_ON : LED_OFF;
        canvas.Ellipse({x - LED_RADIUS, LED_Y - LED_RADIUS, x + LED_RADIUS, LED_Y + LED_RADIUS},
                       color, SkinRgb(20, 22, 26));
    }
    const SkinRect knob{KNOB_X - KNOB_RADIUS, KNOB_Y - KNOB_RADIUS, KNOB_X + KNOB_RADIUS,
                        KNOB_Y + KNOB_RADIUS};
    canvas.Ellipse(knob, SkinRgb(24, 26, 30), SkinRgb(96, 102, 114));
    canvas.Ellipse(Inset(knob, 6, 6), SkinRgb(64, 68, 78), SkinRgb(110, 116, 128));
    canvas.Line(KNOB_X, KNOB_Y - KNOB_RADIUS + 10, KNOB_X, KNOB_Y - 12, ACCENT, 3);
    for (int y = GRILLE.Top; y < GRILLE.Bottom; y += GRILLE_STEP) {
        for (int x = GRILLE.Left; x < GRILLE.Right; x += GRILLE_STEP) {
            canvas.Ellipse({x, y, x + 5, y + 5}, SkinRgb(16, 17, 20), SkinRgb(16, 17, 20));
        }
    }
}

// A swatch of each key mode's bar colour before the legend labels 55 to 61.
void MainSkinPainter::PaintLegendSwatches(SkinCanvas& canvas) const {
    for (const SkinElementEntry& element : Elements) {
        const int mode = element.Id - MAIN_ID_FIRST_LEGEND_LABEL + 2;
        if (!element.IsLabel || mode < 2 || mode >= MAIN_KIND_COLOR_COUNT) {
            continue;
        }
        const int right = element.Rect.Left - SWATCH_GAP;
        const SkinColor color = MAIN_KIND_COLORS[mode];
        canvas.FillRound({right - SWATCH_WIDTH, SWATCH_TOP, right, SWATCH_BOTTOM}, 2, color, color);
    }
}

void MainSkinPainter::PaintInfoPanel(SkinCanvas& canvas) const {
    canvas.FillRound(INFO_PANEL, 6, EDIT_BACK_COLOR, PANEL_LOOK.Border);
    canvas.Text(INFO_MODEL_RECT, Model, MODEL_FONT, SkinRgb(70, 75, 86),
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

void MainSkinPainter::PaintElement(SkinCanvas& canvas, const SkinElementEntry& element,
                                   int kind) const {
    if (element.KeyNumber > 0) {
        PaintKey(canvas, element, kind);
    } else if (element.Id == MAIN_ID_LAYER) {
        PaintLayerSwitch(canvas, element.Rect, kind);
    } else if (IsWindowControl(element.Id)) {
        PaintWindowControl(canvas, element.Rect, ControlOf(element.Id), kind);
    } else {
        PaintButton(canvas, element.Rect, kind);
    }
}

// A slide switch: the knob on the left for the top layer, on the right (pressed) for Fn.
void MainSkinPainter::PaintLayerSwitch(SkinCanvas& canvas, const SkinRect& rect, int kind) const {
    const int cy = (rect.Top + rect.Bottom) / 2 - 1;
    const SkinRect track{rect.Left + 6, cy - 10, rect.Right - 6, cy + 10};
    const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
    canvas.Gradient(track, 10, kind == SKIN_BACKGROUND ? SkinRgb(30, 32, 37) : look.Top,
                    look.Bottom, look.Border);
    const int knobLeft = kind == SKIN_PRESSED ? track.Right - 18 : track.Left + 2;
    const SkinColor knob = kind == SKIN_BACKGROUND ? BUTTON_LOOKS.Looks[0].Ink : look.Ink;
    canvas.Ellipse({knobLeft, cy - 8, knobLeft + 16, cy + 8}, knob, look.Border);
}

void MainSkinPainter::PaintKey(SkinCanvas& canvas, const SkinElementEntry& key, int kind) const {
    const SkinRect& r = key.Rect;
    const SurfaceLook& skirt = KEY_SKIRT_LOOKS.Looks[kind];
    const SurfaceLook& face = KEY_FACE_LOOKS.Looks[kind];
    canvas.Gradient({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 1}, 5, skirt.Top, skirt.Bottom,
                    skirt.Border);
    const SkinRect top{r.Left + 5, r.Top + 4, r.Right - 5, r.Bottom - 8};
    canvas.Gradient(top, 4, face.Top, face.Bottom, face.Border);
    PaintLegend(canvas, {r.Left + 3, top.Top, r.Right - 3, top.Bottom}, key.CaptionEn, face.Ink);
}

// The legend fills the cap's top, one line when it fits, else broken in two.
void MainSkinPainter::PaintLegend(SkinCanvas& canvas, const SkinRect& area,
                                  const std::u16string& caption, SkinColor ink) const {
    const UINT oneLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    for (int font : {LEGEND_FONT, LEGEND_MEDIUM_FONT, LEGEND_SMALL_FONT}) {
        if (canvas.MeasureText(caption, font).cx <= area.Width()) {
            canvas.Text(area, caption, font, ink, oneLine);
            return;
        }
    }
    const std::size_t split = BreakOf(caption);
    if (split == 0) {
        canvas.Text(area, caption, LEGEND_TINY_FONT, ink, oneLine);
        return;
    }
    const int middle = (area.Top + area.Bottom) / 2;
    canvas.Text({area.Left, area.Top, area.Right, middle + 1}, caption.substr(0, split),
                LEGEND_SMALL_FONT, ink, oneLine);
    canvas.Text({area.Left, middle - 1, area.Right, area.Bottom}, Trimmed(caption.substr(split)),
                LEGEND_SMALL_FONT, ink, oneLine);
}
