// Prints where the main window's elements lie on this screen, for the scripts that drive
// Zelvo.exe with real clicks (xdotool): first the window's rectangle, then one line per
// element with its name and the screen point at its centre. It places the windows as the
// program does: the main window at the size of the model's background picture times this
// screen's UI scale, centred on the screen; the progress, backlight and firmware dialogs
// centred over it (the firmware dialog's rectangle, its buttons, and a point in its bar's
// track near the track's end), and the multi-key panel over the backlight dialog (which has
// the same centre).
// usage: main_window_points.exe <ZelvoRES.dll> <model type>
#include "BkLightLayout.h"
#include "CKeyboardProfile.h"
#include "KeyMapElements.h"
#include "KeyVocabulary.h"
#include "FirmwareLayout.h"
#include "MainWindowLayout.h"
#include "ProgressLayout.h"
#include "SkinBitmapIds.h"
#include "SkinGeometry.h"
#include "SkinLayout.h"
#include "VirtualLayout.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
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

// The colour of a skin picture's pixel as "rrggbb"; "none" when the picture is missing.
std::string PixelHex(HMODULE library, int id, POINT at) {
    std::string hex = "none";
    HBITMAP bitmap = ::LoadBitmapW(library, MAKEINTRESOURCEW(id));
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (bitmap != nullptr && dc != nullptr) {
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const COLORREF colour = ::GetPixel(dc, at.x, at.y);
        ::SelectObject(dc, old);
        if (colour != CLR_INVALID) {
            char text[8];
            std::snprintf(text, sizeof(text), "%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                          GetBValue(colour));
            hex = text;
        }
    }
    if (dc != nullptr) {
        ::DeleteDC(dc);
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    return hex;
}

// "<name> <plain> <pressed>": the colours of a design point in a dialog's background and
// pressed pictures (a key drawn without and with an assignment, a bar's track empty and
// filled), for the scripts that check what a window paints.
void PrintLooks(HMODULE library, int modelType, SkinDialog dialog, const char* name, POINT at) {
    std::printf("%s %s %s\n", name,
                PixelHex(library, SkinBitmapId(modelType, dialog, SKIN_BACKGROUND), at).c_str(),
                PixelHex(library, SkinBitmapId(modelType, dialog, SKIN_PRESSED), at).c_str());
}

POINT DesignCentre(const SkinRect& rect) {
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// A window of the design size placed with its top-left corner at origin.
struct Placement {
    POINT Origin;
    float Scale;
    SIZE Size; // in window pixels

    // A window of the design size centred over this one, as CenterWindow places it.
    Placement CentredWindow(SIZE designSize) const {
        const SIZE size{ScaleCoordinate(designSize.cx, Scale),
                        ScaleCoordinate(designSize.cy, Scale)};
        return {{Origin.x + Size.cx / 2 - size.cx / 2, Origin.y + Size.cy / 2 - size.cy / 2},
                Scale,
                size};
    }

    RECT ScreenRectOf(const SkinRect& rect) const {
        const RECT scaled = ScaleRect({rect.Left, rect.Top, rect.Right, rect.Bottom}, Scale);
        return {Origin.x + scaled.left, Origin.y + scaled.top, Origin.x + scaled.right,
                Origin.y + scaled.bottom};
    }

    POINT CentreOf(const SkinRect& rect) const {
        const RECT r = ScreenRectOf(rect);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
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

void PrintWindow(const char* name, const Placement& window) {
    std::printf("%s %ld %ld %ld %ld\n", name, static_cast<long>(window.Origin.x),
                static_cast<long>(window.Origin.y), static_cast<long>(window.Size.cx),
                static_cast<long>(window.Size.cy));
}

// The backlight dialogs' elements: "<prefix>-key<k>" with the key's screen rectangle after
// its centre (left, top, right, bottom: its frame lies just outside), and the buttons by the
// given names.
template <std::size_t N>
void PrintBacklightElements(const char* prefix, const Placement& window,
                            const std::array<SkinElementEntry, N>& table,
                            std::initializer_list<NamedId> buttons) {
    for (const SkinElementEntry& element : table) {
        if (element.IsEmpty() || element.IsLabel()) {
            continue;
        }
        std::string name;
        if (element.KeyNumber > 0) {
            name = std::string(prefix) + "-key" + std::to_string(element.KeyNumber);
        }
        for (const NamedId& button : buttons) {
            if (button.Id == element.Id) {
                name = std::string(prefix) + "-" + button.Name;
            }
        }
        if (name.empty()) {
            continue;
        }
        const POINT centre = window.CentreOf(element.Rect);
        if (element.KeyNumber > 0) {
            const RECT r = window.ScreenRectOf(element.Rect);
            std::printf("%s %ld %ld %ld %ld %ld %ld\n", name.c_str(), static_cast<long>(centre.x),
                        static_cast<long>(centre.y), static_cast<long>(r.left),
                        static_cast<long>(r.top), static_cast<long>(r.right),
                        static_cast<long>(r.bottom));
        } else {
            PrintPoint(name.c_str(), centre);
        }
    }
}

// The main window's keys ("key<k>", with their looks as "looks-key<k>") and buttons.
void PrintMainElements(HMODULE library, const Placement& main, int modelType) {
    for (const SkinElementEntry& element : MainWindowElements(MainLayoutOf(modelType))) {
        if (element.IsEmpty() || element.IsLabel()) {
            continue;
        }
        if (element.KeyNumber > 0) {
            const std::string name = "key" + std::to_string(element.KeyNumber);
            PrintPoint(name.c_str(), main.CentreOf(element.Rect));
            PrintLooks(library, modelType, SkinDialog::Main, ("looks-" + name).c_str(),
                       DesignCentre(element.Rect));
        } else if (const char* name = ButtonName(element.Id)) {
            PrintPoint(name, main.CentreOf(element.Rect));
        }
    }
}

// The virtual keyboard, centred over the key settings dialog that opens it: its rectangle,
// OK and Cancel, and its keys by hardware code ("virtual-key<code>").
void PrintVirtualKeyboard(const Placement& keyMap) {
    const Placement keyboard =
        keyMap.CentredWindow({VIRTUAL_PICTURE_WIDTH, VIRTUAL_PICTURE_HEIGHT});
    PrintWindow("virtual-window", keyboard);
    for (const SkinElementEntry& element : VirtualElements()) {
        if (element.IsEmpty() || element.IsLabel()) {
            continue;
        }
        std::string name;
        if (element.Id >= VIRTUAL_ID_FIRST_KEY) {
            name = "virtual-key" + std::to_string(element.KeyNumber);
        } else if (element.Id == VIRTUAL_ID_OK) {
            name = "virtual-ok";
        } else if (element.Id == VIRTUAL_ID_CANCEL) {
            name = "virtual-cancel";
        }
        if (!name.empty()) {
            PrintPoint(name.c_str(), keyboard.CentreOf(element.Rect));
        }
    }
}

// The macro tab's controls: a point in the second arrow of each scroll bar ("keymap-rows-down",
// "keymap-library-down"), one in the library bar's track just before its arrow (a page down
// while the thumb is at the top), the library bar itself ("keymap-library-bar left top width
// height cell"), and one inside the Cycles edit, which lies a little differently per
// language.
void PrintMacroTabControls(const Placement& keyMap, int scrollCell) {
    const auto scaled = [&](int value) { return ScaleCoordinate(value, keyMap.Scale); };
    const KeyMapScrollPlaces& bars = KEYMAP_SCROLL_PLACES[KEYMAP_TAB_MACRO - 1];
    const auto barPoint = [&](const char* name, const KeyMapControlPlace& bar, int fromEnd) {
        PrintPoint(name, {keyMap.Origin.x + scaled(bar.X) + scaled(scrollCell) / 2,
                          keyMap.Origin.y + scaled(bar.Y) + scaled(bar.Height) - fromEnd});
    };
    barPoint("keymap-rows-down", bars.Rows, scrollCell / 2);
    barPoint("keymap-library-down", bars.Library, scrollCell / 2);
    barPoint("keymap-library-track-end", bars.Library, scrollCell + 2);
    std::printf("keymap-library-bar %ld %ld %d %d %d\n",
                static_cast<long>(keyMap.Origin.x + scaled(bars.Library.X)),
                static_cast<long>(keyMap.Origin.y + scaled(bars.Library.Y)), scaled(scrollCell),
                scaled(bars.Library.Height), scrollCell);
    const KeyMapControlPlace& zh = KEYMAP_CYCLES_EDIT_ZH;
    const KeyMapControlPlace& en = KEYMAP_CYCLES_EDIT_EN;
    const int left = std::max(zh.X, en.X);
    const int right = std::min(zh.X + zh.Width, en.X + en.Width);
    PrintPoint("keymap-cycles-edit", {keyMap.Origin.x + scaled((left + right) / 2),
                                      keyMap.Origin.y + scaled(zh.Y + zh.Height / 2)});
}

// The key settings dialog, centred over the main window: its rectangle, its tab buttons,
// close box and Cancel, every element that takes clicks by its id, the macro tab's scroll
// bars and Cycles edit, the virtual keyboard that it opens; and each key's default modes on
// both layers ("modes<key> top fn"), which decide the tab the dialog opens on.
void PrintKeyMapPoints(const Placement& main, SIZE keyMapSize, int scrollCell, int modelType) {
    const Placement keyMap = main.CentredWindow(keyMapSize);
    PrintWindow("keymap-window", keyMap);
    for (const SkinElementEntry& row : KeyMapElements(modelType)) {
        std::string name;
        if (row.Kind == SkinElementKind::Tab) {
            name = "keymap-tab" + std::to_string(row.Id - KEYMAP_ID_FIRST_TAB + 1);
        } else if (row.Id == KEYMAP_ID_CLOSE) {
            name = "keymap-close";
        } else if (row.Id == KEYMAP_ID_CANCEL) {
            name = "keymap-cancel";
        }
        if (!name.empty()) {
            PrintPoint(name.c_str(), keyMap.CentreOf(row.Rect));
        }
        // Every element that takes clicks also by its id: "keymap-id88" is OK.
        if (!row.IsEmpty() && !row.IsLabel()) {
            PrintPoint(("keymap-id" + std::to_string(row.Id)).c_str(), keyMap.CentreOf(row.Rect));
        }
    }
    PrintMacroTabControls(keyMap, scrollCell);
    PrintVirtualKeyboard(keyMap);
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

void PrintFirmwareDialog(HMODULE library, const Placement& main, SIZE pictureSize, int modelType) {
    const Placement dialog = main.CentredWindow(pictureSize);
    PrintWindow("firmware-window", dialog);
    for (const SkinElementEntry& element : FirmwareElements()) {
        for (const NamedId& named : FIRMWARE_NAMES) {
            if (named.Id == element.Id && !element.IsLabel()) {
                PrintPoint(named.Name, dialog.CentreOf(element.Rect));
            }
        }
    }
    const SkinRect& track = SKIN_PROGRESS_TRACK;
    const SkinRect end{track.Right - 3, track.Top, track.Right - 1, track.Bottom};
    PrintPoint("firmware-bar-end", dialog.CentreOf(end));
    PrintLooks(library, modelType, SkinDialog::Firmware, "looks-firmware-bar-end",
               DesignCentre(end));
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
    const SIZE backlightSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::BkLight, SKIN_BACKGROUND));
    const SIZE panelSize =
        PictureSize(library, SkinBitmapId(modelType, SkinDialog::MultiSelect, SKIN_BACKGROUND));
    const int scrollCell =
        PictureSize(library, SkinBitmapId(DEVICE_TYPE_NONE, SkinDialog::ScrollBar, SKIN_BACKGROUND))
            .cx /
        SCROLL_SKIN_COLUMNS;

    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const float scale = UiScaleForScreenHeight(screenHeight);
    const double s = scale;
    const Placement main{{static_cast<int>((screenWidth - mainSize.cx * s) * 0.5),
                          static_cast<int>((screenHeight - mainSize.cy * s) * 0.5)},
                         scale,
                         {static_cast<int>(mainSize.cx * s), static_cast<int>(mainSize.cy * s)}};
    PrintWindow("window", main);
    PrintMainElements(library, main, modelType);

    const Placement progress = main.CentredWindow(progressSize);
    for (const SkinElementEntry& element : ProgressElements()) {
        if (element.Id == PROGRESS_ID_CANCEL) {
            PrintPoint("progress-cancel", progress.CentreOf(element.Rect));
        }
    }
    PrintKeyMapPoints(main, keyMapSize, scrollCell, modelType);
    PrintFirmwareDialog(library, main, firmwareSize, modelType);
    if (MainLayoutOf(modelType) == MainLayout::U) {
        const Placement backlight = main.CentredWindow(backlightSize);
        PrintWindow("bk-window", backlight);
        PrintBacklightElements("bk", backlight, BkLightElements(),
                               {{BKLIGHT_ID_CLOSE, "close"},
                                {BKLIGHT_ID_READ, "read"},
                                {BKLIGHT_ID_DEFAULT, "default"},
                                {BKLIGHT_ID_WRITE, "write"},
                                {BKLIGHT_ID_CANCEL, "cancel"},
                                {BKLIGHT_ID_OK, "ok"},
                                {BKLIGHT_ID_SET_ALL, "setall"},
                                {BKLIGHT_ID_MULTI_KEY, "multikey"}});
        const Placement panel = backlight.CentredWindow(panelSize);
        PrintWindow("ms-window", panel);
        PrintBacklightElements(
            "ms", panel, MultiSelectElements(),
            {{MULTISELECT_ID_CLOSE, "close"}, {MULTISELECT_ID_SET_COLOR, "setcolor"}});
    }
    ::FreeLibrary(library);
    return 0;
}
