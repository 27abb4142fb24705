// The main window's commands: the toolbar, the tray icon, the exit with its questions,
// profile files, the help file, device removal and the click guard.
#include "CVornDlg.h"

#include "AfxMessageBox.h"
#include "AfxSystem.h"
#include "CKeyboardProfile.h"
#include "CMenu.h"
#include "CVornDialogBkLightSettings.h"
#include "CVornDialogKeyMapSettings.h"
#include "CVornDialogFirmwareUpdate.h"
#include "CVornDialogProgress.h"
#include "DeviceWorker.h"
#include "ProgramFolder.h"
#include "ShellTexts.h"
#include "resource.h"

namespace {

constexpr UINT QUESTION_STYLE = MB_YESNO | MB_ICONQUESTION;
constexpr UINT DONE_STYLE = MB_ICONWARNING;
constexpr UINT FAILURE_STYLE = MB_OK | MB_ICONERROR;
constexpr DWORD SAVE_DIALOG_FLAGS = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
// Only a file that is there can be opened.
constexpr DWORD OPEN_DIALOG_FLAGS = SAVE_DIALOG_FLAGS | OFN_FILEMUSTEXIST;
// While the way out waits for a firmware download, it looks at this interval.
constexpr DWORD DOWNLOAD_POLL_MS = 50;

CString ModelCaption() {
    return ModelNameOf(theProfile.ModelType);
}

} // namespace

void CVornDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (!theProfile.IsBusy) {
        CSkinnedDialog::OnLButtonUp(flags, point);
    }
}

void CVornDlg::OnElementClick(int index) {
    CSkinElement& element = Elements[index];
    switch (element.Id) {
    case MAIN_ID_LANGUAGE:
        SwitchLanguage(element);
        break;
    case MAIN_ID_READ_COUNTERS:
        RunJob(JOB_READ_COUNTERS);
        Repaint();
        break;
    case MAIN_ID_HELP:
        OpenHelp();
        break;
    case MAIN_ID_TO_TRAY:
        HideInTray();
        break;
    case MAIN_ID_EXIT:
        ExitWithQuestions();
        break;
    case MAIN_ID_SAVE:
        SaveProfile();
        break;
    case MAIN_ID_OPEN:
        OpenProfile();
        break;
    case MAIN_ID_DEFAULTS:
        theProfile.ResetToDefaults();
        Repaint();
        break;
    case MAIN_ID_WRITE_KEYS:
        RunJob(JOB_WRITE_KEYS);
        break;
    case MAIN_ID_READ_ALL:
        RunJob(JOB_READ_ALL);
        Repaint();
        break;
    case MAIN_ID_BACKLIGHT:
        OpenBacklightSettings();
        break;
    case MAIN_ID_FIRMWARE:
        OpenFirmwareUpdate();
        break;
    case MAIN_ID_LAYER:
        SwitchLayer(element);
        break;
    default: // a key: its settings on the layer shown
        EditKey(element.KeyNumber);
        break;
    }
}

void CVornDlg::EditKey(int key) {
    theProfile.CurrentKey = key;
    CVornDialogKeyMapSettings dialog;
    if (dialog.DoModal() == IDOK) {
        theProfile.IsDirty = 1;
    }
    Repaint();
}

void CVornDlg::SwitchLanguage(CSkinElement& button) {
    button.Selected = button.Selected ? 0 : 1;
    theProfile.Language = button.Selected ? LANGUAGE_EN_US : LANGUAGE_ZH_CN;
    Repaint();
}

void CVornDlg::SwitchLayer(CSkinElement& button) {
    theProfile.CurrentLayer = theProfile.CurrentLayer == LAYER_TOP ? LAYER_FN : LAYER_TOP;
    button.Selected = button.Selected ? 0 : 1;
    Repaint();
}

// Only a job that ended well counts: a written profile is no longer unwritten, and the
// user hears "OK!!". A closed job says nothing; a failed one has said so itself.
bool CVornDlg::RunJob(int job) {
    CVornDialogProgress progress;
    progress.Job = job;
    if (progress.DoModal() != IDOK) {
        return false;
    }
    if (job == JOB_WRITE_KEYS) {
        theProfile.IsDirty = 0;
    }
    Tell(CString(JOB_DONE_TEXT), DoneBoxCaption(theProfile.ModelType), DONE_STYLE);
    return true;
}

// The dialog keeps the colours it was left with in the profile; the window shows no
// colours, so nothing needs repainting.
void CVornDlg::OpenBacklightSettings() {
    CVornDialogBkLightSettings dialog(this);
    dialog.DoModal();
}

// Its result says nothing the window would act on.
void CVornDlg::OpenFirmwareUpdate() {
    CVornDialogFirmwareUpdate dialog;
    dialog.DoModal();
}

CString CVornDlg::HelpFilePath() {
    return CString((ProgramFolder() + HELP_FILE_NAME).c_str());
}

// The help file is not always there; its absence is no error to show.
void CVornDlg::OpenHelp() {
    AfxShellOpen(HelpFilePath());
}

// Without an icon to bring it back, the window stays where it is.
void CVornDlg::HideInTray() {
    if (!AfxNotifyIcon(NIM_ADD, &TrayIcon)) {
        return;
    }
    TrayIconAdded = true;
    ShowWindow(SW_HIDE);
}

