/*
 * Updates the keyboard's firmware and shows its version. A chosen file is accepted only when its
 * title matches the profile's model. The download runs on a DeviceWorker thread that reads
 * theProfile and posts WM_DEVICE_PROGRESS steps, then WM_JOB_DONE with a FIRMWARE_RESULT value, to
 * the window stored in theProfile.NotifyWindow. While an earlier worker still runs, version reads
 * and download starts wait on a timer. DownloadRunning and WorkerStarted gate closing, clicks and
 * the worker's messages; Idle must be nonzero for Update to start, and Percent drives the progress
 * bar.
 */
#include "CVornDialogFirmwareUpdate.h"

#include "AfxMessageBox.h"
#include "CFileDialog.h"
#include "CKeyboardProfile.h"
#include "DeviceWorker.h"
#include "FirmwareFile.h"
#include "MessageMapEntries.h"
#include "ModelNames.h"
#include "ShellTexts.h"
#include "SkinGeometry.h"
#include "resource.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>

namespace {

// The library writes at most this many characters of the version.
constexpr std::size_t FIRMWARE_VERSION_TEXT_CHARS = 62;
constexpr UINT WARNING_STYLE = MB_ICONWARNING;

constexpr LocalizedText VERSION_FAILED_TEXT{u"读取键盘版本失败",
                                            u"Failed on reading keyboard version infomation"};
constexpr LocalizedText OTHER_MODEL_TEXT{u"固件不匹配，请选择",
                                         u"The firmware does not match,please select "};
// Shown in English whatever the current language.
constexpr const char16_t* NOT_MATCHING_TEXT = u"The firmware does not match";
constexpr LocalizedText DOWNLOADED_TEXT{
    u"固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。",
    u"The Firmware is downloaded successfully.\r\nPlease keep the USB plug in until three "
    u"indicator lights flash simultaneously.\r\nThen firmware updated completely,pleased unplug "
    u"the USB and plug in."};
constexpr LocalizedText DOWNLOAD_FAILED_TEXT{u"固件下载失败!", u"Firmware download failed."};
constexpr LocalizedText FIRMWARE_OPEN_FAILED_TEXT{u"打开固件文件失败", u"Can't open firmware file"};
constexpr LocalizedText FIRMWARE_INVALID_TEXT{
    u"固件文件已损坏或不是固件文件，未向键盘发送任何数据。",
    u"The file is damaged or is not a firmware file. Nothing was sent to the keyboard."};
constexpr LocalizedText DOWNLOAD_RUNNING_TEXT{
    u"正在下载固件，请等待下载结束。",
    u"The firmware is being downloaded. Please wait until the download has ended."};

// Serves as the caption of warnings and ends the model-mismatch text.
CString ModelCaption() {
    return ModelNameOf(theProfile.ModelType);
}

} // namespace

BEGIN_MESSAGE_MAP(CVornDialogFirmwareUpdate, CSkinnedDialog)
    ON_EN_SETFOCUS(IDC_FIRMWARE_PATH_EDIT, &CVornDialogFirmwareUpdate::OnEnSetfocusPathEdit)
    ON_EN_SETFOCUS(IDC_FIRMWARE_VERSION_EDIT, &CVornDialogFirmwareUpdate::OnEnSetfocusVersionEdit)
    ON_MESSAGE(WM_DEVICE_PROGRESS, &CVornDialogFirmwareUpdate::OnDeviceProgress)
    ON_MESSAGE(WM_JOB_DONE, &CVornDialogFirmwareUpdate::OnJobDone)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVornDialogFirmwareUpdate::CVornDialogFirmwareUpdate(CWnd* parent)
    : CSkinnedDialog(FIRMWARE_DIALOG, Elements, parent) {}

CVornDialogFirmwareUpdate::~CVornDialogFirmwareUpdate() = default;

// Clamps the step to PROGRESS_FULL_SCALE and scales it to 0..100, truncating. Half the full scale
// gives 50, and anything past the full scale gives 100.
int CVornDialogFirmwareUpdate::PercentOfStep(WPARAM step) {
    return static_cast<int>(std::min<WPARAM>(step, PROGRESS_FULL_SCALE)) * 100 /
           PROGRESS_FULL_SCALE;
}

