// The virtual keyboard opened in process with DoModal: clicks on its elements by id, double
// clicks (posted as the system sends them, and made by the system from two real clicks),
// what it leaves in the profile's exchange fields and what DoModal answers; what it paints;
// and the waits that must not swallow the program's quit or turn a Cancel into OK.
#include "VornDialogVirtual.h"

#include "CVornDialogKeyMapSettings.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "ShellFixture.h"
#include "SkinGeometry.h"
#include "WindowPicture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int KEY_A = 43;
constexpr int KEY_B = 60;
constexpr int KEY_C = 58;
constexpr int KEY_ESC = 1;
// Longer than the system's double-click time: two clicks this far apart stay two clicks.
constexpr DWORD SLOW_PAIR_PAUSE_MS = 700;

using Script = std::function<void(VornDialogVirtual&)>;

// The element of the id comes before its label in the table.
CPoint CentreOfId(const VornDialogVirtual& dialog, int id) {
    const CSkinElement* element = dialog.FindElement(id);
    return element != nullptr ? element->Rect.CenterPoint() : CPoint(-1, -1);
}

CPoint CentreOfKey(const VornDialogVirtual& dialog, int code) {
    return dialog.Elements[dialog.FindKeyElement(code)].Rect.CenterPoint();
}

// A click, handled with everything it causes (its settle wait included).
void ClickId(VornDialogVirtual& dialog, int id) {
    gui::Click(dialog, CentreOfId(dialog, id));
    gui::PumpMessages();
}

void ClickKey(VornDialogVirtual& dialog, int code) {
    gui::Click(dialog, CentreOfKey(dialog, code));
    gui::PumpMessages();
}

// The codes of the keys drawn selected, in the order of the table.
std::vector<int> SelectedKeys(const VornDialogVirtual& dialog) {
    std::vector<int> codes;
    for (const CSkinElement& element : dialog.Elements) {
        if (element.Id >= VIRTUAL_ID_FIRST_KEY && element.Selected) {
            codes.push_back(element.KeyNumber);
        }
    }
    return codes;
}

std::vector<int> ComboCodes() {
    return std::vector<int>(std::begin(theProfile.VirtualComboCodes),
                            std::end(theProfile.VirtualComboCodes));
}

CString KeysText(VornDialogVirtual& dialog) {
    dialog.UpdateWindow();
    CString text;
    dialog.KeysEdit.GetWindowText(text);
    return text;
}

void Repaint(VornDialogVirtual& dialog) {
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool QuitPending() {
    MSG message{};
    return ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

class VirtualDialogTest : public ShellTest {
  protected:
    void SetUp() override {
        Connect(DEVICE_TYPE_ULVO);
        theProfile.UiScale = 1.0f;
        theProfile.Language = "en-US";
        theProfile.VirtualKeyCode = -1;
        std::fill(std::begin(theProfile.VirtualComboCodes), std::end(theProfile.VirtualComboCodes),
                  0);
        theProfile.VirtualComboCount = 0;
    }

    // Runs the dialog in a mode; the script runs inside its modal loop. A script that does
    // not end the dialog leaves it to end with IDABORT.
    static INT_PTR Run(int mode, const Script& script) {
        VornDialogVirtual dialog;
        dialog.Mode = mode;
        return gui::RunModal(dialog, [&](CDialog&) {
            script(dialog);
            if (!dialog.IsEnding() && !QuitPending()) {
                dialog.EndDialog(IDABORT);
            }
        });
    }
};

TEST_F(VirtualDialogTest, SingleModeStartsWithTheOpenersKeyIfTheKeyboardHasIt) {
    struct Row {
        int Code;
        std::vector<int> Selected;
    };
    const Row rows[] = {
        {KEY_ESC, {KEY_ESC}},
        {107, {107}},
        {-1, {}},
        {0, {}},
        {75, {}},
        {77, {}},
        {108, {}},
        {204, {}},
        {1024, {}},
    };
    for (const Row& row : rows) {
        theProfile.VirtualKeyCode = row.Code;
        Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
            EXPECT_EQ(SelectedKeys(dialog), row.Selected) << row.Code;
            // The first click replaces the choice and leaves no other key chosen.
            ClickKey(dialog, KEY_A);
            EXPECT_EQ(SelectedKeys(dialog), std::vector<int>{KEY_A}) << row.Code;
            EXPECT_EQ(theProfile.VirtualKeyCode, KEY_A) << row.Code;
        });
    }
}

