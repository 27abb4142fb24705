#include "SkinElementPainter.h"

#include "SkinPalette.h"
#include "SkinShapes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Legends take the largest of these heights at which they fit their cap.
constexpr int LEGEND_FONTS[] = {13, 12, 11, 10, 9, 8};
constexpr int LEGEND_TWO_LINE_LARGEST = 11;
// Legends of code buttons wrap at words in the largest of these heights that fits.
constexpr int WRAPPED_LEGEND_LARGEST = 11;
constexpr int WRAPPED_LEGEND_SMALLEST = 7;

constexpr SkinColor TRACK_COLOR = SkinRgb(16, 17, 20);
constexpr SkinColor BAR_TOP = SkinRgb(40, 200, 255);
constexpr SkinColor BAR_BOTTOM = SkinRgb(0, 120, 190);
constexpr int LIST_AREA_RADIUS = 4;
constexpr int BOX_RADIUS = 3;
constexpr int OPTION_RING = 15;
constexpr SkinColor OPTION_HOVER = SkinRgb(52, 58, 70);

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

// The largest legend height not above largest at which every text fits the width; 0 when
// none does.
int FittingFont(const SkinCanvas& canvas, std::initializer_list<std::u16string> texts, int width,
                int largest) {
    for (int font : LEGEND_FONTS) {
        bool fits = font <= largest;
        for (const std::u16string& text : texts) {
            fits = fits && canvas.MeasureText(text, font).cx <= width;
        }
        if (fits) {
            return font;
        }
    }
    return 0;
}

// The legend fills the cap's top: one line when it fits, else broken in two, else one line
// in the smallest height.
void PaintLegend(SkinCanvas& canvas, const SkinRect& area, const std::u16string& caption,
                 SkinColor ink) {
    const UINT oneLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const int whole = FittingFont(canvas, {caption}, area.Width(), LEGEND_FONTS[0]);
    if (whole >= LEGEND_TWO_LINE_LARGEST) {
        canvas.Text(area, caption, whole, ink, oneLine);
        return;
    }
    const std::size_t split = BreakOf(caption);
    const std::u16string first = caption.substr(0, split);
    const std::u16string second = Trimmed(caption.substr(split));
    const int halves =
        split == 0 ? 0
                   : FittingFont(canvas, {first, second}, area.Width(), LEGEND_TWO_LINE_LARGEST);
    if (halves == 0 || halves < whole) {
        canvas.Text(area, caption, whole != 0 ? whole : std::end(LEGEND_FONTS)[-1], ink, oneLine);
        return;
    }
    const int middle = (area.Top + area.Bottom) / 2;
    canvas.Text({area.Left, area.Top, area.Right, middle + 1}, first, halves, ink, oneLine);
    canvas.Text({area.Left, middle - 1, area.Right, area.Bottom}, second, halves, ink, oneLine);
}

// A key cap: the skirt, and the face with the English caption as legend.
void PaintKey(SkinCanvas& canvas, const SkinElementEntry& key, int kind) {
    const SkinRect& r = key.Rect;
    const SurfaceLook& skirt = KEY_SKIRT_LOOKS.Looks[kind];
    const SurfaceLook& face = KEY_FACE_LOOKS.Looks[kind];
    canvas.Gradient({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 1}, 5, skirt.Top, skirt.Bottom,
                    skirt.Border);
    const SkinRect top{r.Left + 5, r.Top + 4, r.Right - 5, r.Bottom - 8};
    canvas.Gradient(top, 4, face.Top, face.Bottom, face.Border);
    const char16_t* legend = key.Caption.En != nullptr ? key.Caption.En : u"";
    PaintLegend(canvas, {r.Left + 3, top.Top, r.Right - 3, top.Bottom}, legend, face.Ink);
}

