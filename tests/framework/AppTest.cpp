// The application object and its start, message boxes through the replaceable function,
// and worker threads that report back to a window.
#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "ProbeWindow.h"

#include <gtest/gtest.h>

namespace {

// For each case the loop runs once and returns 3 only if InitInstance succeeded; when it fails,
// the program exits with 0 and the loop never runs.
TEST(Application, TheLoopRunsOnlyWhenInitInstanceSucceeds) {
    struct Case {
        BOOL InitResult;
        int Runs;
        int ExitCode;
    };
    for (const Case& c : {Case{FALSE, 0, 0}, Case{TRUE, 1, 3}}) {
        ProbeApp app(c.InitResult);
        app.m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
        EXPECT_EQ(AfxWinMain(), c.ExitCode);
        EXPECT_EQ(app.Runs, c.Runs);
    }
}

// Before the app object exists and after its scope ends, AfxGetApp is null, and the name falls
// back to "framework_test"; while the object lives it is found and names the boxes.
TEST(Application, IsFoundByTheProgramAndNamesItsBoxes) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetAppName(), u"framework_test");
    ProbeWindow main;
    ASSERT_TRUE(main.Create());
    {
        ProbeApp app;
        app.m_pMainWnd = &main;
        app.SetRegistryKey(L"应用程序向导生成的本地应用程序");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), &main);
        EXPECT_EQ(AfxGetAppName(), u"ZelvoProbe");
        EXPECT_EQ(CString(app.m_pszRegistryKey), u"应用程序向导生成的本地应用程序");

        // The recorder answers IDNO to the first box; the second, with no answer left, is expected
        // to get IDOK.
        gui::MessageBoxRecorder boxes({IDNO});
        EXPECT_EQ(AfxMessageBox(L"Keyboard is not connected!"), IDNO);
        EXPECT_EQ(main.MessageBox(L"OK!!", L"T6DA(S)RM.Ble", MB_ICONWARNING), IDOK);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].Text, u"Keyboard is not connected!");
        EXPECT_EQ(boxes.Boxes()[0].Caption, u"ZelvoProbe");
        // AfxMessageBox defaults to MB_OK, takes the app name as its caption and the main window
        // as its owner.
        EXPECT_EQ(boxes.Boxes()[0].Style, static_cast<UINT>(MB_OK));
        EXPECT_EQ(boxes.Boxes()[0].Owner, main.m_hWnd);
        EXPECT_EQ(boxes.Boxes()[1].Caption, u"T6DA(S)RM.Ble");
        EXPECT_EQ(boxes.Boxes()[1].Style, static_cast<UINT>(MB_ICONWARNING));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// While the inner recorder lives it takes the boxes; once it is gone, the outer one receives them
// again.
TEST(Application, AReplacedMessageBoxFunctionComesBack) {
    gui::MessageBoxRecorder outer;
    {
        gui::MessageBoxRecorder inner({IDYES});
        EXPECT_EQ(AfxMessageBox(L"是否保存按键配置文件??", MB_YESNO | MB_ICONQUESTION), IDYES);
        EXPECT_EQ(inner.Boxes().size(), 1u);
    }
    AfxMessageBox(L"OK!");
    ASSERT_EQ(outer.Boxes().size(), 1u);
    EXPECT_EQ(outer.Boxes()[0].Text, u"OK!");
}

struct Report {
    HWND Window;
    WPARAM Value;
};

// The worker posts Value as the wParam and returns 17, which the waiting test reads back as its
// exit code.
UINT PostReport(LPVOID parameter) {
    auto* report = static_cast<Report*>(parameter);
    ::PostMessageW(report->Window, WM_PROBE_DONE, report->Value, 0);
    return 17;
}

TEST(Threads, AWorkerPostsBackToTheWindow) {
    DerivedProbeWindow window;
    ASSERT_TRUE(window.Create());
    Report report{window.m_hWnd, 9};
    ASSERT_NE(AfxBeginThread(&PostReport, &report), nullptr);
    // Messages are pumped until the window has handled the posted report.
    EXPECT_TRUE(gui::PumpUntil([&] { return !window.Calls.empty(); }));
    EXPECT_EQ(window.Calls, std::vector<std::string>{"ProbeDone 9"});
}

TEST(Threads, AKeptThreadCanBeWaitedFor) {
    DerivedProbeWindow window;
    ASSERT_TRUE(window.Create());
    Report report{window.m_hWnd, 4};
    // The thread starts suspended so that m_bAutoDelete can be cleared before it runs; otherwise
    // the object could delete itself at the thread's end, before the handle is waited on.
    CWinThread* thread =
        AfxBeginThread(&PostReport, &report, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    EXPECT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(::GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 17u);
    // With auto-delete off, the test owns the thread object and must delete it.
    delete thread;
    // The thread has ended, but its posted message is only delivered once the queue is pumped.
    gui::PumpMessages();
    EXPECT_EQ(window.Calls, std::vector<std::string>{"ProbeDone 4"});
}

} // namespace
