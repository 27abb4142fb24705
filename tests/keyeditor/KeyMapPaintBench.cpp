// How long one paint of each skinned window takes at the UI scale of each common screen
// height (and at 1.5). Each paint
// follows a move of the pointer onto another element whose hover changes the picture (a hover
// repaints), and draws what the window's WM_PAINT draws: the state brought up to date, the
// picture at design size, and its stretch with the colour key kept out of the outline, onto a
// window-sized memory picture. The first paint of each window, which makes what the window
// keeps from paint to paint, is not counted.
//
// Run it under wine64 from the build folder (it loads bin/ZelvoRES.dll), pinned to one core:
//   cd build/win64 && taskset -c 2 /usr/lib/wine/wine64 bin/bench_keymap_paint.exe [folder]
// It prints one line per scale, with the screen height it is computed from: for each window
// the milliseconds per paint (wall time) of the best of the runs and, in brackets, of the
// median run. With a folder it also writes there each window's last painted picture at each
// screen height (BMP), to compare pictures before and after a change of the painting.
#include "CClientDC.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "CVornDialogBkLightMultiSelect.h"
#include "CVornDialogBkLightSettings.h"
#include "CVornDialogFirmwareUpdate.h"
#include "CVornDialogKeyMapSettings.h"
#include "CVornDialogProgress.h"
#include "CVornDlg.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "SkinGeometry.h"
#include "VornDialogVirtual.h"
#include "WindowPicture.h"
#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int RUNS = 5;
constexpr int PAINTS_PER_RUN = 20;
// A client point no element holds.
const CPoint NOWHERE(-1, -1);

double Milliseconds() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A window-sized picture that paints land on, as the window's paint context would take them.
class Target {
  public:
    explicit Target(CSkinnedDialog& dialog) {
        const CSize size = dialog.ScaledPictureSize();
        Width = size.cx;
        Height = size.cy;
        CClientDC screen(nullptr);
        Bitmap.CreateCompatibleBitmap(&screen, Width, Height);
        Context.CreateCompatibleDC(nullptr);
        Context.SelectObject(&Bitmap);
    }

    CBitmap Bitmap;
    CDC Context;
    int Width = 0;
    int Height = 0;
};

std::vector<DWORD> DesignPixels(CSkinnedDialog& dialog) {
    const CSize size = dialog.PictureSize();
    CClientDC screen(nullptr);
    CBitmap canvas;
    CDC picture;
    canvas.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    picture.CreateCompatibleDC(nullptr);
    picture.SelectObject(&canvas);
    dialog.RenderPicture(picture);
    const gui::WindowPicture drawn = gui::WindowPicture::FromContext(picture, size.cx, size.cy);
    std::vector<DWORD> pixels;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            pixels.push_back(drawn.At(x, y));
        }
    }
    return pixels;
}

// The centres of the elements whose hover changes the picture.
std::vector<CPoint> HoverPoints(CSkinnedDialog& dialog, std::span<CSkinElement> elements) {
    dialog.MousePos = NOWHERE;
    const std::vector<DWORD> plain = DesignPixels(dialog);
    std::vector<CPoint> points;
    for (const CSkinElement& element : elements) {
        if (element.Id <= 0 || element.IsLabel) {
            continue;
        }
        const CPoint centre = element.Rect.CenterPoint();
        if (dialog.ElementAt(centre) < 0) {
            continue;
        }
        dialog.MousePos = centre;
        if (DesignPixels(dialog) != plain) {
            points.push_back(centre);
        }
    }
    dialog.MousePos = NOWHERE;
    return points;
}

struct PaintTime {
    double Best;
    double Median;
};

// Milliseconds per paint over the runs, the pointer moving from element to element.
PaintTime TimePaints(CSkinnedDialog& dialog, std::span<CSkinElement> elements, Target& target) {
    dialog.PaintWindow(target.Context);
    const std::vector<CPoint> points = HoverPoints(dialog, elements);
    std::vector<double> runs;
    std::size_t next = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double start = Milliseconds();
        for (int paint = 0; paint < PAINTS_PER_RUN; ++paint) {
            dialog.MousePos = points.empty() ? NOWHERE : points[next++ % points.size()];
            dialog.PaintWindow(target.Context);
        }
        runs.push_back((Milliseconds() - start) / PAINTS_PER_RUN);
    }
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2]};
}

struct Window {
    std::string Name;
    // Opens the window at the current scale, times it, and writes its last picture.
    std::function<PaintTime(const std::wstring& picturePath)> Measure;
};

