// Windows for the framework tests: each handler records its call and arguments.
#pragma once

#include "Framework.h"

#include <string>
#include <vector>

constexpr UINT WM_PROBE = WM_USER + 7;
constexpr UINT WM_PROBE_DONE = WM_USER + 104;
constexpr UINT ID_PROBE_COMMAND = 7;
constexpr UINT ID_APP_COMMAND = 77;
constexpr int IDC_PROBE_EDIT = 1001;
constexpr int IDC_OTHER_EDIT = 1002;

class ProbeWindow : public CWnd {
  public:
    // A hidden popup window.
    bool Create();

    std::vector<std::string> Calls;

  protected:
    void Record(std::string call) { Calls.push_back(std::move(call)); }

    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int width, int height);
    LRESULT OnNcHitTest(CPoint point);
    LRESULT OnProbe(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnProbeEditChange();
    void OnProbeCommand();

    DECLARE_MESSAGE_MAP()
};

// Replaces one of its base's handlers and adds one message of its own.
class DerivedProbeWindow : public ProbeWindow {
  protected:
    void OnTimer(UINT_PTR id);
    LRESULT OnProbeDone(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// An application object whose start-up is observed.
class ProbeApp : public CWinApp {
  public:
    // InitInstance answers initResult; a successful one posts WM_QUIT with exit code 3.
    explicit ProbeApp(BOOL initResult = FALSE) : CWinApp(L"ZelvoProbe"), InitResult(initResult) {}

    BOOL InitInstance() override;
    int Run() override;

    int Runs = 0;
    int AppCommands = 0;

  protected:
    void OnAppCommand() { ++AppCommands; }

    DECLARE_MESSAGE_MAP()

  private:
    BOOL InitResult;
};
