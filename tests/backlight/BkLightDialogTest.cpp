// The backlight settings dialog and the multi-key colour panel in process, against a
// simulated keyboard: what reaches the profile's colours by each way out, the colour dialog
// as the dialogs ask for it, the key frames read back from the painted picture, the device
// jobs with their messages, Enter, and who owns the dialogs they open.
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "CVornDialogBkLightMultiSelect.h"
#include "CVornDialogBkLightSettings.h"
#include "ColorDialogRecorder.h"
#include "DialogDriver.h"
#include "JobFixture.h"
#include "MessageBoxRecorder.h"
#include "SimulatedKeyboard.h"
#include "SkinGeometry.h"
#include "WindowPicture.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF TEAL = RGB(0, 128, 128);
constexpr COLORREF GOLD = RGB(250, 190, 20);
constexpr KeyColor WHITE{255, 255, 255};
constexpr KeyColor BLACK{0, 0, 0};

int KeyId(int key) {
    return BKLIGHT_ID_FIRST_KEY + key - 1;
}

// The first element with the id that takes clicks (labels share their buttons' ids).
template <std::size_t N> const CSkinElement& ElementOf(const CSkinElement (&elements)[N], int id) {
    for (const CSkinElement& element : elements) {
        if (element.Id == id && !element.IsLabel) {
            return element;
        }
    }
    ADD_FAILURE() << "no element " << id;
    return elements[0];
}

// The pointer over an element, as the system tells the window.
template <std::size_t N>
CPoint PointAtElement(CWnd& dialog, const CSkinElement (&elements)[N], int id) {
    const CPoint centre = ElementOf(elements, id).Rect.CenterPoint();
    POINT screen = centre;
    ::ClientToScreen(dialog, &screen);
    dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return centre;
}

// A click on an element, handled (with every dialog it opens) before this returns.
template <std::size_t N>
void ClickElement(CWnd& dialog, const CSkinElement (&elements)[N], int id) {
    const CPoint centre = PointAtElement(dialog, elements, id);
    dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
}

