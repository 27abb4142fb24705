// The main window against a simulated keyboard: opening, layout and scale, hit test and
// click rule, what is drawn for a key by mode and layer, and the text box.
#include "ShellFixture.h"

#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "MessageBoxRecorder.h"
#include "MessageWatcher.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "WindowPicture.h"
#include "resource.h"

#include <vector>

namespace {

CPoint CenterOf(const CSkinElement& element) {
    return element.Rect.CenterPoint();
}

const CSkinElement& KeyElement(const CVornDlg& window, int key) {
    return window.Elements[MAIN_FIRST_KEY_SLOT + key - 1];
}

// A key whose default has nothing on the Fn layer, and one that has something.
int KeyWithFnDefault(bool wanted) {
    for (int key = 1; key <= KEY_COUNT; ++key) {
        if ((theProfile.DefaultCodeOfKey(LAYER_FN, key) != HWCODE_NONE) == wanted) {
            return key;
        }
    }
    return -1;
}

// Where a key's bar lies: one pixel above the key's bottom edge, at its middle.
CPoint BarPoint(const CSkinElement& key) {
    return CPoint((key.Rect.left + key.Rect.right) / 2, key.Rect.bottom - 2);
}

using MainWindowTest = ShellTest;

TEST_F(MainWindowTest, OpensAtTheBackgroundSizeWithTheModelsLayoutAndDefaults) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    ASSERT_TRUE(::IsWindowVisible(window));
    EXPECT_NE(window.Icon, nullptr);
    EXPECT_EQ(theProfile.UiScale, 1.0f); // the Xvfb screen is 1080 pixels high
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(client.Size(), window.PictureSize());
    EXPECT_EQ(window.PictureSize(), CSize(1240, 664));
    EXPECT_NE(window.GetExStyle() & WS_EX_LAYERED, 0u);
    EXPECT_EQ(window.Elements[9].Id, MAIN_ID_BACKLIGHT);
    EXPECT_EQ(theProfile.CurrentLayer, LAYER_TOP);
    EXPECT_EQ(theProfile.KeyModes[SlotOf(1, LAYER_TOP)], KEY_MODE_SINGLE);
    EXPECT_EQ(window.TrayIcon.uID, static_cast<UINT>(IDI_MAIN));
    EXPECT_EQ(window.TrayIcon.uCallbackMessage, WM_TRAY_NOTIFY);
    EXPECT_EQ(CString(window.TrayIcon.szTip), u"T6DA(ULVO)RM");
    CRect edit;
    window.InfoEdit.GetWindowRect(&edit);
    window.ScreenToClient(&edit);
    EXPECT_EQ(edit, CRect(27, 506, 960, 650));
}

TEST_F(MainWindowTest, AnSModelGetsLayoutS) {
    Connect(DEVICE_TYPE_S);
    CVornDlg& window = OpenMainWindow();
    EXPECT_EQ(window.Elements[9].Id, -1);
    EXPECT_EQ(window.Elements[10].Rect, CRect(435, 92, 535, 128));
    EXPECT_EQ(CString(window.TrayIcon.szTip), u"T6DA(S)RM");
}

