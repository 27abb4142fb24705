#include "CSkinElement.h"

#include "ProfileConstants.h"

void CSkinElement::Assign(const SkinElementEntry& entry) {
    *this = CSkinElement();
    Id = entry.Id;
    Rect = CRect(entry.Rect.Left, entry.Rect.Top, entry.Rect.Right, entry.Rect.Bottom);
    if (entry.CaptionZh != nullptr) {
        Captions[LANGUAGE_ZH_CN] = entry.CaptionZh;
    }
    if (entry.CaptionEn != nullptr) {
        Captions[LANGUAGE_EN_US] = entry.CaptionEn;
    }
    IsLabel = entry.IsLabel ? 1 : 0;
    KeyNumber = entry.KeyNumber;
    TextFormat = entry.TextFormat;
    FontIndex = entry.FontIndex;
    SelectedTextColor = entry.SelectedTextColor;
}

CString CSkinElement::CaptionOf(const std::string& language) const {
    const auto found = Captions.find(language);
    return found != Captions.end() ? found->second : CString();
}
