// CVornDlg: the main window. A painted keyboard with a toolbar above it, the layer switch,
// the legend of the assignment bars and a read-only text box that shows the banner, the
// most and least pressed keys and, for the key under the pointer, its press count and
// both layers' assignments. Keys with an assignment on the shown layer are drawn pressed,
// and those that do more than a single key carry a bar in the colour of their mode.
//
// The toolbar runs the device jobs, switches language and layer, resets the profile, saves
// and opens profile files, opens the help file and hides the window in the tray
// (CVornDlgCommands.cpp). Every way out (the exit button, Esc, Enter, the tray menu) asks
// about unwritten and unsaved work first; when the keyboard is unplugged the program says
// so and ends.
#pragma once

#include "CEdit.h"
#include "CSkinnedDialog.h"
#include "MainWindowLayout.h"

#include <shellapi.h>

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 101;
constexpr const wchar_t* KEYBOARD_NOT_CONNECTED_TEXT = L"Keyboard is not connected!";
constexpr const wchar_t* KEYBOARD_OCCUPIED_TEXT = L"Keyboard has be occupied!";
constexpr int KEYBOARD_VERSION_CHARS = 64; // the library writes up to 62 characters
constexpr int TRAY_TIP_CHARS = 128;
// After the open-profile dialog the window drops clicks for a moment.
constexpr UINT_PTR TIMER_CLICK_GUARD = 1;
constexpr UINT CLICK_GUARD_MS = 500;
constexpr const wchar_t* HELP_FILE_NAME = L"\\Zelvo.chm";
constexpr const wchar_t* PROFILE_FILE_EXTENSION = L"pro";
constexpr const wchar_t* PROFILE_FILE_FILTER = L"pro(*.pro)|*.pro|All Files(*.*)|*.*||";

class CVornDlg : public CSkinnedDialog {
  public:
    explicit CVornDlg(CWnd* parent = nullptr);
    ~CVornDlg() override;

    HICON Icon;
    CSkinElement Elements[MAIN_ELEMENT_COUNT];
    COLORREF KindColors[MAIN_KIND_COLOR_COUNT];
    NOTIFYICONDATAW TrayIcon;
    CEdit InfoEdit;

    // The Selected flags that follow the profile: the keys by the shown layer, the layer
    // labels by the layer button.
    void UpdateSelections();
    // The text box's text: the banner, and for a hovered key its count and assignments.
    CString InfoText() const;
    // The number of the key under the pointer, -1 when the pointer is over no key.
    int HoveredKey() const;

    // "Zelvo.chm" in the program's folder.
    static CString HelpFilePath();
    bool TrayIconShown() const { return TrayIconAdded; }

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter, Esc, the close command and the tray menu's item: the exit with its questions.
    void OnOK() override;
    void OnCancel() override;
    // The toolbar's commands and the keys.
    void OnElementClick(int index) override;
    bool IsSkinnedEdit(int controlId) const override;
    // The keys' and the layer labels' Selected flags from the profile.
    void PreparePaint() override;
    void PaintElementExtras(CDC& picture, const CSkinElement& element) override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnEnSetfocusInfoEdit();
    // Drops clicks while the window is busy (the click guard).
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    LRESULT OnDeviceChange(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    enum class SaveResult { Saved, Cancelled, Failed };

    bool OpenKeyboard();
    bool FindModelIfUnknown();
    void FillTrayIcon();
    void PlaceInfoEdit();
    void PaintIcon();
    void UpdateInfoEdit(const CString& text);
    CString Banner() const;
    CString PressedKeyText(int key) const;
    CString HoveredKeyText(int key) const;

    // The key settings dialog for a key on the layer shown; IDOK means the profile changed.
    void EditKey(int key);
    void SwitchLanguage(CSkinElement& button);
    void SwitchLayer(CSkinElement& button);
    // Runs a device job in the progress dialog; true when it ended well.
    bool RunJob(int job);
    void OpenBacklightSettings();
    void OpenFirmwareUpdate();
    void OpenHelp();
    void HideInTray();
    void RestoreFromTray();
    void ShowTrayMenu();
    void RemoveTrayIcon();
    void ExitWithQuestions();
    void WaitForFirmwareDownload();
    SaveResult SaveProfile();
    void OpenProfile();
    int Ask(const CString& question);
    void Tell(const CString& text, const CString& caption, UINT style);
    void Repaint();

    bool TrayIconAdded = false;
    bool Exiting = false;
    bool KeyboardGone = false;
};
