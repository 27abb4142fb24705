// CVornDialogProgress: the progress dialog of a device job. It runs the job's worker on a
// thread of its own, shows a bar while the keyboard is written or read, and ends with IDOK
// when the job has ended well, with IDABORT (after saying so) when the keyboard failed,
// and with IDCANCEL when the user closed it; a closed job's worker runs to its end in the
// background, and the next job waits for it.
//
// The worked example of a skinned dialog: its table and descriptor are ProgressLayout, its
// workers DeviceJobs; the class states only what its elements do, the bar, and the job.
#pragma once

#include "CSkinnedDialog.h"
#include "DeviceJobs.h"
#include "ProgressLayout.h"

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

  protected:
    BOOL OnInitDialog() override;
    // Enter would end the dialog as if the job were done: it does nothing here.
    void OnOK() override;
    void OnElementClick(int index) override;
    void PaintPictureExtras(CDC& picture) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnDeviceProgress(WPARAM step, LPARAM);
    LRESULT OnJobDone(WPARAM result, LPARAM detail);

    DECLARE_MESSAGE_MAP()

  private:
    void StartJobWhenFree();
    bool StartJob();

    bool Started = false;
};
