// The firmware update dialog against a simulated keyboard, in process: what the worker makes
// of each file, the version, which files are taken, the download with its bar and its
// result texts, the Idle flag, and that nothing else reaches the keyboard, nor the dialog
// goes, while a download runs.
#include "CVornDialogFirmwareUpdate.h"
#include "JobFixture.h"

#include "AfxSystem.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "FirmwareFile.h"
#include "MessageBoxRecorder.h"
#include "SimulatedKeyboard.h"
#include "SkinGeometry.h"
#include "TemporaryFolder.h"
#include "WindowPicture.h"

#include <cwchar>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The icon style that every "does not match" box must carry.
constexpr UINT WARNING = MB_ICONWARNING;
// The limit for waiting on a download's end, and also how long a BusyKeyboard holds the worker if
// nothing lets it go.
constexpr DWORD DOWNLOAD_WAIT_MS = 20000;

// A small valid firmware text: an address record, data records, the end record.
const std::string GOOD_FIRMWARE = ":020000040800F2\r\n"
                                  ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                  ":10001000101112131415161718191A1B1C1D1E1F68\r\n"
                                  ":04002000DEADBEEFA4\r\n"
                                  ":00000001FF\r\n";
// The same with one checksum wrong.
const std::string DAMAGED_FIRMWARE = ":020000040800F2\r\n"
                                     ":10000000000102030405060708090A0B0C0D0E0F79\r\n"
                                     ":00000001FF\r\n";

// The reports a firmware text's lines make, worked out here from the digits.
std::vector<ReportData> LineReports(const std::string& text) {
    // Each CRLF-ended line is split off, its colon skipped, 0x3A put in report[1] and each pair of
    // hex digits stored from report[2] on: ":00000001FF" gives report[1..6] = 3A 00 00 00 01 FF.
    // The text must end in CRLF.
    std::vector<ReportData> reports;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start + 1, end - start - 1);
        ReportData report{};
        report[1] = 0x3A;
        // i + 1 < size means a digit left over without a partner is dropped.
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            report[2 + i / 2] =
                static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16));
        }
        reports.push_back(report);
        start = end + 2;
    }
    return reports;
}

// A worker that holds the keyboard until it is let go, as a closed progress dialog's job
// does.
class BusyKeyboard {
  public:
    explicit BusyKeyboard(bool mustFinish = false) {
        ::ResetEvent(Release());
        // mustFinish is passed through to DeviceWorker::Start; the way-out test uses true and
        // checks IsRunningToFinish.
        EXPECT_TRUE(DeviceWorker::Start(&Hold, theProfile, nullptr, mustFinish));
    }
    // Letting go in the destructor ends the worker even when a test stops early on a failed
    // assertion.
    ~BusyKeyboard() { LetGo(); }
    void LetGo() { ::SetEvent(Release()); }

  private:
    static HANDLE Release() {
        // Created once on first use and kept for the whole run: manual-reset, initially not set.
        static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return event;
    }
    static UINT Hold(LPVOID) {
        ::WaitForSingleObject(Release(), DOWNLOAD_WAIT_MS);
        return 0;
    }
};

class FirmwareDialogTest : public JobTest {
  protected:
    // The standard file dialogs are answered from FileAnswers.
    void SetUp() override {
        JobTest::SetUp();
        // The previous function is kept so that TearDown can put it back.
        PreviousFileDialog = AfxSetFileDialogFunction(
            [this](CFileDialog& dialog) { return AnswerFileDialog(dialog); });
    }
    void TearDown() override {
        AfxSetFileDialogFunction(PreviousFileDialog);
        JobTest::TearDown();
    }

    // A keyboard of the model, opened, with the language given.
    void OpenKeyboard(int model, const char* language) {
        // Open comes from JobTest; the language is set only after the keyboard is open.
        Open(model);
        theProfile.Language = language;
    }

    // Inside the fixture this name hides the Win32 WriteFile. It returns the full path of the file
    // it wrote, as a wide string.
    std::wstring WriteFile(const std::string& name, const std::string& bytes) {
        WriteFileBytes(Folder.Path(name), bytes);
        return Folder.Path(name).wstring();
    }

