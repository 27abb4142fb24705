// Message maps: each kind of message reaches its handler with its arguments unpacked, a
// derived class's table replaces and adds entries while its base's still answer, control
// notifications and commands find their handlers, and the rest gets default processing.
#include "ProbeWindow.h"

#include <gtest/gtest.h>

namespace {

LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

TEST(MessageMap, EachKindReachesItsHandlerThroughTheChain) {
    struct Case {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
        std::string Call;
        LRESULT Result;
    };
    const Case cases[] = {
        {WM_LBUTTONUP, MK_SHIFT, Point(5, 7), "LButtonUp 4 5,7", 0},
        {WM_LBUTTONUP, 0, Point(-3, 2), "LButtonUp 0 -3,2", 0},
        {WM_SIZE, SIZE_RESTORED, Point(300, 200), "Size 0 300x200", 0},
        {WM_NCHITTEST, 0, Point(100, 60), "NcHitTest 100,60", HTCAPTION},
        {WM_TIMER, 42, 0, "DerivedTimer 42", 0}, // the derived class replaces the entry
        {WM_PROBE, 3, 4, "Probe 3 4", 99},       // a WM_USER message of the base's table
        {WM_PROBE_DONE, 5, 0, "ProbeDone 5", 1}, // one of the derived class's own
        {WM_COMMAND, ID_PROBE_COMMAND, 0, "Command", 0},
    };
    DerivedProbeWindow window;
    ASSERT_TRUE(window.Create());
    for (const Case& c : cases) {
        window.Calls.clear();
        LRESULT result = window.SendMessage(c.Message, c.WParam, c.LParam);
        EXPECT_EQ(window.Calls, std::vector<std::string>{c.Call}) << c.Call;
        EXPECT_EQ(result, c.Result) << c.Call;
    }
}

TEST(MessageMap, UnhandledMessagesAndDefaultGetTheWindowsOwnProcessing) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create());
    window.SetWindowText(L"读取计数");
    EXPECT_EQ(window.Calls, std::vector<std::string>{"SetText"});
    CString text;
    window.GetWindowText(text);
    EXPECT_EQ(text, u"读取计数");
    EXPECT_EQ(window.SendMessage(WM_GETTEXTLENGTH), 4);
}

TEST(MessageMap, ControlNotificationsGoByCodeAndControlId) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create());
    CWnd probeEdit;
    CWnd otherEdit;
    ASSERT_TRUE(probeEdit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20),
                                   &window, IDC_PROBE_EDIT));
    ASSERT_TRUE(otherEdit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 30, 80, 50),
                                   &window, IDC_OTHER_EDIT));
    window.Calls.clear();
    otherEdit.SetWindowText(L"x");
    EXPECT_TRUE(window.Calls.empty());
    probeEdit.SetWindowText(L"x");
    EXPECT_EQ(window.Calls, std::vector<std::string>{"EditChange"});
}

TEST(MessageMap, CommandsTheWindowDoesNotHandleGoToTheApplication) {
    ProbeApp app;
    ProbeWindow window;
    ASSERT_TRUE(window.Create());
    window.SendMessage(WM_COMMAND, ID_APP_COMMAND, 0);
    EXPECT_EQ(app.AppCommands, 1);
    // A control's notification with the same id is not a command.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_COMMAND, EN_CHANGE),
                       reinterpret_cast<LPARAM>(window.m_hWnd));
    EXPECT_EQ(app.AppCommands, 1);
}

TEST(MessageMap, TheObjectLetsGoOfItsWindow) {
    HWND handle = nullptr;
    {
        ProbeWindow window;
        ASSERT_TRUE(window.Create());
        handle = window.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(handle), &window);
    }
    EXPECT_FALSE(::IsWindow(handle));

    ProbeWindow window;
    ASSERT_TRUE(window.Create());
    window.DestroyWindow();
    EXPECT_EQ(window.m_hWnd, nullptr);
}

} // namespace
