// MessageWatcher: while it lives, a window's messages of one kind are shown to a callback
// before the window handles them (the window is subclassed, and restored when it goes).
#pragma once

#include <windows.h>

#include <functional>

namespace gui {

class MessageWatcher {
  public:
    using Callback = std::function<void(WPARAM, LPARAM)>;

    MessageWatcher(HWND window, UINT message, Callback seen);
    MessageWatcher(const MessageWatcher&) = delete;
    MessageWatcher& operator=(const MessageWatcher&) = delete;
    ~MessageWatcher();

  private:
    static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Window;
    UINT Message;
    Callback Seen;
    WNDPROC Previous = nullptr;
};

} // namespace gui
