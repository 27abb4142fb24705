// DeviceWorker: the one thread that talks to the keyboard. The profile and the device
// object serve one exchange at a time, and a worker runs to its end even when the user
// closed the dialog that started it; so a new job starts only once the previous worker has
// ended, and the program ends only after it.
#pragma once

#include "CWinThread.h"
#include "JobMessages.h"

class CKeyboardProfile;

// A worker takes at most this long to notice that a keyboard stopped answering (its read
// timeouts); the program waits no longer for it at exit.
constexpr DWORD DEVICE_WORKER_EXIT_WAIT_MS = 15000;

class DeviceWorker {
  public:
    // True while a worker thread still runs.
    static bool IsRunning();
    // Unless a worker still runs: names notify as the profile's NotifyWindow, the window
    // that this job's messages go to, and runs procedure(&profile) on a new thread. A worker
    // that must finish (a firmware download, which a cut would leave half written) is never
    // cut at exit. False when a worker still runs or no thread could be made.
    static bool Start(AFX_THREADPROC procedure, CKeyboardProfile& profile, HWND notify,
                      bool mustFinish = false);
    // The same with a parameter of the procedure's own in place of the profile.
    static bool Start(AFX_THREADPROC procedure, LPVOID parameter, CKeyboardProfile& profile,
                      HWND notify, bool mustFinish = false);
    // True while a worker that must finish still runs.
    static bool IsRunningToFinish();
    // Waits at most timeout milliseconds for the running worker; true when none runs.
    static bool WaitForEnd(DWORD timeout);
    // Before the profile goes: waits for the running worker within its timeouts; a worker
    // that still runs then is stuck, and the process ends at once rather than destroy the
    // objects it uses. A worker that must finish is waited for to its end: every write it
    // makes is bounded.
    static void FinishBeforeExit();
};
