#include "SimulatorConstants.h"
#include "SimulatorEnvironment.h"

#include <windows.h>

#include <string>

namespace {

std::wstring WideName(const char* name) {
    return std::wstring(name, name + std::char_traits<char>::length(name));
}

// The module (DLL or program) that this code was linked into.
HMODULE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
    return module;
}

std::wstring ModuleFileName(HMODULE module) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

} // namespace

// The process environment itself (not the C runtime's copy), so that a variable set with
// SetEnvironmentVariableW before the first use is seen.
std::filesystem::path EnvironmentPath(const char* name) {
    const std::wstring wideName = WideName(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::filesystem::path DefaultStatePath() {
    const std::wstring module = ModuleFileName(OwnModule());
    if (module.empty()) {
        return {};
    }
    return std::filesystem::path(module).replace_filename(DEFAULT_STATE_FILE_NAME);
}