TEST_F(VirtualDialogTest, SingleModeKeepsTheLastKeyClickedAndClickingItAgainClearsIt) {
    CString shown;
    const INT_PTR result = Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        EXPECT_EQ(KeysText(dialog), u"Single:-- --");
        ClickKey(dialog, KEY_A);
        ClickKey(dialog, KEY_B);
        EXPECT_EQ(SelectedKeys(dialog), std::vector<int>{KEY_B});
        EXPECT_EQ(theProfile.VirtualKeyCode, KEY_B);
        EXPECT_EQ(KeysText(dialog), u"Single:B");
        ClickKey(dialog, KEY_B);
        EXPECT_EQ(SelectedKeys(dialog), std::vector<int>{});
        shown = KeysText(dialog);
        ClickId(dialog, VIRTUAL_ID_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(theProfile.VirtualKeyCode, 0);
    EXPECT_EQ(shown, u"Single:-- --");
}

TEST_F(VirtualDialogTest, CombinationModeStartsEmptyKeepsTheClickOrderAndRefusesASeventhKey) {
    theProfile.VirtualComboCodes[0] = KEY_ESC;
    theProfile.VirtualComboCount = 1;
    theProfile.Language = "zh-CN";
    const INT_PTR result = Run(VIRTUAL_MODE_COMBO, [&](VornDialogVirtual& dialog) {
        EXPECT_EQ(SelectedKeys(dialog), std::vector<int>{});
        EXPECT_EQ(theProfile.VirtualComboCount, 0);
        EXPECT_EQ(KeysText(dialog), u"组合键：-- --");
        for (int code : {KEY_A, KEY_B, KEY_C, KEY_B}) {
            ClickKey(dialog, code);
        }
        EXPECT_EQ(ComboCodes(), (std::vector<int>{KEY_A, KEY_C, 0, 0, 0, 0}));
        EXPECT_EQ(theProfile.VirtualComboCount, 2);
        EXPECT_EQ(KeysText(dialog), u"组合键：A+C");
        for (int code : {1, 2, 3, 4, 5}) {
            ClickKey(dialog, code);
        }
        EXPECT_EQ(ComboCodes(), (std::vector<int>{KEY_A, KEY_C, 1, 2, 3, 4}));
        EXPECT_EQ(SelectedKeys(dialog), (std::vector<int>{1, 2, 3, 4, KEY_A, KEY_C}));
        ClickId(dialog, VIRTUAL_ID_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(theProfile.VirtualComboCount, 6);
}

TEST_F(VirtualDialogTest, TheButtonsEndTheDialogAndCancelKeepsWhatTheClicksWrote) {
    struct Row {
        int Id;
        INT_PTR Result;
    };
    for (const Row row : {Row{VIRTUAL_ID_OK, IDOK}, Row{VIRTUAL_ID_CANCEL, IDCANCEL},
                          Row{VIRTUAL_ID_CLOSE, IDCANCEL}}) {
        theProfile.VirtualKeyCode = -1;
        const INT_PTR result = Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
            ClickKey(dialog, KEY_C);
            ClickId(dialog, row.Id);
        });
        EXPECT_EQ(result, row.Result) << row.Id;
        EXPECT_EQ(theProfile.VirtualKeyCode, KEY_C) << row.Id;
    }
}

TEST_F(VirtualDialogTest,
       ADoubleClickOnAKeyChoosesItAndEndsWithOkWhetherOrNotItsFirstClickCounted) {
    // Fast: the double click arrives while the first click settles, which drops that click.
    EXPECT_EQ(Run(VIRTUAL_MODE_SINGLE,
                  [&](VornDialogVirtual& dialog) {
                      gui::DoubleClick(dialog, CentreOfKey(dialog, KEY_A));
                      gui::PumpMessages();
                  }),
              IDOK);
    EXPECT_EQ(theProfile.VirtualKeyCode, KEY_A);

    // The first click counted already: its key is chosen before the double click comes.
    theProfile.VirtualKeyCode = -1;
    EXPECT_EQ(Run(VIRTUAL_MODE_SINGLE,
                  [&](VornDialogVirtual& dialog) {
                      const CPoint key = CentreOfKey(dialog, KEY_B);
                      ClickKey(dialog, KEY_B);
                      EXPECT_EQ(theProfile.VirtualKeyCode, KEY_B);
                      dialog.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(key.x, key.y));
                      dialog.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(key.x, key.y));
                      gui::PumpMessages();
                  }),
              IDOK);
    EXPECT_EQ(theProfile.VirtualKeyCode, KEY_B);

    // Not on a key: nothing is chosen and the dialog goes on.
    theProfile.VirtualKeyCode = -1;
    EXPECT_EQ(Run(VIRTUAL_MODE_SINGLE,
                  [&](VornDialogVirtual& dialog) {
                      gui::DoubleClick(dialog, CPoint(300, 40));
                      gui::PumpMessages();
                      EXPECT_FALSE(dialog.IsEnding());
                  }),
              IDABORT);
    EXPECT_EQ(theProfile.VirtualKeyCode, -1);
}

