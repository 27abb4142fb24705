// Entry point of ZelvoHWI.dll: keeps the module handle that the keystroke hook is
// registered with.
#include "LibraryModule.h"

namespace {
HINSTANCE libraryModule = nullptr;
} // namespace

HINSTANCE LibraryModule() {
    return libraryModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        libraryModule = module;
    }
    return TRUE;
}
