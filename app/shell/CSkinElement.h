// CSkinElement: one painted element of a skinned dialog (a button, key, list row or label)
// with the look and state that painting, hit testing and clicks use.
#pragma once

#include "CString.h"
#include "Geometry.h"
#include "SkinLayout.h"

#include <map>
#include <string>

class CSkinElement {
  public:
    CSkinElement() = default;

    // Takes a row of a dialog's element table; what the row does not give keeps its default.
    void Assign(const SkinElementEntry& entry);
    // The caption in the language, empty when there is none.
    CString CaptionOf(const std::string& language) const;

    int Id = -1;
    std::map<std::string, CString> Captions;
    std::map<std::string, CString> Tips;
    CRect Rect{-1, -1, -1, -1};
    COLORREF TextColor = SKIN_TEXT_COLOR;
    COLORREF SelectedTextColor = SKIN_TEXT_COLOR;
    int KeyNumber = -1;
    int Code = -1;
    BYTE Selected = 0;
    BYTE IsLabel = 0;
    BYTE IsListRow = 0;
    BYTE TextVisible = 1;
    BYTE Hover = 0;
    int TextFormat = DT_CENTER;
    int FontIndex = SKIN_DEFAULT_FONT_INDEX;
    SkinElementKind Kind = SkinElementKind::None;
    int Page = SKIN_EVERY_PAGE;
};
