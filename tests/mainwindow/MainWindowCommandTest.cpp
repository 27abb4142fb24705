// The main window's commands against a simulated keyboard: every toolbar button's effect on
// the profile and on what is drawn, the message boxes, the tray icon and its menu, the exit
// with its questions, profile files, the help file, device removal and the click guard.
#include "JobFixture.h"

#include "CKeyboardProfile.h"
#include "AfxSystem.h"
#include "CVornDialogKeyMapSettings.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "MessageWatcher.h"
#include "ShellTexts.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "TemporaryFolder.h"
#include "resource.h"

#include <dbt.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The question asked on leaving, in English and Chinese; it comes after any question about
// unwritten keys.
constexpr const char16_t* SAVE_EN = u"Save configuration file of key??";
constexpr const char16_t* SAVE_ZH = u"是否保存按键配置文件??";
// Asked first when the keys are marked unwritten; a No keeps the program running.
constexpr const char16_t* UNSAVED_EN = u"Configuration don't be writted,continue to exit??";
constexpr const char16_t* UNSAVED_ZH = u"配置未写入，是否继续退出??";
// The style of the first box of every exit.
constexpr UINT QUESTION = MB_YESNO | MB_ICONQUESTION;
// Key number of Esc; key numbers start at 1.
constexpr int ESC = 1;

int EscMode() {
    return theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)];
}

// What one file dialog was asked to show, copied from its OPENFILENAMEW before it is answered.
struct FileDialogCall {
    bool MustExist;
    DWORD Flags;
    std::wstring Extension;
    std::wstring FirstFilter;
};

// One call to the tray, with the icon data copied so it stays readable after the window changes
// its own.
struct TrayCall {
    DWORD Message;
    NOTIFYICONDATAW Data;
};

// Each test gets a temporary folder and recorders for file dialogs, tray calls and shell opens,
// filled by the hooks installed in SetUp.
class MainWindowCommandTest : public JobTest {
  protected:
    // The system's file dialogs, tray and shell replaced by recorders.
    void SetUp() override {
        JobTest::SetUp();
        AfxSetFileDialogFunction([this](CFileDialog& dialog) { return AnswerFileDialog(dialog); });
        // Every tray call is kept and answered with TrayAnswer, so a test can make the icon fail
        // to appear.
        AfxSetNotifyIconFunction([this](DWORD message, NOTIFYICONDATAW* data) {
            TrayCalls.push_back({message, *data});
            return TrayAnswer;
        });
        // Shell opens are only recorded and reported as done; nothing is launched.
        AfxSetShellOpenFunction([this](LPCWSTR path) {
            ShellOpens.push_back(path);
            return true;
        });
    }

    void TearDown() override {
        // The hooks stay in place while JobTest's teardown ends the worker and pumps messages, and
        // are removed after.
        JobTest::TearDown();
        AfxSetFileDialogFunction(nullptr);
        AfxSetNotifyIconFunction(nullptr);
        AfxSetShellOpenFunction(nullptr);
    }

    // The main window of a model, opened modeless.
    CVornDlg& OpenWindow(int model) {
        Connect(model);
        CVornDlg& window = OpenMainWindow();
        window.MousePos = CPoint(0, 0);
        return window;
    }

    // Each file dialog takes the next answer: a path chosen, or an empty one: cancelled.
    INT_PTR AnswerFileDialog(CFileDialog& dialog) {
        const OPENFILENAMEW& asked = dialog.m_ofn;
        FileDialogs.push_back({(asked.Flags & OFN_FILEMUSTEXIST) != 0, asked.Flags,
                               asked.lpstrDefExt != nullptr ? asked.lpstrDefExt : L"",
                               asked.lpstrFilter != nullptr ? asked.lpstrFilter : L""});
        // An empty answer is consumed like a path, so with {L"", file} the first dialog is
        // cancelled and the second gets file; an empty queue also cancels.
        if (FileAnswers.empty() || FileAnswers.front().empty()) {
            if (!FileAnswers.empty()) {
                FileAnswers.pop_front();
            }
            return IDCANCEL;
        }
        const std::wstring path = FileAnswers.front();
        FileAnswers.pop_front();
        // The path is copied into the dialog's own buffer and terminated, where its caller reads
        // the choice; it has to fit there with its terminator.
        path.copy(dialog.m_ofn.lpstrFile, path.size());
        dialog.m_ofn.lpstrFile[path.size()] = L'\0';
        return IDOK;
    }

