// CPaintDC: the context of one WM_PAINT (BeginPaint to EndPaint).
#pragma once

#include "CDC.h"

class CWnd;

class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

  private:
    HWND Window;
};
