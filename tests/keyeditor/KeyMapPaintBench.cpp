// How long one paint of the key settings dialog takes, beside one of the main window: the
// state copied into the elements, the picture drawn at design size, and the one stretched
// copy (its colour key kept out of the outline) onto a window-sized picture, at UI scales 1,
// 1.5 and 2. Run it under wine64 from the build folder (it loads bin/ZelvoRES.dll); it prints
// milliseconds per paint, as the thread's processor time (what a busy machine does not inflate)
// and, in brackets, as wall time.
#include "CClientDC.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "CVornDialogKeyMapSettings.h"
#include "CVornDlg.h"
#include "KeyedStretch.h"
#include "SimulatedDiscovery.h"
#include "SimulatedKeyboard.h"
#include "resource.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int PAINTS = 200;

double ThreadMilliseconds() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>(static_cast<ULONGLONG>(time.dwHighDateTime) << 32 |
                                   time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

struct PaintTime {
    double Processor;
    double Wall;
};

PaintTime MillisecondsPerPaint(CSkinnedDialog& dialog, const std::function<void(CDC&)>& render) {
    const CSize size = dialog.PictureSize();
    const float scale = theProfile.UiScale;
    CClientDC screen(nullptr);
    CBitmap canvas;
    CBitmap window;
    canvas.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    window.CreateCompatibleBitmap(&screen, static_cast<int>(size.cx * scale),
                                  static_cast<int>(size.cy * scale));
    CDC picture;
    CDC target;
    picture.CreateCompatibleDC(nullptr);
    target.CreateCompatibleDC(nullptr);
    picture.SelectObject(&canvas);
    target.SelectObject(&window);
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    KeyedStretch stretch;
    ::QueryPerformanceFrequency(&frequency);
    const double processorStart = ThreadMilliseconds();
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < PAINTS; ++i) {
        render(picture);
        stretch.Draw(target, static_cast<int>(size.cx * scale), static_cast<int>(size.cy * scale),
                     picture, size.cx, size.cy, dialog.Descriptor().ColorKey);
    }
    ::QueryPerformanceCounter(&end);
    const double wall = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart);
    return {(ThreadMilliseconds() - processorStart) / PAINTS, wall / PAINTS};
}

} // namespace

int main() {
    auto keyboard = std::make_shared<SimulatedKeyboard>(DEVICE_TYPE_ULVO);
    UseSimulatedKeyboard(keyboard);
    theProfile.InitVocabulary();
    theProfile.ModelType = DEVICE_TYPE_ULVO;
    theProfile.ResetToDefaults();
    if (!theApp.LoadResources(DEVICE_TYPE_ULVO)) {
        std::fprintf(stderr, "cannot load ZelvoRES.dll\n");
        return 1;
    }
    CVornDlg main;
    main.Create(IDD_MAIN_DIALOG);
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        theProfile.UiScale = scale;
        const PaintTime mainWindow =
            MillisecondsPerPaint(main, [&](CDC& picture) { main.RenderPicture(picture); });
        std::printf("scale %.1f  main window %.2f (%.2f) ms", scale, mainWindow.Processor,
                    mainWindow.Wall);
        for (int tab : {KEYMAP_TAB_SINGLE, KEYMAP_TAB_MACRO, KEYMAP_TAB_FUNCTION}) {
            CVornDialogKeyMapSettings dialog;
            dialog.Create(IDD_KEYMAP_DIALOG);
            dialog.SelectTab(tab - 1);
            const PaintTime keyMap =
                MillisecondsPerPaint(dialog, [&](CDC& picture) { dialog.RenderTab(picture); });
            std::printf("  key settings tab %d %.2f (%.2f) ms", tab, keyMap.Processor, keyMap.Wall);
            dialog.DestroyWindow();
        }
        std::printf("\n");
    }
    main.DestroyWindow();
    theApp.FreeSkin();
    UseSimulatedKeyboard(nullptr);
    return 0;
}
