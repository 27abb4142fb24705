// The progress dialog and its device jobs against a simulated keyboard: the bar, what each
// job sends and takes, failures, the user's keys and buttons, and one exchange at a time.
#include "JobFixture.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "SimulatedKeyboard.h"
#include "WindowPicture.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A point in the middle of the bar's track, x pixels from its left end.
CPoint TrackPoint(int x) {
    return CPoint(SKIN_PROGRESS_TRACK.Left + x, SKIN_PROGRESS_TRACK.Top + 11);
}

bool ShowsBarAt(CVornDialogProgress& dialog, int x) {
    const CPoint point = TrackPoint(x);
    return RenderedPicture(dialog).At(point.x, point.y) ==
           BitmapPixel(theApp.ProgressPressed, point.x, point.y);
}

void SendStep(CVornDialogProgress& dialog, WPARAM step) {
    dialog.SendMessage(WM_DEVICE_PROGRESS, step, 0);
}

TEST(ProgressPercentTest, StepsGiveTheBarsLengthUpToAFullTrack) {
    struct Row {
        int Job;
        WPARAM Step;
        int Percent;
    };
    const Row rows[] = {
        {JOB_WRITE_KEYS, 0, 0},        {JOB_WRITE_KEYS, 149, 99},
        {JOB_WRITE_KEYS, 150, 100},    {JOB_WRITE_KEYS, 173, 100},
        {JOB_READ_ALL, 75, 50},        {JOB_READ_ALL, 173, 100},
        {JOB_READ_COUNTERS, 150, 100}, {JOB_WRITE_LIGHTS, 30, 40},
        {JOB_READ_LIGHTS, 150, 100},   {JOB_READ_LIGHTS, ~WPARAM{0}, 100},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVornDialogProgress::PercentOfStep(row.Job, row.Step), row.Percent)
            << row.Job << "/" << row.Step;
    }
    EXPECT_EQ(ProgressBarWidth(PROGRESS_PERCENT_START), 2);
    EXPECT_EQ(ProgressBarWidth(PROGRESS_PERCENT_FULL), SKIN_PROGRESS_TRACK.Width());
}

using ProgressDialogTest = JobTest;

TEST_F(ProgressDialogTest, TheBarGrowsWithTheStepsAndStopsAtTheEndOfItsTrack) {
    Open(DEVICE_TYPE_ULVO);
    StallKeyboard();
    gui::MessageBoxRecorder boxes;
    const INT_PTR result = RunJob(JOB_READ_ALL, [&](CVornDialogProgress& dialog) {
        EXPECT_TRUE(dialog.JobStarted());
        EXPECT_EQ(dialog.Percent, 1); // before the first step: 2 pixels
        EXPECT_TRUE(ShowsBarAt(dialog, 1));
        EXPECT_FALSE(ShowsBarAt(dialog, 3));
        SendStep(dialog, 149);
        EXPECT_EQ(dialog.Percent, 99);
        SendStep(dialog, 150);
        EXPECT_EQ(dialog.Percent, 100);
        EXPECT_TRUE(ShowsBarAt(dialog, SKIN_PROGRESS_TRACK.Width() - 1));
        SendStep(dialog, 173);
        EXPECT_EQ(dialog.Percent, 100);
        EXPECT_FALSE(ShowsBarAt(dialog, SKIN_PROGRESS_TRACK.Width() + 1));
        ReleaseKeyboard();
    });
    // The keyboard never answered: the job failed, and says so.
    EXPECT_EQ(result, IDABORT);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"键盘通讯失败！");
}

TEST_F(ProgressDialogTest, WrittenKeysAndColoursComeBackFromTheKeyboard) {
    Open(DEVICE_TYPE_ULVO);
    const int esc = SlotOf(1, LAYER_TOP);
    theProfile.KeyModes[esc] = KEY_MODE_NOT_SET;
    theProfile.AreaColors[5][0] = 1;
    theProfile.AreaColors[5][1] = 2;
    theProfile.AreaColors[5][2] = 3;
    int lastPercent = 0;
    EXPECT_EQ(RunJob(JOB_WRITE_KEYS,
                     [&](CVornDialogProgress& dialog) {
                         gui::PumpUntil([&] { return dialog.Percent == 100; });
                         lastPercent = dialog.Percent;
                     }),
              IDOK);
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(RunJob(JOB_WRITE_LIGHTS), IDOK);
    const KeyboardMemory memory = Keyboard->memory();
    EXPECT_EQ(memory.Records[0].at(4), 0); // an empty record for Esc on the top layer
    EXPECT_EQ(memory.Records[0].at(5), 0);
    EXPECT_EQ(memory.Records[1].at(5), 1); // F1 carries one code
    EXPECT_EQ(memory.Colors[12], 1);
    EXPECT_EQ(memory.Colors[14], 3);

    theProfile.ResetToDefaults();
    std::fill(&theProfile.AreaColors[0][0], &theProfile.AreaColors[0][0] + 88 * 3, 0);
    EXPECT_EQ(RunJob(JOB_READ_ALL), IDOK);
    EXPECT_EQ(theProfile.KeyModes[esc], KEY_MODE_NOT_SET);
    EXPECT_EQ(theProfile.KeyModes[SlotOf(2, LAYER_TOP)], KEY_MODE_SINGLE);
    EXPECT_EQ(theProfile.AreaColors[5][1], 2);
}

