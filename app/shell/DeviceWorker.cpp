#include "DeviceWorker.h"

#include "CKeyboardProfile.h"

#include <memory>

namespace {

// The last worker started; the object keeps its thread handle so that it can be waited for.
std::unique_ptr<CWinThread>& LastWorker() {
    static std::unique_ptr<CWinThread> worker;
    return worker;
}

// Whether the last worker started must finish.
bool& LastWorkerMustFinish() {
    static bool mustFinish = false;
    return mustFinish;
}

} // namespace

bool DeviceWorker::IsRunning() {
    const std::unique_ptr<CWinThread>& worker = LastWorker();
    return worker && ::WaitForSingleObject(worker->m_hThread, 0) == WAIT_TIMEOUT;
}

bool DeviceWorker::IsRunningToFinish() {
    return LastWorkerMustFinish() && IsRunning();
}

bool DeviceWorker::Start(AFX_THREADPROC procedure, CKeyboardProfile& profile, HWND notify,
                         bool mustFinish) {
    return Start(procedure, &profile, profile, notify, mustFinish);
}

bool DeviceWorker::Start(AFX_THREADPROC procedure, LPVOID parameter, CKeyboardProfile& profile,
                         HWND notify, bool mustFinish) {
    if (IsRunning()) {
        return false;
    }
    // Set before the thread exists, so the worker reads it without a race.
    profile.NotifyWindow = notify;
    CWinThread* thread =
        AfxBeginThread(procedure, parameter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) {
        return false;
    }
    thread->m_bAutoDelete = FALSE;
    LastWorker().reset(thread);
    LastWorkerMustFinish() = mustFinish;
    thread->ResumeThread();
    return true;
}

bool DeviceWorker::WaitForEnd(DWORD timeout) {
    const std::unique_ptr<CWinThread>& worker = LastWorker();
    return !worker || ::WaitForSingleObject(worker->m_hThread, timeout) != WAIT_TIMEOUT;
}

void DeviceWorker::FinishBeforeExit() {
    if (!WaitForEnd(IsRunningToFinish() ? INFINITE : DEVICE_WORKER_EXIT_WAIT_MS)) {
        ::TerminateProcess(::GetCurrentProcess(), 1);
    }
}