    // The key settings dialog that this thread shows, if any.
    static CVornDialogKeyMapSettings* OpenKeySettings() {
        // EnumThreadWindows goes over this thread's top-level windows; the callback writes the
        // first visible one backed by a settings dialog into found and returns FALSE to stop.
        CVornDialogKeyMapSettings* found = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND candidate, LPARAM result) -> BOOL {
                auto* dialog =
                    dynamic_cast<CVornDialogKeyMapSettings*>(CWnd::FromHandlePermanent(candidate));
                if (dialog != nullptr && ::IsWindowVisible(candidate)) {
                    *reinterpret_cast<CVornDialogKeyMapSettings**>(result) = dialog;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // A click at an element's centre, handled with everything it opens.
    void ClickElement(CVornDlg& window, int id) {
        const CSkinElement* element = window.FindElement(id);
        // ASSERT_NE returns from this helper only; the test itself carries on after a failure.
        ASSERT_NE(element, nullptr) << id;
        gui::Click(window, element->Rect.CenterPoint());
        // Pumping afterwards lets posted messages, with the boxes or dialogs they open, run before
        // the test checks the result.
        gui::PumpMessages();
    }

    // Whether the window, painted now, shows the element's area from the bitmap.
    static bool DrawnFrom(CVornDlg& window, int index, HBITMAP bitmap) {
        // Painting first makes the picture current; one pixel at the element's centre is compared
        // with the same pixel of the bitmap, so an element is judged by that point only.
        window.UpdateWindow();
        const CPoint point = window.Elements[index].Rect.CenterPoint();
        return RenderedPicture(window).At(point.x, point.y) ==
               BitmapPixel(bitmap, point.x, point.y);
    }

    static CString ShownText(CVornDlg& window) {
        // UpdateWindow sends any pending paint before the info edit's text is read.
        window.UpdateWindow();
        CString text;
        window.InfoEdit.GetWindowText(text);
        return text;
    }

    // Runs a main window modally; script runs from inside its loop, and a window that is
    // still open a moment later is ended with IDABORT.
    INT_PTR RunWindow(const std::function<void(CVornDlg&)>& script) {
        CVornDlg window;
        return gui::RunModal(window, [&](CDialog&) {
            script(window);
            const HWND handle = window;
            // The handle, not the object, is captured: once the window is destroyed
            // FromHandlePermanent gives null and nothing is ended. A result of IDABORT therefore
            // means the script left the window open.
            gui::RunLater(100, [handle] {
                if (auto* open = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(handle))) {
                    open->EndDialog(IDABORT);
                }
            });
        });
    }

    // Answers to the file dialogs in order, consumed by AnswerFileDialog.
    std::deque<std::wstring> FileAnswers;
    std::vector<FileDialogCall> FileDialogs;
    std::vector<TrayCall> TrayCalls;
    // Returned for every tray call; FALSE makes adding the icon fail.
    BOOL TrayAnswer = TRUE;
    std::vector<CString> ShellOpens;
    TemporaryFolder Folder;
};

TEST_F(MainWindowCommandTest, TheLanguageButtonSwitchesEveryTextBothWays) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    // The language starts as Chinese here; one click goes to English and presses element 0, the
    // second comes back.
    ClickElement(window, MAIN_ID_LANGUAGE);
    EXPECT_EQ(theProfile.Language, "en-US");
    EXPECT_TRUE(window.Elements[0].Selected);
    EXPECT_TRUE(DrawnFrom(window, 0, theApp.MainPressed));
    EXPECT_EQ(ShownText(window).Find(u"T6DA(ULVO)RM Programming Software"), 0);
    ClickElement(window, MAIN_ID_LANGUAGE);
    EXPECT_EQ(theProfile.Language, "zh-CN");
    EXPECT_FALSE(window.Elements[0].Selected);
    EXPECT_EQ(ShownText(window).Find(u"T6DA(ULVO)RM 编程软件"), 0);
}

TEST_F(MainWindowCommandTest, TheLayerButtonShowsTheOtherLayer) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    // Pre-increment makes the search start at key 1; it stops at the first key with no Fn
    // assignment.
    int plainOnFn = 0; // a key without an assignment on the Fn layer
    while (theProfile.KeyModes[SlotOf(++plainOnFn, LAYER_FN)] != KEY_MODE_NOT_SET) {
    }
    // Key numbers start at 1, so key k sits at MAIN_FIRST_KEY_SLOT + k - 1.
    const int index = MAIN_FIRST_KEY_SLOT + plainOnFn - 1;
    // On the top layer that key is drawn pressed and on the Fn layer plain, which shows which
    // layer is drawn.
    EXPECT_TRUE(DrawnFrom(window, index, theApp.MainPressed));
    ClickElement(window, MAIN_ID_LAYER);
    EXPECT_EQ(theProfile.CurrentLayer, LAYER_FN);
    EXPECT_TRUE(window.Elements[12].Selected);
    EXPECT_TRUE(DrawnFrom(window, index, theApp.MainBackground));
    EXPECT_TRUE(window.Elements[110].Selected); // "FnLayer" in green
    ClickElement(window, MAIN_ID_LAYER);
    EXPECT_EQ(theProfile.CurrentLayer, LAYER_TOP);
    EXPECT_TRUE(DrawnFrom(window, index, theApp.MainPressed));
}

