#include "CVornDialogProgress.h"

#include "AfxMessageBox.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "MainWindowLayout.h"
#include "MessageMapEntries.h"
#include "ShellTexts.h"
#include "resource.h"

#include <algorithm>

namespace {

CKeyboardProfile& ProfileOf(LPVOID parameter) {
    return *static_cast<CKeyboardProfile*>(parameter);
}

// The end of every job: its result to the dialog that started it, when there is one.
UINT EndJob(HWND target, bool done) {
    if (target != nullptr) {
        ::PostMessageW(target, WM_JOB_DONE, done ? JOB_RESULT_OK : JOB_RESULT_FAILED, 0);
    }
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

AFX_THREADPROC WorkerOf(int job) {
    switch (job) {
    case JOB_WRITE_KEYS:
        return &CVornDialogProgress::WriteKeysThreadProc;
    case JOB_READ_ALL:
        return &CVornDialogProgress::ReadAllThreadProc;
    case JOB_WRITE_LIGHTS:
        return &CVornDialogProgress::WriteLightsThreadProc;
    case JOB_READ_COUNTERS:
        return &CVornDialogProgress::ReadCountersThreadProc;
    case JOB_READ_LIGHTS:
        return &CVornDialogProgress::ReadLightsThreadProc;
    default:
        return nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CVornDialogProgress, CSkinnedDialog)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DEVICE_PROGRESS, &CVornDialogProgress::OnDeviceProgress)
    ON_MESSAGE(WM_JOB_DONE, &CVornDialogProgress::OnJobDone)
END_MESSAGE_MAP()

CVornDialogProgress::CVornDialogProgress(CWnd* parent)
    : CSkinnedDialog(IDD_PROGRESS_DIALOG, Elements, parent) {}

CVornDialogProgress::~CVornDialogProgress() = default;

int CVornDialogProgress::PercentOfStep(int job, WPARAM step) {
    const int scale = job == JOB_WRITE_KEYS || job == JOB_READ_ALL ? 100 : 200;
    const int capped = static_cast<int>(std::min<WPARAM>(step, PROGRESS_FULL_SCALE));
    return std::min(capped * scale / PROGRESS_FULL_SCALE, PROGRESS_PERCENT_FULL);
}

// The worker posts to the window named when the job started: the dialog that started it,
// also when another dialog is open by the time it ends.
UINT CVornDialogProgress::WriteKeysThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    const bool done = profile.WriteKeysToDevice(target);
    if (done) {
        ::Sleep(JOB_WRITE_KEYS_PAUSE_MS);
    }
    return EndJob(target, done);
}

UINT CVornDialogProgress::ReadAllThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    bool done = profile.ReadKeysFromDevice(target);
    if (done) {
        ::Sleep(JOB_READ_ALL_PAUSE_MS);
        done = profile.ReadLightsFromDevice();
    }
    return EndJob(target, done);
}

UINT CVornDialogProgress::WriteLightsThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.WriteLightsToDevice());
}

UINT CVornDialogProgress::ReadCountersThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.ReadCountersFromDevice());
}

UINT CVornDialogProgress::ReadLightsThreadProc(LPVOID parameter) {
    CKeyboardProfile& profile = ProfileOf(parameter);
    const HWND target = profile.NotifyWindow;
    return EndWithFullBar(target, profile.ReadLightsFromDevice());
}

BOOL CVornDialogProgress::OnInitDialog() {
    CSkinnedDialog::OnInitDialog();
    SetUpSkinnedWindow(true);
    FillElements();
    ScaleElements();
    Percent = PROGRESS_PERCENT_START;
    StartJobWhenFree();
    return TRUE;
}

void CVornDialogProgress::FillElements() {
    const ProgressElementTable& table = ProgressElements();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        Elements[slot].Assign(table[slot]);
    }
}

// An earlier worker may still be talking to the keyboard (its dialog was closed): this
// job starts when that one has ended.
void CVornDialogProgress::StartJobWhenFree() {
    if (DeviceWorker::IsRunning()) {
        SetTimer(PROGRESS_TIMER_WAIT_FOR_WORKER, PROGRESS_WAIT_FOR_WORKER_MS);
        return;
    }
    if (!StartJob()) {
        Started = true;
        PostMessage(WM_JOB_DONE, JOB_RESULT_FAILED, 0);
    }
}

bool CVornDialogProgress::StartJob() {
    const AFX_THREADPROC worker = WorkerOf(Job);
    Started = worker != nullptr && DeviceWorker::Start(worker, theProfile, m_hWnd);
    return Started;
}

void CVornDialogProgress::OnOK() {}

CSkinnedDialog::Pictures CVornDialogProgress::SkinPictures() const {
    return {theApp.ProgressBackground, theApp.ProgressHover, theApp.ProgressPressed};
}

COLORREF CVornDialogProgress::ColorKey() const {
    return COLORKEY_RED;
}

// The bar: the filled part of the track comes from the pressed picture.
void CVornDialogProgress::PaintPictureExtras(CDC& picture) {
    CDC bar;
    bar.CreateCompatibleDC(&picture);
    bar.SelectObject(static_cast<HBITMAP>(theApp.ProgressPressed));
    const SkinRect& track = SKIN_PROGRESS_TRACK;
    picture.BitBlt(track.Left, track.Top, ProgressBarWidth(Percent), track.Height(), &bar,
                   track.Left, track.Top, SRCCOPY);
}

// This dialog keeps the system's erasing of its background.
BOOL CVornDialogProgress::OnEraseBkgnd(CDC* dc) {
    return CWnd::OnEraseBkgnd(dc);
}

void CVornDialogProgress::OnLButtonUp(UINT, CPoint point) {
    const int index = ElementAt(point);
    if (index >= 0 &&
        (Elements[index].Id == PROGRESS_ID_CLOSE || Elements[index].Id == PROGRESS_ID_CANCEL)) {
        OnCancel();
    }
    Default();
}

void CVornDialogProgress::OnTimer(UINT_PTR id) {
    if (id == PROGRESS_TIMER_WAIT_FOR_WORKER && !DeviceWorker::IsRunning()) {
        KillTimer(PROGRESS_TIMER_WAIT_FOR_WORKER);
        StartJobWhenFree();
    }
    Default();
}

// Steps reach only the dialog whose worker runs.
LRESULT CVornDialogProgress::OnDeviceProgress(WPARAM step, LPARAM) {
    if (Started) {
        Percent = PercentOfStep(Job, step);
        Invalidate(FALSE);
    }
    return 0;
}

LRESULT CVornDialogProgress::OnJobDone(WPARAM result, LPARAM) {
    if (!Started) {
        return 0;
    }
    if (result == JOB_RESULT_OK) {
        EndDialog(IDOK);
        return 0;
    }
    AfxShowMessageBox(m_hWnd, InCurrentLanguage(JOB_FAILED_TEXT),
                      CString(ModelName(theProfile.ModelType)), MB_OK | MB_ICONERROR);
    EndDialog(IDABORT);
    return 0;
}