    INT_PTR RunDialog(const std::function<void(CVornDialogFirmwareUpdate&)>& script) {
        CVornDialogFirmwareUpdate dialog;
        // A dialog that the script leaves open is ended with IDABORT a moment later.
        return gui::RunModal(dialog, [&](CDialog&) {
            script(dialog);
            const HWND handle = dialog;
            gui::RunLater(100, [handle] {
                if (auto* open = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(handle))) {
                    open->EndDialog(IDABORT);
                }
            });
        });
    }

    // Each file dialog takes the next path; an empty one cancels it.
    INT_PTR AnswerFileDialog(CFileDialog& dialog) {
        // The filter is a list of texts, each ending in a zero, the list in a second zero.
        std::wstring filter;
        // "bin(*.bin)\0*.bin\0\0" becomes "bin(*.bin)|*.bin|".
        for (const wchar_t* text = dialog.m_ofn.lpstrFilter; text && *text;
             text += std::wcslen(text) + 1) {
            filter += std::wstring(text) + L"|";
        }
        // Every call is recorded before it is answered, so the tests count cancelled dialogs as
        // well.
        Asked.push_back({dialog.m_ofn.lpstrDefExt ? dialog.m_ofn.lpstrDefExt : L"", filter,
                         dialog.m_ofn.Flags});
        // With no queued answer the dialog is cancelled.
        const std::wstring path = FileAnswers.empty() ? L"" : FileAnswers.front();
        if (!FileAnswers.empty()) {
            FileAnswers.pop_front();
        }
        if (path.empty()) {
            return IDCANCEL;
        }
        // The chosen path is written into the dialog's file buffer, followed by a terminating
        // zero, which is where the caller reads the name.
        path.copy(dialog.m_ofn.lpstrFile, path.size());
        dialog.m_ofn.lpstrFile[path.size()] = L'\0';
        return IDOK;
    }

    // Clicks the centre of the first element with this id that is not a label, and pumps messages
    // so the click has been handled before the call returns; a missing element fails the test.
    static void ClickElement(CVornDialogFirmwareUpdate& dialog, int id) {
        for (const CSkinElement& element : dialog.Elements) {
            if (element.Id == id && !element.IsLabel) {
                gui::Click(dialog, element.Rect.CenterPoint());
                gui::PumpMessages();
                return;
            }
        }
        ADD_FAILURE() << "no element " << id;
    }

    // The answer is queued first, so the file dialog that Open shows takes it.
    void Choose(CVornDialogFirmwareUpdate& dialog, const std::wstring& path) {
        FileAnswers.push_back(path);
        ClickElement(dialog, FIRMWARE_ID_OPEN);
    }

    static CString TextOf(CEdit& edit) {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    static bool WaitForResult(CVornDialogFirmwareUpdate& dialog) {
        // False if the dialog is still downloading after DOWNLOAD_WAIT_MS.
        return gui::PumpUntil([&] { return !dialog.Downloading(); }, DOWNLOAD_WAIT_MS);
    }

    struct FileDialogCall {
        std::wstring Extension;
        std::wstring Filter;
        DWORD Flags;
    };
    // The file dialog function that was in place before SetUp, put back in TearDown.
    FileDialogFunction PreviousFileDialog;
    std::deque<std::wstring> FileAnswers;
    std::vector<FileDialogCall> Asked;
    TemporaryFolder Folder;
};

TEST(FirmwarePercentTest, StepsGiveTheBarsLength) {
    // The percent matches step × 100 / 150 rounded down: 2 gives 1, 149 gives 99. It is capped at
    // 100 from step 150 on, the largest WPARAM included.
    const std::pair<WPARAM, int> rows[] = {{0, 0},    {1, 0},     {2, 1},     {75, 50},
                                           {149, 99}, {150, 100}, {151, 100}, {~WPARAM{0}, 100}};
    for (const auto& [step, percent] : rows) {
        EXPECT_EQ(CVornDialogFirmwareUpdate::PercentOfStep(step), percent) << step;
    }
}

