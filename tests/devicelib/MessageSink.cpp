/*
 * Gives tests a window handle that the library can post progress to, and returns the progress
 * values it received. On Windows it is a real message-only window whose queue is drained with
 * PeekMessageW. In the host build each sink gets a distinct fake handle, and draining takes the
 * messages recorded by the zelvo layer, checking each was posted to this sink. Both paths pass
 * messages through Collect, which keeps only WM_DEVICE_PROGRESS wParams.
 */
#include "MessageSink.h"

#include "ZelvoHWI.h"

#include <gtest/gtest.h>

namespace {

// Other message kinds are skipped. Progress messages must carry lParam 0.
void Collect(std::vector<int>& values, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICE_PROGRESS) {
        EXPECT_EQ(lParam, 0);
        values.push_back(static_cast<int>(wParam));
    }
}

} // namespace

#ifdef _WIN32

MessageSink::MessageSink()
    : Window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                             nullptr)) {}

MessageSink::~MessageSink() {
    DestroyWindow(Window);
}

std::vector<int> MessageSink::takeProgress() {
    std::vector<int> values;
    MSG msg;
    while (PeekMessageW(&msg, Window, 0, 0, PM_REMOVE)) {
        Collect(values, msg.message, msg.wParam, msg.lParam);
    }
    return values;
}

#else

namespace {
// Any distinct value serves as a window in the host build; nothing dereferences it.
int NextWindow = 0x100;
} // namespace

MessageSink::MessageSink() : Window(reinterpret_cast<HWND>(std::uintptr_t(NextWindow++))) {}

MessageSink::~MessageSink() {
    // Taking the recorded messages on destruction clears what this sink left behind before another
    // sink starts reading.
    takeProgress();
}

std::vector<int> MessageSink::takeProgress() {
    std::vector<int> values;
    std::vector<zelvo::PostedMessage> posted(zelvo::PostedMessageCount());
    // The buffer is sized from the count, then shrunk to the number actually taken.
    posted.resize(zelvo::TakePostedMessages(posted.data(), posted.size()));
    for (const auto& m : posted) {
        EXPECT_EQ(m.Window, Window);
        Collect(values, m.Message, m.WParam, m.LParam);
    }
    return values;
}

#endif