std::vector<std::u16string> WordsOf(const std::u16string& text) {
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// The lines that the words take, wrapped at a width in a font; wordsFit tells whether each
// word fits the width alone.
int LinesOf(const SkinCanvas& canvas, const std::vector<std::u16string>& words, int font, int width,
            bool& wordsFit) {
    int lines = 1;
    int used = 0;
    wordsFit = true;
    const int space = canvas.MeasureText(u" ", font).cx;
    for (const std::u16string& word : words) {
        const int wordWidth = canvas.MeasureText(word, font).cx;
        wordsFit = wordsFit && wordWidth <= width;
        if (used > 0 && used + space + wordWidth > width) {
            ++lines;
            used = wordWidth;
        } else {
            used += (used > 0 ? space : 0) + wordWidth;
        }
    }
    return lines;
}

struct LegendFit {
    int Font;
    int Lines;
    std::u16string Text; // the legend, with words too wide for a line broken between letters
};

// Words too wide for the width in the font are cut into pieces that fit: after a slash
// first (where the text drawing would break them anyway), else between letters.
std::vector<std::u16string>
PiecesOf(const SkinCanvas& canvas, const std::vector<std::u16string>& words, int font, int width) {
    std::vector<std::u16string> parts;
    for (const std::u16string& word : words) {
        std::size_t start = 0;
        while (start < word.size()) {
            const std::size_t slash = word.find(u'/', start);
            const std::size_t end = slash == std::u16string::npos ? word.size() : slash + 1;
            parts.push_back(word.substr(start, end - start));
            start = end;
        }
    }
    std::vector<std::u16string> pieces;
    for (const std::u16string& part : parts) {
        std::size_t start = 0;
        while (start < part.size()) {
            std::size_t length = part.size() - start;
            while (length > 1 && canvas.MeasureText(part.substr(start, length), font).cx > width) {
                --length;
            }
            pieces.push_back(part.substr(start, length));
            start += length;
        }
    }
    return pieces;
}

std::u16string Joined(const std::vector<std::u16string>& words) {
    std::u16string text;
    for (const std::u16string& word : words) {
        text += (text.empty() ? u"" : u" ") + word;
    }
    return text;
}

// The largest font in which every word of the legend fits the area's width and all its lines
// its height. When none does, the largest in which the legend fits with its long words broken
// between letters; failing that the smallest, where long words end in an ellipsis.
LegendFit FitWrappedLegend(const SkinCanvas& canvas, const std::u16string& legend,
                           const SkinRect& area) {
    const std::vector<std::u16string> words = WordsOf(legend);
    bool fits = false;
    for (int font = WRAPPED_LEGEND_LARGEST; font >= WRAPPED_LEGEND_SMALLEST; --font) {
        const int lines = LinesOf(canvas, words, font, area.Width(), fits);
        if (fits && lines * font <= area.Height()) {
            return {font, lines, legend};
        }
    }
    for (int font = WRAPPED_LEGEND_LARGEST; font >= WRAPPED_LEGEND_SMALLEST; --font) {
        const std::vector<std::u16string> pieces = PiecesOf(canvas, words, font, area.Width());
        const int lines = LinesOf(canvas, pieces, font, area.Width(), fits);
        if (fits && lines * canvas.MeasureText(u"Ag", font).cy <= area.Height()) {
            return {font, lines, Joined(pieces)};
        }
    }
    return {WRAPPED_LEGEND_SMALLEST,
            LinesOf(canvas, words, WRAPPED_LEGEND_SMALLEST, area.Width(), fits), legend};
}

// A code button: the button face, and its legend, when it has one, wrapped at words and
// centred by the lines it takes.
void PaintCodeButton(SkinCanvas& canvas, const SkinElementEntry& button, int kind) {
    PaintButton(canvas, button.Rect, kind);
    if (button.Legend == nullptr) {
        return;
    }
    const std::u16string legend = button.Legend;
    SkinRect area = Inset(button.Rect, 2, 2);
    const LegendFit fit = FitWrappedLegend(canvas, legend, area);
    const int height = std::min(area.Height(), fit.Lines * fit.Font);
    area.Top += std::max(0, (area.Height() - height) / 2 - 1);
    canvas.Text(area, fit.Text, fit.Font, BUTTON_LOOKS.Looks[kind].Ink,
                DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS);
}

// An option: a ring at its left, dotted when pressed; a wide option (its text lies to the
// ring's right) lights up as a whole under the pointer.
void PaintOption(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    const int side = std::min(rect.Height(), OPTION_RING);
    const int top = rect.Top + (rect.Height() - side) / 2;
    const SkinRect ring{rect.Left, top, rect.Left + side, top + side};
    if (kind == SKIN_HOVER && rect.Width() > side) {
        canvas.FillRound(Inset(rect, 0, 1), 4, OPTION_HOVER, OPTION_HOVER);
    }
    canvas.Ellipse(ring, PANEL_LOOK.Top, BUTTON_LOOKS.Looks[kind].Border);
    if (kind == SKIN_PRESSED) {
        canvas.Ellipse(Inset(ring, 4, 4), ACCENT, ACCENT);
    }
}

// A box: a recessed panel, framed in the overlays.
void PaintBox(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    PaintPanel(canvas, rect, BOX_RADIUS);
    if (kind != SKIN_BACKGROUND) {
        canvas.Frame(rect, BOX_RADIUS, BUTTON_LOOKS.Looks[kind].Border);
    }
}

// A slide switch: the knob on the left, on the right (pressed) when on.
void PaintLayerSwitch(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    const int cy = (rect.Top + rect.Bottom) / 2 - 1;
    const SkinRect track{rect.Left + 6, cy - 10, rect.Right - 6, cy + 10};
    const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
    canvas.Gradient(track, 10, kind == SKIN_BACKGROUND ? SkinRgb(30, 32, 37) : look.Top,
                    look.Bottom, look.Border);
    const int knobLeft = kind == SKIN_PRESSED ? track.Right - 18 : track.Left + 2;
    const SkinColor knob = kind == SKIN_BACKGROUND ? BUTTON_LOOKS.Looks[0].Ink : look.Ink;
    canvas.Ellipse({knobLeft, cy - 8, knobLeft + 16, cy + 8}, knob, look.Border);
}

// The track, filled with the bar in the pressed picture, where the dialog copies it from.
void PaintProgressTrack(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    if (kind == SKIN_PRESSED) {
        canvas.Gradient(rect, 3, BAR_TOP, BAR_BOTTOM, ACCENT);
    } else {
        canvas.FillRound(rect, 3, TRACK_COLOR, PANEL_LOOK.Border);
    }
}

// A list row lights up under the pointer and when chosen; the area behind it shows it.
void PaintListRow(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    if (kind != SKIN_BACKGROUND) {
        const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
        canvas.FillRound(rect, 2, look.Bottom, look.Bottom);
    }
}

} // namespace