TEST_F(FirmwareDialogTest, TheWorkerSendsOnlyAWholeValidFile) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_ZH_CN);
    // One byte over the largest file the worker accepts.
    std::string oversized(FIRMWARE_FILE_MAX_BYTES + 1, '0');
    const struct {
        std::wstring Path;
        WPARAM Result;
        std::size_t LinesSent;
    } rows[] = {
        {Folder.Path("missing.bin").wstring(), FIRMWARE_RESULT_OPEN_FAILED, 0},
        {WriteFile("damaged.bin", DAMAGED_FIRMWARE), FIRMWARE_RESULT_INVALID, 0},
        {WriteFile("lf.bin", ":00000001FF\n"), FIRMWARE_RESULT_INVALID, 0},
        {WriteFile("large.bin", oversized), FIRMWARE_RESULT_INVALID, 0},
        {WriteFile("empty.bin", ""), FIRMWARE_RESULT_INVALID, 0},
        {WriteFile("good.bin", GOOD_FIRMWARE), FIRMWARE_RESULT_OK, 5},
    };
    // The good file adds its five lines and every other row adds none; the count is checked after
    // each row, so a refused file can send nothing at all.
    std::size_t sent = 0;
    for (const auto& row : rows) {
        theProfile.FirmwarePath = CString(row.Path.c_str());
        EXPECT_EQ(CVornDialogFirmwareUpdate::DownloadFirmwareFile(theProfile, nullptr), row.Result);
        sent += row.LinesSent;
        EXPECT_EQ(Keyboard->firmwareLineCount(), sent);
    }
    // What the keyboard received must be exactly the reports worked out from the text.
    EXPECT_EQ(Keyboard->firmwareLines(), LineReports(GOOD_FIRMWARE));
}

TEST_F(FirmwareDialogTest, AKeyboardThatStopsTakingLinesFailsTheDownload) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_ZH_CN);
    // The third write fails: the keyboard has taken two lines, and the download stops with
    // FIRMWARE_RESULT_FAILED.
    Keyboard->failWrite(3);
    theProfile.FirmwarePath = CString(WriteFile("good.bin", GOOD_FIRMWARE).c_str());
    EXPECT_EQ(CVornDialogFirmwareUpdate::DownloadFirmwareFile(theProfile, nullptr),
              FIRMWARE_RESULT_FAILED);
    EXPECT_EQ(Keyboard->firmwareLineCount(), 2u);
}

TEST_F(FirmwareDialogTest, ShowsTheVersionAndTakesOnlyTheModelsFiles) {
    OpenKeyboard(DEVICE_TYPE_S, LANGUAGE_ZH_CN);
    const std::wstring own = WriteFile("T6DA(S)RM_V1.13.bin", GOOD_FIRMWARE);
    // A file whose name carries an extra part after the model; the dialog refuses it as not the
    // model's.
    const std::wstring bluetooth = WriteFile("T6DA(S)RM.BLe_V2.04.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        EXPECT_EQ(TextOf(dialog.VersionEdit), u"T6DA(S)RM V1.12");
        // Before any download the dialog is idle, and while open it is the profile's NotifyWindow.
        EXPECT_EQ(dialog.Idle, 1);
        EXPECT_EQ(theProfile.NotifyWindow, dialog.GetSafeHwnd());

        ClickElement(dialog, FIRMWARE_ID_UPDATE); // before any file
        Choose(dialog, bluetooth);
        // A refused file still becomes the title, but the path edit stays empty.
        EXPECT_EQ(dialog.FirmwareTitle, u"T6DA(S)RM.BLe_V2.04");
        EXPECT_TRUE(TextOf(dialog.PathEdit).IsEmpty());
        Choose(dialog, own);
        EXPECT_EQ(TextOf(dialog.PathEdit), CString(own.c_str()));
        EXPECT_EQ(dialog.FirmwarePath, CString(own.c_str()));
        Choose(dialog, bluetooth);
        // Choosing a refused file after a good one leaves the good path in the edit, while the
        // title follows the refused one.
        EXPECT_EQ(TextOf(dialog.PathEdit), CString(own.c_str()));
        ClickElement(dialog, FIRMWARE_ID_UPDATE); // the last file chosen is not the model's
        Choose(dialog, L"");                      // cancelled: nothing changes
        EXPECT_EQ(dialog.FirmwareTitle, u"T6DA(S)RM.BLe_V2.04");
    });
    // Both Update presses give the English text, and the two refused choices give the Chinese one
    // naming the model, though the language is Chinese.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"The firmware does not match");
    EXPECT_EQ(boxes.Boxes()[1].Text, u"固件不匹配，请选择T6DA(S)RM");
    EXPECT_EQ(boxes.Boxes()[2].Text, u"固件不匹配，请选择T6DA(S)RM");
    EXPECT_EQ(boxes.Boxes()[3].Text, u"The firmware does not match");
    for (const auto& box : boxes.Boxes()) {
        EXPECT_EQ(box.Caption, u"T6DA(S)RM");
        EXPECT_EQ(box.Style, WARNING);
    }
    // Three choices and the cancelled one make four file dialogs, the first asking for the "bin"
    // extension with this filter.
    ASSERT_EQ(Asked.size(), 4u);
    EXPECT_EQ(Asked[0].Extension, L"bin");
    EXPECT_EQ(Asked[0].Filter, L"bin(*.bin)|*.bin|");
    // Nothing of either file reached the keyboard.
    EXPECT_EQ(Keyboard->firmwareLineCount(), 0u);
}