TEST_F(MainWindowTest, WithoutAKeyboardItSaysSoAndCloses) {
    Connect(DEVICE_TYPE_ULVO);
    UseSimulatedKeyboard(nullptr);
    gui::MessageBoxRecorder boxes;
    CVornDlg window;
    EXPECT_EQ(window.DoModal(), IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard is not connected!");
    EXPECT_EQ(boxes.Boxes()[0].Caption, AfxGetAppName());
    EXPECT_EQ(boxes.Boxes()[0].Style & 0xF, static_cast<UINT>(MB_OK));
}

TEST_F(MainWindowTest, AKeyboardThatDoesNotAnswerIsOccupied) {
    Connect(DEVICE_TYPE_ULVO);
    Keyboard->setSilent(true);
    gui::MessageBoxRecorder boxes;
    CVornDlg window;
    EXPECT_EQ(window.DoModal(), IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard has be occupied!");
}

// Start-up gave up before the keyboard was plugged in: the window asks for the model.
TEST_F(MainWindowTest, AKeyboardFoundOnlyByTheWindowSetsTheModel) {
    Connect(DEVICE_TYPE_NONE);
    Keyboard = std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_S);
    UseSimulatedKeyboard(Keyboard);
    CVornDlg& window = OpenMainWindow();
    ASSERT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(theProfile.ModelType, DEVICE_TYPE_S);
    EXPECT_EQ(window.Elements[9].Id, -1);
    // The pictures are the S model's: no language button where layout U has it.
    CBitmap layoutU;
    const int idOfU = SkinBitmapId(DEVICE_TYPE_NONE, SkinDialog::Main, SKIN_BACKGROUND);
    layoutU.Attach(::LoadBitmapW(theApp.ResourceModule.get(), MAKEINTRESOURCEW(idOfU)));
    const CPoint languageU(900, 110);
    EXPECT_NE(BitmapPixel(theApp.MainBackground, languageU.x, languageU.y),
              BitmapPixel(layoutU, languageU.x, languageU.y));
}

TEST_F(MainWindowTest, HitTestTracksHoverAndAnswersByPlace) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    CRect client;
    window.GetClientRect(&client);
    const CSkinElement& esc = KeyElement(window, 1);

    EXPECT_EQ(window.HitTestClient(CenterOf(esc), client), HTCLIENT);
    EXPECT_EQ(window.MousePos, CenterOf(esc));
    EXPECT_TRUE(esc.Hover);

    // Over the "TopLayer" label and no button: labels are never hovered.
    const CPoint label(1060, 110);
    EXPECT_EQ(window.HitTestClient(label, client), HTCAPTION);
    EXPECT_FALSE(esc.Hover);
    EXPECT_FALSE(window.Elements[109].Hover);

    EXPECT_EQ(window.HitTestClient(CPoint(client.right - 5, 300), client), HTRIGHT);
    EXPECT_EQ(window.HitTestClient(CPoint(client.right - 6, 300), client), HTCAPTION);
    EXPECT_EQ(window.HitTestClient(CPoint(600, client.bottom - 5), client), HTBOTTOM);
    // An element inside a resize zone still answers HTCLIENT.
    const CRect narrow(0, 0, esc.Rect.right, 400);
    EXPECT_EQ(window.HitTestClient(CPoint(esc.Rect.right - 2, 190), narrow), HTCLIENT);
}

TEST_F(MainWindowTest, ClicksGoToTheElementUnderALabel) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    // The "Default" label lies over the defaults button.
    EXPECT_EQ(window.ElementAt(CPoint(270, 115)), 7);
    EXPECT_EQ(window.Elements[7].Id, MAIN_ID_DEFAULTS);
    EXPECT_EQ(window.ElementAt(CPoint(245, 190)), MAIN_FIRST_KEY_SLOT);
    EXPECT_EQ(window.ElementAt(CPoint(1060, 110)), -1); // a label alone
    EXPECT_EQ(window.ElementAt(CPoint(100, 300)), -1);
}

TEST_F(MainWindowTest, KeysArePressedByTheirModeOnTheShownLayer) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    for (int layer : {LAYER_TOP, LAYER_FN}) {
        theProfile.CurrentLayer = layer;
        window.UpdateSelections();
        for (int key = 1; key <= KEY_COUNT; ++key) {
            const bool assigned = theProfile.DefaultCodeOfKey(layer, key) != HWCODE_NONE;
            EXPECT_EQ(KeyElement(window, key).Selected != 0, assigned) << layer << "/" << key;
        }
    }
    // Every key of the top layer has a default.
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_NE(theProfile.DefaultCodeOfKey(LAYER_TOP, key), HWCODE_NONE) << key;
    }
}

TEST_F(MainWindowTest, TheLayerLabelsFollowTheLayerButton) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    window.UpdateSelections();
    EXPECT_TRUE(window.Elements[109].Selected);  // "TopLayer" in green
    EXPECT_FALSE(window.Elements[110].Selected); // "FnLayer"
    window.Elements[12].Selected = 1;            // the layer button
    window.UpdateSelections();
    EXPECT_FALSE(window.Elements[109].Selected);
    EXPECT_TRUE(window.Elements[110].Selected);
}

