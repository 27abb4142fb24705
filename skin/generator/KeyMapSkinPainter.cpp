#include "KeyMapSkinPainter.h"

#include "KeyMapElements.h"
#include "SkinBitmapIds.h"
#include "SkinPalette.h"
#include "SkinShapes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int TITLE_HEIGHT = 42;
constexpr int LEGEND_FONT_LARGEST = 11;
constexpr int LEGEND_FONT_SMALLEST = 7;
constexpr SkinColor ROW_HOVER = SkinRgb(52, 58, 70);
constexpr SkinColor ROW_SELECTED = SkinRgb(0, 96, 140);
constexpr SkinColor EDIT_BORDER = SkinRgb(84, 90, 102);

bool OnTab(const KeyMapElementRow& row, int tab) {
    const int own = KeyMapTabOfId(row.Id);
    return own == 0 || own == tab;
}

SkinRect Union(const SkinRect& a, const SkinRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

SkinRect PlaceRect(const KeyMapControlPlace& place) {
    return {place.X, place.Y, place.X + place.Width, place.Y + place.Height};
}

// The legend of a code button without a label over it: its English tip up to a comma,
// without the words that its group heading already says.
std::u16string LegendOf(const KeyMapElementRow& row) {
    std::u16string text = row.TipEn != nullptr ? row.TipEn : u"";
    text = text.substr(0, text.find(u','));
    for (const std::u16string prefix : {u"WWW ", u"Backlight ", u"Breathe ", u"Key "}) {
        if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size()) {
            text.erase(0, prefix.size());
        }
    }
    return text;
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

struct LegendFit {
    int Font;
    int Lines;
};

// The lines of the legend, wrapped at words, in a font.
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

// The largest font in which every word of the legend fits the button's width and all its
// lines its height; the smallest when none does (long words then end in an ellipsis).
LegendFit FitLegend(const SkinCanvas& canvas, const std::u16string& legend, const SkinRect& area) {
    const std::vector<std::u16string> words = WordsOf(legend);
    bool fits = false;
    for (int font = LEGEND_FONT_LARGEST; font > LEGEND_FONT_SMALLEST; --font) {
        const int lines = LinesOf(canvas, words, font, area.Width(), fits);
        if (fits && lines * font <= area.Height()) {
            return {font, lines};
        }
    }
    return {LEGEND_FONT_SMALLEST, LinesOf(canvas, words, LEGEND_FONT_SMALLEST, area.Width(), fits)};
}

void PaintOption(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    // The dot sits at the option's left; a wide option's label lies to its right.
    const int side = std::min(rect.Height(), 15);
    const int top = rect.Top + (rect.Height() - side) / 2;
    const SkinRect ring{rect.Left, top, rect.Left + side, top + side};
    const SurfaceLook& look = BUTTON_LOOKS.Looks[kind];
    if (kind == SKIN_HOVER && rect.Width() > side) {
        canvas.FillRound(Inset(rect, 0, 1), 4, ROW_HOVER, ROW_HOVER);
    }
    canvas.Ellipse(ring, PANEL_LOOK.Top, look.Border);
    if (kind == SKIN_PRESSED) {
        canvas.Ellipse(Inset(ring, 4, 4), ACCENT, ACCENT);
    }
}

void PaintRow(SkinCanvas& canvas, const SkinRect& rect, int kind) {
    if (kind == SKIN_HOVER) {
        canvas.Fill(rect, ROW_HOVER);
    } else if (kind == SKIN_PRESSED) {
        canvas.Fill(rect, ROW_SELECTED);
    }
}

void PaintCodeButton(SkinCanvas& canvas, const KeyMapElementRow& row, int tab, int kind) {
    PaintButton(canvas, row.Rect, kind);
    // The mouse and power buttons carry labels of the dialog.
    if (tab != KEYMAP_TAB_MULTIMEDIA && tab != KEYMAP_TAB_FUNCTION) {
        return;
    }
    const std::u16string legend = LegendOf(row);
    SkinRect area = Inset(row.Rect, 2, 2);
    const LegendFit fit = FitLegend(canvas, legend, area);
    // Centred vertically by the lines the text takes.
    const int height = std::min(area.Height(), fit.Lines * fit.Font);
    area.Top += std::max(0, (area.Height() - height) / 2 - 1);
    canvas.Text(area, legend, fit.Font, BUTTON_LOOKS.Looks[kind].Ink,
                DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS);
}

} // namespace

