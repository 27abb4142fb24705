/*
 * Each replaceable function sits in a function-local static AfxReplaceable that is built on first
 * use, so a setter that runs during another file's static initialisation, as LibraryHook.cpp's
 * does, still finds it ready. The hook pair starts as calls that do nothing. The state set starts
 * as GetKeyState, GetAsyncKeyState, QueryPerformanceCounter and QueryPerformanceFrequency. Each
 * public call forwards to whatever function is held at that moment. Each setter replaces its whole
 * group at once and hands back the earlier functions in the struct's member order.
 */
#include "KeystrokeHook.h"

#include "AfxReplaceable.h"

namespace {

using InstallFunction = std::function<void(HWND)>;
using UninstallFunction = std::function<void()>;

AfxReplaceable<InstallFunction>& Install() {
    static AfxReplaceable<InstallFunction> function([](HWND) {});
    return function;
}

AfxReplaceable<UninstallFunction>& Uninstall() {
    static AfxReplaceable<UninstallFunction> function([] {});
    return function;
}

using KeyStateFunction = std::function<SHORT(int)>;
using CounterFunction = std::function<LONGLONG()>;

AfxReplaceable<KeyStateFunction>& KeyState() {
    static AfxReplaceable<KeyStateFunction> function([](int key) { return ::GetKeyState(key); });
    return function;
}

AfxReplaceable<KeyStateFunction>& AsyncKeyState() {
    static AfxReplaceable<KeyStateFunction> function(
        [](int key) { return ::GetAsyncKeyState(key); });
    return function;
}

AfxReplaceable<CounterFunction>& Counter() {
    static AfxReplaceable<CounterFunction> function([] {
        // Zero-initialised, so that the counter reads 0 rather than an indeterminate value if the
        // query writes nothing.
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        return now.QuadPart;
    });
    return function;
}

AfxReplaceable<CounterFunction>& Frequency() {
    static AfxReplaceable<CounterFunction> function([] {
        // Zero-initialised for the same reason as the counter above.
        LARGE_INTEGER frequency{};
        ::QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    });
    return function;
}

} // namespace

// Both members are replaced in one call, so a test that sets only Install still gives the previous
// Uninstall back to its caller.
KeystrokeHookFunctions SetKeystrokeHookFunctions(KeystrokeHookFunctions functions) {
    return {Install().Replace(std::move(functions.Install)),
            Uninstall().Replace(std::move(functions.Uninstall))};
}

void InstallKeystrokeHook(HWND target) {
    Install()(target);
}

void UninstallKeystrokeHook() {
    Uninstall()();
}

KeystrokeStateFunctions SetKeystrokeStateFunctions(KeystrokeStateFunctions functions) {
    return {KeyState().Replace(std::move(functions.KeyState)),
            AsyncKeyState().Replace(std::move(functions.AsyncKeyState)),
            Counter().Replace(std::move(functions.Counter)),
            Frequency().Replace(std::move(functions.Frequency))};
}

SHORT KeystrokeKeyState(int virtualKey) {
    return KeyState()(virtualKey);
}

SHORT KeystrokeAsyncKeyState(int virtualKey) {
    return AsyncKeyState()(virtualKey);
}

LONGLONG KeystrokeCounter() {
    return Counter()();
}

LONGLONG KeystrokeFrequency() {
    return Frequency()();
}
