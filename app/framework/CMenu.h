// CMenu: owns a menu (the popup menus of the tray icon and the macro rows).
#pragma once

#include <windows.h>

class CWnd;

class CMenu {
  public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu() { DestroyMenu(); }

    HMENU m_hMenu = nullptr;

    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR text = nullptr) {
        return ::AppendMenuW(m_hMenu, flags, idOrSubmenu, text);
    }
    // Runs the menu at the screen point; the chosen item goes to owner as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
    BOOL DestroyMenu();
};
