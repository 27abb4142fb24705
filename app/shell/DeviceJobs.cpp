#include "DeviceJobs.h"

#include "CKeyboardProfile.h"
#include "DeviceWorker.h"

namespace {

// One job: where its messages go, for a write job what it sends, and for a read job what it
// read. Only the interface thread replaces it, and only while no worker runs; the worker
// fills Read before it posts WM_JOB_DONE and touches nothing after that.
struct JobRun {
    CKeyboardProfile* Profile = nullptr;
    HWND Notify = nullptr;
    std::unique_ptr<const DeviceWriteData> Write;
    std::unique_ptr<DeviceReadResult> Read;
};

JobRun& LastRun() {
    static JobRun run;
    return run;
}

JobRun& RunOf(LPVOID parameter) {
    return *static_cast<JobRun*>(parameter);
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

UINT WriteKeysThreadProc(LPVOID parameter) {
    const JobRun& run = RunOf(parameter);
    if (run.Write->KeysRefused) {
        PostJobDone(run.Notify, JOB_RESULT_KEY_REFUSED,
                    SlotOf(run.Write->RefusedKey, run.Write->RefusedLayer));
        return 0;
    }
    const bool done = run.Profile->WriteKeysToDevice(run.Notify, *run.Write);
    if (done) {
        ::Sleep(JOB_WRITE_KEYS_PAUSE_MS);
    }
    return EndJob(run.Notify, done);
}

// Keys and colours go into one result: a failure of either leaves both unapplied.
UINT ReadAllThreadProc(LPVOID parameter) {
    const JobRun& run = RunOf(parameter);
    bool done = run.Profile->ReadKeysFromDevice(run.Notify, *run.Read);
    if (done) {
        ::Sleep(JOB_READ_ALL_PAUSE_MS);
        done = run.Profile->ReadLightsFromDevice(*run.Read);
    }
    return EndJob(run.Notify, done);
}

UINT WriteLightsThreadProc(LPVOID parameter) {
    const JobRun& run = RunOf(parameter);
    return EndWithFullBar(run.Notify, run.Profile->WriteLightsToDevice(*run.Write));
}

UINT ReadCountersThreadProc(LPVOID parameter) {
    const JobRun& run = RunOf(parameter);
    return EndWithFullBar(run.Notify, run.Profile->ReadCountersFromDevice(*run.Read));
}

UINT ReadLightsThreadProc(LPVOID parameter) {
    const JobRun& run = RunOf(parameter);
    return EndWithFullBar(run.Notify, run.Profile->ReadLightsFromDevice(*run.Read));
}

AFX_THREADPROC WorkerOf(int job) {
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

bool IsReadJob(int job) {
    return job == JOB_READ_ALL || job == JOB_READ_COUNTERS || job == JOB_READ_LIGHTS;
}

// What a write job sends, copied from the profile now; null for a job that writes nothing.
std::unique_ptr<const DeviceWriteData> WriteDataOf(int job, const CKeyboardProfile& profile) {
    if (job != JOB_WRITE_KEYS && job != JOB_WRITE_LIGHTS) {
        return nullptr;
    }
    auto data = std::make_unique<DeviceWriteData>();
    if (job == JOB_WRITE_KEYS) {
        profile.CopyKeysForWrite(*data);
    } else {
        profile.CopyColorsForWrite(*data);
    }
    return data;
}

} // namespace

void PostJobDone(HWND target, WPARAM result, LPARAM detail) {
    if (target != nullptr) {
        ::PostMessageW(target, WM_JOB_DONE, result, detail);
    }
}

bool StartDeviceJob(int job, HWND notify) {
    const AFX_THREADPROC worker = WorkerOf(job);
    if (worker == nullptr || DeviceWorker::IsRunning()) {
        return false;
    }
    JobRun& run = LastRun();
    run.Profile = &theProfile;
    run.Notify = notify;
    run.Write = WriteDataOf(job, theProfile);
    run.Read = IsReadJob(job) ? std::make_unique<DeviceReadResult>() : nullptr;
    return DeviceWorker::Start(worker, &run, theProfile, notify);
}

std::unique_ptr<DeviceReadResult> TakeDeviceJobRead(HWND notify) {
    JobRun& run = LastRun();
    return run.Notify == notify ? std::move(run.Read) : nullptr;
}
