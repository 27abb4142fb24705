// CBitmap: owns a GDI bitmap.
#pragma once

#include "CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
  public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
};
