// Dialogs from a template: the modal loop of DoModal (owner disabled while it runs,
// EndDialog's value returned, PreTranslateMessage seeing the keys, Enter and Esc), the
// colour handler for a read-only edit, DDX_Control, and the driver's clicks and pictures.
#include "DialogDriver.h"
#include "Framework.h"
#include "TemporaryFolder.h"
#include "TestResources.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Used both as the edit's background colour and for its brush, so the whole read-only edit shows
// one colour; the picture tests compare a pixel near its bottom-right corner against this value.
constexpr COLORREF EditBackColor = RGB(20, 20, 20);
constexpr COLORREF EditTextColor = RGB(255, 111, 0);

// Records what reaches the dialog: the keys PreTranslateMessage sees, the CTLCOLOR kind each
// control asked with, the last button-up point, and how many hit tests arrived.
class ProbeDialog : public CDialogEx {
  public:
    explicit ProbeDialog(CWnd* parent = nullptr) : CDialogEx(IDD_PROBE, parent) {}

    // Only WM_KEYDOWN is recorded, so one press and release leaves one entry. The base call must
    // stay because the tests expect Enter and Esc to still end the dialog.
    BOOL PreTranslateMessage(MSG* message) override {
        if (message->message == WM_KEYDOWN) {
            KeysSeen.push_back(static_cast<UINT>(message->wParam));
        }
        return CDialogEx::PreTranslateMessage(message);
    }

    // Where the read-only edit lies in the dialog's client area.
    CRect ReadOnlyEditRect() const {
        CRect edit;
        ReadOnlyEdit.GetWindowRect(&edit);
        // GetWindowRect gives screen coordinates; converting them to the dialog's client area
        // matches the points the tests read from a captured picture.
        ScreenToClient(&edit);
        return edit;
    }

    // DDX_Control binds this member to the template's edit. After DoModal the first test expects
    // its m_hWnd to be null again.
    CEdit ReadOnlyEdit;
    std::vector<UINT> KeysSeen;
    std::map<int, UINT> ColorKinds; // control id -> CTLCOLOR_... it asked with
    // (-1, -1) stands for no button-up yet; the click test expects (250, 100) here.
    CPoint LastClick{-1, -1};
    int HitTests = 0;

  protected:
    void DoDataExchange(CDataExchange* exchange) override {
        CDialogEx::DoDataExchange(exchange);
        DDX_Control(exchange, IDC_READONLY_EDIT, ReadOnlyEdit);
    }

    BOOL OnInitDialog() override {
        // The base OnInitDialog runs the data exchange that binds ReadOnlyEdit, so SetWindowText
        // below has to come after it.
        CDialogEx::OnInitDialog();
        // A fixed size in pixels, rather than the template's dialog units, keeps the tests' fixed
        // client points inside the dialog.
        MoveWindow(100, 100, 320, 120);
        ReadOnlyEdit.SetWindowText(L"Zelvo 编程软件");
        return TRUE;
    }

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
        HBRUSH brush = CDialogEx::OnCtlColor(dc, control, kind);
        // Every control's kind is recorded, which lets the test compare the read-only edit with
        // the writable one. A read-only edit asks as static text, so kind is CTLCOLOR_STATIC for
        // it.
        ColorKinds[control->GetDlgCtrlID()] = kind;
        if (control->GetDlgCtrlID() != IDC_READONLY_EDIT) {
            return brush;
        }
        // Text colour and background colour set the character cells, and the returned brush paints
        // the rest.
        dc->SetTextColor(EditTextColor);
        dc->SetBkColor(EditBackColor);
        return EditBrush;
    }

    void OnLButtonUp(UINT flags, CPoint point) {
        LastClick = point;
        CDialogEx::OnLButtonUp(flags, point);
    }

    LRESULT OnNcHitTest(CPoint point) {
        ++HitTests;
        return CDialogEx::OnNcHitTest(point);
    }

    DECLARE_MESSAGE_MAP()

  private:
    // The system paints with this brush after OnCtlColor returns, so it must live as long as the
    // dialog; as a member it does.
    CBrush EditBrush{EditBackColor};
};

// The handlers for these three messages are not virtual, so without these entries they would never
// run.
BEGIN_MESSAGE_MAP(ProbeDialog, CDialogEx)
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONUP()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class Owner : public CWnd {
  public:
    // A visible popup, so that the tests can watch DoModal disable it and then give activation
    // back to it.
    Owner() {
        CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0);
    }
};