TEST_F(FirmwareDialogTest, DownloadsTheFileWithItsBarAndSaysSo) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        Choose(dialog, file);
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ASSERT_TRUE(WaitForResult(dialog));
        EXPECT_EQ(dialog.Idle, 1);
        EXPECT_EQ(dialog.Percent, 100);
        // A pixel one short of the track's right end must show the FirmwarePressed bitmap, which
        // means the bar is drawn to the full.
        const CPoint end(SKIN_PROGRESS_TRACK.Right - 1, SKIN_PROGRESS_TRACK.Top + 11);
        EXPECT_EQ(RenderedPicture(dialog).At(end.x, end.y),
                  BitmapPixel(theApp.FirmwarePressed, end.x, end.y));
        // Cancel after the download keeps the dialog idle and takes the bar back to zero.
        ClickElement(dialog, FIRMWARE_ID_CANCEL);
        EXPECT_EQ(dialog.Idle, 1);
        EXPECT_EQ(dialog.Percent, 0);
    });
    // The profile keeps the path of the file that was downloaded.
    EXPECT_EQ(theProfile.FirmwarePath, CString(file.c_str()));
    EXPECT_EQ(Keyboard->firmwareLines(), LineReports(GOOD_FIRMWARE));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // Find returning 0 means the box text begins with this sentence; more text follows it.
    EXPECT_EQ(boxes.Boxes()[0].Text.Find(u"The Firmware is downloaded successfully.\r\n"), 0);
    EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK));
}

// On a scaled screen the smooth stretch carries the bar's end into the window pixels around
// the track: each step of the bar leaves the window as a whole repaint shows it.
class FirmwareScaledTest : public FirmwareDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirmwareScaledTest, TheBarLeavesNoStalePixels) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    // The scale that the program gives a screen of this height.
    theProfile.UiScale = UiScaleForScreenHeight(GetParam());
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    // The held worker keeps the download waiting, so the bar moves only by the steps sent below,
    // full (150) and then back to 20 included.
    BusyKeyboard busy;
    RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        Choose(dialog, file);
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ASSERT_TRUE(dialog.Downloading());
        for (WPARAM step : {2, 41, 77, 150, 20}) {
            dialog.SendMessage(WM_DEVICE_PROGRESS, step, 0);
            // An empty text means that the window, after each step, looks the same as a whole
            // repaint draws it.
            EXPECT_EQ(gui::StaleBesideWholeRepaint(dialog), "") << "step " << step;
        }
        busy.LetGo();
        ASSERT_TRUE(WaitForResult(dialog));
        ClickElement(dialog, FIRMWARE_ID_CLOSE);
    });
}

// Screens 1920 x 1200, 2560 x 1440 and 3840 x 2160.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, FirmwareScaledTest, ::testing::Values(1200, 1440, 2160));