// The dialog of the class that this thread shows now, if any.
template <typename Dialog> Dialog* OpenDialog() {
    Dialog* found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(window));
            if (dialog != nullptr && ::IsWindowVisible(window)) {
                *reinterpret_cast<Dialog**>(result) = dialog;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool NeedsPaint(HWND window) {
    return ::GetUpdateRect(window, nullptr, FALSE) != FALSE;
}

KeyColorTable ProfileColors() {
    return KeyColorTableOf(theProfile.AreaColors);
}

std::size_t BoxesSaying(const gui::MessageBoxRecorder& boxes, const char16_t* text) {
    std::size_t count = 0;
    for (const gui::MessageBoxRecorder::Box& box : boxes.Boxes()) {
        count += box.Text == text ? 1 : 0;
    }
    return count;
}

class BkLightTest : public JobTest {
  public:
    // A keyboard of the model, the profile's colours a pattern that differs key by key
    // (entry 0 included) and from the keyboard's white.
    void OpenKeyboard(int model = DEVICE_TYPE_ULVO) {
        Open(model);
        for (int key = 0; key < KEY_TABLE_SIZE; ++key) {
            StoreKeyColor({key, 2 * key, 255 - key}, theProfile.AreaColors[key]);
        }
        Before = ProfileColors();
    }

    INT_PTR RunSettings(const std::function<void(CVornDialogBkLightSettings&)>& script) {
        CVornDialogBkLightSettings dialog;
        return gui::RunModal(dialog, [&](CDialog&) { script(dialog); });
    }

    // Runs script in the progress dialog as soon as it shows.
    static void InProgressDialog(std::function<void(CVornDialogProgress&)> script) {
        gui::RunLater(50, [script = std::move(script)] {
            CVornDialogProgress* progress = OpenDialog<CVornDialogProgress>();
            ASSERT_NE(progress, nullptr);
            script(*progress);
        });
    }

    static void InPanel(std::function<void(CVornDialogBkLightMultiSelect&)> script) {
        gui::RunLater(0, [script = std::move(script)] {
            CVornDialogBkLightMultiSelect* panel = OpenDialog<CVornDialogBkLightMultiSelect>();
            ASSERT_NE(panel, nullptr);
            script(*panel);
        });
    }

    KeyColorTable Before{};
};

using Settings = CVornDialogBkLightSettings;

// The edge cases of the settings dialog, each ended by the user: what the profile's colours
// hold afterwards, how the dialog ended, and how many "OK!" boxes came.
struct EdgeCase {
    const char* Name;
    std::deque<std::optional<COLORREF>> ColourAnswers;
    bool StalledKeyboard; // a job started stays at its first report until the row ends
    std::function<void(BkLightTest&, Settings&)> Act;
    INT_PTR Result;
    std::function<KeyColorTable(KeyColorTable before)> Expected;
    std::size_t OkBoxes;
};

KeyColorTable Filled(KeyColor color) {
    KeyColorTable table;
    table.fill(color);
    return table;
}

KeyColorTable KeyboardColoursOver(KeyColorTable before) {
    for (int key = 1; key < KEY_TABLE_SIZE; ++key) {
        before[key] = WHITE; // a fresh keyboard lights every key white
    }
    return before;
}

void Click(Settings& dialog, int id) {
    ClickElement(dialog, dialog.Elements, id);
}

const EdgeCase EDGE_CASES[] = {
    {"the key's own colour chosen again changes nothing and does not repaint",
     {RGB(5, 10, 250)},
     false,
     [](BkLightTest&, Settings& dialog) {
         PointAtElement(dialog, dialog.Elements, KeyId(5));
         ::ValidateRect(dialog, nullptr);
         Click(dialog, KeyId(5));
         EXPECT_FALSE(NeedsPaint(dialog));
         Click(dialog, BKLIGHT_ID_CANCEL);
     },
     IDCANCEL,
     [](KeyColorTable before) { return before; },
     0},
    {"a key's new colour reaches the profile on OK",
     {TEAL},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, KeyId(87));
         EXPECT_EQ(dialog.KeyColors[87], KeyColorOf(TEAL));
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable before) {
         before[87] = KeyColorOf(TEAL);
         return before;
     },
     0},
    {"Default, then Cancel: the profile keeps its colours",
     {},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, BKLIGHT_ID_DEFAULT);
         EXPECT_EQ(dialog.KeyColors, Filled(BLACK));
         Click(dialog, BKLIGHT_ID_CLOSE);
     },
     IDCANCEL,
     [](KeyColorTable before) { return before; },
     0},
    {"Default, then OK: every entry black, entry 0 too",
     {},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, BKLIGHT_ID_DEFAULT);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable) { return Filled(BLACK); },
     0},
    {"Set All, then OK: every entry in the colour, entry 0 too",
     {TEAL},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, BKLIGHT_ID_SET_ALL);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable) { return Filled(KeyColorOf(TEAL)); },
     0},
    {"Set All cancelled changes nothing",
     {std::nullopt},
     false,
     [](BkLightTest& test, Settings& dialog) {
         Click(dialog, BKLIGHT_ID_SET_ALL);
         EXPECT_EQ(dialog.KeyColors, test.Before);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable before) { return before; },
     0},
    {"Read, then Cancel: the profile holds the keyboard's colours",
     {},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, BKLIGHT_ID_READ);
         EXPECT_EQ(dialog.KeyColors[1], WHITE);
         Click(dialog, BKLIGHT_ID_CANCEL);
     },
     IDCANCEL,
     KeyboardColoursOver,
     1},
    {"Write with the progress dialog closed: no \"OK!\", ended with IDOK, the working copy kept",
     {GOLD},
     true,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, KeyId(3));
         BkLightTest::InProgressDialog([](CVornDialogProgress& progress) {
             ClickElement(progress, progress.Elements, PROGRESS_ID_CANCEL);
         });
         Click(dialog, BKLIGHT_ID_WRITE);
     },
     IDOK,
     [](KeyColorTable before) {
         before[3] = KeyColorOf(GOLD);
         return before;
     },
     0},
    {"Multi Key with no key chosen and a colour confirmed: nothing changes, all repainted",
     {TEAL},
     false,
     [](BkLightTest& test, Settings& dialog) {
         BkLightTest::InPanel([](CVornDialogBkLightMultiSelect& panel) {
             ClickElement(panel, panel.Elements, MULTISELECT_ID_SET_COLOR);
         });
         ::ValidateRect(dialog, nullptr);
         Click(dialog, BKLIGHT_ID_MULTI_KEY);
         EXPECT_TRUE(NeedsPaint(dialog));
         EXPECT_EQ(dialog.KeyColors, test.Before);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable before) { return before; },
     0},
    {"Multi Key: the chosen keys take the colour, a key chosen twice does not",
     {GOLD},
     false,
     [](BkLightTest&, Settings& dialog) {
         BkLightTest::InPanel([](CVornDialogBkLightMultiSelect& panel) {
             for (int key : {2, 40, 40, 70}) {
                 ClickElement(panel, panel.Elements, KeyId(key));
             }
             ClickElement(panel, panel.Elements, MULTISELECT_ID_SET_COLOR);
         });
         Click(dialog, BKLIGHT_ID_MULTI_KEY);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable before) {
         before[2] = before[70] = KeyColorOf(GOLD);
         return before;
     },
     0},
    {"Multi Key closed: nothing changes",
     {},
     false,
     [](BkLightTest&, Settings& dialog) {
         BkLightTest::InPanel([](CVornDialogBkLightMultiSelect& panel) {
             ClickElement(panel, panel.Elements, KeyId(9));
             ClickElement(panel, panel.Elements, MULTISELECT_ID_CLOSE);
         });
         Click(dialog, BKLIGHT_ID_MULTI_KEY);
         Click(dialog, BKLIGHT_ID_OK);
     },
     IDOK,
     [](KeyColorTable before) { return before; },
     0},
    {"Enter neither ends the dialog nor copies the working colours",
     {TEAL},
     false,
     [](BkLightTest&, Settings& dialog) {
         Click(dialog, KeyId(1));
         gui::PressKey(dialog, VK_RETURN);
         gui::PumpUntil([] { return false; }, 200);
         EXPECT_TRUE(::IsWindowVisible(dialog));
         gui::PressKey(dialog, VK_ESCAPE);
     },
     IDCANCEL,
     [](KeyColorTable before) { return before; },
     0},
};