TEST(Dialog, DoModalDisablesTheOwnerAndAnswersEndDialog) {
    Owner owner;
    ProbeDialog dialog(&owner);
    bool ownerEnabledDuring = true;
    bool visibleDuring = false;
    bool editBound = false;
    INT_PTR result = gui::RunModal(dialog, [&](CDialog& running) {
        ownerEnabledDuring = owner.IsWindowEnabled() != FALSE;
        visibleDuring = running.IsWindowVisible() != FALSE;
        editBound = CWnd::FromHandlePermanent(::GetDlgItem(running.m_hWnd, IDC_READONLY_EDIT)) ==
                    &dialog.ReadOnlyEdit;
        // The value given to EndDialog becomes DoModal's result. Until then, the checks above run
        // while the loop is still going.
        running.EndDialog(42);
    });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(visibleDuring);
    EXPECT_TRUE(editBound);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Activation returns to the owner only if DoModal enabled it again before the dialog window
    // went away.
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.ReadOnlyEdit.m_hWnd, nullptr);
}

TEST(Dialog, EnterAndEscEndItThroughOkAndCancel) {
    struct Case {
        UINT Key;
        INT_PTR Result;
    };
    for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        // A fresh dialog is used for each key, because after DoModal returns the dialog no longer
        // has a window.
        ProbeDialog dialog;
        INT_PTR result = gui::RunModal(dialog, [&](CDialog& running) {
            CWnd* edit = running.GetDlgItem(IDC_WRITABLE_EDIT);
            edit->SetFocus();
            gui::PressKey(edit->m_hWnd, c.Key);
        });
        EXPECT_EQ(result, c.Result) << c.Key;
        EXPECT_EQ(dialog.KeysSeen, std::vector<UINT>{c.Key});
    }
}

TEST(Dialog, TheThreadsQuitEndsTheLoopAndStaysForTheLoopsOutside) {
    Owner owner;
    ProbeDialog dialog(&owner);
    // WM_QUIT ends the modal loop with -1 and is posted again, so the PeekMessage below finds it
    // with exit code 5.
    INT_PTR result = gui::RunModal(dialog, [](CDialog&) { ::PostQuitMessage(5); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 5u);
}

TEST(Dialog, DestroyingTheWindowEndsTheLoop) {
    Owner owner;
    ProbeDialog dialog(&owner);
    INT_PTR result = gui::RunModal(dialog, [](CDialog& running) { running.DestroyWindow(); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(Dialog, AReadOnlyEditAsksForItsColoursAsStaticText) {
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PROBE));
    dialog.ShowWindow(SW_SHOWNORMAL);
    gui::WindowPicture picture = gui::WindowPicture::Capture(dialog.m_hWnd);
    EXPECT_EQ(dialog.ColorKinds[IDC_READONLY_EDIT], static_cast<UINT>(CTLCOLOR_STATIC));
    EXPECT_EQ(dialog.ColorKinds[IDC_WRITABLE_EDIT], static_cast<UINT>(CTLCOLOR_EDIT));
    CRect edit = dialog.ReadOnlyEditRect();
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.At(edit.right - 2, edit.bottom - 2), EditBackColor);
}

TEST(Dialog, TheDriverClicksAtAClientPointAndSavesThePicture) {
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PROBE));
    dialog.ShowWindow(SW_SHOWNORMAL);
    gui::Click(dialog.m_hWnd, CPoint(250, 100));
    // Click sends the hit test directly but only posts the button messages, so they reach the
    // dialog only through this pump.
    gui::PumpMessages();
    EXPECT_EQ(dialog.LastClick, CPoint(250, 100));
    EXPECT_GE(dialog.HitTests, 1);

    // A layered window with a colour key is read as drawn, the key colour included.
    dialog.ModifyStyleEx(0, WS_EX_LAYERED);
    // The key is the dialog's face colour, so on screen most of the dialog would be see-through.
    // The capture is expected to read it anyway.
    dialog.SetLayeredWindowAttributes(::GetSysColor(COLOR_BTNFACE), 0, LWA_COLORKEY);
    gui::WindowPicture picture = gui::WindowPicture::Capture(dialog.m_hWnd);
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.At(2, 2), ::GetSysColor(COLOR_BTNFACE));
    CRect edit = dialog.ReadOnlyEditRect();
    EXPECT_EQ(picture.At(edit.right - 2, edit.bottom - 2), EditBackColor);
    const TemporaryFolder folder;
    const auto path = folder.Path("dialog.bmp");
    ASSERT_TRUE(picture.SaveBmp(path.wstring()));
    // A 24-bit BMP pads each row to a multiple of 4 bytes; for example a width of 313 gives 939
    // bytes, padded to 940. The 54 bytes are the 14-byte file header plus the 40-byte info header,
    // with no palette.
    const auto rowBytes = (static_cast<std::uintmax_t>(picture.Width()) * 3 + 3) / 4 * 4;
    EXPECT_EQ(std::filesystem::file_size(path), 54 + rowBytes * picture.Height());
}

} // namespace
