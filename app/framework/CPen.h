// CPen: owns a GDI pen.
#pragma once

#include "CGdiObject.h"

class CPen : public CGdiObject {
  public:
    CPen() = default;
    // A failed CreatePen leaves the pen empty; the constructor does not report it.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    // Replaces any pen held before; FALSE when no pen was created.
    BOOL CreatePen(int style, int width, COLORREF color) {
        return Own(::CreatePen(style, width, color));
    }
};