// Two clicks made by the system from real button presses: a quick pair becomes a double
// click, which chooses once; a slow pair stays two clicks.
TEST_F(VirtualDialogTest, ARealQuickPairTogglesAKeyOnceAndASlowPairTwice) {
    const INT_PTR result = Run(VIRTUAL_MODE_COMBO, [&](VornDialogVirtual& dialog) {
        dialog.SetForegroundWindow();
        gui::SystemClick(dialog, CentreOfKey(dialog, KEY_A));
        gui::SystemClick(dialog, CentreOfKey(dialog, KEY_A));
        gui::PumpUntil([] { return theProfile.VirtualComboCount == 1; }, 2000);
        gui::PumpUntil([] { return false; }, 300);
        EXPECT_EQ(ComboCodes(), (std::vector<int>{KEY_A, 0, 0, 0, 0, 0}));

        gui::SystemClick(dialog, CentreOfKey(dialog, KEY_B));
        gui::PumpUntil([] { return false; }, SLOW_PAIR_PAUSE_MS);
        EXPECT_EQ(theProfile.VirtualComboCount, 2);
        gui::SystemClick(dialog, CentreOfKey(dialog, KEY_B));
        gui::PumpUntil([] { return false; }, SLOW_PAIR_PAUSE_MS);
        EXPECT_EQ(ComboCodes(), (std::vector<int>{KEY_A, 0, 0, 0, 0, 0}));
        EXPECT_EQ(SelectedKeys(dialog), std::vector<int>{KEY_A});
        gui::SystemClick(dialog, CentreOfId(dialog, VIRTUAL_ID_OK));
        gui::PumpUntil([&] { return dialog.IsEnding(); }, 2000);
    });
    EXPECT_EQ(result, IDOK);

    theProfile.VirtualKeyCode = -1;
    EXPECT_EQ(Run(VIRTUAL_MODE_SINGLE,
                  [&](VornDialogVirtual& dialog) {
                      dialog.SetForegroundWindow();
                      gui::SystemClick(dialog, CentreOfKey(dialog, KEY_C));
                      gui::SystemClick(dialog, CentreOfKey(dialog, KEY_C));
                      gui::PumpUntil([&] { return dialog.IsEnding(); }, 2000);
                  }),
              IDOK);
    EXPECT_EQ(theProfile.VirtualKeyCode, KEY_C);
}

// A Cancel clicked while a double click waits for its release ends the dialog with
// IDCANCEL; the double click then chooses nothing.
TEST_F(VirtualDialogTest, ACancelDuringADoubleClicksWaitStaysACancel) {
    const INT_PTR result = Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        const CPoint key = CentreOfKey(dialog, KEY_A);
        const CPoint cancel = CentreOfId(dialog, VIRTUAL_ID_CANCEL);
        dialog.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(key.x, key.y));
        dialog.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(cancel.x, cancel.y));
        gui::PumpMessages();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(theProfile.VirtualKeyCode, -1);
}

// OK and then Cancel within the settle time: the Cancel, handled inside OK's wait, ends
// the dialog, and the OK that follows is ignored.
TEST_F(VirtualDialogTest, ClicksAfterTheDialogEndedAreIgnored) {
    const INT_PTR result = Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        gui::Click(dialog, CentreOfId(dialog, VIRTUAL_ID_OK));
        gui::Click(dialog, CentreOfId(dialog, VIRTUAL_ID_CANCEL));
        gui::PumpMessages();
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The program's quit arriving while a click settles ends the dialog and stays for the
// loops outside it; the click is dropped.
TEST_F(VirtualDialogTest, AQuitDuringTheSettleTimeIsLeftForTheOuterLoops) {
    const INT_PTR result = Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        gui::Click(dialog, CentreOfKey(dialog, KEY_A));
        ::PostQuitMessage(7);
        gui::PumpMessages();
    });
    EXPECT_EQ(result, -1);
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
    EXPECT_EQ(theProfile.VirtualKeyCode, -1);
}

