#include "CVornDialogProgress.h"

#include "AfxMessageBox.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DeviceWorker.h"
#include "MessageMapEntries.h"
#include "ModelNames.h"
#include "ShellTexts.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVornDialogProgress, CSkinnedDialog)
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DEVICE_PROGRESS, &CVornDialogProgress::OnDeviceProgress)
    ON_MESSAGE(WM_JOB_DONE, &CVornDialogProgress::OnJobDone)
END_MESSAGE_MAP()

CVornDialogProgress::CVornDialogProgress(CWnd* parent)
    : CSkinnedDialog(PROGRESS_DIALOG, Elements, parent) {}

CVornDialogProgress::~CVornDialogProgress() = default;

int CVornDialogProgress::PercentOfStep(int job, WPARAM step) {
    const int scale = job == JOB_WRITE_KEYS || job == JOB_READ_ALL ? 100 : 200;
    const int capped = static_cast<int>(std::min<WPARAM>(step, PROGRESS_FULL_SCALE));
    return std::min(capped * scale / PROGRESS_FULL_SCALE, PROGRESS_PERCENT_FULL);
}

BOOL CVornDialogProgress::OnInitDialog() {
    CSkinnedDialog::OnInitDialog();
    Percent = PROGRESS_PERCENT_START;
    StartJobWhenFree();
    return TRUE;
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
    Started = StartDeviceJob(Job, m_hWnd);
    return Started;
}

void CVornDialogProgress::OnOK() {}

void CVornDialogProgress::OnElementClick(int index) {
    const int id = Elements[index].Id;
    if (id == PROGRESS_ID_CLOSE || id == PROGRESS_ID_CANCEL) {
        OnCancel();
    }
}

void CVornDialogProgress::PaintPictureExtras(CDC& picture) {
    PaintProgressBar(picture, Percent);
}

// This dialog keeps the system's erasing of its background.
BOOL CVornDialogProgress::OnEraseBkgnd(CDC* dc) {
    return CWnd::OnEraseBkgnd(dc);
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

LRESULT CVornDialogProgress::OnJobDone(WPARAM result, LPARAM detail) {
    if (!Started) {
        return 0;
    }
    if (result == JOB_RESULT_OK) {
        // What the job read reaches the profile only now, while this dialog still waits.
        if (std::unique_ptr<DeviceReadResult> read = TakeDeviceJobRead(m_hWnd)) {
            theProfile.ApplyDeviceRead(std::move(*read));
        }
        EndDialog(IDOK);
        return 0;
    }
    // A key that cannot be written is named, so that the user can mend it: nothing was sent.
    const CString text = result == JOB_RESULT_KEY_REFUSED
                             ? KeyNotWrittenText(KeyOfSlot(static_cast<int>(detail)),
                                                 LayerOfSlot(static_cast<int>(detail)))
                             : InCurrentLanguage(JOB_FAILED_TEXT);
    AfxShowMessageBox(m_hWnd, text, CString(ModelNameOf(theProfile.ModelType)),
                      MB_OK | MB_ICONERROR);
    EndDialog(IDABORT);
    return 0;
}
