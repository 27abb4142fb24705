/*
 * Paints the main window's fixed picture at set coordinates: the window body, a title with logo,
 * brand and model name, and the toolbar panel. It then draws a keyboard case with key well, LEDs,
 * knob and a grille of dots. Last come colour swatches beside the key-mode legend labels and the
 * info panel that repeats the model name.
 */
#include "MainSkinPainter.h"

#include "MainWindowLayout.h"
#include "SkinPalette.h"
#include "SkinShapes.h"

namespace {

// Rectangles are Left, Top, Right, Bottom in window pixels, so the logo is a 28-pixel square.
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

constexpr SkinColor WELL_COLOR = SkinRgb(18, 19, 22);
constexpr SkinColor LED_ON = SkinRgb(70, 225, 130);
constexpr SkinColor LED_OFF = SkinRgb(52, 56, 62);

void PaintTitle(SkinCanvas& canvas, const std::u16string& model) {
    canvas.FillRound(LOGO_RECT, 6, BUTTON_LOOKS.Looks[SKIN_PRESSED].Bottom, ACCENT);
    canvas.Text(LOGO_RECT, u"Z", 20, TITLE_LOOK.Ink, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Text(BRAND_RECT, u"Zelvo", BRAND_FONT, TITLE_LOOK.Ink,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The model name starts 14 pixels after the measured brand text rather than at
    // MODEL_RECT.Left, so a wider brand font pushes it right. Its box sits 4 pixels lower than
    // MODEL_RECT.
    const SIZE brand = canvas.MeasureText(u"Zelvo", BRAND_FONT);
    const SkinRect area{BRAND_RECT.Left + brand.cx + 14, MODEL_RECT.Top + 4, MODEL_RECT.Right,
                        MODEL_RECT.Bottom + 4};
    canvas.Text(area, model, MODEL_FONT, DIM_INK, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void PaintKeyboardCase(SkinCanvas& canvas) {
    canvas.Gradient(KEYBOARD_CASE, 14, SkinRgb(52, 56, 64), SkinRgb(34, 36, 42),
                    SkinRgb(92, 98, 110));
    canvas.FillRound(KEY_WELL, 6, WELL_COLOR, SkinRgb(10, 10, 12));
    canvas.Text(BEZEL_BRAND, u"ZELVO", BEZEL_BRAND_FONT, SkinRgb(88, 94, 106),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Three LEDs centred at x 150, 170 and 190, with only the first one lit.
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
    // The knob's pointer is a 3-pixel accent line straight up, from y 222, 10 inside the rim, to y
    // 234, 12 above the centre.
    canvas.Line(KNOB_X, KNOB_Y - KNOB_RADIUS + 10, KNOB_X, KNOB_Y - 12, ACCENT, 3);
    // A dot starts every 11 pixels while its corner lies inside GRILLE: x 1107 to 1184 and y 330
    // to 451, which gives 8 columns by 12 rows.
    for (int y = GRILLE.Top; y < GRILLE.Bottom; y += GRILLE_STEP) {
        for (int x = GRILLE.Left; x < GRILLE.Right; x += GRILLE_STEP) {
            canvas.Ellipse({x, y, x + 5, y + 5}, SkinRgb(16, 17, 20), SkinRgb(16, 17, 20));
        }
    }
}

// A swatch of each key mode's bar colour before the legend labels 55 to 61.
void PaintLegendSwatches(SkinCanvas& canvas, std::span<const SkinElementEntry> elements) {
    for (const SkinElementEntry& element : elements) {
        // The first legend label maps to mode 2. Elements with lower ids give modes under 2 and
        // are skipped, as are ids past the colour table.
        const int mode = element.Id - MAIN_ID_FIRST_LEGEND_LABEL + 2;
        if (!element.IsLabel() || mode < 2 || mode >= MAIN_KIND_COLOR_COUNT) {
            continue;
        }
        // A label whose Left is 400 gets a swatch from x 385 to 397 in the strip from y 487 to
        // 497.
        const int right = element.Rect.Left - SWATCH_GAP;
        const SkinColor color = MAIN_KIND_COLORS[mode];
        canvas.FillRound({right - SWATCH_WIDTH, SWATCH_TOP, right, SWATCH_BOTTOM}, 2, color, color);
    }
}

void PaintInfoPanel(SkinCanvas& canvas, const std::u16string& model) {
    canvas.FillRound(INFO_PANEL, 6, EDIT_BACK_COLOR, PANEL_LOOK.Border);
    canvas.Text(INFO_MODEL_RECT, model, MODEL_FONT, SkinRgb(70, 75, 86),
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

void PaintKeyboardFrame(SkinCanvas& canvas, int modelType,
                        std::span<const SkinElementEntry> elements) {
    const std::u16string model = ModelNameOf(modelType);
    // Painted back to front: each step covers the earlier ones where they overlap, so the body
    // must come first.
    PaintWindowBody(canvas, MAIN_TITLE_HEIGHT);
    PaintTitle(canvas, model);
    PaintPanel(canvas, TOOLBAR_PANEL, 8);
    PaintKeyboardCase(canvas);
    PaintLegendSwatches(canvas, elements);
    PaintInfoPanel(canvas, model);
}