TEST_F(VirtualDialogTest, ChosenKeysAreDrawnPressedAndTheKeyUnderThePointerLit) {
    theProfile.VirtualKeyCode = KEY_A;
    Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        CRect client;
        dialog.GetClientRect(&client);
        dialog.HitTestClient(CentreOfKey(dialog, KEY_B), client);
        const RenderedPicture picture(dialog);
        const CPoint a = CentreOfKey(dialog, KEY_A);
        const CPoint b = CentreOfKey(dialog, KEY_B);
        const CPoint c = CentreOfKey(dialog, KEY_C);
        EXPECT_EQ(picture.At(a.x, a.y), BitmapPixel(theApp.VirtualPressed, a.x, a.y));
        EXPECT_EQ(picture.At(b.x, b.y), BitmapPixel(theApp.VirtualHover, b.x, b.y));
        EXPECT_EQ(picture.At(c.x, c.y), BitmapPixel(theApp.VirtualBackground, c.x, c.y));
        EXPECT_NE(picture.At(a.x, a.y), picture.At(c.x, c.y));
        EXPECT_NE(picture.At(b.x, b.y), picture.At(c.x, c.y));
    });
}

// Counts the texts set on one window of this thread while it lives.
class SetTextCounter {
  public:
    explicit SetTextCounter(HWND window) {
        Target = window;
        Count = 0;
        Hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, ::GetCurrentThreadId());
    }
    ~SetTextCounter() { ::UnhookWindowsHookEx(Hook); }
    SetTextCounter(const SetTextCounter&) = delete;
    SetTextCounter& operator=(const SetTextCounter&) = delete;
    int Texts() const { return Count; }

  private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->hwnd == Target && call->message == WM_SETTEXT) {
            ++Count;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND Target = nullptr;
    static inline int Count = 0;
    HHOOK Hook;
};

TEST_F(VirtualDialogTest, TheBoxsTextIsSetOnlyWhenItChanges) {
    Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        dialog.UpdateWindow();
        const SetTextCounter counter(dialog.KeysEdit);
        for (int paint = 0; paint < 3; ++paint) {
            Repaint(dialog);
        }
        EXPECT_EQ(counter.Texts(), 0);
        ClickKey(dialog, KEY_A);
        Repaint(dialog);
        Repaint(dialog);
        EXPECT_EQ(counter.Texts(), 1);
    });
}

TEST_F(VirtualDialogTest, AtAScaleAboveOneTheWindowAndItsKeysGrowAndLabelsTakeNoClicks) {
    theProfile.UiScale = 1.5f;
    Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 1395);
        EXPECT_EQ(client.Height(), 532);
        CRect box;
        dialog.KeysEdit.GetWindowRect(&box);
        dialog.ScreenToClient(&box);
        EXPECT_EQ(box, CRect(30, 457, 780, 505));
        // The OK label keeps design pixels and lies over the scaled "<" key here.
        gui::Click(dialog, CPoint(600, 330));
        gui::PumpMessages();
        EXPECT_EQ(theProfile.VirtualKeyCode, 63);
        EXPECT_FALSE(dialog.IsEnding());
    });
}

// The window is the picture's size times the scale computed in single precision, as every
// element is: at a screen 1800 pixels high, 930 design pixels are 1550 (a product in double
// precision falls to 1549, a pixel short of the stretched picture's last column).
TEST_F(VirtualDialogTest, TheWindowSizeIsScaledInSinglePrecision) {
    theProfile.UiScale = UiScaleForScreenHeight(1800);
    Run(VIRTUAL_MODE_SINGLE, [&](VornDialogVirtual& dialog) {
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 1550);
        EXPECT_EQ(client.Height(), 591);
        EXPECT_EQ(gui::WindowPicture::Capture(dialog).Width(), 1550);
    });
}

