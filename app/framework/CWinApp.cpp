/*
 * Keeps the single application object in a file-wide pointer, which the constructor sets for the
 * first instance only and the destructor clears; the Afx functions read it from there. wWinMain
 * calls AfxWinMain, which runs InitInstance, then either ExitInstance at once or Run, whose
 * message loop ends with WM_QUIT and returns ExitInstance. Without a given name, the application
 * is named after its program file's base name.
 */
#include "CWinApp.h"

#include "CWnd.h"
#include "MessageMapEntries.h"

#include <string>

namespace {

// The option with which the system restarts a registered program.
constexpr wchar_t RestartOption[] = L"/RestartByRestartManager";

CWinApp* TheApplication = nullptr;

CString ProgramFileBaseName() {
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means the call failed, and MAX_PATH means the path was cut short; in both cases no name
    // is given.
    if (length == 0 || length >= MAX_PATH) {
        return CString();
    }
    std::wstring name(path, length);
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, so nothing is erased;
    // "C:\dir\prog.exe" becomes "prog.exe".
    name.erase(0, name.find_last_of(L"\\/") + 1);
    // dot > 0 keeps a name whose only dot is its first character, such as ".cfg", whole; otherwise
    // "prog.exe" becomes "prog".
    if (std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return CString(name.c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR appName)
    : m_hInstance(::GetModuleHandleW(nullptr)),
      AppName(appName != nullptr ? CString(appName) : ProgramFileBaseName()) {
    // m_pszAppName points into AppName's buffer, so it is valid only while this object lives and
    // AppName is unchanged; SetRegistryKey does the same with RegistryKey.
    m_pszAppName = AppName;
    if (TheApplication == nullptr) {
        TheApplication = this;
    }
}

CWinApp::~CWinApp() {
    if (TheApplication == this) {
        TheApplication = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    if ((m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART) != 0) {
        ::RegisterApplicationRestart(RestartOption, 0);
    }
    return TRUE;
}

int CWinApp::Run() {
    Running = true;
    MSG message{};
    BOOL got = 0;
    while ((got = ::GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (!AfxPreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    Running = false;
    // GetMessageW returns -1 on error; then ExitCode keeps its earlier value instead of taking the
    // WM_QUIT code.
    if (got == 0) {
        ExitCode = static_cast<int>(message.wParam);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return ExitCode;
}

void CWinApp::SetRegistryKey(LPCWSTR key) {
    RegistryKey = CString(key);
    m_pszRegistryKey = RegistryKey;
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIconW(m_hInstance, MAKEINTRESOURCEW(id));
}

// The framework's own help looks for a help file that the program does not supply; the
// program's help button opens its help itself.
void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return TheApplication;
}

CWnd* AfxGetMainWnd() {
    return TheApplication != nullptr ? TheApplication->m_pMainWnd : nullptr;
}

CString AfxGetAppName() {
    return TheApplication != nullptr ? CString(TheApplication->m_pszAppName)
                                     : ProgramFileBaseName();
}

HINSTANCE AfxGetInstanceHandle() {
    return ::GetModuleHandleW(nullptr);
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return AfxWinMain();
}
