// Test program for the keystroke hook under Xvfb, driven by hook_gui.sh. It shows a window
// of its own, and for each step prints "STEP <name> <keys>": the script then types those
// keys (xdotool key names) and the program reports "OK <name>" or "FAIL <name>: <why>".
// The first step, focus, asks for a click on the window as well ("WINDOW x y" gives where):
// without the keyboard focus Wine sees no keys.
#include "ZelvoHWI.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD STEP_TIMEOUT_MS = 10000;
constexpr DWORD SETTLE_MS = 400; // time for stray events to arrive after a step's keys
constexpr WPARAM RELEASE = 0x80000000;
constexpr LPARAM EXTENDED = 0x01000000;

struct Keystroke {
    WPARAM WParam;
    LPARAM LParam;
    bool operator==(const Keystroke&) const = default;
};

// What the window has received since the last clear.
struct Received {
    std::vector<Keystroke> Hooked;
    std::vector<WPARAM> KeyDowns;
    int Chars = 0;
};
Received received;

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_HOOK_KEYSTROKE:
        received.Hooked.push_back({wParam, lParam});
        return 0;
    case WM_KEYDOWN:
        received.KeyDowns.push_back(wParam);
        return 0;
    case WM_CHAR:
        ++received.Chars;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Runs the message loop (the hook is called through it) until done() or the time is up.
template <class Done> bool PumpUntil(Done done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        PumpMessages();
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

void Settle() {
    PumpUntil([] { return false; }, SETTLE_MS);
}

bool HasKeyDown(WPARAM virtualKey) {
    for (WPARAM key : received.KeyDowns) {
        if (key == virtualKey) {
            return true;
        }
    }
    return false;
}

std::string Describe() {
    std::string text = "hooked [";
    char item[64];
    for (const Keystroke& k : received.Hooked) {
        std::snprintf(item, sizeof item, " %llx/%llx", static_cast<unsigned long long>(k.WParam),
                      static_cast<unsigned long long>(k.LParam));
        text += item;
    }
    std::snprintf(item, sizeof item, " ] keydowns %zu chars %d", received.KeyDowns.size(),
                  received.Chars);
    return text + item;
}

bool Report(const char* step, bool ok) {
    if (ok) {
        Print("OK %s", step);
    } else {
        Print("FAIL %s: %s", step, Describe().c_str());
    }
    return ok;
}

// Typed keys reach the window as keyboard input, and the hook posts nothing.
bool ExpectTypingReachesWindow(const char* step) {
    received = {};
    Print("STEP %s a", step);
    const bool arrived =
        PumpUntil([] { return HasKeyDown('A') && received.Chars > 0; }, STEP_TIMEOUT_MS);
    Settle();
    return Report(step, arrived && received.Hooked.empty());
}

bool FocusStep(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    Print("WINDOW %ld %ld", centre.x, centre.y);
    received = {};
    Print("STEP focus a");
    const bool focused = PumpUntil([] { return !received.KeyDowns.empty(); }, 3 * STEP_TIMEOUT_MS);
    Settle(); // the script may have typed once more before it saw the answer
    return Report("focus", focused);
}

bool HookedStep(HWND window) {
    InstallHook(window);
    received = {};
    Print("STEP hooked a Right KP_Enter");
    const std::vector<Keystroke> expected = {
        {'A', 0},
        {'A' | RELEASE, 0},
        {VK_RIGHT, EXTENDED},
        {VK_RIGHT | RELEASE, EXTENDED},
        {VK_RETURN, EXTENDED},
        {VK_RETURN | RELEASE, EXTENDED},
    };
    PumpUntil([&] { return received.Hooked.size() >= expected.size(); }, STEP_TIMEOUT_MS);
    Settle();
    return Report("hooked",
                  received.Hooked == expected && received.KeyDowns.empty() && received.Chars == 0);
}

bool UnhookedStep() {
    UninstallHook();
    UninstallHook();
    return ExpectTypingReachesWindow("unhooked");
}

// An install that was not paired with an uninstall leaves nothing behind.
bool ReinstalledStep(HWND window) {
    InstallHook(window);
    InstallHook(window);
    UninstallHook();
    return ExpectTypingReachesWindow("reinstalled");
}

bool OrphanedStep(HINSTANCE instance, const wchar_t* windowClass) {
    HWND gone = CreateWindowExW(0, windowClass, L"gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, instance, nullptr);
    InstallHook(gone);
    DestroyWindow(gone);
    const bool ok = ExpectTypingReachesWindow("orphaned");
    UninstallHook();
    return ok;
}

HWND CreateProbeWindow(HINSTANCE instance, const wchar_t* windowClass) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = windowClass;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterClassW(&wc)) {
        return nullptr;
    }
    HWND window = CreateWindowExW(0, windowClass, L"Zelvo hook probe", WS_OVERLAPPEDWINDOW, 200,
                                  150, 360, 240, nullptr, nullptr, instance, nullptr);
    if (window) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        SetForegroundWindow(window);
    }
    return window;
}

} // namespace

int main() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const wchar_t* windowClass = L"ZelvoHookProbe";
    HWND window = CreateProbeWindow(instance, windowClass);
    if (!window) {
        Print("FAIL window: cannot create the probe window");
        return 1;
    }
    const bool ok = FocusStep(window) && HookedStep(window) && UnhookedStep() &&
                    ReinstalledStep(window) && OrphanedStep(instance, windowClass);
    DestroyWindow(window);
    Print(ok ? "DONE" : "FAILED");
    return ok ? 0 : 1;
}
