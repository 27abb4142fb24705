/*
 * Sets up and takes down the shell tests' state and gives them helpers for reading what windows
 * and dialogs paint. Connect installs a simulated keyboard, or none, then resets the profile and
 * loads the model's resources, and OpenMainWindow creates the main dialog modeless on top of that.
 * TearDown undoes both. RenderedPicture paints a dialog into a memory bitmap of its design size,
 * and KeyFringe checks a window's pixels against such a design picture around each spot. The other
 * helpers send a hit test, check that lighting leaves no stale pixels, read a pixel of a skin
 * bitmap and print CString as UTF-8 in gtest messages.
 */
#include "ShellFixture.h"

#include "CClientDC.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "SimulatedDiscovery.h"
#include "resource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

void ShellTest::TearDown() {
    // The window is destroyed first, while the device and skin it was built on still exist. Only
    // then is the device closed, the simulated keyboard removed and the skin freed.
    if (MainWindow) {
        MainWindow->DestroyWindow();
        MainWindow.reset();
    }
    theProfile.Device.__closeDev();
    UseSimulatedKeyboard(nullptr);
    theApp.FreeSkin();
}

void ShellTest::Connect(int model) {
    // DEVICE_TYPE_NONE leaves Keyboard null, so UseSimulatedKeyboard(nullptr) connects no keyboard
    // at all.
    Keyboard = model != DEVICE_TYPE_NONE ? std::make_shared<SimulatedKeyboard>(model) : nullptr;
    UseSimulatedKeyboard(Keyboard);
    theProfile.InitVocabulary();
    theProfile.ModelType = model;
    theProfile.MostPressedKey = -1;
    theProfile.LeastPressedKey = -1;
    // An ASSERT inside a void helper returns only from Connect, so the calling test goes on unless
    // it checks for a fatal failure.
    ASSERT_TRUE(theApp.LoadResources(model));
}

CVornDlg& ShellTest::OpenMainWindow() {
    MainWindow = std::make_unique<CVornDlg>();
    MainWindow->Create(IDD_MAIN_DIALOG);
    return *MainWindow;
}

// The memory context is compatible with no window and starts with a 1x1 monochrome bitmap. The
// canvas is therefore made compatible with the screen context instead, which gives it the screen's
// colour format at the dialog's design size.
RenderedPicture::RenderedPicture(CSkinnedDialog& dialog) : Size(dialog.PictureSize()) {
    Picture.CreateCompatibleDC(nullptr);
    CClientDC screen(nullptr);
    Canvas.CreateCompatibleBitmap(&screen, Size.cx, Size.cy);
    Picture.SelectObject(&Canvas);
    dialog.RenderPicture(Picture);
}

gui::WindowPicture RenderedPicture::Pixels() const {
    return gui::WindowPicture::FromContext(Picture, Size.cx, Size.cy);
}

namespace {

// How far a colour leans toward the key's hue: its part along the key less the key's grey.
// A mix of colours leans no further than the furthest of them, so a mix of body colours
// leans no further than the body; the key mixed in makes it lean further.
class KeyLean {
  public:
    explicit KeyLean(COLORREF key) {
        // Subtracting the grey (the mean of the channels) and normalising gives a unit direction
        // whose parts sum to zero. For a pure red key (255,0,0) the grey is 85, the offset is
        // (170,-85,-85), the length is about 208 and the direction is about (0.816,-0.408,-0.408).
        const double grey = (GetRValue(key) + GetGValue(key) + GetBValue(key)) / 3.0;
        Direction[0] = GetRValue(key) - grey;
        Direction[1] = GetGValue(key) - grey;
        Direction[2] = GetBValue(key) - grey;
        const double length = std::hypot(Direction[0], Direction[1], Direction[2]);
        for (double& part : Direction) {
            part /= length;
        }
    }
    // The dot product with the unit direction gives the lean. Any grey scores 0, since the
    // direction's parts sum to zero, and with the red key above, red itself scores about 208.
    double operator()(COLORREF color) const {
        return GetRValue(color) * Direction[0] + GetGValue(color) * Direction[1] +
               GetBValue(color) * Direction[2];
    }

  private:
    double Direction[3];
};

// What a smooth stretch may round a mix of body colours by.
constexpr double STRETCH_ROUNDING = 6.0;

} // namespace