TEST_F(MainWindowTest, PicturesOfKeysByModeLayerAndPointer) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    const int single = 43; // "A": a single key on the top layer
    const int fn = 72;     // the Fn key: a function on both layers
    const int unsetOnFn = KeyWithFnDefault(false);
    ASSERT_GT(unsetOnFn, 0);
    const CSkinElement& a = KeyElement(window, single);
    const CPoint face = CenterOf(a);
    const CPoint faceOfUnset = CenterOf(KeyElement(window, unsetOnFn));

    window.MousePos = CPoint(0, 0);
    window.UpdateSelections();
    RenderedPicture top(window);
    EXPECT_EQ(top.At(face.x, face.y), BitmapPixel(theApp.MainPressed, face.x, face.y));
    // A single key has no bar; the Fn key shows the function colour.
    const CPoint barOfA = BarPoint(a);
    EXPECT_EQ(top.At(barOfA.x, barOfA.y), BitmapPixel(theApp.MainPressed, barOfA.x, barOfA.y));
    const CPoint barOfFn = BarPoint(KeyElement(window, fn));
    EXPECT_EQ(top.At(barOfFn.x, barOfFn.y), COLORREF(0xFFFF00));
    EXPECT_EQ(window.KindColors[KEY_MODE_FUNCTION], COLORREF(0xFFFF00));

    // On the Fn layer a key without a default there is drawn plain, or lighter when the
    // pointer is on it; a selected key under the pointer stays pressed.
    theProfile.CurrentLayer = LAYER_FN;
    window.UpdateSelections();
    RenderedPicture fnLayer(window);
    EXPECT_EQ(fnLayer.At(faceOfUnset.x, faceOfUnset.y),
              BitmapPixel(theApp.MainBackground, faceOfUnset.x, faceOfUnset.y));
    EXPECT_EQ(fnLayer.At(barOfFn.x, barOfFn.y), COLORREF(0xFFFF00));
    window.MousePos = faceOfUnset;
    RenderedPicture hovered(window);
    EXPECT_EQ(hovered.At(faceOfUnset.x, faceOfUnset.y),
              BitmapPixel(theApp.MainHover, faceOfUnset.x, faceOfUnset.y));
    theProfile.CurrentLayer = LAYER_TOP;
    window.UpdateSelections();
    RenderedPicture selectedUnderPointer(window);
    EXPECT_EQ(selectedUnderPointer.At(faceOfUnset.x, faceOfUnset.y),
              BitmapPixel(theApp.MainPressed, faceOfUnset.x, faceOfUnset.y));
}

TEST_F(MainWindowTest, BarsShowEveryModeAboveSingle) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    const CSkinElement& key = KeyElement(window, 30); // "W"
    const CPoint bar = BarPoint(key);
    for (int mode = KEY_MODE_COMBO; mode <= KEY_MODE_POWER; ++mode) {
        theProfile.KeyModes[SlotOf(30, LAYER_TOP)] = mode;
        RenderedPicture picture(window);
        EXPECT_EQ(picture.At(bar.x, bar.y), MAIN_KIND_COLORS[mode]) << mode;
        // About 14 by 4: the bar ends well inside the key.
        EXPECT_NE(picture.At(key.Rect.left + 8, bar.y), MAIN_KIND_COLORS[mode]) << mode;
    }
    theProfile.KeyModes[SlotOf(30, LAYER_TOP)] = KEY_MODE_NOT_SET;
    window.UpdateSelections();
    RenderedPicture notSet(window);
    EXPECT_EQ(notSet.At(bar.x, bar.y), BitmapPixel(theApp.MainBackground, bar.x, bar.y));
}

TEST_F(MainWindowTest, BannerInBothLanguagesBeforeAndAfterCounters) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    window.MousePos = CPoint(0, 0);
    EXPECT_EQ(window.InfoText(), u"T6DA(ULVO)RM 编程软件 [版本 1.1.2]\r\n\r\n高频键：      "
                                 u"低频键：     \r\n敲击次数：");
    theProfile.Language = "en-US";
    EXPECT_EQ(window.InfoText(), u"T6DA(ULVO)RM Programming Software [Ver 1.1.2]\r\n\r\n"
                                 u"Highest:       Lowest:      \r\n\r\nCounter: ");
    theProfile.MostPressedKey = 54; // "Enter"
    theProfile.LeastPressedKey = 1; // "Esc"
    EXPECT_EQ(window.InfoText(), u"T6DA(ULVO)RM Programming Software [Ver 1.1.2]\r\n\r\n"
                                 u"Highest: Enter  Lowest: Esc \r\n\r\nCounter: ");
    theProfile.Language = "de-DE";
    EXPECT_EQ(window.InfoText(), u"");
}

TEST_F(MainWindowTest, AHoveredKeyAddsItsCountAndBothLayers) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    const int key = KeyWithFnDefault(false);
    ASSERT_EQ(theProfile.KeyModes[SlotOf(key, LAYER_TOP)], KEY_MODE_SINGLE);
    window.MousePos = CenterOf(KeyElement(window, key));
    ASSERT_EQ(window.HoveredKey(), key);
    const CString top = theProfile.KeySummaryText(key, LAYER_TOP);
    const CString fn = theProfile.KeySummaryText(key, LAYER_FN);
    const CString banner = CString(u"T6DA(ULVO)RM Programming Software [Ver 1.1.2]\r\n\r\n"
                                   u"Highest:       Lowest:      \r\n\r\nCounter: ");

    theProfile.Language = "en-US";
    EXPECT_EQ(window.InfoText(), banner + u"\r\n\r\nTop layer Key: Single " + top +
                                     u"\r\n\r\nFn layer Key: Not set " + fn + u"\r\n");
    theProfile.PressCounts[key] = 1234;
    EXPECT_EQ(window.InfoText(), banner + u"1234\r\n\r\nTop layer Key: Single " + top +
                                     u"\r\n\r\nFn layer Key: Not set " + fn + u"\r\n");
    theProfile.Language = "zh-CN";
    const CString text = window.InfoText();
    EXPECT_NE(text.Find(u"敲击次数：1234\r\n\r\n顶层键：单键 "), -1);
    EXPECT_NE(text.Find(u"\r\n\r\nFN组合键：未设置 "), -1);
    theProfile.Language = "xx-XX";
    EXPECT_EQ(window.InfoText(), u"1234");
}