TEST_F(BkLightTest, EdgeCasesEndWithTheColoursThatTheUserChose) {
    for (const EdgeCase& row : EDGE_CASES) {
        SCOPED_TRACE(row.Name);
        OpenKeyboard();
        if (row.StalledKeyboard) {
            StallKeyboard();
        }
        ColorDialogRecorder colours(row.ColourAnswers);
        gui::MessageBoxRecorder boxes;
        EXPECT_EQ(RunSettings([&](Settings& dialog) { row.Act(*this, dialog); }), row.Result);
        EXPECT_EQ(ProfileColors(), row.Expected(Before));
        EXPECT_EQ(BoxesSaying(boxes, u"OK!"), row.OkBoxes);
        ReleaseKeyboard();
        ASSERT_TRUE(WaitForWorker());
        Keyboard->setSilent(false);
        ShellTest::TearDown();
    }
}

// Every colour dialog starts at the colour it edits, fully open, and belongs to the dialog
// that asked for it; the panel and the progress dialog belong to the settings dialog, which
// takes no input while they run.
TEST_F(BkLightTest, EveryDialogOpenedIsOwnedByItsOpenerAndTheColourDialogStartsAtTheColour) {
    OpenKeyboard();
    StallKeyboard();
    ColorDialogRecorder colours({std::nullopt, std::nullopt, std::nullopt});
    HWND settingsWindow = nullptr;
    HWND panelWindow = nullptr;
    bool disabledUnderProgress = false;
    HWND progressOwner = nullptr;
    RunSettings([&](Settings& dialog) {
        settingsWindow = dialog;
        InProgressDialog([&](CVornDialogProgress& progress) {
            disabledUnderProgress = !::IsWindowEnabled(settingsWindow);
            progressOwner = ::GetWindow(progress, GW_OWNER);
            ClickElement(progress, progress.Elements, PROGRESS_ID_CLOSE);
        });
        Click(dialog, BKLIGHT_ID_READ);
        Click(dialog, KeyId(6));
        Click(dialog, BKLIGHT_ID_SET_ALL);
        BkLightTest::InPanel([&](CVornDialogBkLightMultiSelect& panel) {
            panelWindow = panel;
            EXPECT_FALSE(::IsWindowEnabled(settingsWindow));
            ClickElement(panel, panel.Elements, MULTISELECT_ID_SET_COLOR);
            EXPECT_TRUE(::IsWindowVisible(panel)); // cancelled: the panel stays
            ClickElement(panel, panel.Elements, MULTISELECT_ID_CLOSE);
        });
        Click(dialog, BKLIGHT_ID_MULTI_KEY);
        Click(dialog, BKLIGHT_ID_CANCEL);
    });
    const std::vector<ColorDialogRecorder::Call>& calls = colours.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Initial, ColorRefOf(Before[6]));
    EXPECT_EQ(calls[1].Initial, 0u);
    EXPECT_EQ(calls[2].Initial, 0u);
    for (const ColorDialogRecorder::Call& call : calls) {
        EXPECT_EQ(call.Flags & (CC_RGBINIT | CC_FULLOPEN),
                  static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));
    }
    EXPECT_TRUE(disabledUnderProgress);
    EXPECT_EQ(progressOwner, settingsWindow);
    EXPECT_EQ(calls[0].Owner, settingsWindow);
    EXPECT_EQ(calls[1].Owner, settingsWindow);
    EXPECT_EQ(calls[2].Owner, panelWindow);
}

