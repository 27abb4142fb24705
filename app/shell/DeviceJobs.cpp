#include "DeviceJobs.h"

#include "CKeyboardProfile.h"

namespace {

CKeyboardProfile& ProfileOf(LPVOID parameter) {
    return *static_cast<CKeyboardProfile*>(parameter);
}

UINT EndJob(HWND target, bool done) {
    PostJobDone(target, done ? JOB_RESULT_OK : JOB_RESULT_FAILED);
    return 0;
}

// The end of a job that sends no steps of its own: a full bar for a moment when it went
// well, then the end. Nothing goes to a job without a window.
UINT EndWithFullBar(HWND target, bool done) {
    if (target == nullptr) {
        return 0;
    }
    if (done) {
        ::PostMessageW(target, WM_DEVICE_PROGRESS, PROGRESS_FULL_SCALE, 0);
        ::Sleep(JOB_FULL_BAR_PAUSE_MS);
    }
    return EndJob(target, done);
}

} // namespace

void PostJobDone(HWND target, WPARAM result) {
    if (target != nullptr) {
        ::PostMessageW(target, WM_JOB_DONE, result, 0);
    }
}

// The worker posts to the window named when the job started: the dialog that started it,
// also when another dialog is open by the time it ends.
UINT WriteKeysThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    const bool done = profile.WriteKeysToDevice(target);
    if (done) {
        ::Sleep(JOB_WRITE_KEYS_PAUSE_MS);
    }
    return EndJob(target, done);
}

UINT ReadAllThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    bool done = profile.ReadKeysFromDevice(target);
    if (done) {
        ::Sleep(JOB_READ_ALL_PAUSE_MS);
        done = profile.ReadLightsFromDevice();
    }
    return EndJob(target, done);
}

UINT WriteLightsThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.WriteLightsToDevice());
}

UINT ReadCountersThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.ReadCountersFromDevice());
}

UINT ReadLightsThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.ReadLightsFromDevice());
}

AFX_THREADPROC DeviceJobWorker(int job) {
    switch (job) {
    case JOB_WRITE_KEYS:
        return &WriteKeysThreadProc;
    case JOB_READ_ALL:
        return &ReadAllThreadProc;
    case JOB_WRITE_LIGHTS:
        return &WriteLightsThreadProc;
    case JOB_READ_COUNTERS:
        return &ReadCountersThreadProc;
    case JOB_READ_LIGHTS:
        return &ReadLightsThreadProc;
    default:
        return nullptr;
    }
}