TEST_F(ProgressDialogTest, CountersAndColoursAreReadFromTheKeyboard) {
    Open(DEVICE_TYPE_S);
    EXPECT_EQ(RunJob(JOB_READ_COUNTERS), IDOK);
    const KeyboardMemory memory = Keyboard->memory();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_EQ(theProfile.PressCounts[key], static_cast<int>(memory.Counters[key - 1])) << key;
    }
    const auto most = std::max_element(memory.Counters.begin(), memory.Counters.end());
    EXPECT_EQ(theProfile.MostPressedKey, most - memory.Counters.begin() + 1);
    EXPECT_GT(theProfile.LeastPressedKey, 0);

    EXPECT_EQ(RunJob(JOB_READ_LIGHTS), IDOK);
    EXPECT_EQ(theProfile.AreaColors[87][2], 255); // a fresh keyboard lights every key white
}

TEST_F(ProgressDialogTest, AJobThatTheKeyboardFailsIsToldInTheLanguageAndNotDone) {
    struct Row {
        int Job;
        const char* Language;
        const char16_t* Text;
    };
    const Row rows[] = {
        {JOB_WRITE_KEYS, "zh-CN", u"键盘通讯失败！"},
        {JOB_READ_ALL, "en-US", u"Keyboard communication failed!"},
        {JOB_WRITE_LIGHTS, "en-US", u"Keyboard communication failed!"},
        {JOB_READ_COUNTERS, "xx-XX", u"Keyboard communication failed!"},
        {JOB_READ_LIGHTS, "zh-CN", u"键盘通讯失败！"},
    };
    Open(DEVICE_TYPE_S_BLE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Job);
        PlugInNewKeyboard(DEVICE_TYPE_S_BLE);
        theProfile.Language = row.Language;
        Keyboard->failWrite(1); // unplugged at the first report
        gui::MessageBoxRecorder boxes;
        EXPECT_EQ(RunJob(row.Job), IDABORT);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].Text, row.Text);
        EXPECT_EQ(boxes.Boxes()[0].Caption, u"T6DA(S)RM.BLe");
        EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK | MB_ICONERROR));
        // A failed read leaves the profile as it was.
        EXPECT_EQ(theProfile.KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
        EXPECT_EQ(theProfile.MostPressedKey, -1);
        ASSERT_TRUE(WaitForWorker());
    }
}

