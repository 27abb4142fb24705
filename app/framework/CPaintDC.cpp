/*
 * Wraps BeginPaint and EndPaint, restoring selections and detaching before EndPaint.
 */
#include "CPaintDC.h"

#include "CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : Window(window->m_hWnd) {
    Attach(::BeginPaint(Window, &m_ps));
    TrackSelections();
}

CPaintDC::~CPaintDC() {
    RestoreSelections();
    Detach();
    ::EndPaint(Window, &m_ps);
}
