// Part of Zelvo.exe alone: the program's keystroke hook is the device library's. Set before
// the program's entry runs; the tests, which link no hook, keep the seam's own or set theirs.
#include "KeystrokeHook.h"
#include "ZelvoHWI.h"

namespace {

[[maybe_unused]] const bool LIBRARY_HOOK_SET = [] {
    SetKeystrokeHookFunctions({&::InstallHook, &::UninstallHook});
    return true;
}();

} // namespace