void PaintSkinElement(SkinCanvas& canvas, const SkinElementEntry& element, int kind) {
    const SkinRect& rect = element.Rect;
    switch (element.Kind) {
    case SkinElementKind::Button:
    case SkinElementKind::Tab:
        PaintButton(canvas, rect, kind);
        break;
    case SkinElementKind::Option:
        PaintOption(canvas, rect, kind);
        break;
    case SkinElementKind::CodeButton:
        PaintCodeButton(canvas, element, kind);
        break;
    case SkinElementKind::Box:
        PaintBox(canvas, rect, kind);
        break;
    case SkinElementKind::Key:
        PaintKey(canvas, element, kind);
        break;
    case SkinElementKind::ListArea:
    case SkinElementKind::EditPlace:
        canvas.FillRound(rect, LIST_AREA_RADIUS, EDIT_BACK_COLOR, PANEL_LOOK.Border);
        break;
    case SkinElementKind::ListRow:
        PaintListRow(canvas, rect, kind);
        break;
    case SkinElementKind::CloseBox:
        PaintWindowControl(canvas, rect, WindowControl::Close, kind);
        break;
    case SkinElementKind::HelpBox:
        PaintWindowControl(canvas, rect, WindowControl::Help, kind);
        break;
    case SkinElementKind::TrayBox:
        PaintWindowControl(canvas, rect, WindowControl::ToTray, kind);
        break;
    case SkinElementKind::LayerSwitch:
        PaintLayerSwitch(canvas, rect, kind);
        break;
    case SkinElementKind::ProgressTrack:
        PaintProgressTrack(canvas, rect, kind);
        break;
    case SkinElementKind::None:
    case SkinElementKind::Label:
        break;
    }
}

bool IsSkinPanel(const SkinElementEntry& element) {
    return element.Kind == SkinElementKind::ListArea || element.Kind == SkinElementKind::EditPlace;
}
