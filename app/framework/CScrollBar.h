// CScrollBar: a scroll bar control; its position and range live in the control.
#pragma once

#include "CWnd.h"

class CScrollBar : public CWnd {
  public:
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE) {
        info->cbSize = sizeof(SCROLLINFO);
        ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
        return TRUE;
    }
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const {
        info->cbSize = sizeof(SCROLLINFO);
        info->fMask = mask;
        return ::GetScrollInfo(m_hWnd, SB_CTL, info);
    }
};