// The second press of a double click in the open dialog closes it, and the button comes up
// over Update: no click without a press in the dialog, so no download; a whole click downloads.
TEST_F(FirmwareDialogTest, AReleaseWithoutAPressOverUpdateStartsNoDownload) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        Choose(dialog, file);
        const CPoint update = dialog.FindElement(FIRMWARE_ID_UPDATE)->Rect.CenterPoint();
        // A release over Update with no press before it in the dialog starts nothing.
        dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(update.x, update.y));
        gui::PumpMessages();
        EXPECT_FALSE(dialog.Downloading());
        EXPECT_EQ(dialog.Percent, 0);
        // A whole click then downloads, and the one box is its result.
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ASSERT_TRUE(WaitForResult(dialog));
    });
    EXPECT_EQ(Keyboard->firmwareLines(), LineReports(GOOD_FIRMWARE));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(FirmwareDialogTest, WhileADownloadWaitsNothingElseTalksToTheKeyboardNorClosesIt) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_ZH_CN);
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    BusyKeyboard busy;
    // The held worker keeps the download waiting, so everything below happens while it is pending.
    const INT_PTR result = RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        EXPECT_TRUE(TextOf(dialog.VersionEdit).IsEmpty()); // the version waits for the keyboard
        Choose(dialog, file);
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        EXPECT_TRUE(dialog.Downloading());
        EXPECT_EQ(dialog.Idle, 0);
        // As soon as the download is asked for, the dialog stops being idle and the bar shows 1
        // percent.
        EXPECT_EQ(dialog.Percent, 1);
        // Of the six actions that follow, three show the busy text; none opens a file dialog,
        // reaches the keyboard or closes the dialog.
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ClickElement(dialog, FIRMWARE_ID_GET_VERSION);
        Choose(dialog, file);
        ClickElement(dialog, FIRMWARE_ID_CLOSE);
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); // Esc
        dialog.SendMessage(WM_COMMAND, IDOK, 0);     // Enter
        ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
        EXPECT_EQ(Asked.size(), 1u);
        EXPECT_EQ(boxes.Boxes().size(), 3u);
        EXPECT_EQ(Keyboard->firmwareLineCount(), 0u);

        busy.LetGo();
        ASSERT_TRUE(WaitForResult(dialog));
        EXPECT_EQ(Keyboard->firmwareLineCount(), 5u);
        ClickElement(dialog, FIRMWARE_ID_CLOSE);
    });
    // The dialog ends with IDCANCEL, from the Close click after the download, not with RunDialog's
    // IDABORT.
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.Boxes()[i].Text, u"正在下载固件，请等待下载结束。");
    }
    EXPECT_EQ(boxes.Boxes()[3].Text.Find(u"固件下载完成。"), 0);
}

// The version waits for a worker that holds the keyboard; a download asked for meanwhile
// goes first. A download that failed or was refused leaves the keyboard as it was, and the
// version is read once it has ended; after a successful one the keyboard restarts into its
// new firmware, so the read is dropped.
TEST_F(FirmwareDialogTest, AVersionReadOvertakenByADownloadFollowsAFailedOneOnly) {
    const struct {
        const char* Name;
        std::string Firmware;
        bool Exists;
        int FailingWrite; // 0: none
        std::vector<const char16_t*> Boxes;
        std::size_t VersionRequests;
        const char16_t* Version;
    } rows[] = {
        {"success", GOOD_FIRMWARE, true, 0, {u"The Firmware is downloaded successfully."}, 0, u""},
        // The keyboard goes away at the third line: the read is made, and fails before its
        // request reaches the keyboard.
        {"failure",
         GOOD_FIRMWARE,
         true,
         3,
         {u"Firmware download failed.", u"Failed on reading keyboard version infomation"},
         0,
         u""},
        {"refused",
         DAMAGED_FIRMWARE,
         true,
         0,
         {u"The file is damaged or is not a firmware file."},
         1,
         u"T6DA(ULVO)RM V1.16"},
        {"missing", "", false, 0, {u"Can't open firmware file"}, 1, u"T6DA(ULVO)RM V1.16"},
    };
    // The version requests in the keyboard's log: report id, data byte 0, the command.
    const auto versionRequests = [](const std::filesystem::path& capture) {
        std::ifstream in(capture);
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            // rfind at position 0 tests whether the line starts with the text: an outgoing report
            // with id 0, data byte 0 zero and the version command.
            count += line.rfind("> 00 00 f9 ", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new keyboard for each row, so that no firmware lines and no capture carry over from
        // the row before.
        PlugInNewKeyboard(DEVICE_TYPE_ULVO);
        const std::string name = std::string("T6DA(ULVO)RM_") + row.Name + ".bin";
        const std::wstring file =
            row.Exists ? WriteFile(name, row.Firmware) : Folder.Path(name).wstring();
        const std::filesystem::path capture = Folder.Path(std::string(row.Name) + ".txt");
        Keyboard->setCaptureFile(capture);
        gui::MessageBoxRecorder boxes;
        BusyKeyboard busy;
        RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
            Choose(dialog, file);
            ClickElement(dialog, FIRMWARE_ID_UPDATE);
            // The failing write is set after the download was asked for but before the worker is
            // let go, so the download is what meets it.
            Keyboard->failWrite(row.FailingWrite);
            busy.LetGo();
            ASSERT_TRUE(WaitForResult(dialog));
            ASSERT_TRUE(WaitForWorker());
            // Four times the dialog's wait for the worker gives a pending version read time to run
            // before the edit is checked.
            gui::PumpUntil([] { return false; }, 4 * FIRMWARE_WAIT_FOR_WORKER_MS);
            // After a success the edit stays empty because the read is dropped; after a failure
            // the read fails; after a refusal or a missing file the old version is shown.
            EXPECT_EQ(TextOf(dialog.VersionEdit), row.Version);
        });
        ASSERT_EQ(boxes.Boxes().size(), row.Boxes.size());
        for (std::size_t i = 0; i < row.Boxes.size(); ++i) {
            EXPECT_EQ(boxes.Boxes()[i].Text.Find(row.Boxes[i]), 0) << i;
        }
        EXPECT_EQ(versionRequests(capture), row.VersionRequests);
    }
}