// The frame of a key: columns L-2, L-1, R, R+1 and rows T-2, T-1, B, B+1 of its rectangle,
// in the key's colour; the key itself and the pixels beyond the frame are not.
void ExpectFrame(CSkinnedDialog& dialog, const CSkinElement& key, COLORREF colour) {
    RenderedPicture picture(dialog);
    const CRect& r = key.Rect; // at UI scale 1 the design rectangle
    const int midY = (r.top + r.bottom) / 2;
    const int midX = (r.left + r.right) / 2;
    for (int x : {r.left - 2, r.left - 1, r.right, r.right + 1}) {
        EXPECT_EQ(picture.At(x, midY), colour) << "column " << x;
        EXPECT_EQ(picture.At(x, r.top - 2), colour) << "corner " << x;
        EXPECT_EQ(picture.At(x, r.bottom + 1), colour) << "corner " << x;
    }
    for (int y : {r.top - 2, r.top - 1, r.bottom, r.bottom + 1}) {
        EXPECT_EQ(picture.At(midX, y), colour) << "row " << y;
    }
    for (const POINT outside :
         {POINT{r.left - 3, midY}, POINT{r.right + 2, midY}, POINT{midX, r.top - 3},
          POINT{midX, r.bottom + 2}, POINT{r.left, midY}, POINT{r.right - 1, midY},
          POINT{midX, r.top}, POINT{midX, r.bottom - 1}}) {
        EXPECT_NE(picture.At(outside.x, outside.y), colour) << outside.x << "," << outside.y;
    }
}

