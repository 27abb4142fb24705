// The few platform types and calls that the portable code of the device library and the
// program needs. On Windows they are the system's own; in the host build they are stand-ins
// so that the same code builds and runs under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
struct HWND__;
typedef HWND__* HWND;
typedef void* HANDLE;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef int BOOL;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
#ifndef WM_USER
#define WM_USER 0x0400
#endif
#endif

namespace zelvo {

// PostMessageW on Windows. In the host build the message is recorded instead, so that tests
// can see what a worker would have posted (see TakePostedMessages).
bool PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Converts 8-bit text of the system's ANSI code page to UTF-16 units in out (room for
// capacity units); every byte is converted, zero bytes included. Returns the number of
// units written. The host build treats the bytes as Windows-1252.
int AnsiToWide(const char* bytes, int count, wchar_t* out, int capacity);

void SleepMilliseconds(DWORD milliseconds);

#ifndef _WIN32
struct PostedMessage {
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};
// Host build only: hands out and forgets the messages recorded so far, in posting order.
std::size_t TakePostedMessages(PostedMessage* out, std::size_t capacity);
std::size_t PostedMessageCount();
#endif

} // namespace zelvo