TEST_F(MainWindowCommandTest, DefaultsPutBackTheModelsAssignments) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_S);
    // Esc loses its assignment and the profile is marked unwritten, so both the redraw and the
    // kept mark can be seen.
    theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)] = KEY_MODE_NOT_SET;
    theProfile.IsDirty = 1;
    EXPECT_TRUE(DrawnFrom(window, MAIN_FIRST_KEY_SLOT, theApp.MainBackground));
    // The "Default" label lies over the button: the click goes through it.
    gui::Click(window, CPoint(270, 115));
    gui::PumpMessages();
    EXPECT_EQ(EscMode(), KEY_MODE_SINGLE);
    // Defaults change the keys but leave the unwritten mark set.
    EXPECT_EQ(theProfile.IsDirty, 1);
    EXPECT_TRUE(DrawnFrom(window, MAIN_FIRST_KEY_SLOT, theApp.MainPressed));
}

TEST_F(MainWindowCommandTest, WritingTheKeysClearsTheUnwrittenMarkAndSaysOK) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_S_BLE);
    theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)] = KEY_MODE_NOT_SET;
    theProfile.IsDirty = 1;
    gui::MessageBoxRecorder boxes;
    // The write succeeds, clears the mark and answers with one warning-styled box captioned with
    // the model name.
    ClickElement(window, MAIN_ID_WRITE_KEYS);
    EXPECT_EQ(theProfile.IsDirty, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"OK!!");
    EXPECT_EQ(boxes.Boxes()[0].Caption, u"T6DA(S)RM.Ble");
    EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(Keyboard->memory().Records[0].at(5), 0); // Esc written empty
}

TEST(DoneBoxCaptionTest, IsTheModelNameSpeltItsOwnWayForOneModel) {
    // Only the S Bluetooth model ends in .Ble; the ULVO Bluetooth spelling .BLe is also what an
    // unlisted model such as NONE gets.
    EXPECT_EQ(DoneBoxCaption(DEVICE_TYPE_S_BLE), u"T6DA(S)RM.Ble");
    EXPECT_EQ(DoneBoxCaption(DEVICE_TYPE_S), u"T6DA(S)RM");
    EXPECT_EQ(DoneBoxCaption(DEVICE_TYPE_ULVO), u"T6DA(ULVO)RM");
    EXPECT_EQ(DoneBoxCaption(DEVICE_TYPE_ULVO_BLE), u"T6DA(ULVO)RM.BLe");
    EXPECT_EQ(DoneBoxCaption(DEVICE_TYPE_NONE), u"T6DA(ULVO)RM.BLe");
    // The Chinese check is an exact, case-sensitive match: a trailing space or lower case fails.
    EXPECT_TRUE(IsLanguageZhCN("zh-CN"));
    EXPECT_FALSE(IsLanguageZhCN("zh-CN "));
    EXPECT_FALSE(IsLanguageZhCN("zh-cn"));
}

TEST_F(MainWindowCommandTest, AFailedWriteKeepsTheUnwrittenMarkAndSaysSo) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    theProfile.IsDirty = 1;
    // The click switches to English so the failure text is checked in that language.
    ClickElement(window, MAIN_ID_LANGUAGE);
    Keyboard->failWrite(1);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_WRITE_KEYS);
    EXPECT_EQ(theProfile.IsDirty, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard communication failed!");
}

