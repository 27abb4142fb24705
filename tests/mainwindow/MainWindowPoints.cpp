// Prints where the main window's elements lie on this screen, for the scripts that drive
// Zelvo.exe with real clicks (xdotool): first the window's rectangle, then one line per
// element with its name and the screen point at its centre. It places the windows as the
// program does: the main window at the size of the model's background picture times this
// screen's UI scale, centred on the screen; the progress and firmware dialogs centred over
// it (the firmware dialog's rectangle, its buttons, and a point in its bar's track near
// the track's end).
// usage: main_window_points.exe <ZelvoRES.dll> <model type>
#include "CKeyboardProfile.h"
#include "KeyMapElements.h"
#include "KeyVocabulary.h"
#include "FirmwareLayout.h"
#include "MainWindowLayout.h"
#include "ProgressLayout.h"
#include "SkinBitmapIds.h"
#include "SkinGeometry.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct NamedId {
    int Id;
    const char* Name;
};

constexpr NamedId BUTTON_NAMES[] = {
    {MAIN_ID_LANGUAGE, "language"}, {MAIN_ID_READ_COUNTERS, "counters"},
    {MAIN_ID_HELP, "help"},         {MAIN_ID_TO_TRAY, "tray"},
    {MAIN_ID_EXIT, "exit"},         {MAIN_ID_SAVE, "save"},
    {MAIN_ID_OPEN, "open"},         {MAIN_ID_DEFAULTS, "defaults"},
    {MAIN_ID_WRITE_KEYS, "write"},  {MAIN_ID_BACKLIGHT, "backlight"},
    {MAIN_ID_READ_ALL, "readall"},  {MAIN_ID_FIRMWARE, "firmware"},
    {MAIN_ID_LAYER, "layer"},
};

SIZE PictureSize(HMODULE library, int id) {
    SIZE size{};
    HBITMAP bitmap = ::LoadBitmapW(library, MAKEINTRESOURCEW(id));
    BITMAP info{};
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(info), &info) != 0) {
        size = {info.bmWidth, info.bmHeight};
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    return size;
}

// A window of the design size placed with its top-left corner at origin.
struct Placement {
    POINT Origin;
    float Scale;

    POINT CentreOf(const SkinRect& rect) const {
        const RECT scaled = ScaleRect({rect.Left, rect.Top, rect.Right, rect.Bottom}, Scale);
        return {Origin.x + (scaled.left + scaled.right) / 2,
                Origin.y + (scaled.top + scaled.bottom) / 2};
    }
};

const char* ButtonName(int id) {
    for (const NamedId& named : BUTTON_NAMES) {
        if (named.Id == id) {
            return named.Name;
        }
    }
    return nullptr;
}

void PrintPoint(const char* name, POINT point) {
    std::printf("%s %ld %ld\n", name, static_cast<long>(point.x), static_cast<long>(point.y));
}

void PrintMainElements(const Placement& main, int modelType) {
    for (const SkinElementEntry& element : MainWindowElements(MainLayoutOf(modelType))) {
        if (element.IsEmpty() || element.IsLabel()) {
            continue;
        }
        if (element.KeyNumber > 0) {
            const std::string name = "key" + std::to_string(element.KeyNumber);
            PrintPoint(name.c_str(), main.CentreOf(element.Rect));
        } else if (const char* name = ButtonName(element.Id)) {
            PrintPoint(name, main.CentreOf(element.Rect));
        }
    }
}

// The key settings dialog, centred over the main window: its rectangle, its tab buttons,
// close box and Cancel; and each key's default modes on both layers ("modes<key> top fn"),
// which decide the tab the dialog opens on.
void PrintKeyMapPoints(const Placement& main, SIZE mainSize, SIZE keyMapSize, int modelType) {
    const auto scaled = [&](LONG value) {
        return static_cast<int>(value * static_cast<double>(main.Scale));
    };
    const Placement keyMap{{main.Origin.x + scaled(mainSize.cx) / 2 - scaled(keyMapSize.cx) / 2,
                            main.Origin.y + scaled(mainSize.cy) / 2 - scaled(keyMapSize.cy) / 2},
                           main.Scale};
    std::printf("keymap-window %ld %ld %d %d\n", static_cast<long>(keyMap.Origin.x),
                static_cast<long>(keyMap.Origin.y), scaled(keyMapSize.cx), scaled(keyMapSize.cy));
    for (const KeyMapElementRow& row : KeyMapElementRows()) {
        std::string name;
        if (row.Kind == KeyMapKind::Tab) {
            name = "keymap-tab" + std::to_string(row.Id - KEYMAP_ID_FIRST_TAB + 1);
        } else if (row.Id == KEYMAP_ID_CLOSE) {
            name = "keymap-close";
        } else if (row.Id == KEYMAP_ID_CANCEL) {
            name = "keymap-cancel";
        }
        if (!name.empty()) {
            PrintPoint(name.c_str(), keyMap.CentreOf(row.Rect));
        }
    }
    const DefaultKeyTable& defaults = DefaultKeyCodesOf(modelType);
    for (int key = 1; key <= KEY_COUNT; ++key) {
        std::printf("modes%d %d %d\n", key,
                    CKeyboardProfile::KeyModeOfCode(defaults[SlotOf(key, LAYER_TOP)]),
                    CKeyboardProfile::KeyModeOfCode(defaults[SlotOf(key, LAYER_FN)]));
    }
}

