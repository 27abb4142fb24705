/*
 * Holds one menu handle; creating a popup destroys any menu held before.
 */
#include "CMenu.h"

#include "CWnd.h"

BOOL CMenu::CreatePopupMenu() {
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) {
    // owner must not be null; its window receives the chosen command.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->m_hWnd, rect);
}

BOOL CMenu::DestroyMenu() {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    BOOL destroyed = ::DestroyMenu(m_hMenu);
    // The handle is cleared even when destruction fails, so it is never destroyed twice.
    m_hMenu = nullptr;
    return destroyed;
}