// A key slot that the write cannot carry (a macro play mode from a file) is named, in the
// window's language, instead of a communication failure; nothing reaches the keyboard. A key
// whose code has no name goes by the legend painted on it.
TEST_F(MainWindowCommandTest, AKeyThatCannotBeWrittenIsNamedAndNothingIsSent) {
    constexpr int MENU_KEY = 73; // painted "LMenu"
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    // Without a name for VK_APPS, key 73's default code is named -- --, so the message has to fall
    // back on the painted legend.
    theProfile.KeyNames.erase(VK_APPS);
    ASSERT_EQ(theProfile.NameOfHardwareCode(theProfile.DefaultCodeOfKey(LAYER_TOP, MENU_KEY)),
              u"-- --");
    TemporaryFolder folder;
    // Any report exchanged would create the capture file, checked once every case has run.
    Keyboard->setCaptureFile(folder.Path("capture.txt"));
    const struct {
        int Key;
        int Layer;
        bool SwitchLanguage;
        const char16_t* Text;
    } cases[] = {
        {ESC, LAYER_FN, false, u"无法写入按键 ESC（Fn组合层），未发送任何数据！"},
        {ESC, LAYER_FN, true, u"Can't write key ESC on the Fn layer, nothing was sent!"},
        {MENU_KEY, LAYER_TOP, false, u"Can't write key LMenu on the Top layer, nothing was sent!"},
        {MENU_KEY, LAYER_TOP, true, u"无法写入按键 LMenu（顶层），未发送任何数据！"},
    };
    // The language click toggles and the language is kept from case to case: Chinese, then
    // English, English again, then Chinese, as the texts show.
    for (const auto& test : cases) {
        theProfile.ResetToDefaults();
        const int slot = SlotOf(test.Key, test.Layer);
        theProfile.KeyModes[slot] = KEY_MODE_MACRO;
        theProfile.KeyContents[slot].IsAutoInterval = true;
        // A play mode past PLAY_MODE_TOGGLE is what makes this slot unwritable.
        theProfile.KeyContents[slot].PlayMode = PLAY_MODE_TOGGLE + 1;
        theProfile.KeyContents[slot].SetOrAppendItem(APPEND_ROW_INDEX, u"A Down");
        theProfile.IsDirty = 1;
        if (test.SwitchLanguage) {
            ClickElement(window, MAIN_ID_LANGUAGE);
        }
        gui::MessageBoxRecorder boxes;
        ClickElement(window, MAIN_ID_WRITE_KEYS);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].Text, test.Text);
        EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK | MB_ICONERROR));
        // The mark stays set since nothing was written.
        EXPECT_EQ(theProfile.IsDirty, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("capture.txt"))) << "reports were exchanged";
}

TEST_F(MainWindowCommandTest, ReadAllShowsWhatTheKeyboardHolds) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_READ_ALL); // a fresh keyboard holds no keys
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"OK!!");
    EXPECT_EQ(boxes.Boxes()[0].Caption, u"T6DA(ULVO)RM");
    // Reading replaces the profile's keys: Esc comes back with no mode and is drawn plain.
    EXPECT_EQ(EscMode(), KEY_MODE_NOT_SET);
    EXPECT_TRUE(DrawnFrom(window, MAIN_FIRST_KEY_SLOT, theApp.MainBackground));
}

TEST_F(MainWindowCommandTest, ReadCountersShowsTheMostAndLeastPressedKeys) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_READ_COUNTERS);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"OK!!");
    const KeyboardMemory memory = Keyboard->memory();
    // max_element and min_element give the first of equal counts, so a tie names the lowest key.
    const auto most = std::max_element(memory.Counters.begin(), memory.Counters.end());
    const auto least = std::min_element(memory.Counters.begin(), memory.Counters.end());
    // A counter's position is its key's offset from MAIN_FIRST_KEY_SLOT; the names are English
    // captions though the text around them is Chinese.
    const CString mostName =
        window.Elements[MAIN_FIRST_KEY_SLOT + (most - memory.Counters.begin())].CaptionOf("en-US");
    const CString leastName =
        window.Elements[MAIN_FIRST_KEY_SLOT + (least - memory.Counters.begin())].CaptionOf("en-US");
    EXPECT_NE(ShownText(window).Find(u"高频键：" + mostName + u"  低频键：" + leastName + u" "),
              -1);
    // The key under the pointer adds its count.
    CRect client;
    window.GetClientRect(&client);
    // Hit-testing the first key's centre stands for the pointer moving over it.
    window.HitTestClient(window.Elements[MAIN_FIRST_KEY_SLOT].Rect.CenterPoint(), client);
    CString count;
    count.Format(u"敲击次数：%d", static_cast<int>(memory.Counters[0]));
    EXPECT_NE(ShownText(window).Find(count), -1);
}

// A key opens its settings for the layer shown, on the tab of the slot's mode; Escape leaves
// the profile as it was.
TEST_F(MainWindowCommandTest, KeyOpensItsSettingsOnTheLayerShown) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_LAYER);
    int shownTab = 0;
    // The settings dialog runs its own loop inside the click below, so the check is scheduled
    // beforehand and ends the dialog with Escape.
    gui::RunLater(300, [&] {
        CVornDialogKeyMapSettings* settings = OpenKeySettings();
        ASSERT_NE(settings, nullptr);
        shownTab = settings->CurrentTab;
        gui::PressKey(settings->m_hWnd, VK_ESCAPE);
    });
    // Element MAIN_ID_FIRST_KEY + 42 is key 43.
    ClickElement(window, MAIN_ID_FIRST_KEY + 42);
    EXPECT_EQ(theProfile.CurrentKey, 43);
    EXPECT_EQ(theProfile.CurrentLayer, LAYER_FN);
    const int mode = theProfile.KeyModes[SlotOf(43, LAYER_FN)];
    // Modes MACRO to POWER open on tab mode - 1; every other mode opens tab 1.
    const int expectedTab = mode >= KEY_MODE_MACRO && mode <= KEY_MODE_POWER ? mode - 1 : 1;
    EXPECT_EQ(shownTab, expectedTab);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Escape leaves the profile unmarked and Esc's mode untouched.
    EXPECT_EQ(theProfile.IsDirty, 0);
    EXPECT_EQ(EscMode(), KEY_MODE_SINGLE);
    EXPECT_TRUE(window.IsWindowVisible());
}

