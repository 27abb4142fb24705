// CToolTipCtrl: a tooltip control of the common controls, owned by the window it tips.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
  public:
    // Creates the tooltip window for the parent; TRUE when it exists.
    BOOL Create(CWnd* parent, DWORD style = 0);
    void Activate(BOOL active);
    void SetTipTextColor(COLORREF color);
    void SetTipBkColor(COLORREF color);
    void SetDelayTime(DWORD which, int milliseconds);
    // A tool for a whole window (its client area), identified by its window and id.
    BOOL AddTool(CWnd* window, LPCWSTR text, UINT toolId);
    void UpdateTipText(LPCWSTR text, CWnd* window, UINT toolId);
    // Hands a mouse message of the tool's window to the tooltip.
    void RelayEvent(MSG* message);

  private:
    TOOLINFOW ToolInfo(CWnd* window, LPCWSTR text, UINT toolId) const;
};