void CVornDlg::RestoreFromTray() {
    ShowWindow(SW_SHOWNORMAL);
    RemoveTrayIcon();
}

void CVornDlg::RemoveTrayIcon() {
    if (TrayIconAdded) {
        AfxNotifyIcon(NIM_DELETE, &TrayIcon);
        TrayIconAdded = false;
    }
}

LRESULT CVornDlg::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != IDI_MAIN) {
        return 1;
    }
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        RestoreFromTray();
    } else if (mouseMessage == WM_RBUTTONUP) {
        ShowTrayMenu();
    }
    return 0;
}

// The menu's one item sends IDCANCEL: the way out with its questions.
void CVornDlg::ShowTrayMenu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CMenu menu;
    menu.CreatePopupMenu();
    const CString item = InCurrentLanguageOnly(TRAY_EXIT_ITEM);
    if (!item.IsEmpty()) {
        menu.AppendMenu(MF_STRING, IDCANCEL, item);
    }
    // A popup menu closes on a click elsewhere only while its owner is in front.
    SetForegroundWindow();
    menu.TrackPopupMenu(0, cursor.x, cursor.y, this);
    PostMessage(WM_NULL);
}

void CVornDlg::OnOK() {
    ExitWithQuestions();
}

void CVornDlg::OnCancel() {
    ExitWithQuestions();
}

// Unwritten keys and an unsaved profile are asked about before the window goes; a save
// that the user cancels, or that fails, keeps the window.
void CVornDlg::ExitWithQuestions() {
    if (Exiting) {
        return; // another way out while the questions are open
    }
    Exiting = true;
    WaitForFirmwareDownload();
    const bool leave =
        (!theProfile.IsDirty || Ask(InCurrentLanguage(UNSAVED_QUESTION)) == IDYES) &&
        (Ask(InCurrentLanguage(SAVE_QUESTION)) != IDYES || SaveProfile() == SaveResult::Saved);
    Exiting = false;
    if (leave) {
        EndDialog(IDOK);
    }
}

// A firmware download cut short would leave the keyboard without a whole firmware: the way
// out waits for its end, and says why.
void CVornDlg::WaitForFirmwareDownload() {
    if (!DeviceWorker::IsRunningToFinish()) {
        return;
    }
    Tell(InCurrentLanguage(EXIT_AFTER_DOWNLOAD_TEXT), ModelCaption(), MB_ICONINFORMATION);
    while (!DeviceWorker::WaitForEnd(DOWNLOAD_POLL_MS)) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

CVornDlg::SaveResult CVornDlg::SaveProfile() {
    CFileDialog dialog(FALSE, PROFILE_FILE_EXTENSION, nullptr, SAVE_DIALOG_FLAGS,
                       PROFILE_FILE_FILTER);
    SaveResult result = SaveResult::Cancelled;
    if (dialog.DoModal() == IDOK) {
        result = theProfile.SaveProfileFile(dialog.GetPathName()) ? SaveResult::Saved
                                                                  : SaveResult::Failed;
    }
    if (result == SaveResult::Failed) {
        Tell(InCurrentLanguage(SAVE_FAILED_TEXT), ModelCaption(), FAILURE_STYLE);
    }
    Repaint();
    return result;
}

// A file that cannot be read leaves the profile as it was. The window then drops clicks
// for a moment, so that the file dialog's last click does not reach the keyboard picture.
void CVornDlg::OpenProfile() {
    CFileDialog dialog(TRUE, PROFILE_FILE_EXTENSION, nullptr, OPEN_DIALOG_FLAGS,
                       PROFILE_FILE_FILTER);
    if (dialog.DoModal() == IDOK && !theProfile.LoadProfileFile(dialog.GetPathName())) {
        Tell(InCurrentLanguage(OPEN_FAILED_TEXT), ModelCaption(), FAILURE_STYLE);
    }
    Repaint();
    theProfile.IsBusy = 1;
    SetTimer(TIMER_CLICK_GUARD, CLICK_GUARD_MS);
}

int CVornDlg::Ask(const CString& question) {
    return AfxShowMessageBox(m_hWnd, question, ModelCaption(), QUESTION_STYLE);
}

void CVornDlg::Tell(const CString& text, const CString& caption, UINT style) {
    AfxShowMessageBox(m_hWnd, text, caption, style);
}

void CVornDlg::Repaint() {
    Invalidate(FALSE);
}

// One unplug brings several notices, some while the box is open: the box comes once.
LRESULT CVornDlg::OnDeviceChange(WPARAM, LPARAM) {
    if (KeyboardGone || theProfile.Device.DetectDevice()) {
        return 0;
    }
    KeyboardGone = true;
    AfxMessageBox(CString(KEYBOARD_REMOVED_TEXT), MB_OK);
    ::PostQuitMessage(0);
    return 0;
}

void CVornDlg::OnTimer(UINT_PTR id) {
    if (id == TIMER_CLICK_GUARD) {
        theProfile.IsBusy = 0;
        KillTimer(TIMER_CLICK_GUARD);
    }
    Default();
}

// However the window goes, its tray icon goes with it, and a device worker still using the
// profile ends before the program takes the profile down.
void CVornDlg::OnDestroy() {
    RemoveTrayIcon();
    DeviceWorker::FinishBeforeExit();
    Default();
}