// Each paint compares the text box with the banner alone and then, over a key, with the
// key's text, and sets it wherever it differs.
TEST_F(MainWindowTest, EachPaintSetsTheBannerAndThenTheHoveredKeysText) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    CRect client;
    window.GetClientRect(&client);
    const auto paint = [&window] {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    paint();
    std::vector<CString> texts; // what WM_SETTEXT gives the text box
    gui::MessageWatcher watcher(window.InfoEdit, WM_SETTEXT, [&texts](WPARAM, LPARAM text) {
        texts.emplace_back(reinterpret_cast<LPCWSTR>(text));
    });
    paint();
    EXPECT_TRUE(texts.empty()); // the banner is already shown

    window.HitTestClient(CenterOf(KeyElement(window, 43)), client);
    const CString banner = window.InfoText().Left(window.InfoText().Find(u"敲击次数：") + 5);
    const CString keyText = window.InfoText();
    ASSERT_NE(banner, keyText);
    paint(); // the banner is shown: only the key's text is set
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], keyText);
    texts.clear();
    paint(); // the key's text is shown: the banner, then the key's text again
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], banner);
    EXPECT_EQ(texts[1], keyText);

    window.HitTestClient(CPoint(100, 300), client); // over no key
    texts.clear();
    paint();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], banner);
    CString shown;
    window.InfoEdit.GetWindowText(shown);
    EXPECT_EQ(shown, banner);
}

TEST_F(MainWindowTest, EditBoxColoursAndClampedFonts) {
    Connect(DEVICE_TYPE_ULVO);
    CVornDlg& window = OpenMainWindow();
    HDC dc = ::GetDC(window.InfoEdit);
    const auto brush = reinterpret_cast<HBRUSH>(
        window.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(window.InfoEdit.GetSafeHwnd())));
    EXPECT_EQ(brush, static_cast<HBRUSH>(theApp.DarkBrush));
    EXPECT_EQ(::GetTextColor(dc), EDIT_TEXT_COLOR);
    EXPECT_EQ(::GetBkColor(dc), EDIT_BACK_COLOR);
    ::ReleaseDC(window.InfoEdit, dc);
    EXPECT_EQ(&theApp.FontOfHeight(13), &theApp.Fonts[13]);
    EXPECT_EQ(&theApp.FontOfHeight(52), &theApp.Fonts[49]);
    EXPECT_EQ(reinterpret_cast<HFONT>(window.InfoEdit.SendMessage(WM_GETFONT)),
              static_cast<HFONT>(theApp.Fonts[13]));
}

// Pictures of both layouts in both languages (the English ones on the Fn layer), left in
// build/ for review.
TEST_F(MainWindowTest, ScreenshotsForReview) {
    struct Shot {
        int Model;
        const char* Language;
        int Layer;
        const wchar_t* Name;
    };
    const Shot shots[] = {
        {DEVICE_TYPE_ULVO, "zh-CN", LAYER_TOP, L"main_u_zh"},
        {DEVICE_TYPE_ULVO, "en-US", LAYER_FN, L"main_u_en_fn"},
        {DEVICE_TYPE_S, "zh-CN", LAYER_TOP, L"main_s_zh"},
        {DEVICE_TYPE_S, "en-US", LAYER_FN, L"main_s_en_fn"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.Model);
        Connect(shot.Model);
        CVornDlg& window = OpenMainWindow();
        // What the language and layer buttons do, as the next step of the window will.
        theProfile.Language = shot.Language;
        window.Elements[0].Selected = theProfile.Language == "en-US" ? 1 : 0;
        theProfile.CurrentLayer = shot.Layer;
        window.Elements[12].Selected = shot.Layer == LAYER_FN ? 1 : 0;
        CRect client;
        window.GetClientRect(&client);
        window.HitTestClient(CenterOf(KeyElement(window, 72)), client);
        const gui::WindowPicture picture = gui::WindowPicture::Capture(window);
        ASSERT_FALSE(picture.IsEmpty());
        // Not blank: the toolbar, a pressed key and the text box differ.
        EXPECT_NE(picture.At(60, 110), picture.At(245, 190));
        EXPECT_NE(picture.At(245, 190), picture.At(100, 560));
        EXPECT_TRUE(picture.SaveBmp(ScreenshotFolder() + L"\\" + shot.Name + L".bmp"));
        TearDown();
    }
}

} // namespace
