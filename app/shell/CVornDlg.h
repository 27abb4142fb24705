// CVornDlg: the main window. A painted keyboard with a toolbar above it, the layer switch,
// the legend of the assignment bars and a read-only text box that shows the banner, the
// most and least pressed keys and, for the key under the pointer, its press count and
// both layers' assignments. Keys with an assignment on the shown layer are drawn pressed,
// and those that do more than a single key carry a bar in the colour of their mode.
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

class CVornDlg : public CSkinnedDialog {
  public:
    explicit CVornDlg(CWnd* parent = nullptr);
    ~CVornDlg() override;

    HICON Icon;
    CSkinElement Elements[MAIN_ELEMENT_COUNT];
    COLORREF KindColors[MAIN_KIND_COLOR_COUNT];
    NOTIFYICONDATAW TrayIcon;
    CEdit InfoEdit;

    // The elements of the model's layout, unscaled.
    void FillElements(int modelType);
    // The Selected flags that follow the profile: the keys by the shown layer, the layer
    // labels by the layer button.
    void UpdateSelections();
    // The text box's text: the banner, and for a hovered key its count and assignments.
    CString InfoText() const;
    // The number of the key under the pointer, -1 when the pointer is over no key.
    int HoveredKey() const;

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    Pictures SkinPictures() const override;
    COLORREF ColorKey() const override;
    bool IsSkinnedEdit(int controlId) const override;
    void PaintElementExtras(CDC& picture, const CSkinElement& element) override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnEnSetfocusInfoEdit();

    DECLARE_MESSAGE_MAP()

  private:
    bool OpenKeyboard();
    bool FindModelIfUnknown();
    void FillTrayIcon();
    void PlaceInfoEdit();
    void PaintIcon();
    void UpdateInfoEdit();
    CString Banner() const;
    CString PressedKeyText(int key) const;
    CString HoveredKeyText(int key) const;
    CSkinElement* FindElement(int id);
};