UINT CVornDialogFirmwareUpdate::FirmwareDownloadThreadProc(LPVOID parameter) {
    // This is the profile passed to DeviceWorker::Start, theProfile itself, so the thread sees the
    // path and window the dialog set before the start.
    CKeyboardProfile& profile = *static_cast<CKeyboardProfile*>(parameter);
    // The window named when the download started: the dialog stays until it hears the end.
    const HWND target = profile.NotifyWindow;
    PostJobDone(target, DownloadFirmwareFile(profile, target));
    return 0;
}

// Nothing reaches the keyboard unless the whole file was read and is Intel HEX that the
// download carries line for line.
WPARAM CVornDialogFirmwareUpdate::DownloadFirmwareFile(CKeyboardProfile& profile, HWND notify) {
    FirmwareText text;
    const std::filesystem::path path(static_cast<const wchar_t*>(profile.FirmwarePath));
    // TooLarge is reported as an invalid file, and NoBuffer as a failure that a later try may get
    // past. Any other outcome besides Read counts as a file that could not be opened.
    switch (ReadFirmwareFile(path, text)) {
    case FirmwareRead::Read:
        break;
    case FirmwareRead::NoBuffer:
        return FIRMWARE_RESULT_NO_BUFFER;
    case FirmwareRead::TooLarge:
        return FIRMWARE_RESULT_INVALID;
    case FirmwareRead::OpenFailed:
    default:
        return FIRMWARE_RESULT_OPEN_FAILED;
    }
    const std::string_view bytes(text.Bytes.get(), static_cast<std::size_t>(text.Size));
    if (CheckIntelHex(bytes).Fault != HexFault::None) {
        return FIRMWARE_RESULT_INVALID;
    }
    // The only step that talks to the keyboard; its result becomes OK or FAILED.
    return profile.Device.WriteFirmwareToKeyboard(text.Bytes.get(), text.Size, notify)
               ? FIRMWARE_RESULT_OK
               : FIRMWARE_RESULT_FAILED;
}

void CVornDialogFirmwareUpdate::DoDataExchange(CDataExchange* exchange) {
    CSkinnedDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_FIRMWARE_VERSION_EDIT, VersionEdit);
    DDX_Control(exchange, IDC_FIRMWARE_PATH_EDIT, PathEdit);
}

BOOL CVornDialogFirmwareUpdate::OnInitDialog() {
    CSkinnedDialog::OnInitDialog();
    Idle = 1;
    Percent = 0;
    // Set before any worker can start, so the thread procedure posts its messages to this dialog.
    theProfile.NotifyWindow = m_hWnd;
    PlaceEdits();
    ReadVersionWhenFree();
    return TRUE;
}

void CVornDialogFirmwareUpdate::PlaceEdits() {
    const float scale = theProfile.UiScale;
    const int fontHeight = ScaleCoordinate(FIRMWARE_EDIT_FONT_HEIGHT, scale);
    const std::pair<CEdit*, SkinRect> edits[] = {{&VersionEdit, FIRMWARE_VERSION_EDIT_RECT},
                                                 {&PathEdit, FIRMWARE_PATH_EDIT_RECT}};
    for (const auto& [edit, design] : edits) {
        // The design rectangles and the font height are scaled by the same UiScale.
        const RECT area = ScaleRect({design.Left, design.Top, design.Right, design.Bottom}, scale);
        edit->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        ApplyEditFont(*edit, fontHeight);
    }
}

// A closed progress dialog's worker may still talk to the keyboard: the version waits.
void CVornDialogFirmwareUpdate::ReadVersionWhenFree() {
    if (DeviceWorker::IsRunning()) {
        // Remembered so that the timer, or the end of a download, makes the read later.
        VersionWanted = true;
        SetTimer(FIRMWARE_TIMER_WAIT_FOR_WORKER, FIRMWARE_WAIT_FOR_WORKER_MS);
        return;
    }
    VersionWanted = false;
    ReadVersion();
}

void CVornDialogFirmwareUpdate::ReadVersion() {
    // Two characters beyond what the library writes, all zero, so the text ends within the buffer;
    // wcsnlen still caps it at 62.
    wchar_t version[FIRMWARE_VERSION_TEXT_CHARS + 2] = {};
    if (!theProfile.Device.ReadKeyboardVersion(version)) {
        // An empty text in the current language shows no box.
        const CString text = InCurrentLanguageOnly(VERSION_FAILED_TEXT);
        if (!text.IsEmpty()) {
            Tell(text, CString(), MB_OK);
        }
        return;
    }
    const std::wstring shown(version, ::wcsnlen(version, FIRMWARE_VERSION_TEXT_CHARS));
    VersionEdit.SetWindowText(shown.c_str());
}

