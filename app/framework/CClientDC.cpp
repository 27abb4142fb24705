/*
 * Gets a window's client-area context in the constructor and releases it in the destructor,
 * putting back first any objects that were selected into it.
 */
#include "CClientDC.h"

#include "CWnd.h"

CClientDC::CClientDC(CWnd* window) : Window(window != nullptr ? window->m_hWnd : nullptr) {
    Attach(::GetDC(Window));
    // Tracking lets the destructor restore the context's original objects before it is released.
    TrackSelections();
}

CClientDC::~CClientDC() {
    RestoreSelections();
    // Detach also clears the tracking, and ReleaseDC runs only if GetDC gave a context.
    HDC dc = Detach();
    if (dc != nullptr) {
        ::ReleaseDC(Window, dc);
    }
}
