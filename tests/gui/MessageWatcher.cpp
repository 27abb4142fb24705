/*
 * Subclasses one window so that messages of one chosen kind reach a callback before the window's
 * previous procedure handles them. The watcher is found from the static procedure through a window
 * property, and the destructor puts the old procedure back.
 */
#include "MessageWatcher.h"

#include <utility>

namespace gui {

namespace {

constexpr const wchar_t* WATCHER_PROPERTY = L"ZelvoMessageWatcher";

} // namespace

// The property is set before the procedure is swapped, so Watch can find the watcher from the
// first message it receives.
MessageWatcher::MessageWatcher(HWND window, UINT message, Callback seen)
    : Window(window), Message(message), Seen(std::move(seen)) {
    ::SetPropW(window, WATCHER_PROPERTY, this);
    Previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch)));
}

MessageWatcher::~MessageWatcher() {
    ::SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
    ::RemovePropW(Window, WATCHER_PROPERTY);
}

LRESULT CALLBACK MessageWatcher::Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<MessageWatcher*>(::GetPropW(window, WATCHER_PROPERTY));
    if (message == self->Message) {
        self->Seen(wParam, lParam);
    }
    return ::CallWindowProcW(self->Previous, window, message, wParam, lParam);
}

} // namespace gui