TEST_F(BkLightTest, EachKeyIsFramedInItsColourTwoPixelsWideRedAndTheColourKeyIncluded) {
    OpenKeyboard();
    theProfile.UiScale = 1.0f;
    StoreKeyColor({255, 0, 0}, theProfile.AreaColors[1]);
    StoreKeyColor({1, 3, 255}, theProfile.AreaColors[54]); // the colour key: see-through
    StoreKeyColor({0, 200, 90}, theProfile.AreaColors[70]);
    const COLORREF KEY_RED = RGB(255, 0, 0);
    RunSettings([&](Settings& dialog) {
        ExpectFrame(dialog, ElementOf(dialog.Elements, KeyId(1)), KEY_RED);
        ExpectFrame(dialog, ElementOf(dialog.Elements, KeyId(54)), COLORKEY_BACKLIGHT);
        ExpectFrame(dialog, ElementOf(dialog.Elements, KeyId(70)), RGB(0, 200, 90));
        ExpectFrame(dialog, ElementOf(dialog.Elements, KeyId(87)), ColorRefOf(Before[87]));
        const gui::WindowPicture shown = gui::WindowPicture::Capture(dialog);
        shown.SaveBmp(ScreenshotFolder() + L"/backlight-settings.bmp");

        // The panel draws pure red a shade off, and a chosen key lit from its highlight.
        BkLightTest::InPanel([&](CVornDialogBkLightMultiSelect& panel) {
            const CSkinElement& key = ElementOf(panel.Elements, KeyId(70));
            ExpectFrame(panel, ElementOf(panel.Elements, KeyId(1)), RGB(255, 1, 0));
            ExpectFrame(panel, ElementOf(panel.Elements, KeyId(54)), COLORKEY_BACKLIGHT);
            ExpectFrame(panel, key, RGB(0, 200, 90));
            ClickElement(panel, panel.Elements, KeyId(70));
            EXPECT_EQ(theProfile.MultiSelectFlags[70], 1);
            const CPoint inside = key.Rect.CenterPoint();
            EXPECT_EQ(RenderedPicture(panel).At(inside.x, inside.y),
                      BitmapPixel(theApp.MultiSelectHighlight, inside.x, inside.y));
            ExpectFrame(panel, key, RGB(0, 200, 90));
            gui::WindowPicture::Capture(panel).SaveBmp(ScreenshotFolder() +
                                                       L"/backlight-multiselect.bmp");
            gui::PressKey(panel, VK_RETURN); // ignored
            gui::PumpUntil([] { return false; }, 200);
            EXPECT_TRUE(::IsWindowVisible(panel));
            ClickElement(panel, panel.Elements, MULTISELECT_ID_CLOSE);
        });
        Click(dialog, BKLIGHT_ID_MULTI_KEY);
        Click(dialog, BKLIGHT_ID_CANCEL);
    });
}

// Only the buttons light up under the pointer; keys never do in the settings dialog.
TEST_F(BkLightTest, ButtonsLightUpUnderThePointerKeysDoNot) {
    OpenKeyboard();
    RunSettings([&](Settings& dialog) {
        for (int id : {BKLIGHT_ID_READ, KeyId(30)}) {
            // A corner of the element, clear of its caption.
            const CRect& rect = ElementOf(dialog.Elements, id).Rect;
            const CPoint centre(rect.left + 3, rect.top + 3);
            dialog.MousePos = centre;
            const COLORREF lit = BitmapPixel(theApp.BkLightHighlight, centre.x, centre.y);
            const COLORREF plain = BitmapPixel(theApp.BkLightBackground, centre.x, centre.y);
            EXPECT_EQ(RenderedPicture(dialog).At(centre.x, centre.y), id < 100 ? lit : plain);
        }
        Click(dialog, BKLIGHT_ID_CANCEL);
    });
}

// A job that the keyboard fails is told as such, never as "OK!", and leaves the working
// colours as they were.
TEST_F(BkLightTest, AFailedReadOrWriteIsToldAndNeverAnsweredWithOk) {
    for (int id : {BKLIGHT_ID_READ, BKLIGHT_ID_WRITE}) {
        SCOPED_TRACE(id);
        OpenKeyboard();
        theProfile.Language = LANGUAGE_EN_US;
        Keyboard->failWrite(1);
        gui::MessageBoxRecorder boxes;
        const INT_PTR result = RunSettings([&](Settings& dialog) {
            Click(dialog, id);
            EXPECT_EQ(dialog.KeyColors, Before);
            if (id == BKLIGHT_ID_READ) {
                Click(dialog, BKLIGHT_ID_CANCEL);
            }
        });
        EXPECT_EQ(result, id == BKLIGHT_ID_READ ? IDCANCEL : IDOK);
        EXPECT_EQ(BoxesSaying(boxes, u"Keyboard communication failed!"), 1u);
        EXPECT_EQ(BoxesSaying(boxes, u"OK!"), 0u);
        EXPECT_EQ(ProfileColors(), Before);
        ASSERT_TRUE(WaitForWorker());
        ShellTest::TearDown();
    }
}

