#include "CVornApp.h"

#include "AfxMessageBox.h"
#include "CKeyboardProfile.h"
#include "CVornDlg.h"
#include "ProgramFolder.h"
#include "SkinFont.h"
#include "SkinGeometry.h"

#include <commctrl.h>

#include <string>

// The application object must exist before the profile object and go after it: the
// profile (with the device object) is a global of another file, and the order of globals
// across files is otherwise unspecified. Objects with an init priority are built before
// all others and destroyed after them.
CVornApp theApp __attribute__((init_priority(60000)));

namespace {

template <typename T> T& ByKind(int kind, T& background, T& hover, T& pressed) {
    if (kind == SKIN_HOVER) {
        return hover;
    }
    return kind == SKIN_PRESSED ? pressed : background;
}

} // namespace

CVornApp::CVornApp() : PauseFunction([](DWORD milliseconds) { ::Sleep(milliseconds); }) {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CVornApp::~CVornApp() = default;

BOOL CVornApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    const auto shellManager = std::make_unique<CShellManager>();
    SetRegistryKey(APP_REGISTRY_KEY);

    CVornHWI& device = theProfile.Device;
    theProfile.ModelType =
        DetectModelWithRetries([&device] { return device.DetectDeviceType(); }, PauseFunction);
    if (!LoadResources(theProfile.ModelType)) {
        AfxMessageBox(SKIN_MISSING_TEXT, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    theProfile.InitVocabulary();
    RunMainWindow();
    FreeSkin();
    return FALSE;
}

int CVornApp::DetectModelWithRetries(const std::function<int()>& detect,
                                     const std::function<void(DWORD)>& pause) {
    int model = detect();
    for (int retry = 0; model == DEVICE_TYPE_NONE && retry < STARTUP_DETECT_RETRIES; ++retry) {
        model = detect();
        pause(STARTUP_RETRY_PAUSE_MS);
    }
    return model;
}

// The library holds nothing but pictures: it is taken from the program's own folder, so
// that no other folder in the search path can supply it, and mapped as an image resource,
// so none of its code could run.
bool CVornApp::LoadSkin(int modelType) {
    FreeSkin();
    const std::wstring path = ResourceLibraryPath.empty()
                                  ? ProgramFolder() + L'\\' + RESOURCE_LIBRARY_NAME
                                  : ResourceLibraryPath;
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        return false;
    }
    ResourceModule.reset(module);
    for (const SkinBitmapRole& role : SkinBitmapRoles(modelType)) {
        HBITMAP bitmap = ::LoadBitmapW(module, MAKEINTRESOURCEW(role.Id));
        if (bitmap == nullptr) {
            FreeSkin();
            return false;
        }
        BitmapOf(role).Attach(bitmap);
    }
    return true;
}

bool CVornApp::LoadResources(int modelType) {
    if (!LoadSkin(modelType)) {
        return false;
    }
    DarkBrush.CreateSolidBrush(DARK_BRUSH_COLOR);
    CreateFonts();
    return true;
}

void CVornApp::FreeSkin() {
    for (const SkinBitmapRole& role : SkinBitmapRoles(DEVICE_TYPE_NONE)) {
        BitmapOf(role).DeleteObject();
    }
    ResourceModule.reset();
}

CFont& CVornApp::FontOfHeight(int height) {
    return Fonts[FontIndexFor(height)];
}

HBITMAP CVornApp::SkinPicture(SkinDialog dialog, int kind, int page) {
    return BitmapOf({0, dialog, kind, page});
}

CBitmap& CVornApp::BitmapOf(const SkinBitmapRole& role) {
    switch (role.Dialog) {
    case SkinDialog::Main:
        return ByKind(role.Kind, MainBackground, MainHover, MainPressed);
    case SkinDialog::KeyMap:
        return KeyMapBitmaps[role.Tab][role.Kind];
    case SkinDialog::Firmware:
        return ByKind(role.Kind, FirmwareBackground, FirmwareHover, FirmwarePressed);
    case SkinDialog::BkLight:
        return role.Kind == SKIN_BACKGROUND ? BkLightBackground : BkLightHighlight;
    case SkinDialog::ScrollBar:
        return ScrollBarSkin;
    case SkinDialog::Progress:
        return ByKind(role.Kind, ProgressBackground, ProgressHover, ProgressPressed);
    case SkinDialog::MultiSelect:
        return role.Kind == SKIN_BACKGROUND ? MultiSelectBackground : MultiSelectHighlight;
    case SkinDialog::Virtual:
        return ByKind(role.Kind, VirtualBackground, VirtualHover, VirtualPressed);
    }
    return MainBackground;
}

void CVornApp::CreateFonts() {
    for (int height = 0; height < SKIN_FONT_COUNT; ++height) {
        Fonts[height].DeleteObject();
        Fonts[height].Attach(CreateSkinFont(height));
    }
}

void CVornApp::RunMainWindow() {
    CVornDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