void CVornDialogFirmwareUpdate::OpenFirmwareFile() {
    CFileDialog dialog(TRUE, FIRMWARE_FILE_EXTENSION, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FIRMWARE_FILE_FILTER);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const CString path = dialog.GetPathName();
    FirmwareTitle = CString(FileTitleOfPath(path));
    // FirmwareTitle has already been replaced when this check fails. The previous path stays
    // shown, but Update refuses until a matching file is chosen.
    if (!FirmwareTitleMatches(FirmwareTitle, theProfile.ModelType)) {
        Tell(InCurrentLanguage(OTHER_MODEL_TEXT) + ModelCaption(), ModelCaption(), WARNING_STYLE);
        return;
    }
    FirmwarePath = path;
    PathEdit.SetWindowText(FirmwarePath);
    // Re-arms Update after a download that ended on an unreadable or invalid file.
    Idle = 1;
}

void CVornDialogFirmwareUpdate::StartDownload() {
    if (!FirmwareTitleMatches(FirmwareTitle, theProfile.ModelType)) {
        Tell(CString(NOT_MATCHING_TEXT), ModelCaption(), WARNING_STYLE);
        return;
    }
    // A second click during a download does nothing, and so does a click after a failed open
    // before a new file is chosen.
    if (Idle == 0 || DownloadRunning) {
        return;
    }
    Idle = 0;
    // The worker reads the path from the profile, not from the dialog.
    theProfile.FirmwarePath = FirmwarePath;
    // The bar shows 1 percent before any progress message arrives.
    Percent = 1;
    DownloadRunning = true;
    StartDownloadWhenFree();
    Invalidate(FALSE);
}

// The download waits for a worker that still runs; a thread that cannot be made is a
// failed download.
void CVornDialogFirmwareUpdate::StartDownloadWhenFree() {
    if (DeviceWorker::IsRunning()) {
        SetTimer(FIRMWARE_TIMER_WAIT_FOR_WORKER, FIRMWARE_WAIT_FOR_WORKER_MS);
        return;
    }
    // WorkerStarted tells OnTimer whether the start is still pending, and lets OnDestroy wait for
    // the thread.
    WorkerStarted = DeviceWorker::Start(&FirmwareDownloadThreadProc, theProfile, m_hWnd, true);
    if (!WorkerStarted) {
        // Posted so that the failure takes the normal end path, which clears DownloadRunning and
        // tells the user.
        PostMessage(WM_JOB_DONE, FIRMWARE_RESULT_FAILED, 0);
    }
}

bool CVornDialogFirmwareUpdate::MayClose() {
    // A running download refuses the close, with a warning.
    if (!DownloadRunning) {
        return true;
    }
    Tell(InCurrentLanguage(DOWNLOAD_RUNNING_TEXT), ModelCaption(), WARNING_STYLE);
    return false;
}

void CVornDialogFirmwareUpdate::CloseDialog(int result) {
    if (!MayClose()) {
        return;
    }
    // Clears the bar state before the dialog ends.
    Idle = 1;
    Percent = 0;
    EndDialog(result);
}

void CVornDialogFirmwareUpdate::OnOK() {
    CloseDialog(IDOK);
}

void CVornDialogFirmwareUpdate::OnCancel() {
    CloseDialog(IDCANCEL);
}

void CVornDialogFirmwareUpdate::Tell(const CString& text, const CString& caption, UINT style) {
    // An empty caption is passed as null.
    AfxShowMessageBox(m_hWnd, text, caption.IsEmpty() ? nullptr : static_cast<LPCWSTR>(caption),
                      style);
}

bool CVornDialogFirmwareUpdate::IsSkinnedEdit(int controlId) const {
    return controlId == IDC_FIRMWARE_VERSION_EDIT || controlId == IDC_FIRMWARE_PATH_EDIT;
}

void CVornDialogFirmwareUpdate::PaintPictureExtras(CDC& picture) {
    PaintProgressBar(picture, Percent);
}

