// The hook procedure called as the system calls it, with a message-only window as target:
// what it posts for each kind of key event, and when it lets an event pass.
#include "ZelvoHWI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The wParam and lParam of one WM_HOOK_KEYSTROKE message that the hook posted to the target.
struct Keystroke {
    WPARAM WParam;
    LPARAM LParam;
};

class HookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A message-only window (parent HWND_MESSAGE) takes posted messages without being shown,
        // so the hook has a target to post to without a visible window.
        target = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(target, nullptr);
        InstallHook(target);
    }
    void TearDown() override {
        UninstallHook();
        if (target) {
            DestroyWindow(target);
        }
    }

    // Builds a KBDLLHOOKSTRUCT with only vkCode and flags set and hands it to KeyBoardProc as the
    // system would; by these tests, 1 means the event was consumed and 0 that it was passed on.
    static LRESULT Call(int code, WPARAM message, DWORD virtualKey, DWORD flags) {
        KBDLLHOOKSTRUCT event = {};
        event.vkCode = virtualKey;
        event.flags = flags;
        return KeyBoardProc(code, message, reinterpret_cast<LPARAM>(&event));
    }

    std::vector<Keystroke> Posted() const {
        std::vector<Keystroke> posted;
        MSG message;
        // Only WM_HOOK_KEYSTROKE messages for the target are removed, so each call returns just
        // what was posted since the previous one.
        while (PeekMessageW(&message, target, WM_HOOK_KEYSTROKE, WM_HOOK_KEYSTROKE, PM_REMOVE)) {
            posted.push_back({message.wParam, message.lParam});
        }
        return posted;
    }

    HWND target = nullptr;
};

TEST_F(HookTest, PostsEachEventAndConsumesIt) {
    struct Case {
        WPARAM Message;
        DWORD VirtualKey;
        DWORD Flags;
        WPARAM WParam;
        LPARAM LParam;
    };
    // A release adds 0x80000000 to wParam, and both WM_SYS* rows add 0x40000000: WM_SYSKEYUP of
    // 0xA4 gives 0x80000000 | 0x40000000 | 0xA4 = 0xC00000A4. An extended key gives lParam
    // 0x01000000, and the injected flag changes nothing.
    const Case cases[] = {
        {WM_KEYDOWN, 0x41, 0, 0x41, 0},
        {WM_KEYUP, 0x41, LLKHF_UP, 0x80000041, 0},
        {WM_SYSKEYDOWN, 0xA4, LLKHF_ALTDOWN, 0x400000A4, 0},
        {WM_SYSKEYUP, 0xA4, LLKHF_UP, 0xC00000A4, 0},
        {WM_KEYDOWN, VK_RIGHT, LLKHF_EXTENDED, VK_RIGHT, 0x01000000},
        {WM_KEYUP, VK_RETURN, LLKHF_EXTENDED | LLKHF_UP, 0x8000000D, 0x01000000},
        {WM_KEYDOWN, 0x41, LLKHF_INJECTED, 0x41, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.Message << " key " << c.VirtualKey);
        EXPECT_EQ(Call(HC_ACTION, c.Message, c.VirtualKey, c.Flags), 1);
        const std::vector<Keystroke> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].WParam, c.WParam);
        EXPECT_EQ(posted[0].LParam, c.LParam);
    }
}

TEST_F(HookTest, NegativeCodePassesTheEventOn) {
    EXPECT_EQ(Call(-1, WM_KEYDOWN, 0x41, 0), 0);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(HookTest, GoneTargetPassesEventsOn) {
    // With its target gone the hook lets the event pass; target is set to null afterwards so that
    // TearDown does not destroy the window a second time.
    DestroyWindow(target);
    EXPECT_EQ(Call(HC_ACTION, WM_KEYDOWN, 0x41, 0), 0);
    target = nullptr;
}

TEST_F(HookTest, UninstallTwiceAndWithoutHookIsHarmless) {
    // Both uninstalls run with no hook in place, and the install after them must still work: the
    // event is consumed and exactly one message is posted.
    UninstallHook();
    UninstallHook();
    InstallHook(target);
    EXPECT_EQ(Call(HC_ACTION, WM_KEYDOWN, 0x41, 0), 1);
    EXPECT_EQ(Posted().size(), 1u);
}

} // namespace
