// CVornDialogFirmwareUpdate: the firmware update dialog. It shows the keyboard's version,
// takes a firmware file whose title begins with the connected model's prefix, and sends it
// to the keyboard on a worker thread with a progress bar, saying in a box how it ended.
// The file is read and checked whole before anything is sent. While a download runs the
// dialog stays: nothing else may talk to the keyboard, and the download must not be cut.
#pragma once

#include "CEdit.h"
#include "CSkinnedDialog.h"
#include "FirmwareLayout.h"
#include "JobMessages.h"

class CKeyboardProfile;

constexpr const wchar_t* FIRMWARE_FILE_EXTENSION = L"bin";
constexpr const wchar_t* FIRMWARE_FILE_FILTER = L"bin(*.bin)|*.bin||";

// While another worker still runs, the dialog looks again at this interval.
constexpr UINT_PTR FIRMWARE_TIMER_WAIT_FOR_WORKER = 1;
constexpr UINT FIRMWARE_WAIT_FOR_WORKER_MS = 100;

class CVornDialogFirmwareUpdate : public CSkinnedDialog {
  public:
    explicit CVornDialogFirmwareUpdate(CWnd* parent = nullptr);
    ~CVornDialogFirmwareUpdate() override;

    CSkinElement Elements[FIRMWARE_ELEMENT_COUNT];
    CString FirmwarePath;  // the last accepted file, shown in PathEdit
    CString FirmwareTitle; // the title of the last file chosen, accepted or not
    int Percent = 0;
    int Idle = 1; // 1 when Update may start a download
    CEdit VersionEdit;
    CEdit PathEdit;

    // The bar's length in percent for a step of the download (0 to 150).
    static int PercentOfStep(WPARAM step);
    // True from Update until this dialog's download has told its result.
    bool Downloading() const { return DownloadRunning; }

    // The worker: reads the profile's FirmwarePath, checks it and sends it; posts its result.
    static UINT FirmwareDownloadThreadProc(LPVOID profile);
    // What the worker does before it posts: the result of reading, checking and sending.
    static WPARAM DownloadFirmwareFile(CKeyboardProfile& profile, HWND notify);

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter, Esc and the close command: the dialog goes, unless a download runs.
    void OnOK() override;
    void OnCancel() override;
    void OnElementClick(int index) override;
    bool IsSkinnedEdit(int controlId) const override;
    void PaintPictureExtras(CDC& picture) override;

    void OnEnSetfocusVersionEdit();
    void OnEnSetfocusPathEdit();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnDeviceProgress(WPARAM step, LPARAM);
    LRESULT OnJobDone(WPARAM result, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    void PlaceEdits();
    // Reads the version now, or as soon as the keyboard is free: another worker has ended
    // and no download of this dialog runs.
    void ReadVersionWhenFree();
    void ReadVersion();
    void OpenFirmwareFile();
    void StartDownload();
    void StartDownloadWhenFree();
    // False, after telling the user why, while a download runs.
    bool MayClose();
    void CloseDialog(int result);
    void Tell(const CString& text, const CString& caption, UINT style);

    bool DownloadRunning = false; // this dialog's download was asked for and has not ended
    bool WorkerStarted = false;   // its worker runs
    bool VersionWanted = false;   // a version read waits for a worker, or for the download
};