TEST_F(ProgressDialogTest, EnterDoesNotEndARunningJobWhileEscCancelsIt) {
    Open(DEVICE_TYPE_ULVO);
    StallKeyboard();
    bool openAfterEnter = false;
    const INT_PTR result = RunJob(JOB_READ_COUNTERS, [&](CVornDialogProgress& dialog) {
        gui::PressKey(dialog, VK_RETURN);
        gui::PumpUntil([] { return false; }, 200);
        openAfterEnter = ::IsWindowVisible(dialog) != FALSE;
        gui::PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, IDCANCEL);
}

// The dialog ends while the job still waits for the keyboard.
TEST_F(ProgressDialogTest, TheCancelButtonAndTheCloseBoxEndTheDialogAtOnce) {
    Open(DEVICE_TYPE_ULVO);
    for (int id : {PROGRESS_ID_CANCEL, PROGRESS_ID_CLOSE}) {
        SCOPED_TRACE(id);
        StallKeyboard();
        EXPECT_EQ(RunJob(JOB_READ_ALL,
                         [id](CVornDialogProgress& dialog) {
                             gui::Click(dialog, dialog.FindElement(id)->Rect.CenterPoint());
                         }),
                  IDCANCEL);
        EXPECT_TRUE(DeviceWorker::IsRunning());
        ReleaseKeyboard();
        ASSERT_TRUE(WaitForWorker());
    }
}

// The user closed a job whose keyboard is slow and starts another: the second waits until
// the first worker has ended, and that worker's messages never reach it.
TEST_F(ProgressDialogTest, ASecondJobWaitsForTheWorkerOfAClosedOne) {
    Open(DEVICE_TYPE_ULVO);
    StallKeyboard();
    gui::MessageBoxRecorder boxes;
    EXPECT_EQ(RunJob(JOB_READ_ALL,
                     [](CVornDialogProgress& dialog) { dialog.PostMessage(WM_COMMAND, IDCANCEL); }),
              IDCANCEL);
    EXPECT_TRUE(DeviceWorker::IsRunning());

    bool waitedAtFirst = false;
    int percentWhileWaiting = -1;
    EXPECT_EQ(RunJob(JOB_READ_COUNTERS,
                     [&](CVornDialogProgress& dialog) {
                         waitedAtFirst = !dialog.JobStarted();
                         percentWhileWaiting = dialog.Percent;
                         // The first worker goes on; the keyboard answers both jobs.
                         Keyboard->setSilent(false);
                         ReleaseKeyboard();
                     }),
              IDOK);
    EXPECT_TRUE(waitedAtFirst);
    EXPECT_EQ(percentWhileWaiting, 1);
    EXPECT_TRUE(boxes.Boxes().empty()); // the first job's failure went nowhere
    EXPECT_GT(theProfile.MostPressedKey, 0);
}

// The keyboard holds Esc as not set on the top layer, the profile the model's default.
void WriteEscNotSetThenReset(JobTest& test, const std::function<INT_PTR(int)>& run) {
    const int esc = SlotOf(1, LAYER_TOP);
    theProfile.KeyModes[esc] = KEY_MODE_NOT_SET;
    ASSERT_EQ(run(JOB_WRITE_KEYS), IDOK);
    theProfile.ResetToDefaults();
    ASSERT_EQ(theProfile.KeyModes[esc], KEY_MODE_SINGLE);
    (void)test;
}

// The user closed "read all" at once and went on: what the worker read later is dropped.
TEST_F(ProgressDialogTest, AClosedReadChangesNothingWhenItEnds) {
    Open(DEVICE_TYPE_ULVO);
    WriteEscNotSetThenReset(*this, [&](int job) { return RunJob(job); });
    theProfile.AreaColors[5][1] = 77;
    EXPECT_EQ(RunJob(JOB_READ_ALL,
                     [](CVornDialogProgress& dialog) { dialog.PostMessage(WM_COMMAND, IDCANCEL); }),
              IDCANCEL);
    ASSERT_TRUE(WaitForWorker());
    gui::PumpMessages();
    EXPECT_EQ(theProfile.KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
    EXPECT_EQ(theProfile.AreaColors[5][1], 77);
    // A read that is waited for still applies.
    EXPECT_EQ(RunJob(JOB_READ_ALL), IDOK);
    EXPECT_EQ(theProfile.KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_NOT_SET);
}

// The keys read well, the colours did not: neither reaches the profile.
TEST_F(ProgressDialogTest, ReadAllAppliesKeysAndColoursOnlyTogether) {
    Open(DEVICE_TYPE_ULVO);
    WriteEscNotSetThenReset(*this, [&](int job) { return RunJob(job); });
    gui::MessageBoxRecorder boxes;
    EXPECT_EQ(RunJob(JOB_READ_ALL,
                     [&](CVornDialogProgress& dialog) {
                         // The keys are in; the keyboard goes away in the pause before colours.
                         gui::PumpUntil([&] { return dialog.Percent == 100; });
                         Keyboard->failRead(1);
                     }),
              IDABORT);
    EXPECT_EQ(theProfile.KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
}

// At every UI scale the outline stays clean: the window's key pixels are exactly the key,
// and the stretch mixes none of it into the pixels along the outline.
TEST_F(ProgressDialogTest, TheStretchedWindowKeepsItsColourKeyOutOfTheOutline) {
    Open(DEVICE_TYPE_ULVO);
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        StallKeyboard();
        theProfile.UiScale = scale;
        RunJob(JOB_READ_ALL, [&](CVornDialogProgress& dialog) {
            dialog.MousePos = CPoint(0, 0);
            const gui::WindowPicture shown = gui::WindowPicture::Capture(dialog);
            const CSize size = dialog.PictureSize();
            ASSERT_EQ(shown.Width(), static_cast<int>(size.cx * scale));
            ASSERT_EQ(shown.Height(), static_cast<int>(size.cy * scale));
            EXPECT_EQ(
                KeyFringe(shown, RenderedPicture(dialog).Pixels(), dialog.Descriptor().ColorKey),
                "");
            if (scale == 1.5f) {
                EXPECT_TRUE(shown.SaveBmp(ScreenshotFolder() + L"\\progress_scale_1_5.bmp"));
            }
            dialog.PostMessage(WM_COMMAND, IDCANCEL);
        });
        ReleaseKeyboard();
        ASSERT_TRUE(WaitForWorker());
    }
}

// A profile that differs from the defaults in keys and colours: Esc not set, F1 a
// combination of the given keys, key 5 coloured.
void EditKeysAndColours(std::initializer_list<int> comboCodes, int colour) {
    theProfile.KeyModes[SlotOf(1, LAYER_TOP)] = KEY_MODE_NOT_SET;
    const int f1 = SlotOf(2, LAYER_TOP);
    theProfile.KeyModes[f1] = KEY_MODE_COMBO;
    CSequenceList combo;
    for (int code : comboCodes) {
        combo.SetOrAppendItem(APPEND_ROW_INDEX, theProfile.NameOfHardwareCode(code));
    }
    theProfile.KeyContents[f1] = std::move(combo);
    std::fill_n(theProfile.AreaColors[5], COLOR_CHANNELS, colour);
}

// A write sends the profile as it was when the job started, whatever the user does while
// the worker runs (close the dialog, open another profile, edit keys or colours).
TEST_F(ProgressDialogTest, AWriteSendsTheProfileAsItWasWhenItStarted) {
    Open(DEVICE_TYPE_ULVO);
    for (int job : {JOB_WRITE_KEYS, JOB_WRITE_LIGHTS}) {
        SCOPED_TRACE(job);
        theProfile.ResetToDefaults();
        EditKeysAndColours({4, 5, 6}, 40);
        // What a fresh keyboard holds after the same write made at once.
        PlugInNewKeyboard(DEVICE_TYPE_ULVO);
        ASSERT_TRUE(job == JOB_WRITE_KEYS ? theProfile.WriteKeysToDevice(nullptr)
                                          : theProfile.WriteLightsToDevice());
        const KeyboardMemory expected = Keyboard->memory();

        PlugInNewKeyboard(DEVICE_TYPE_ULVO);
        ASSERT_TRUE(StartDeviceJob(job, nullptr));
        // At once, on this thread, while the worker starts and sends.
        theProfile.ResetToDefaults();
        EditKeysAndColours({7, 8, 9, 10, 11, 12}, 200);
        ASSERT_TRUE(WaitForWorker());
        const KeyboardMemory sent = Keyboard->memory();
        EXPECT_TRUE(sent.Records == expected.Records);
        EXPECT_TRUE(sent.Colors == expected.Colors);
    }
}

// How many pixels of the rectangle two pictures show differently.
int PixelsThatDiffer(const gui::WindowPicture& one, const gui::WindowPicture& other,
                     const SkinRect& area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            count += one.At(x, y) != other.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Half way through, in either language, the window shows the bar over half its track and
// its texts in that language. The pictures are kept for review.
TEST_F(ProgressDialogTest, HalfWayTheWindowShowsHalfTheBarAndTheTextsOfTheLanguage) {
    Open(DEVICE_TYPE_ULVO);
    theProfile.UiScale = 1.0f; // window pixels are design pixels
    std::vector<gui::WindowPicture> shown;
    for (const char* language : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(language);
        theProfile.Language = language;
        StallKeyboard();
        RunJob(JOB_READ_ALL, [&](CVornDialogProgress& dialog) {
            SendStep(dialog, 75);
            dialog.MousePos = CPoint(0, 0);
            dialog.UpdateWindow();
            shown.push_back(gui::WindowPicture::Capture(dialog));
            const int barEnd = ProgressBarWidth(50);
            for (const int x : {barEnd - 2, barEnd + 2}) {
                const CPoint point = TrackPoint(x);
                EXPECT_EQ(shown.back().At(point.x, point.y) ==
                              BitmapPixel(theApp.ProgressPressed, point.x, point.y),
                          x < barEnd)
                    << x;
            }
            const std::wstring name = std::string_view(language) == "zh-CN" ? L"zh" : L"en";
            EXPECT_TRUE(shown.back().SaveBmp(ScreenshotFolder() + L"\\progress_" + name + L".bmp"));
            dialog.PostMessage(WM_COMMAND, IDCANCEL);
        });
        ReleaseKeyboard();
        ASSERT_TRUE(WaitForWorker());
    }
    ASSERT_EQ(shown.size(), 2u);
    for (const SkinElementEntry& element : ProgressElements()) {
        if (element.IsLabel()) {
            EXPECT_GT(PixelsThatDiffer(shown[0], shown[1], element.Rect), 0) << element.Id;
        }
    }
}

} // namespace
