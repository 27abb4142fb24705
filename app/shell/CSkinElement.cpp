#include "CSkinElement.h"

#include "ProfileConstants.h"

void CSkinElement::Assign(const SkinElementSpec& spec) {
    *this = CSkinElement();
    Id = spec.Id;
    Rect = CRect(spec.Rect.Left, spec.Rect.Top, spec.Rect.Right, spec.Rect.Bottom);
    if (spec.CaptionZh != nullptr) {
        Captions[LANGUAGE_ZH_CN] = spec.CaptionZh;
    }
    if (spec.CaptionEn != nullptr) {
        Captions[LANGUAGE_EN_US] = spec.CaptionEn;
    }
    IsLabel = spec.IsLabel ? 1 : 0;
    KeyNumber = spec.KeyNumber;
    TextFormat = spec.TextFormat;
    FontIndex = spec.FontIndex;
    SelectedTextColor = spec.SelectedTextColor;
}

CString CSkinElement::CaptionOf(const std::string& language) const {
    const auto found = Captions.find(language);
    return found != Captions.end() ? found->second : CString();
}
