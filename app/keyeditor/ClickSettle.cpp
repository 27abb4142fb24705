/*
 * Runs this thread's message loop for a bounded time, so that a pending double click is handled
 * before a single click acts. It stops early once the awaited kind of message has been dispatched,
 * or when a quit arrives.
 */
#include "ClickSettle.h"

#include "CWnd.h"

SettleEnd HandleMessagesFor(DWORD milliseconds, UINT awaited) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction stays correct across the tick counter's wraparound: a start of
        // 0xFFFFFFF0 and a count of 0x10 give 0x20.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed > milliseconds) {
            return SettleEnd::TimeUp;
        }
        MSG message{};
        // The wait's extra millisecond makes the next check see elapsed above the limit. With 200
        // ms, the loop ends at 201 ms rather than waking again at exactly 200.
        if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Nothing pending: sleep until a message comes or the time is up.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed + 1, QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return SettleEnd::Quit;
        }
        if (!AfxPreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (message.message == awaited) {
            return SettleEnd::Arrived;
        }
    }
}
