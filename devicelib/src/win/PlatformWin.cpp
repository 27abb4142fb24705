// The platform calls on Windows: the system's own.
#include "ZelvoPlatform.h"

namespace zelvo {

bool PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam) != FALSE;
}

int AnsiToWide(const char* bytes, int count, wchar_t* out, int capacity) {
    return MultiByteToWideChar(CP_ACP, 0, bytes, count, out, capacity);
}

void SleepMilliseconds(DWORD milliseconds) {
    Sleep(milliseconds);
}

} // namespace zelvo
