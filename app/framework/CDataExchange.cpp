/*
 * Binds a dialog's control id to a CWnd object once, by subclassing that control's window.
 */
#include "CDataExchange.h"

#include "CWnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.m_hWnd != nullptr) {
        return;
    }
    HWND item = ::GetDlgItem(exchange->m_pDlgWnd->m_hWnd, id);
    if (item != nullptr) {
        control.SubclassWindow(item);
    }
}
