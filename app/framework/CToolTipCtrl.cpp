/*
 * Wraps a common-controls tooltip window. Create must succeed first, because every other method
 * sends the popup one TTM_ message through the inherited SendMessage. AddTool and UpdateTipText
 * both build their tool record with ToolInfo, so a tool is always identified by its window plus
 * its id.
 */
#include "CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    const RECT nowhere{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    // A tooltip is a popup owned by the window it tips.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | style,
                    nowhere, parent, 0);
}

void CToolTipCtrl::Activate(BOOL active) {
    SendMessage(TTM_ACTIVATE, active, 0);
}

void CToolTipCtrl::SetTipTextColor(COLORREF color) {
    SendMessage(TTM_SETTIPTEXTCOLOR, color, 0);
}

void CToolTipCtrl::SetTipBkColor(COLORREF color) {
    SendMessage(TTM_SETTIPBKCOLOR, color, 0);
}

void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds) {
    // MAKELPARAM keeps only the low 16 bits of milliseconds, so delays above 65535 wrap instead of
    // growing.
    SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(milliseconds, 0));
}

TOOLINFOW CToolTipCtrl::ToolInfo(CWnd* window, LPCWSTR text, UINT toolId) const {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window != nullptr ? window->m_hWnd : nullptr;
    info.uId = toolId;
    info.lpszText = const_cast<LPWSTR>(text);
    // The tool's rect is the window's whole client area at this moment; with a null window it
    // stays all zero.
    if (info.hwnd != nullptr) {
        ::GetClientRect(info.hwnd, &info.rect);
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, UINT toolId) {
    TOOLINFOW info = ToolInfo(window, text, toolId);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT toolId) {
    TOOLINFOW info = ToolInfo(window, text, toolId);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::RelayEvent(MSG* message) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}