// The main window computes the UI scale from the screen when it opens: it is laid out again
// at the scale measured, as it would have laid itself out on a screen of that scale.
void KeepScale(CSkinnedDialog& dialog, std::span<CSkinElement> elements, float scale) {
    if (theProfile.UiScale == scale) {
        return;
    }
    theProfile.UiScale = scale;
    dialog.FillElements(theProfile.ModelType);
    for (CSkinElement& element : elements) {
        if (!element.IsLabel) {
            element.Rect = ScaleRect(element.Rect, scale);
        }
    }
}

template <typename Dialog>
PaintTime Measure(UINT templateId, const std::wstring& picturePath,
                  const std::function<void(Dialog&)>& prepare = {}) {
    const float scale = theProfile.UiScale;
    Dialog dialog;
    dialog.Create(templateId);
    KeepScale(dialog, dialog.Elements, scale);
    if (prepare) {
        prepare(dialog);
    }
    Target target(dialog);
    const PaintTime time = TimePaints(dialog, dialog.Elements, target);
    if (!picturePath.empty()) {
        gui::WindowPicture::FromContext(target.Context, target.Width, target.Height)
            .SaveBmp(picturePath);
    }
    dialog.DestroyWindow();
    return time;
}

std::vector<Window> Windows() {
    std::vector<Window> windows{{"main window", [](const std::wstring& path) {
                                     return Measure<CVornDlg>(IDD_MAIN_DIALOG, path);
                                 }}};
    for (int tab = KEYMAP_TAB_SINGLE; tab <= KEYMAP_TAB_POWER; ++tab) {
        windows.push_back(
            {"key settings tab " + std::to_string(tab), [tab](const std::wstring& path) {
                 return Measure<CVornDialogKeyMapSettings>(
                     IDD_KEYMAP_DIALOG, path,
                     [tab](CVornDialogKeyMapSettings& dialog) { dialog.SelectTab(tab - 1); });
             }});
    }
    windows.push_back({"backlight dialog", [](const std::wstring& path) {
                           return Measure<CVornDialogBkLightSettings>(IDD_BKLIGHT_DIALOG, path);
                       }});
    windows.push_back({"multi-key panel", [](const std::wstring& path) {
                           return Measure<CVornDialogBkLightMultiSelect>(IDD_MULTISELECT_DIALOG,
                                                                         path);
                       }});
    windows.push_back({"virtual keyboard", [](const std::wstring& path) {
                           return Measure<VornDialogVirtual>(IDD_VIRTUAL_DIALOG, path);
                       }});
    windows.push_back({"firmware dialog", [](const std::wstring& path) {
                           return Measure<CVornDialogFirmwareUpdate>(IDD_FIRMWARE_DIALOG, path);
                       }});
    windows.push_back({"progress dialog", [](const std::wstring& path) {
                           return Measure<CVornDialogProgress>(IDD_PROGRESS_DIALOG, path);
                       }});
    return windows;
}

std::wstring PicturePath(const std::wstring& folder, const std::string& window, int screenHeight) {
    if (folder.empty()) {
        return {};
    }
    std::wstring name;
    for (const char c : window) {
        name += c == ' ' ? L'_' : static_cast<wchar_t>(c);
    }
    return folder + L"\\" + name + L"_" + std::to_wstring(screenHeight) + L".bmp";
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring pictures = argc > 1 ? argv[1] : L"";
    auto keyboard = std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_ULVO);
    UseSimulatedKeyboard(keyboard);
    theProfile.InitVocabulary();
    theProfile.ModelType = DEVICE_TYPE_ULVO;
    theProfile.ResetToDefaults();
    if (!theApp.LoadResources(DEVICE_TYPE_ULVO)) {
        std::fprintf(stderr, "cannot load ZelvoRES.dll\n");
        return 1;
    }
    const std::vector<Window> windows = Windows();
    // The heights of common screens; 1620 gives the scale 1.5.
    for (const int screenHeight : {1080, 1200, 1440, 1600, 1620, 1800, 2160}) {
        const float scale = UiScaleForScreenHeight(screenHeight);
        theProfile.UiScale = scale;
        std::printf("scale %.3f (%d)", scale, screenHeight);
        for (const Window& window : windows) {
            const PaintTime time = window.Measure(PicturePath(pictures, window.Name, screenHeight));
            std::printf("  %s %.2f (%.2f) ms", window.Name.c_str(), time.Best, time.Median);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    theApp.FreeSkin();
    UseSimulatedKeyboard(nullptr);
    return 0;
}
