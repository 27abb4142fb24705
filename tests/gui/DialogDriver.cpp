/*
 * Drives dialogs from the test's own thread. RunLater stores an action under a thread timer's id,
 * and whichever message loop dispatches that WM_TIMER runs it; this is how RunModal gets its
 * script into DoModal's loop. Click, DoubleClick and PressKey post messages that reach the window
 * only through a loop, DoModal's or PumpMessages. SystemClick goes through the system's input
 * instead.
 */
#include "DialogDriver.h"

#include <map>
#include <utility>

namespace gui {

namespace {

std::map<UINT_PTR, std::function<void()>>& PendingActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

// The timer is killed first, so each action runs once. The action is moved out and erased before
// it runs, so it may call RunLater or start a nested loop without disturbing the map.
void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    auto found = PendingActions().find(timer);
    if (found == PendingActions().end()) {
        return;
    }
    std::function<void()> action = std::move(found->second);
    PendingActions().erase(found);
    action();
}

LPARAM PackPoint(POINT point) {
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

} // namespace

void RunLater(UINT delay, std::function<void()> action) {
    UINT_PTR timer = ::SetTimer(nullptr, 0, delay, &RunPendingAction);
    if (timer != 0) {
        // If SetTimer fails, the action is dropped and never runs.
        PendingActions()[timer] = std::move(action);
    }
}

INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script) {
    // The dialog is captured by reference, so it must outlive DoModal. A zero-delay timer fires
    // only once DoModal's loop is dispatching.
    RunLater(0, [&dialog, script = std::move(script)] { script(dialog); });
    return dialog.DoModal();
}

void PumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!AfxPreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout) {
    DWORD start = ::GetTickCount();
    while (!done()) {
        // Unsigned subtraction still gives the elapsed time when the tick count wraps.
        if (::GetTickCount() - start > timeout) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

void Click(HWND window, POINT client) {
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    ::SendMessageW(window, WM_NCHITTEST, 0, PackPoint(screen));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(client));
    ::PostMessageW(window, WM_LBUTTONUP, 0, PackPoint(client));
}

void DoubleClick(HWND window, POINT client) {
    Click(window, client);
    ::PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint(client));
    ::PostMessageW(window, WM_LBUTTONUP, 0, PackPoint(client));
}

void SystemClick(HWND window, POINT client) {
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    INPUT inputs[2]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

void PressKey(HWND window, UINT virtualKey) {
    UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Repeat count 1 and the scan code in bits 16 to 23. The up message also sets bit 30
    // (previously down) and bit 31 (released).
    LPARAM down = 1 | static_cast<LPARAM>(scanCode) << 16;
    LPARAM up = down | static_cast<LPARAM>(0xC0000000u);
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, down);
    ::PostMessageW(window, WM_KEYUP, virtualKey, up);
}

} // namespace gui