constexpr NamedId FIRMWARE_NAMES[] = {
    {FIRMWARE_ID_CLOSE, "firmware-close"},   {FIRMWARE_ID_GET_VERSION, "firmware-version"},
    {FIRMWARE_ID_OPEN, "firmware-open"},     {FIRMWARE_ID_UPDATE, "firmware-update"},
    {FIRMWARE_ID_CANCEL, "firmware-cancel"},
};

void PrintFirmwareDialog(const Placement& main, SIZE mainSize, SIZE pictureSize) {
    const int width = static_cast<int>(pictureSize.cx * static_cast<double>(main.Scale));
    const int height = static_cast<int>(pictureSize.cy * static_cast<double>(main.Scale));
    const Placement dialog{
        {main.Origin.x + mainSize.cx / 2 - width / 2, main.Origin.y + mainSize.cy / 2 - height / 2},
        main.Scale};
    std::printf("firmware-window %ld %ld %d %d\n", static_cast<long>(dialog.Origin.x),
                static_cast<long>(dialog.Origin.y), width, height);
    for (const SkinElementEntry& element : FirmwareElements()) {
        for (const NamedId& named : FIRMWARE_NAMES) {
            if (named.Id == element.Id && !element.IsLabel()) {
                PrintPoint(named.Name, dialog.CentreOf(element.Rect));
            }
        }
    }
    const SkinRect& track = SKIN_PROGRESS_TRACK;
    PrintPoint("firmware-bar-end",
               dialog.CentreOf({track.Right - 3, track.Top, track.Right - 1, track.Bottom}));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: main_window_points.exe <ZelvoRES.dll> <model type>\n");
        return 2;
    }
    HMODULE library = ::LoadLibraryExW(argv[1], nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load the skin library\n");
        return 1;
    }
    const int modelType = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const SIZE mainSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::Main, SKIN_BACKGROUND));
    const SIZE progressSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::Progress, SKIN_BACKGROUND));
    const SIZE keyMapSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::KeyMap, SKIN_BACKGROUND));
    const SIZE firmwareSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::Firmware, SKIN_BACKGROUND));
    ::FreeLibrary(library);

    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const float scale = UiScaleForScreenHeight(screenHeight);
    const int width = static_cast<int>(mainSize.cx * static_cast<double>(scale));
    const int height = static_cast<int>(mainSize.cy * static_cast<double>(scale));
    const Placement main{
        {static_cast<int>((screenWidth - mainSize.cx * static_cast<double>(scale)) * 0.5),
         static_cast<int>((screenHeight - mainSize.cy * static_cast<double>(scale)) * 0.5)},
        scale};
    std::printf("window %ld %ld %d %d\n", static_cast<long>(main.Origin.x),
                static_cast<long>(main.Origin.y), width, height);
    PrintMainElements(main, modelType);

    const int progressWidth = static_cast<int>(progressSize.cx * static_cast<double>(scale));
    const int progressHeight = static_cast<int>(progressSize.cy * static_cast<double>(scale));
    const Placement progress{{main.Origin.x + width / 2 - progressWidth / 2,
                              main.Origin.y + height / 2 - progressHeight / 2},
                             scale};
    for (const SkinElementEntry& element : ProgressElements()) {
        if (element.Id == PROGRESS_ID_CANCEL) {
            PrintPoint("progress-cancel", progress.CentreOf(element.Rect));
        }
    }
    PrintKeyMapPoints(main, mainSize, keyMapSize, modelType);
    PrintFirmwareDialog(main, {width, height}, firmwareSize);
    return 0;
}