TEST_F(MainWindowCommandTest, HelpOpensTheHelpFileBesideTheProgram) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_HELP);
    ASSERT_EQ(ShellOpens.size(), 1u);
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring expected(program);
    // Cutting at the last backslash leaves the program's folder, to which the help file's name is
    // added.
    expected.resize(expected.rfind(L'\\'));
    EXPECT_EQ(ShellOpens[0], CString((expected + L"\\Zelvo.chm").c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainWindowCommandTest, AMissingHelpFileIsNoError) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    AfxSetShellOpenFunction(nullptr); // the shell's own
    // The test needs the help file to be absent beside the program.
    ASSERT_EQ(::GetFileAttributesW(CVornDlg::HelpFilePath()), INVALID_FILE_ATTRIBUTES);
    gui::MessageBoxRecorder boxes;
    ClickElement(window, MAIN_ID_HELP);
    // A predicate that is never true just pumps for 300 ms, time for any box the shell might
    // cause.
    gui::PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(window.IsWindowVisible());
}

TEST_F(MainWindowCommandTest, TheTrayIconHidesTheWindowAndBringsItBack) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    ClickElement(window, MAIN_ID_TO_TRAY);
    ASSERT_EQ(TrayCalls.size(), 1u);
    EXPECT_EQ(TrayCalls[0].Message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(TrayCalls[0].Data.hWnd, window.GetSafeHwnd());
    EXPECT_EQ(TrayCalls[0].Data.uID, static_cast<UINT>(IDI_MAIN));
    EXPECT_EQ(TrayCalls[0].Data.uCallbackMessage, WM_TRAY_NOTIFY);
    EXPECT_STREQ(TrayCalls[0].Data.szTip, L"T6DA(ULVO)RM");
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.TrayIconShown());

    // Another icon's messages are not this window's.
    EXPECT_EQ(window.SendMessage(WM_TRAY_NOTIFY, IDI_MAIN + 1, WM_LBUTTONDBLCLK), 1);
    EXPECT_FALSE(window.IsWindowVisible());
    // The tray message's wParam is the icon id: the other id above returned 1 and left the window
    // hidden, while IDI_MAIN with a double click returns 0, shows the window and removes the icon.
    EXPECT_EQ(window.SendMessage(WM_TRAY_NOTIFY, IDI_MAIN, WM_LBUTTONDBLCLK), 0);
    EXPECT_TRUE(window.IsWindowVisible());
    ASSERT_EQ(TrayCalls.size(), 2u);
    EXPECT_EQ(TrayCalls[1].Message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_FALSE(window.TrayIconShown());
}

TEST_F(MainWindowCommandTest, TheWindowStaysWhenTheTrayTakesNoIconAndTakesItsIconAlong) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    // With the tray refusing the icon, the window stays shown and has no icon.
    TrayAnswer = FALSE;
    ClickElement(window, MAIN_ID_TO_TRAY);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_FALSE(window.TrayIconShown());
    TrayAnswer = TRUE;
    ClickElement(window, MAIN_ID_TO_TRAY);
    ASSERT_EQ(TrayCalls.size(), 2u);
    MainWindow->DestroyWindow(); // the program ends while the window is in the tray
    // Destroying the window removes the icon it still shows, the third tray call.
    ASSERT_EQ(TrayCalls.size(), 3u);
    EXPECT_EQ(TrayCalls[2].Message, static_cast<DWORD>(NIM_DELETE));
}

// The tray menu, read and chosen from inside its own loop.
struct TrayMenu {
    std::vector<int> Opened; // the item count of each popup menu the window's menu loop opened
    bool Shown = false;      // a popup menu was on the screen when it was looked for
    // Text and command of each item, read by position.
    std::vector<std::wstring> Items;
    std::vector<UINT> Commands;
};

void ReadAndChooseTrayMenu(TrayMenu& menu) {
    // The callback runs 200 ms later from inside the menu's own loop; with no visible popup it
    // does nothing.
    gui::RunLater(200, [&menu] {
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (popup == nullptr || !::IsWindowVisible(popup)) {
            return;
        }
        menu.Shown = true;
        auto handle = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
        // The items are read by position; Down then Return, posted to the popup afterwards, choose
        // the first one.
        for (int item = 0; item < ::GetMenuItemCount(handle); ++item) {
            wchar_t text[64] = {};
            ::GetMenuStringW(handle, item, text, 64, MF_BYPOSITION);
            menu.Items.push_back(text);
            menu.Commands.push_back(::GetMenuItemID(handle, item));
        }
        // With no item there is nothing to choose, so the menu is closed instead.
        if (menu.Items.empty()) {
            ::EndMenu();
            return;
        }
        ::PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    });
}

