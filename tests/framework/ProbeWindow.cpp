/*
 * Handlers of the probe windows and application append each call, with its unpacked arguments, to
 * Calls as text the tests compare whole. The message maps decide which handler a message reaches.
 * DerivedProbeWindow's map is searched before ProbeWindow's, so its WM_TIMER entry wins and its
 * WM_PROBE_DONE is added. ProbeApp's map takes ID_APP_COMMAND.
 */
#include "ProbeWindow.h"

BEGIN_MESSAGE_MAP(ProbeWindow, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_PROBE, &ProbeWindow::OnProbe)
    ON_MESSAGE(WM_SETTEXT, &ProbeWindow::OnSetText)
    ON_EN_CHANGE(IDC_PROBE_EDIT, &ProbeWindow::OnProbeEditChange)
    ON_COMMAND(ID_PROBE_COMMAND, &ProbeWindow::OnProbeCommand)
END_MESSAGE_MAP()

bool ProbeWindow::Create() {
    // Without WS_VISIBLE the popup stays hidden. It has no parent and uses id 0.
    return CreateEx(0, nullptr, L"probe", WS_POPUP, CRect(40, 40, 240, 140), nullptr, 0) != FALSE;
}

void ProbeWindow::OnLButtonUp(UINT flags, CPoint point) {
    Record("LButtonUp " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
           std::to_string(point.y));
}

void ProbeWindow::OnTimer(UINT_PTR id) {
    Record("Timer " + std::to_string(id));
}

void ProbeWindow::OnSize(UINT type, int width, int height) {
    Record("Size " + std::to_string(type) + " " + std::to_string(width) + "x" +
           std::to_string(height));
}

LRESULT ProbeWindow::OnNcHitTest(CPoint point) {
    Record("NcHitTest " + std::to_string(point.x) + "," + std::to_string(point.y));
    // HTCAPTION rather than the base result, so the test can see the handler's answer reach the
    // sender.
    return HTCAPTION;
}

LRESULT ProbeWindow::OnProbe(WPARAM wParam, LPARAM lParam) {
    Record("Probe " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 99;
}

// Records, then lets the window store the text: the default processing of this message.
LRESULT ProbeWindow::OnSetText(WPARAM, LPARAM) {
    Record("SetText");
    // Without Default the text would not be stored, and GetWindowText and WM_GETTEXTLENGTH would
    // see none.
    return Default();
}

void ProbeWindow::OnProbeEditChange() {
    Record("EditChange");
}

void ProbeWindow::OnProbeCommand() {
    Record("Command");
}

BEGIN_MESSAGE_MAP(DerivedProbeWindow, ProbeWindow)
    ON_WM_TIMER()
    ON_MESSAGE(WM_PROBE_DONE, &DerivedProbeWindow::OnProbeDone)
END_MESSAGE_MAP()

void DerivedProbeWindow::OnTimer(UINT_PTR id) {
    Record("DerivedTimer " + std::to_string(id));
}

LRESULT DerivedProbeWindow::OnProbeDone(WPARAM wParam, LPARAM) {
    Record("ProbeDone " + std::to_string(wParam));
    return 1;
}

BEGIN_MESSAGE_MAP(ProbeApp, CWinApp)
    ON_COMMAND(ID_APP_COMMAND, &ProbeApp::OnAppCommand)
END_MESSAGE_MAP()

BOOL ProbeApp::InitInstance() {
    CWinApp::InitInstance();
    // A successful start posts WM_QUIT with code 3, so Run's loop ends at once with that exit
    // code.
    if (InitResult) {
        ::PostQuitMessage(3);
    }
    return InitResult;
}

int ProbeApp::Run() {
    ++Runs;
    return CWinApp::Run();
}
