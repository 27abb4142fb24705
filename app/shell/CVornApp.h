// CVornApp: the application object. It finds the connected model, loads the skin bitmaps
// of every window from "ZelvoRES.dll", makes the dark brush and the 50 fonts that all
// dialogs borrow, fills the profile's vocabulary and runs the main window modally; when
// the main window ends, so does the program.
#pragma once

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CWinApp.h"
#include "SkinBitmapIds.h"
#include "SkinLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// Start-up asks for the model once and, while none is found, up to this many times more,
// pausing after each retry.
constexpr int STARTUP_DETECT_RETRIES = 11;
constexpr DWORD STARTUP_RETRY_PAUSE_MS = 1000;
constexpr const wchar_t* RESOURCE_LIBRARY_NAME = L"ZelvoRES.dll";
constexpr const wchar_t* APP_REGISTRY_KEY = L"应用程序向导生成的本地应用程序";
constexpr const wchar_t* SKIN_MISSING_TEXT = L"ZelvoRES.dll is missing or damaged!";
constexpr COLORREF DARK_BRUSH_COLOR = EDIT_BACK_COLOR;

class CVornApp : public CWinApp {
  public:
    CVornApp();
    ~CVornApp() override;

    BOOL InitInstance() override;

    // The model type: the first answer of detect that is not 0, asking at most
    // 1 + STARTUP_DETECT_RETRIES times and pausing after every retry.
    static int DetectModelWithRetries(const std::function<int()>& detect,
                                      const std::function<void(DWORD)>& pause);

    // Loads the resource library and the bitmaps of the model, replacing those loaded
    // before; false (with nothing loaded) when the library or a bitmap is missing.
    bool LoadSkin(int modelType);
    // The skin, the brush and the fonts that the dialogs borrow; false when the skin is
    // missing.
    bool LoadResources(int modelType);
    void FreeSkin();
    // The font of a character height; heights past the table take its last entry.
    CFont& FontOfHeight(int height);
    // The loaded picture of a dialog: its kind (SKIN_BACKGROUND, SKIN_HOVER, SKIN_PRESSED)
    // for a page (the key settings dialog's tab).
    HBITMAP SkinPicture(SkinDialog dialog, int kind, int page = 0);

    struct ModuleFreer {
        void operator()(HMODULE module) const { ::FreeLibrary(module); }
    };
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer> ResourceModule;
    CBitmap MainBackground;
    CBitmap MainHover;
    CBitmap MainPressed;
    CBitmap KeyMapBitmaps[KEYMAP_TAB_COUNT][SKIN_KINDS];
    CBitmap FirmwareBackground;
    CBitmap FirmwareHover;
    CBitmap FirmwarePressed;
    CBitmap BkLightBackground;
    CBitmap BkLightHighlight;
    CBitmap ScrollBarSkin;
    CBitmap ProgressBackground;
    CBitmap ProgressHover;
    CBitmap ProgressPressed;
    CBitmap MultiSelectBackground;
    CBitmap MultiSelectHighlight;
    CBitmap VirtualBackground;
    CBitmap VirtualHover;
    CBitmap VirtualPressed;
    CBrush DarkBrush;
    CFont Fonts[SKIN_FONT_COUNT];

    // The pause between detection retries; tests put in their own.
    std::function<void(DWORD)> PauseFunction;
    // The resource library; when empty, "ZelvoRES.dll" in the program's own folder.
    std::wstring ResourceLibraryPath;

  private:
    CBitmap& BitmapOf(const SkinBitmapRole& role);
    void CreateFonts();
    void RunMainWindow();
};

extern CVornApp theApp;
