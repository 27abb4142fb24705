// CWinApp: the application object and the program's start. The program defines exactly
// one object of a class derived from CWinApp; the entry point finds it, calls its
// InitInstance and runs the message loop only when that returns TRUE.
#pragma once

#include "CCmdTarget.h"
#include "CString.h"

class CWnd;

// m_dwRestartManagerSupportFlags: register the program for a restart by the system.
constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 1;
// The framework's help command.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
  public:
    // Without a name the application is named after its program file.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    // Registers the restart when m_dwRestartManagerSupportFlags asks for it; TRUE.
    virtual BOOL InitInstance();
    // The message loop, until WM_QUIT; returns ExitInstance().
    virtual int Run();
    // The program's exit code: the WM_QUIT code after Run, else 0.
    virtual int ExitInstance();

    // Names the registry key of the application's settings (the program keeps none there).
    void SetRegistryKey(LPCWSTR key);
    HICON LoadIcon(UINT id) const;
    bool IsRunning() const { return Running; }

    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;

  protected:
    void OnHelp();

    DECLARE_MESSAGE_MAP()

  private:
    CString AppName;
    CString RegistryKey;
    bool Running = false;
    int ExitCode = 0;
};

// Placeholder of the framework's shell integration; the program only creates and deletes it.
class CShellManager {};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's name, or the program file's name when there is no application object.
CString AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
// Nothing to do: the program hosts no controls that need a container.
inline void AfxEnableControlContainer() {}

// The start of the program (called by wWinMain): InitInstance of the application object,
// then Run when it returned TRUE, else ExitInstance. Returns the exit code.
int AfxWinMain();