// Written colours come back from the keyboard after the profile lost them.
TEST_F(BkLightTest, WrittenColoursAreReadBack) {
    OpenKeyboard();
    gui::MessageBoxRecorder boxes;
    ColorDialogRecorder colours({TEAL});
    EXPECT_EQ(RunSettings([&](Settings& dialog) {
                  Click(dialog, KeyId(12));
                  Click(dialog, BKLIGHT_ID_WRITE);
              }),
              IDOK);
    const KeyboardMemory memory = Keyboard->memory();
    EXPECT_EQ(memory.Colors[3 * 11 + 0], 0);
    EXPECT_EQ(memory.Colors[3 * 11 + 1], 128);
    EXPECT_EQ(memory.Colors[3 * 11 + 2], 128);
    EXPECT_EQ(memory.Colors[3 * 86 + 2], 255 - 87);

    const KeyColorTable written = ProfileColors();
    StoreKeyColorTable(Filled(BLACK), theProfile.AreaColors);
    EXPECT_EQ(RunSettings([&](Settings& dialog) {
                  Click(dialog, BKLIGHT_ID_READ);
                  Click(dialog, BKLIGHT_ID_OK);
              }),
              IDOK);
    KeyColorTable expected = written;
    expected[0] = BLACK; // entry 0 belongs to no key: the keyboard does not hold it
    EXPECT_EQ(ProfileColors(), expected);
    EXPECT_EQ(BoxesSaying(boxes, u"OK!"), 2u);
}

} // namespace

namespace {

// At a UI scale above 1 a label's (unscaled) rectangle lies over a scaled key: a click there
// is the key's, since labels never take clicks.
TEST_F(BkLightTest, AClickOnALabelOverAScaledKeyIsTheKeys) {
    OpenKeyboard();
    theProfile.UiScale = 1.5f;
    ColorDialogRecorder colours({TEAL});
    const CPoint point(480, 440); // inside the "Multi Key" label and the scaled key 43
    RunSettings([&](Settings& dialog) {
        const CSkinElement& label = dialog.Elements[15];
        ASSERT_TRUE(label.IsLabel && label.Rect.PtInRect(point));
        ASSERT_TRUE(ElementOf(dialog.Elements, KeyId(43)).Rect.PtInRect(point));
        dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Click(dialog, BKLIGHT_ID_OK);
    });
    ASSERT_EQ(colours.Calls().size(), 1u);
    EXPECT_EQ(colours.Calls()[0].Initial, ColorRefOf(Before[43]));
    EXPECT_EQ(ProfileColors()[43], KeyColorOf(TEAL));
}

// On a scaled screen the smooth stretch carries a button's light into the window pixels
// around its rectangle. Lighting and unlighting each button leaves the window as a whole
// repaint shows it; so does the pointer's way back from the multi-key panel.
class BkLightScaledTest : public BkLightTest, public ::testing::WithParamInterface<int> {};

TEST_P(BkLightScaledTest, ALitOrUnlitButtonLeavesNoStalePixels) {
    OpenKeyboard();
    theProfile.UiScale = UiScaleForScreenHeight(GetParam());
    // A client point that no element holds.
    const CPoint away(ScaleCoordinate(150, theProfile.UiScale),
                      ScaleCoordinate(440, theProfile.UiScale));
    RunSettings([&](Settings& dialog) {
        ASSERT_LT(dialog.ElementAt(away), 0);
        for (int id :
             {BKLIGHT_ID_CLOSE, BKLIGHT_ID_READ, BKLIGHT_ID_DEFAULT, BKLIGHT_ID_WRITE,
              BKLIGHT_ID_CANCEL, BKLIGHT_ID_OK, BKLIGHT_ID_SET_ALL, BKLIGHT_ID_MULTI_KEY}) {
            SCOPED_TRACE(id);
            ExpectLightingLeavesNoStalePixels(
                dialog, ElementOf(dialog.Elements, id).Rect.CenterPoint(), away);
        }
        InPanel([](CVornDialogBkLightMultiSelect& panel) {
            ClickElement(panel, panel.Elements, MULTISELECT_ID_CLOSE);
        });
        Click(dialog, BKLIGHT_ID_MULTI_KEY);
        // After the panel the dialog paints whole before the pointer moves: Multi Key is lit.
        dialog.UpdateWindow();
        MovePointer(dialog, away);
        EXPECT_EQ(gui::StaleBesideWholeRepaint(dialog), "") << "back from the panel";
        Click(dialog, BKLIGHT_ID_CANCEL);
    });
}

// Screens 1920 x 1200, 2560 x 1440 and 3840 x 2160.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, BkLightScaledTest, ::testing::Values(1200, 1440, 2160));

} // namespace

