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

} // namespace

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
