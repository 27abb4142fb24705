// A window that the library posts WM_DEVICE_PROGRESS to, and what it received. On Windows a
// message-only window of the test's thread; in the host build the recorded messages.
#pragma once

#include "ZelvoPlatform.h"

#include <vector>

class MessageSink {
  public:
    MessageSink();
    ~MessageSink();
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;

    HWND window() const { return Window; }
    // The wParams of the WM_DEVICE_PROGRESS messages posted to the window since the last
    // call, in order; every one must carry lParam 0.
    std::vector<int> takeProgress();

  private:
    HWND Window;
};
