// CBrush: owns a GDI brush.
#pragma once

#include "CGdiObject.h"

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    // Creates the brush at once, but drops the result of CreateSolidBrush.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color) { return Own(::CreateSolidBrush(color)); }
};