TEST_F(FirmwareDialogTest, EachResultTellsItsTextAndSetsIdle) {
    // OK, FAILED and NO_BUFFER leave the dialog idle; OPEN_FAILED, INVALID and an unknown result
    // such as 9 do not. A language without texts, or an unknown result, shows no box.
    const struct {
        WPARAM Result;
        const char* Language;
        const char16_t* Text; // null: no box
        int Idle;
    } rows[] = {
        {FIRMWARE_RESULT_OK, LANGUAGE_EN_US, u"The Firmware is downloaded successfully.", 1},
        {FIRMWARE_RESULT_FAILED, LANGUAGE_ZH_CN, u"固件下载失败!", 1},
        {FIRMWARE_RESULT_FAILED, LANGUAGE_EN_US, u"Firmware download failed.", 1},
        {FIRMWARE_RESULT_NO_BUFFER, LANGUAGE_EN_US, u"Firmware download failed.", 1},
        {FIRMWARE_RESULT_OPEN_FAILED, LANGUAGE_ZH_CN, u"打开固件文件失败", 0},
        {FIRMWARE_RESULT_OPEN_FAILED, LANGUAGE_EN_US, u"Can't open firmware file", 0},
        {FIRMWARE_RESULT_INVALID, LANGUAGE_ZH_CN, u"固件文件已损坏或不是固件文件", 0},
        {FIRMWARE_RESULT_INVALID, LANGUAGE_EN_US, u"The file is damaged or is not a firmware file.",
         0},
        {FIRMWARE_RESULT_FAILED, "fr-FR", nullptr, 1},
        {9, LANGUAGE_EN_US, nullptr, 0},
    };
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    for (const auto& row : rows) {
        theProfile.Language = row.Language;
        gui::MessageBoxRecorder boxes;
        // The worker is held, so the real download never runs, and the result is the one sent to
        // the dialog as WM_JOB_DONE.
        BusyKeyboard busy; // the download waits: the result comes from here
        RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
            Choose(dialog, file);
            ClickElement(dialog, FIRMWARE_ID_UPDATE);
            dialog.SendMessage(WM_JOB_DONE, row.Result, 0);
            EXPECT_FALSE(dialog.Downloading());
            EXPECT_EQ(dialog.Idle, row.Idle) << row.Result;
        });
        ASSERT_EQ(boxes.Boxes().size(), row.Text ? 1u : 0u) << row.Result << row.Language;
        if (row.Text != nullptr) {
            EXPECT_EQ(boxes.Boxes()[0].Text.Find(row.Text), 0) << row.Result << row.Language;
        }
        busy.LetGo();
        // The held download must end before the next row starts one of its own.
        ASSERT_TRUE(WaitForWorker());
    }
    EXPECT_EQ(Keyboard->firmwareLineCount(), 0u);
}

