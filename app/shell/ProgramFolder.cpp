#include "ProgramFolder.h"

#include <windows.h>

namespace {

// Long enough for any path the system can give, so a deep folder is not cut short.
constexpr DWORD LONGEST_PATH_CHARS = 32768;

} // namespace

std::wstring ProgramFolder() {
    std::wstring path(LONGEST_PATH_CHARS, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), LONGEST_PATH_CHARS);
    path.resize(length < LONGEST_PATH_CHARS ? length : 0);
    if (const std::size_t slash = path.rfind(L'\\'); slash != std::wstring::npos) {
        path.resize(slash);
    }
    return path;
}
