// Start-up: the model detection with its retries, the whole start against a keyboard that
// appears late or never, and a missing skin library.
#include "ShellFixture.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"

#include <string>
#include <vector>

namespace {

// Model is what detection returned, Scans counts the scan calls and Pauses holds each pause it
// asked for, in order.
struct DetectionRun {
    int Model;
    int Scans;
    std::vector<DWORD> Pauses;
};

// Start-up's detection against answers that are 0 until the scan numbered foundAt.
DetectionRun Detect(int foundAt) {
    DetectionRun run{0, 0, {}};
    // The scan counts itself and answers the model from the scan numbered foundAt on; the pause
    // only records its argument, so no time passes.
    run.Model = CVornApp::DetectModelWithRetries(
        [&] { return ++run.Scans >= foundAt ? DEVICE_TYPE_S_BLE : DEVICE_TYPE_NONE; },
        [&](DWORD pause) { run.Pauses.push_back(pause); });
    return run;
}

TEST(StartupDetectionTest, RetriesUntilFoundPausingAfterEachRetry) {
    struct Row {
        int FoundAt;
        int Model;
        int Scans;
        std::size_t Pauses;
    };
    // The rows show the rule: at most 12 scans, with a pause before each scan after the first, so
    // foundAt 13 is never reached and still costs 11 pauses.
    const Row rows[] = {
        {1, DEVICE_TYPE_S_BLE, 1, 0},    // found at once: no pause
        {2, DEVICE_TYPE_S_BLE, 2, 1},    // the retry that finds it still pauses
        {12, DEVICE_TYPE_S_BLE, 12, 11}, // found by the last retry
        {13, DEVICE_TYPE_NONE, 12, 11},  // never: 12 scans, 11 seconds
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.FoundAt);
        const DetectionRun run = Detect(row.FoundAt);
        EXPECT_EQ(run.Model, row.Model);
        EXPECT_EQ(run.Scans, row.Scans);
        ASSERT_EQ(run.Pauses.size(), row.Pauses);
        for (DWORD pause : run.Pauses) {
            EXPECT_EQ(pause, STARTUP_RETRY_PAUSE_MS);
        }
    }
}

// TearDown puts back the real sleep and the default skin library, which the tests below replace,
// before the shared shell teardown.
class StartupTest : public ShellTest {
  protected:
    void TearDown() override {
        theApp.PauseFunction = [](DWORD milliseconds) { ::Sleep(milliseconds); };
        theApp.ResourceLibraryPath.clear();
        ShellTest::TearDown();
    }
    // Pauses are counted, not waited; the keyboard is plugged in at pause number plugAt.
    void PlugInAtPause(int plugAt, int model) {
        theApp.PauseFunction = [this, plugAt, model](DWORD) {
            // Pauses counts from 1, so plugAt 0 never plugs anything in and only counts.
            if (++Pauses == plugAt) {
                UseSimulatedKeyboard(std::make_shared<SimulatedKeyboard>(model));
            }
        };
    }
    int Pauses = 0;
};

TEST_F(StartupTest, WithoutAKeyboardTheProgramSaysSoAfterItsRetriesAndEnds) {
    UseSimulatedKeyboard(nullptr);
    PlugInAtPause(0, DEVICE_TYPE_ULVO);
    gui::MessageBoxRecorder boxes;
    EXPECT_FALSE(theApp.InitInstance());
    // With no keyboard every retry pauses, so the count equals STARTUP_DETECT_RETRIES.
    EXPECT_EQ(Pauses, STARTUP_DETECT_RETRIES);
    EXPECT_EQ(theProfile.ModelType, DEVICE_TYPE_NONE);
    // Exactly one box, the not-connected message, and nothing of the window, its background or the
    // skin library is left.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard is not connected!");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.MainBackground.GetSafeHandle(), nullptr); // freed with the window
    EXPECT_EQ(theApp.ResourceModule, nullptr);
}

TEST_F(StartupTest, AKeyboardPluggedInDuringTheRetriesIsFound) {
    UseSimulatedKeyboard(nullptr);
    PlugInAtPause(3, DEVICE_TYPE_S);
    gui::MessageBoxRecorder boxes;
    int layoutAtStart = -2;
    std::string languageAtStart;
    // Runs while InitInstance shows the main window: it reads the start state, then ends the
    // dialog so that InitInstance returns.
    gui::RunLater(100, [&] {
        auto* window = dynamic_cast<CVornDlg*>(theApp.m_pMainWnd);
        ASSERT_NE(window, nullptr);
        // The id of element 9 tells the layout; -1 is the one for model S.
        layoutAtStart = window->Elements[9].Id;
        languageAtStart = theProfile.Language;
        EXPECT_NE(theApp.MainBackground.GetSafeHandle(), nullptr);
        EXPECT_NE(theApp.DarkBrush.GetSafeHandle(), nullptr);
        window->EndDialog(IDOK);
    });
    // InitInstance returns false after the dialog ends as well.
    EXPECT_FALSE(theApp.InitInstance());
    // Found by the retry after the third pause, and that retry still paused.
    EXPECT_EQ(Pauses, 4);
    EXPECT_EQ(theProfile.ModelType, DEVICE_TYPE_S);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(layoutAtStart, -1); // layout S
    EXPECT_EQ(languageAtStart, "zh-CN");
    // The background brush is freed once the window is gone.
    EXPECT_EQ(theApp.MainBackground.GetSafeHandle(), nullptr);
}

TEST_F(StartupTest, AMissingSkinLibraryIsToldAndEndsTheProgram) {
    UseSimulatedKeyboard(std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_ULVO));
    // A path that names no file and a bare library name: both must end with the skin-missing box
    // and no window.
    for (const wchar_t* library : {L"C:\\nowhere\\ZelvoRES.dll", L"ZelvoHWI.dll"}) {
        SCOPED_TRACE(::testing::Message() << library);
        theApp.ResourceLibraryPath = library;
        // A recorder per run, so each run counts only its own boxes.
        gui::MessageBoxRecorder boxes;
        EXPECT_FALSE(theApp.InitInstance());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].Text, CString(SKIN_MISSING_TEXT));
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        EXPECT_EQ(theApp.MainBackground.GetSafeHandle(), nullptr);
    }
}

// The checks sample fonts 13, 0 and 49: each has a height of minus its index, default weight and
// an empty face name.
TEST_F(StartupTest, FontsAreTheProgramsFifty) {
    Connect(DEVICE_TYPE_ULVO);
    LOGFONTW font{};
    ASSERT_NE(::GetObjectW(theApp.Fonts[13], sizeof(font), &font), 0);
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfWeight, 0);
    EXPECT_STREQ(font.lfFaceName, L"");
    ASSERT_NE(::GetObjectW(theApp.Fonts[0], sizeof(font), &font), 0);
    EXPECT_EQ(font.lfHeight, 0);
    ASSERT_NE(::GetObjectW(theApp.Fonts[49], sizeof(font), &font), 0);
    EXPECT_EQ(font.lfHeight, -49);
    LOGBRUSH brush{};
    ASSERT_NE(::GetObjectW(theApp.DarkBrush, sizeof(brush), &brush), 0);
    EXPECT_EQ(brush.lbColor, RGB(20, 20, 20));
}

} // namespace
