// CClientDC: a context of a window's client area outside WM_PAINT (GetDC to ReleaseDC).
#pragma once

#include "CDC.h"

class CWnd;

class CClientDC : public CDC {
  public:
    // A null window gives a context of the screen.
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

  private:
    HWND Window;
};