// A right click on the tray icon, with the menu it opens read (and its item chosen).
void RightClickTrayIcon(CVornDlg& window, TrayMenu& menu) {
    // WM_INITMENUPOPUP is watched only while the right click is handled, which is when the menu
    // opens.
    gui::MessageWatcher opening(window, WM_INITMENUPOPUP, [&menu](WPARAM popup, LPARAM) {
        menu.Opened.push_back(::GetMenuItemCount(reinterpret_cast<HMENU>(popup)));
    });
    // The reading is scheduled before the message is sent, since the menu's loop runs inside the
    // send.
    ReadAndChooseTrayMenu(menu);
    window.SendMessage(WM_TRAY_NOTIFY, IDI_MAIN, WM_RBUTTONUP);
}

TEST_F(MainWindowCommandTest, TheTrayMenuOffersExitInTheLanguageAndAsksBeforeLeaving) {
    Connect(DEVICE_TYPE_ULVO);
    struct Row {
        const char* Language;
        const wchar_t* Item;
        const char16_t* Question;
    };
    const Row rows[] = {{"zh-CN", L"关闭", SAVE_ZH}, {"en-US", L"Exit", SAVE_EN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Language);
        // The one answer, No, goes to the save question, and the window then ends with IDOK.
        gui::MessageBoxRecorder boxes({IDNO});
        TrayMenu menu;
        const INT_PTR result = RunWindow([&](CVornDlg& window) {
            theProfile.Language = row.Language;
            RightClickTrayIcon(window, menu);
        });
        // Each language is checked in full, so none of the checks stops the loop.
        EXPECT_EQ(menu.Opened, std::vector<int>{1});
        EXPECT_TRUE(menu.Shown);
        EXPECT_EQ(menu.Items, std::vector<std::wstring>{row.Item});
        // The menu's only item sends IDCANCEL.
        EXPECT_EQ(menu.Commands, std::vector<UINT>{IDCANCEL});
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        for (const auto& box : boxes.Boxes()) {
            EXPECT_EQ(box.Text, row.Question);
        }
        EXPECT_EQ(result, IDOK);
    }
    // In a third language the menu still opens, with no item: nothing can be chosen, the
    // window stays.
    TrayMenu empty;
    gui::MessageBoxRecorder boxes;
    const INT_PTR result = RunWindow([&](CVornDlg& window) {
        theProfile.Language = "xx-XX";
        RightClickTrayIcon(window, empty);
    });
    // The popup opens with zero items, so RunWindow ends the window with IDABORT.
    EXPECT_EQ(empty.Opened, std::vector<int>{0});
    EXPECT_TRUE(empty.Items.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(result, IDABORT);
}

TEST_F(MainWindowCommandTest, TheExitAsksAboutUnwrittenKeysAndAnUnsavedProfile) {
    Connect(DEVICE_TYPE_S);
    // unwritable names a file in a folder that does not exist, so saving there fails.
    const std::wstring saved = Folder.Path("exit.pro").wstring();
    const std::wstring unwritable = Folder.Path("missing\\exit.pro").wstring();
    struct Row {
        const char* Language;
        int Dirty;
        std::vector<int> Answers;
        std::wstring File; // the save dialog's answer; empty: cancelled
        std::vector<const char16_t*> Texts;
        INT_PTR Result; // IDOK: the program ends; IDABORT: it goes on
    };
    // Row 2: No to the unwritten question keeps the program; row 3: Yes, then No to saving, ends
    // it; row 4 asks in English for xx-XX and a cancelled save dialog keeps the program; row 6's
    // failed save shows a second box and keeps it.
    const Row rows[] = {
        {"en-US", 0, {IDNO}, L"", {SAVE_EN}, IDOK},
        {"zh-CN", 1, {IDNO}, L"", {UNSAVED_ZH}, IDABORT},
        {"en-US", 1, {IDYES, IDNO}, L"", {UNSAVED_EN, SAVE_EN}, IDOK},
        {"xx-XX", 0, {IDYES}, L"", {SAVE_EN}, IDABORT},
        {"zh-CN", 0, {IDYES}, saved, {SAVE_ZH}, IDOK},
        {"en-US", 0, {IDYES}, unwritable, {SAVE_EN, u"Can't save profile file"}, IDABORT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.Language << " dirty " << row.Dirty << " " << row.Texts.size());
        // Once the listed answers run out, every box gets IDNO.
        gui::MessageBoxRecorder boxes(row.Answers, IDNO);
        // Each row puts exactly one answer in the queue.
        FileAnswers = {row.File};
        const INT_PTR result = RunWindow([&](CVornDlg& window) {
            theProfile.Language = row.Language;
            theProfile.IsDirty = row.Dirty;
            ClickElement(window, MAIN_ID_EXIT);
        });
        EXPECT_EQ(result, row.Result);
        ASSERT_EQ(boxes.Boxes().size(), row.Texts.size());
        for (std::size_t i = 0; i < row.Texts.size(); ++i) {
            EXPECT_EQ(boxes.Boxes()[i].Text, row.Texts[i]);
            EXPECT_EQ(boxes.Boxes()[i].Caption, u"T6DA(S)RM");
        }
        EXPECT_EQ(boxes.Boxes()[0].Style, QUESTION);
    }
    EXPECT_TRUE(std::filesystem::exists(saved));
    // Rows 4, 5 and 6 answered Yes to saving; row 3's Yes went to the unwritten question.
    EXPECT_EQ(FileDialogs.size(), 3u); // only where the save was wanted
}

TEST_F(MainWindowCommandTest, EscEnterAndCloseAskTheSameQuestions) {
    Connect(DEVICE_TYPE_ULVO);
    // Escape, Enter, WM_CLOSE and an IDCANCEL command each end the window through the same
    // questions.
    const std::vector<std::function<void(CVornDlg&)>> ways = {
        [](CVornDlg& window) { gui::PressKey(window, VK_ESCAPE); },
        [](CVornDlg& window) { gui::PressKey(window, VK_RETURN); },
        [](CVornDlg& window) { window.PostMessage(WM_CLOSE); },
        [](CVornDlg& window) { window.PostMessage(WM_COMMAND, IDCANCEL); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        // Yes to leaving with unwritten keys, then No to saving, so every way ends with IDOK.
        gui::MessageBoxRecorder boxes({IDYES, IDNO});
        const INT_PTR result = RunWindow([&](CVornDlg& window) {
            theProfile.IsDirty = 1;
            ways[way](window);
        });
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].Text, UNSAVED_ZH);
        EXPECT_EQ(boxes.Boxes()[1].Text, SAVE_ZH);
        EXPECT_EQ(result, IDOK);
    }
}

