/*
 * Fills a skin element from a row of a dialog's element table and looks up its caption by
 * language.
 */
#include "CSkinElement.h"

namespace {

// Only languages whose text the entry gives get a key, so CaptionOf returns an empty string for
// the others.
void AddTexts(std::map<std::string, CString>& texts, const LocalizedText& text) {
    if (text.Zh != nullptr) {
        texts[LANGUAGE_ZH_CN] = text.Zh;
    }
    if (text.En != nullptr) {
        texts[LANGUAGE_EN_US] = text.En;
    }
}

} // namespace

void CSkinElement::Assign(const SkinElementEntry& entry) {
    *this = CSkinElement();
    Id = entry.Id;
    Rect = CRect(entry.Rect.Left, entry.Rect.Top, entry.Rect.Right, entry.Rect.Bottom);
    AddTexts(Captions, entry.Caption);
    AddTexts(Tips, entry.Tip);
    TextColor = entry.TextColor;
    SelectedTextColor = entry.SelectedTextColor;
    KeyNumber = entry.KeyNumber;
    Code = entry.Code;
    Selected = entry.Selected ? 1 : 0;
    TextVisible = entry.TextVisible ? 1 : 0;
    IsLabel = entry.IsLabel() ? 1 : 0;
    IsListRow = entry.IsListRow() ? 1 : 0;
    TextFormat = entry.TextFormat;
    FontIndex = entry.FontIndex;
    Kind = entry.Kind;
    Page = entry.Page;
}

CString CSkinElement::CaptionOf(const std::string& language) const {
    const auto found = Captions.find(language);
    return found != Captions.end() ? found->second : CString();
}