// In either language and at a larger scale, the keys clicked are the ones chosen and drawn
// pressed, and the window shows the picture at its scale. The pictures are kept for review.
TEST_F(VirtualDialogTest, ClickedKeysAreShownPressedInEitherLanguageAndAtAScale) {
    struct Shot {
        int Mode;
        const char* Language;
        float Scale;
        std::vector<int> Keys;
        const wchar_t* Name;
    };
    const Shot shots[] = {
        {VIRTUAL_MODE_SINGLE, "en-US", 1.0f, {KEY_A}, L"virtual_single_en"},
        {VIRTUAL_MODE_COMBO, "zh-CN", 1.0f, {67, 69, 84}, L"virtual_combo_zh"},
        {VIRTUAL_MODE_COMBO, "en-US", 1.5f, {55, 80, 107}, L"virtual_combo_en_scaled"},
    };
    for (const Shot& shot : shots) {
        theProfile.Language = shot.Language;
        theProfile.UiScale = shot.Scale;
        SCOPED_TRACE(testing::Message() << shot.Language << " " << shot.Scale);
        Run(shot.Mode, [&](VornDialogVirtual& dialog) {
            for (int code : shot.Keys) {
                ClickKey(dialog, code);
            }
            std::vector<int> chosen = shot.Keys;
            std::sort(chosen.begin(), chosen.end());
            std::vector<int> selected = SelectedKeys(dialog);
            std::sort(selected.begin(), selected.end());
            EXPECT_EQ(selected, chosen);
            CRect client;
            dialog.GetClientRect(&client);
            dialog.HitTestClient(CentreOfKey(dialog, KEY_B), client);
            const RenderedPicture rendered(dialog);
            for (int code : shot.Keys) {
                const CPoint centre = CentreOfKey(dialog, code);
                const int x = static_cast<int>(centre.x / shot.Scale);
                const int y = static_cast<int>(centre.y / shot.Scale);
                EXPECT_EQ(rendered.At(x, y), BitmapPixel(theApp.VirtualPressed, x, y)) << code;
            }
            const gui::WindowPicture picture = gui::WindowPicture::Capture(dialog);
            EXPECT_EQ(picture.Width(), static_cast<int>(VIRTUAL_PICTURE_WIDTH * shot.Scale));
            EXPECT_EQ(picture.Height(), static_cast<int>(VIRTUAL_PICTURE_HEIGHT * shot.Scale));
            EXPECT_TRUE(picture.SaveBmp(ScreenshotFolder() + L"\\" + shot.Name + L".bmp"));
        });
    }
}

// The key settings dialog's two virtual keyboard buttons: the single key and the edited
// combination picked with the mouse, with OK on the virtual keyboard.
class VirtualKeyboardButtonsTest : public VirtualDialogTest {
  protected:
    // Opens the key settings dialog for Esc on the top layer, clicks the button and, on the
    // virtual keyboard that it opens, clicks the keys and then OK.
    static void PickOnVirtualKeyboard(int button, const std::vector<int>& keys) {
        theProfile.CurrentKey = 1;
        theProfile.CurrentLayer = LAYER_TOP;
        CVornDialogKeyMapSettings settings;
        gui::RunModal(settings, [&](CDialog&) {
            // The click is handled after its settle wait: the keyboard is looked for until
            // it is up.
            int tries = 0;
            std::function<void()> pick = [&] {
                auto* keyboard = dynamic_cast<VornDialogVirtual*>(
                    CWnd::FromHandlePermanent(::GetLastActivePopup(settings)));
                if (keyboard == nullptr) {
                    ASSERT_LT(++tries, 40) << "no virtual keyboard";
                    gui::RunLater(50, pick);
                    return;
                }
                for (int code : keys) {
                    ClickKey(*keyboard, code);
                }
                ClickId(*keyboard, VIRTUAL_ID_OK);
            };
            gui::RunLater(50, pick);
            gui::Click(settings,
                       settings.Elements[settings.FindElement(button)].Rect.CenterPoint());
            gui::PumpMessages();
            Picked = settings.SingleKeyVk;
            PickedRows = settings.EditedCombo.Items;
            settings.EndDialog(IDCANCEL);
        });
    }

    static inline int Picked = 0;
    static inline std::vector<CString> PickedRows;
};

TEST_F(VirtualKeyboardButtonsTest, TheSingleKeyButtonPicksTheKey) {
    theProfile.KeyModes[SlotOf(1, LAYER_TOP)] = KEY_MODE_SINGLE;
    theProfile.KeyCodes[SlotOf(1, LAYER_TOP)] = 1;
    PickOnVirtualKeyboard(KEYMAP_ID_VIRTUAL_SINGLE, {KEY_A});
    EXPECT_EQ(Picked, 'A');
    // The key chosen and then clicked again: no key.
    PickOnVirtualKeyboard(KEYMAP_ID_VIRTUAL_SINGLE, {KEY_ESC});
    EXPECT_EQ(Picked, -1);
}

TEST_F(VirtualKeyboardButtonsTest, TheCombinationButtonPicksTheRowsInTheClickOrder) {
    CSequenceList copy;
    copy.SetOrAppendItem(APPEND_ROW_INDEX, u"LCTRL");
    copy.SetOrAppendItem(APPEND_ROW_INDEX, u"C");
    theProfile.KeyModes[SlotOf(1, LAYER_TOP)] = KEY_MODE_COMBO;
    theProfile.KeyContents[SlotOf(1, LAYER_TOP)] = copy;
    PickOnVirtualKeyboard(KEYMAP_ID_VIRTUAL_COMBO, {67, 69, 84});
    EXPECT_EQ(PickedRows, (std::vector<CString>{u"LCTRL", u"LALT", u"DEL"}));
}

} // namespace