TEST_F(MainWindowCommandTest, SaveWritesTheProfileWhereTheUserChose) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    const std::wstring file = Folder.Path("saved.pro").wstring();
    FileAnswers = {L"", file};
    ClickElement(window, MAIN_ID_SAVE); // cancelled: nothing written
    EXPECT_FALSE(std::filesystem::exists(file));
    theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)] = KEY_MODE_NOT_SET;
    ClickElement(window, MAIN_ID_SAVE);
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(FileDialogs.size(), 2u);
    EXPECT_FALSE(FileDialogs[1].MustExist);
    // Saving prompts before overwriting and does not require an existing file.
    EXPECT_EQ(FileDialogs[1].Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(FileDialogs[1].Extension, L"pro");
    EXPECT_EQ(FileDialogs[1].FirstFilter, L"pro(*.pro)");
    // Resetting before loading makes the unset Esc come only from the file.
    theProfile.ResetToDefaults();
    ASSERT_TRUE(theProfile.LoadProfileFile(CString(file.c_str())));
    EXPECT_EQ(EscMode(), KEY_MODE_NOT_SET);
}

TEST_F(MainWindowCommandTest, OpenReplacesTheProfileAndDropsClicksForAMoment) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    const std::wstring file = Folder.Path("open.pro").wstring();
    theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)] = KEY_MODE_NOT_SET;
    ASSERT_TRUE(theProfile.SaveProfileFile(CString(file.c_str())));
    theProfile.ResetToDefaults();
    theProfile.IsDirty = 1;
    FileAnswers = {file};
    ClickElement(window, MAIN_ID_OPEN);
    EXPECT_EQ(EscMode(), KEY_MODE_NOT_SET);
    // Opening keeps the unwritten mark as it was.
    EXPECT_EQ(theProfile.IsDirty, 1);
    EXPECT_TRUE(DrawnFrom(window, MAIN_FIRST_KEY_SLOT, theApp.MainBackground));
    ASSERT_EQ(FileDialogs.size(), 1u);
    EXPECT_TRUE(FileDialogs[0].MustExist); // only a file that is there
    EXPECT_EQ(FileDialogs[0].Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    // After an open the profile is busy and clicks are dropped: the language click below leaves
    // Chinese in place until IsBusy clears within 2 s.
    EXPECT_EQ(theProfile.IsBusy, 1);
    ClickElement(window, MAIN_ID_LANGUAGE);
    EXPECT_EQ(theProfile.Language, "zh-CN"); // dropped
    EXPECT_TRUE(gui::PumpUntil([] { return theProfile.IsBusy == 0; }, 2000));
    ClickElement(window, MAIN_ID_LANGUAGE);
    EXPECT_EQ(theProfile.Language, "en-US");

    FileAnswers = {L""}; // a cancelled dialog guards clicks too
    ClickElement(window, MAIN_ID_OPEN);
    EXPECT_EQ(theProfile.IsBusy, 1);
}

