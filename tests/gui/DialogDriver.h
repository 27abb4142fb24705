// In-process driver for dialog tests: runs steps inside a dialog's own modal loop, sends
// clicks and keys the way the system delivers them, and lets the messages be handled.
// Everything runs on the test's thread, the dialogs' user-interface thread.
#pragma once

#include "CDialog.h"

#include <functional>

namespace gui {

// Runs action once, after delay milliseconds, from inside whatever message loop this thread
// runs then (a dialog's DoModal, a message box, PumpMessages).
void RunLater(UINT delay, std::function<void()> action);

// Runs the dialog with DoModal; script runs once, from inside its modal loop, as soon as
// the dialog is up. Answers what DoModal answered.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script);

// Handles this thread's pending messages as a modal loop does (PreTranslateMessage first).
void PumpMessages();
// Handles messages until done() holds or timeout milliseconds have passed; answers done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 5000);

// A left click at a client point: the hit test that a real pointer causes, then the button
// going down and up, posted so that they pass the message loop.
void Click(HWND window, POINT client);
// A double click at a client point as the system delivers it: down, up, double click, up.
void DoubleClick(HWND window, POINT client);
// A left click through the system's input (the pointer moves there and the button goes
// down and up): the system itself makes a double click of two clicks close in time.
void SystemClick(HWND window, POINT client);
// A key pressed and released, posted to the window (the control that has the focus).
void PressKey(HWND window, UINT virtualKey);

} // namespace gui
