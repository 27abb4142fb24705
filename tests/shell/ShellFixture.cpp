#include "ShellFixture.h"

#include "CClientDC.h"
#include "CKeyboardProfile.h"
#include "CVornApp.h"
#include "SimulatedDiscovery.h"
#include "resource.h"

#include <filesystem>

void ShellTest::TearDown() {
    if (MainWindow) {
        MainWindow->DestroyWindow();
        MainWindow.reset();
    }
    theProfile.Device.__closeDev();
    UseSimulatedKeyboard(nullptr);
    theApp.FreeSkin();
}

void ShellTest::Connect(int model) {
    Keyboard = model != DEVICE_TYPE_NONE ? std::make_shared<SimulatedKeyboard>(model) : nullptr;
    UseSimulatedKeyboard(Keyboard);
    theProfile.InitVocabulary();
    theProfile.ModelType = model;
    theProfile.MostPressedKey = -1;
    theProfile.LeastPressedKey = -1;
    ASSERT_TRUE(theApp.LoadResources(model));
}

CVornDlg& ShellTest::OpenMainWindow() {
    MainWindow = std::make_unique<CVornDlg>();
    MainWindow->Create(IDD_MAIN_DIALOG);
    return *MainWindow;
}

RenderedPicture::RenderedPicture(CSkinnedDialog& dialog) {
    const CSize size = dialog.PictureSize();
    Picture.CreateCompatibleDC(nullptr);
    CClientDC screen(nullptr);
    Canvas.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    Picture.SelectObject(&Canvas);
    dialog.RenderPicture(Picture);
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(bitmap);
    return memory.GetPixel(x, y);
}

std::wstring ScreenshotFolder() {
    const std::filesystem::path folder(ZELVO_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder.wstring();
}

void PrintTo(const CString& text, std::ostream* out) {
    const std::wstring wide(static_cast<const wchar_t*>(text));
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(),
                          size, nullptr, nullptr);
    *out << '"' << utf8 << '"';
}
