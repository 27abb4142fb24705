// CVornDialogProgress: the progress dialog of a device job. It runs the job's worker on a
// thread of its own, shows a bar while the keyboard is written or read, and ends with IDOK
// when the job has ended well, with IDABORT (after saying so) when the keyboard failed,
// and with IDCANCEL when the user closed it; a closed job's worker runs to its end in the
// background, and the next job waits for it.
#pragma once

#include "CSkinnedDialog.h"
#include "DeviceWorker.h"
#include "ProgressLayout.h"

// The jobs (Job values).
constexpr int JOB_WRITE_KEYS = 1;
constexpr int JOB_READ_ALL = 3;
constexpr int JOB_WRITE_LIGHTS = 4;
constexpr int JOB_READ_COUNTERS = 5;
constexpr int JOB_READ_LIGHTS = 6;

// What a job's WM_JOB_DONE carries in wParam.
constexpr WPARAM JOB_RESULT_OK = 0;
constexpr WPARAM JOB_RESULT_FAILED = 1;

// The pauses of the workers: after the keys are written, between keys and colours read,
// and with a full bar after the other jobs.
constexpr DWORD JOB_WRITE_KEYS_PAUSE_MS = 1000;
constexpr DWORD JOB_READ_ALL_PAUSE_MS = 2000;
constexpr DWORD JOB_FULL_BAR_PAUSE_MS = 1000;

// While an earlier worker still runs, the dialog looks again at this interval.
constexpr UINT_PTR PROGRESS_TIMER_WAIT_FOR_WORKER = 1;
constexpr UINT PROGRESS_WAIT_FOR_WORKER_MS = 100;

class CVornDialogProgress : public CSkinnedDialog {
  public:
    explicit CVornDialogProgress(CWnd* parent = nullptr);
    ~CVornDialogProgress() override;

    CSkinElement Elements[PROGRESS_ELEMENT_COUNT];
    int Percent = PROGRESS_PERCENT_START;
    int Job = 0;

    // The bar's length for a progress step of a job, in percent of its track: the key
    // jobs count 150 key slots, the others send 150 once; never more than a full track.
    static int PercentOfStep(int job, WPARAM step);
    // True once this dialog's own worker has started.
    bool JobStarted() const { return Started; }

    // The workers; each takes the profile.
    static UINT WriteKeysThreadProc(LPVOID profile);
    static UINT ReadAllThreadProc(LPVOID profile);
    static UINT WriteLightsThreadProc(LPVOID profile);
    static UINT ReadCountersThreadProc(LPVOID profile);
    static UINT ReadLightsThreadProc(LPVOID profile);

  protected:
    BOOL OnInitDialog() override;
    // Enter would end the dialog as if the job were done: it does nothing here.
    void OnOK() override;
    Pictures SkinPictures() const override;
    COLORREF ColorKey() const override;
    void PaintPictureExtras(CDC& picture) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    LRESULT OnDeviceProgress(WPARAM step, LPARAM);
    LRESULT OnJobDone(WPARAM result, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    void FillElements();
    void StartJobWhenFree();
    bool StartJob();

    bool Started = false;
};