TEST_F(MainWindowCommandTest, AProfileThatCannotBeOpenedLeavesTheProfileAndSaysSo) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    const std::filesystem::path other = Folder.Path("other-model.pro");
    theProfile.ModelType = DEVICE_TYPE_S;
    // A profile saved as model S is then offered to a ULVO window.
    ASSERT_TRUE(theProfile.SaveProfileFile(CString(other.u16string())));
    theProfile.ModelType = DEVICE_TYPE_ULVO;
    WriteFileBytes(Folder.Path("text.pro"), "not a profile\r\n");
    const std::filesystem::path cut = Folder.Path("cut.pro");
    ASSERT_TRUE(theProfile.SaveProfileFile(CString(cut.u16string())));
    // Cutting four bytes off a valid file gives a truncated profile.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 4);
    struct Row {
        std::wstring File;
        const char* Language;
        const char16_t* Text;
    };
    const Row rows[] = {
        {Folder.Path("missing.pro").wstring(), "zh-CN", u"打开配置文件失败"},
        {Folder.Path("text.pro").wstring(), "en-US", u"Can't open profile file"},
        {other.wstring(), "en-US", u"Can't open profile file"},
        {cut.wstring(), "zh-CN", u"打开配置文件失败"},
    };
    // Esc is set to macro so each failed open can be seen to leave the profile as it was.
    theProfile.KeyModes[SlotOf(ESC, LAYER_TOP)] = KEY_MODE_MACRO;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.Language);
        theProfile.Language = row.Language;
        gui::MessageBoxRecorder boxes;
        FileAnswers = {row.File};
        ClickElement(window, MAIN_ID_OPEN);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].Text, row.Text);
        EXPECT_EQ(boxes.Boxes()[0].Caption, u"T6DA(ULVO)RM");
        EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(EscMode(), KEY_MODE_MACRO);
        // Each open, failed or not, makes the profile busy; the next row waits until it clears so
        // its click is not dropped.
        ASSERT_TRUE(gui::PumpUntil([] { return theProfile.IsBusy == 0; }, 2000));
    }
    theProfile.Language = "zh-CN";
    gui::MessageBoxRecorder boxes;
    // A folder that does not exist makes Save fail.
    FileAnswers = {Folder.Path("missing\\saved.pro").wstring()};
    ClickElement(window, MAIN_ID_SAVE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"保存配置文件失败");
}

TEST_F(MainWindowCommandTest, AnUnpluggedKeyboardIsToldOnceAndEndsTheProgram) {
    Connect(DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    const INT_PTR result = RunWindow([](CVornDlg& window) {
        // A change with the keyboard still present neither tells nor ends anything.
        window.SendMessage(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0); // still there
        EXPECT_TRUE(window.IsWindowVisible());
        UseSimulatedKeyboard(nullptr);
        // Three notices after the keyboard is gone give one box only.
        for (int notice = 0; notice < 3; ++notice) {
            window.SendMessage(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        }
    });
    EXPECT_EQ(result, -1); // ended by the quit
    MSG quit{};
    // The quit is left posted by the window; taking it out keeps it from ending a later message
    // loop.
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard is not connected");
    // This box's caption is the application's name, not the model's.
    EXPECT_EQ(boxes.Boxes()[0].Caption, AfxGetAppName());
    EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK));
}

// A job closed by the user leaves its worker running; the window waits for it as it goes.
TEST_F(MainWindowCommandTest, TheWindowGoesOnlyAfterTheDeviceWorker) {
    CVornDlg& window = OpenWindow(DEVICE_TYPE_ULVO);
    StallKeyboard();
    gui::MessageBoxRecorder boxes;
    // NotifyWindow gets an IDCANCEL 100 ms into the stalled job, closing the job's dialog while
    // the worker still waits on the keyboard.
    gui::RunLater(100, [] { ::PostMessageW(theProfile.NotifyWindow, WM_COMMAND, IDCANCEL, 0); });
    ClickElement(window, MAIN_ID_READ_ALL);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(DeviceWorker::IsRunning());
    // Released, the worker fails soon; destroying the window waits for it, so it is gone
    // afterwards.
    ReleaseKeyboard();
    MainWindow->DestroyWindow();
    EXPECT_FALSE(DeviceWorker::IsRunning());
}

} // namespace