KeyMapSkinPainter::KeyMapSkinPainter(int modelType, int tab, int kind)
    : ModelType(modelType), Tab(tab + 1), Kind(kind) {}

void KeyMapSkinPainter::Paint(SkinCanvas& canvas) const {
    PaintWindowBody(canvas, TITLE_HEIGHT);
    PaintListAreas(canvas);
    PaintEditPlaces(canvas);
    PaintElements(canvas);
}

// Each list window is a recessed panel behind its rows.
void KeyMapSkinPainter::PaintListAreas(SkinCanvas& canvas) const {
    std::vector<SkinRect> areas;
    int lastId = -1;
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        if (row.Kind != KeyMapKind::ListRow || KeyMapTabOfId(row.Id) != Tab) {
            continue;
        }
        if (row.Id == lastId + 1 && !areas.empty()) {
            areas.back() = Union(areas.back(), row.Rect);
        } else {
            areas.push_back(row.Rect);
        }
        lastId = row.Id;
    }
    for (const SkinRect& area : areas) {
        PaintPanel(canvas, Inset(area, -2, -2), 3);
    }
}

// The places of the edit boxes: a dark field in the edit boxes' own colour.
void KeyMapSkinPainter::PaintEditPlaces(SkinCanvas& canvas) const {
    std::vector<SkinRect> places;
    if (Tab == KEYMAP_TAB_SINGLE) {
        places.push_back(PlaceRect(KEYMAP_COMBO_EDIT));
    } else if (Tab == KEYMAP_TAB_MACRO || Tab == KEYMAP_TAB_EMULATE) {
        // The number edits sit further right in English: the place holds both.
        places.push_back(Union(PlaceRect(KEYMAP_CYCLES_EDIT_ZH), PlaceRect(KEYMAP_CYCLES_EDIT_EN)));
        if (Tab == KEYMAP_TAB_MACRO) {
            places.push_back(
                Union(PlaceRect(KEYMAP_DELAY_EDIT_ZH), PlaceRect(KEYMAP_DELAY_EDIT_EN)));
        }
    }
    for (const SkinRect& place : places) {
        canvas.FillRound(Inset(place, -2, -2), 3, EDIT_BACK_COLOR, EDIT_BORDER);
    }
}

void KeyMapSkinPainter::PaintElements(SkinCanvas& canvas) const {
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        // Overlays hold every model's buttons: only those a model has are ever copied.
        const bool present = Kind != SKIN_BACKGROUND || KeyMapModelHas(row, ModelType);
        if (!OnTab(row, Tab) || !present) {
            continue;
        }
        switch (row.Kind) {
        case KeyMapKind::Button:
            PaintButton(canvas, row.Rect, Kind);
            break;
        case KeyMapKind::Tab: {
            // A tab's own button looks chosen on its pictures, also under the pointer.
            const bool own = row.Id == KEYMAP_ID_FIRST_TAB + Tab - 1;
            PaintButton(canvas, row.Rect, own ? SKIN_PRESSED : Kind);
            break;
        }
        case KeyMapKind::Box:
            PaintPanel(canvas, row.Rect, 3);
            if (Kind != SKIN_BACKGROUND) {
                canvas.Frame(row.Rect, 3, BUTTON_LOOKS.Looks[Kind].Border);
            }
            break;
        case KeyMapKind::CloseBox:
            PaintWindowControl(canvas, row.Rect, WindowControl::Close, Kind);
            break;
        case KeyMapKind::Option:
            PaintOption(canvas, row.Rect, Kind);
            break;
        case KeyMapKind::CodeButton:
            PaintCodeButton(canvas, row, Tab, Kind);
            break;
        case KeyMapKind::ListRow:
            PaintRow(canvas, row.Rect, Kind);
            break;
        case KeyMapKind::Label:
            break;
        }
    }
}
