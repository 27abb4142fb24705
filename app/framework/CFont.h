// CFont: owns a GDI font.
#pragma once

#include "CGdiObject.h"

class CFont : public CGdiObject {
  public:
    // The held handle as an HFONT; null while no font is held.
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    // Takes the arguments in CreateFontW's order; on FALSE the object holds no font.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName);
};