namespace {

// The main window's backlight button opens the dialog over the window, which takes no
// clicks meanwhile; the dialog's colours are the profile's.
TEST_F(BkLightTest, TheMainWindowsBacklightButtonOpensTheDialog) {
    OpenKeyboard();
    CVornDlg& window = OpenMainWindow();
    StoreKeyColor({1, 2, 3}, theProfile.AreaColors[9]);
    bool opened = false;
    gui::RunLater(0, [&] {
        Settings* dialog = OpenDialog<Settings>();
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(::GetWindow(*dialog, GW_OWNER), window.m_hWnd);
        EXPECT_FALSE(window.IsWindowEnabled());
        EXPECT_EQ(dialog->KeyColors[9], (KeyColor{1, 2, 3}));
        Click(*dialog, BKLIGHT_ID_CANCEL);
    });
    for (const CSkinElement& element : window.Elements) {
        if (element.Id == MAIN_ID_BACKLIGHT && !element.IsLabel) {
            gui::Click(window, element.Rect.CenterPoint());
        }
    }
    gui::PumpUntil([&] { return opened && window.IsWindowEnabled(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(window.IsWindowEnabled());
}

} // namespace

namespace {

// The user closes the progress dialog after the colours were read but before the job's end
// reached it: the worker's colours go nowhere, neither into the working copy nor into the
// profile, whatever way the user leaves the dialog.
TEST_F(BkLightTest, AClosedReadsColoursNeverReachTheProfile) {
    for (int ending : {BKLIGHT_ID_OK, BKLIGHT_ID_CANCEL}) {
        SCOPED_TRACE(ending);
        OpenKeyboard();
        ColorDialogRecorder colours({TEAL});
        gui::MessageBoxRecorder boxes;
        EXPECT_EQ(RunSettings([&](Settings& dialog) {
                      InProgressDialog([](CVornDialogProgress& progress) {
                          // The full bar comes once the colours are read, a second before the end.
                          EXPECT_TRUE(gui::PumpUntil([&] { return progress.Percent == 100; }));
                          ClickElement(progress, progress.Elements, PROGRESS_ID_CANCEL);
                      });
                      Click(dialog, BKLIGHT_ID_READ);
                      EXPECT_EQ(dialog.KeyColors, Before);
                      Click(dialog, KeyId(2));
                      Click(dialog, ending);
                  }),
                  ending == BKLIGHT_ID_OK ? IDOK : IDCANCEL);
        ASSERT_TRUE(WaitForWorker());
        gui::PumpUntil([] { return false; }, 300);
        KeyColorTable expected = Before;
        if (ending == BKLIGHT_ID_OK) {
            expected[2] = KeyColorOf(TEAL);
        }
        EXPECT_EQ(ProfileColors(), expected);
        EXPECT_EQ(BoxesSaying(boxes, u"OK!"), 0u);
        ShellTest::TearDown();
    }
}

} // namespace