TEST_F(FirmwareDialogTest, AfterAFileThatCannotBeOpenedOnlyAnotherOpenLetsUpdateGo) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    const std::wstring file = WriteFile("T6DA(ULVO)RM_V1.17.bin", GOOD_FIRMWARE);
    gui::MessageBoxRecorder boxes;
    RunDialog([&](CVornDialogFirmwareUpdate& dialog) {
        Choose(dialog, Folder.Path("T6DA(ULVO)RM_gone.bin").wstring());
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ASSERT_TRUE(WaitForResult(dialog));
        // A file that could not be opened leaves the dialog not idle, so the next Update press
        // starts nothing.
        EXPECT_EQ(dialog.Idle, 0);
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        EXPECT_FALSE(dialog.Downloading());
        Choose(dialog, file);
        // Only choosing another file makes the dialog idle again.
        EXPECT_EQ(dialog.Idle, 1);
        ClickElement(dialog, FIRMWARE_ID_UPDATE);
        ASSERT_TRUE(WaitForResult(dialog));
    });
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Can't open firmware file");
    EXPECT_EQ(boxes.Boxes()[1].Text.Find(u"The Firmware is downloaded successfully."), 0);
    EXPECT_EQ(Keyboard->firmwareLineCount(), 5u);
}

TEST_F(FirmwareDialogTest, TheMainWindowsFirmwareButtonOpensTheDialog) {
    OpenKeyboard(DEVICE_TYPE_S, LANGUAGE_EN_US);
    CVornDlg& window = OpenMainWindow();
    HWND shown = nullptr;
    CString version;
    // Runs inside the modal loop that the click opens: the open dialog is found through the
    // profile's NotifyWindow and closed.
    gui::RunLater(200, [&] {
        shown = theProfile.NotifyWindow;
        auto* dialog = dynamic_cast<CVornDialogFirmwareUpdate*>(CWnd::FromHandlePermanent(shown));
        ASSERT_NE(dialog, nullptr);
        version = TextOf(dialog->VersionEdit);
        ClickElement(*dialog, FIRMWARE_ID_CLOSE);
    });
    for (const CSkinElement& element : window.Elements) {
        if (element.Id == MAIN_ID_FIRMWARE) {
            // The click returns only once that dialog has been closed.
            gui::Click(window, element.Rect.CenterPoint());
            gui::PumpMessages();
        }
    }
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(version, u"T6DA(S)RM V1.12");
    // The dialog's window is gone, and the main window is still shown.
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_TRUE(window.IsWindowVisible());
}

// A download must not be cut: the main window's way out waits for its end, and says why.
TEST_F(FirmwareDialogTest, TheWayOutWaitsForAFirmwareDownloadToEnd) {
    OpenKeyboard(DEVICE_TYPE_ULVO, LANGUAGE_EN_US);
    CVornDlg& window = OpenMainWindow();
    // The boxes are answered IDOK and then IDNO, in the order they appear.
    gui::MessageBoxRecorder boxes({IDOK, IDNO});
    // A worker started to finish, standing in for a running download.
    BusyKeyboard download(true);
    EXPECT_TRUE(DeviceWorker::IsRunningToFinish());
    gui::RunLater(300, [&] {
        // After 300 ms only the notice that the program waits is shown; the save question has not
        // come yet.
        EXPECT_EQ(boxes.Boxes().size(), 1u); // no question while the download runs
        download.LetGo();
    });
    for (const CSkinElement& element : window.Elements) {
        if (element.Id == MAIN_ID_EXIT) {
            gui::Click(window, element.Rect.CenterPoint());
        }
    }
    // Once the worker has ended, the way out goes on to the save question, answered IDNO.
    ASSERT_TRUE(gui::PumpUntil([&] { return boxes.Boxes().size() == 2; }));
    EXPECT_FALSE(DeviceWorker::IsRunning());
    EXPECT_EQ(boxes.Boxes()[0].Text,
              u"The firmware is being downloaded. The program will exit when the download has "
              u"ended.");
    EXPECT_EQ(boxes.Boxes()[1].Text, u"Save configuration file of key??");
}

} // namespace