std::string KeyFringe(const gui::WindowPicture& window, const gui::WindowPicture& design,
                      COLORREF key) {
    const KeyLean lean(key);
    int mixed = 0;
    int lostKey = 0;
    int strayKey = 0;
    std::string first;
    // Only the first finding is described, so the message stays short however many pixels fail.
    const auto note = [&first](const char* what, int x, int y, COLORREF color) {
        if (first.empty()) {
            first = std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") colour " + std::to_string(GetRValue(color)) + "," +
                    std::to_string(GetGValue(color)) + "," + std::to_string(GetBValue(color));
        }
    };
    for (int y = 0; y < window.Height(); ++y) {
        // The design pixel under the window pixel's centre.
        const int designY = (2 * y + 1) * design.Height() / (2 * window.Height());
        for (int x = 0; x < window.Width(); ++x) {
            const int designX = (2 * x + 1) * design.Width() / (2 * window.Width());
            // Body lean is taken over the 7x7 block and the key count over the inner 3x3. Design
            // pixels that read as CLR_INVALID are skipped in both.
            double bodyLean = -1e9; // the furthest lean of the body three pixels around
            int keysAround = 0;     // of the nine pixels around
            int pixelsAround = 0;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const COLORREF around = design.At(designX + dx, designY + dy);
                    if (around == CLR_INVALID) {
                        continue;
                    }
                    if (around != key) {
                        bodyLean = std::max(bodyLean, lean(around));
                    }
                    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
                        ++pixelsAround;
                        keysAround += around == key ? 1 : 0;
                    }
                }
            }
            const COLORREF shown = window.At(x, y);
            // The shown key counts as stray only when no key lies in the 3x3 block. A non-key
            // pixel counts as lost when every valid pixel in the block is key, and this also holds
            // when the block has no valid pixels. Otherwise it is mixed only if it leans more than
            // STRETCH_ROUNDING past the furthest body pixel.
            if (shown == key) {
                if (keysAround == 0) {
                    ++strayKey;
                    note("key amid the body", x, y, shown);
                }
            } else if (keysAround == pixelsAround) {
                ++lostKey;
                note("not the key amid key", x, y, shown);
            } else if (lean(shown) > bodyLean + STRETCH_ROUNDING) {
                ++mixed;
                note("key mixed in", x, y, shown);
            }
        }
    }
    // An empty result is what callers compare against "" to pass.
    if (mixed + lostKey + strayKey == 0) {
        return {};
    }
    return std::to_string(mixed) + " pixels with the key mixed in, " + std::to_string(lostKey) +
           " not the key amid key, " + std::to_string(strayKey) + " key amid the body; first " +
           first;
}

void MovePointer(CWnd& window, CPoint client) {
    window.ClientToScreen(&client);
    // WM_NCHITTEST takes screen coordinates, hence the conversion. The message is only sent, so
    // the real cursor does not move.
    window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
}

void ExpectLightingLeavesNoStalePixels(CWnd& window, CPoint lit, CPoint away) {
    MovePointer(window, lit);
    EXPECT_EQ(gui::StaleBesideWholeRepaint(window), "") << "lit";
    MovePointer(window, away);
    EXPECT_EQ(gui::StaleBesideWholeRepaint(window), "") << "unlit after a whole paint";
    MovePointer(window, lit);
    // Painting while lit and then moving away means the last check sees only the window's own
    // partial repaints of the change.
    window.UpdateWindow();
    MovePointer(window, away);
    EXPECT_EQ(gui::StaleBesideWholeRepaint(window), "") << "unlit after its own paints";
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(bitmap);
    return memory.GetPixel(x, y);
}

std::wstring ScreenshotFolder() {
    // The folder comes from the ZELVO_SCREENSHOT_DIR macro. create_directories does nothing when
    // the folder exists and throws filesystem_error if it cannot make it.
    const std::filesystem::path folder(ZELVO_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder.wstring();
}

void PrintTo(const CString& text, std::ostream* out) {
    const std::wstring wide(static_cast<const wchar_t*>(text));
    // The first call measures the UTF-8 length and the second fills the buffer. An empty CString
    // gives size 0, so "" is printed.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(),
                          size, nullptr, nullptr);
    *out << '"' << utf8 << '"';
}