void CVornDialogFirmwareUpdate::OnElementClick(int index) {
    // Get Version and Open are ignored during a download. Update is guarded in StartDownload, and
    // closing in CloseDialog.
    switch (Elements[index].Id) {
    case FIRMWARE_ID_CLOSE:
    case FIRMWARE_ID_CANCEL:
        CloseDialog(IDCANCEL);
        break;
    case FIRMWARE_ID_GET_VERSION:
        if (!DownloadRunning) {
            ReadVersionWhenFree();
        }
        break;
    case FIRMWARE_ID_OPEN:
        if (!DownloadRunning) {
            OpenFirmwareFile();
        }
        break;
    case FIRMWARE_ID_UPDATE:
        StartDownload();
        break;
    default:
        break;
    }
}

void CVornDialogFirmwareUpdate::OnEnSetfocusVersionEdit() {
    VersionEdit.HideCaret();
}

void CVornDialogFirmwareUpdate::OnEnSetfocusPathEdit() {
    PathEdit.HideCaret();
}

void CVornDialogFirmwareUpdate::OnTimer(UINT_PTR id) {
    // The timer is killed only once no worker runs. A pending download start goes before a pending
    // version read, which then waits for the download's end.
    if (id == FIRMWARE_TIMER_WAIT_FOR_WORKER && !DeviceWorker::IsRunning()) {
        KillTimer(FIRMWARE_TIMER_WAIT_FOR_WORKER);
        if (DownloadRunning && !WorkerStarted) {
            StartDownloadWhenFree();
        } else if (VersionWanted) {
            ReadVersionWhenFree();
        }
    }
    // Every timer message also goes to the default handling.
    Default();
}

// Only a quit of the whole program takes the dialog down during a download: the worker
// ends (its keyboard writes are bounded) before the window it posts to goes.
void CVornDialogFirmwareUpdate::OnDestroy() {
    if (WorkerStarted && DownloadRunning) {
        DeviceWorker::WaitForEnd(INFINITE);
    }
    Default();
}

LRESULT CVornDialogFirmwareUpdate::OnDeviceProgress(WPARAM step, LPARAM) {
    // Ignored unless this dialog has started a worker.
    if (!WorkerStarted) {
        return 0;
    }
    Percent = PercentOfStep(step);
    Idle = 0;
    const SkinRect& track = SKIN_PROGRESS_TRACK;
    // Only the progress track is repainted.
    InvalidateDesignArea({track.Left, track.Top, track.Right, track.Bottom});
    return 0;
}

LRESULT CVornDialogFirmwareUpdate::OnJobDone(WPARAM result, LPARAM) {
    // An end message that arrives with no download running, such as a repeat, is ignored.
    if (!DownloadRunning) {
        return 0;
    }
    // Cleared before the message box, so the dialog may close, and further worker messages are
    // ignored, while the box is up.
    DownloadRunning = false;
    WorkerStarted = false;
    const LocalizedText* text = nullptr;
    switch (result) {
    case FIRMWARE_RESULT_OK:
        Idle = 1;
        text = &DOWNLOADED_TEXT;
        break;
    case FIRMWARE_RESULT_FAILED:
    case FIRMWARE_RESULT_NO_BUFFER: // a later try may find the memory
        Idle = 1;
        text = &DOWNLOAD_FAILED_TEXT;
        break;
    // Idle stays 0 here, so Update does nothing until Open accepts a file again.
    case FIRMWARE_RESULT_OPEN_FAILED:
        text = &FIRMWARE_OPEN_FAILED_TEXT;
        break;
    case FIRMWARE_RESULT_INVALID:
        text = &FIRMWARE_INVALID_TEXT;
        break;
    default:
        break;
    }
    if (text != nullptr) {
        const CString shown = InCurrentLanguageOnly(*text);
        if (!shown.IsEmpty()) {
            Tell(shown, CString(), MB_OK);
        }
    }
    // A version read that waited for the keyboard, and was overtaken by the download, is
    // made now that the dialog is free; after a successful download the keyboard restarts
    // into its new firmware and cannot answer, so the read is dropped.
    if (result == FIRMWARE_RESULT_OK) {
        VersionWanted = false;
    } else if (VersionWanted) {
        ReadVersionWhenFree();
    }
    return 0;
}
