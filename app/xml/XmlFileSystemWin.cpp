#include "XmlFileSystem.h"

#include "XmlConstants.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace xmlfile {

namespace {

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Closes a handle unless it was handed over.
class HandleOwner {
  public:
    explicit HandleOwner(HANDLE handle) : Handle(handle) {}
    ~HandleOwner() {
        if (Handle != INVALID_HANDLE_VALUE) {
            CloseHandle(Handle);
        }
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    HANDLE Get() const { return Handle; }
    HANDLE Release() {
        HANDLE handle = Handle;
        Handle = INVALID_HANDLE_VALUE;
        return handle;
    }

  private:
    HANDLE Handle;
};

std::FILE* StreamFromHandle(HandleOwner& handle) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle.Get()), _O_BINARY);
    if (fd < 0) {
        return nullptr;
    }
    handle.Release();
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        _close(fd);
    }
    return file;
}

// The same path in the extended-length form ("\\?\C:\..." or "\\?\UNC\server\..."),
// which the file functions take beyond MAX_PATH; the path itself when it has no full form.
std::u16string ExtendedLengthPath(const std::u16string& path) {
    const DWORD needed = GetFullPathNameW(Wide(path), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(Wide(path), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return path;
    }
    full.resize(length);
    const std::u16string text(full.begin(), full.end());
    if (text.rfind(u"\\\\?\\", 0) == 0) {
        return text;
    }
    if (text.rfind(u"\\\\", 0) == 0) {
        return u"\\\\?\\UNC\\" + text.substr(2);
    }
    return u"\\\\?\\" + text;
}

// Copies the content of from over the content of to, through to's own name, so that a
// target held open elsewhere (with read and write sharing) keeps its identity and attributes.
bool OverwriteWith(const std::u16string& from, const std::u16string& to) {
    HandleOwner source(CreateFileW(Wide(from), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (source.Get() == INVALID_HANDLE_VALUE) {
        return false;
    }
    HandleOwner target(CreateFileW(Wide(to), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (target.Get() == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::string buffer(XML_COPY_BLOCK_SIZE, '\0');
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read,
                      nullptr)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        DWORD written = 0;
        if (!WriteFile(target.Get(), buffer.data(), read, &written, nullptr) || written != read) {
            return false;
        }
    }
    return SetEndOfFile(target.Get()) != FALSE && FlushFileBuffers(target.Get()) != FALSE;
}

// False when another program holds the file open without sharing its deletion, so that
// neither renaming nor replacing it can succeed.
bool CanBeRenamed(const std::u16string& path) {
    HandleOwner handle(CreateFileW(Wide(path), DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle.Get() != INVALID_HANDLE_VALUE;
}

} // namespace

std::FILE* OpenForReading(const std::u16string& path) {
    return _wfopen(Wide(path), L"rb");
}

std::u16string TempPathFor(const std::u16string& path, int attempt) {
    const size_t folderEnd = path.find_last_of(u"\\/");
    const std::string number = std::to_string(attempt);
    const std::u16string temp =
        path.substr(0, folderEnd == std::u16string::npos ? 0 : folderEnd + 1) +
        std::u16string(XML_TEMP_FILE_PREFIX) + std::u16string(number.begin(), number.end()) +
        std::u16string(XML_TEMP_FILE_SUFFIX);
    return temp.size() < MAX_PATH ? temp : ExtendedLengthPath(temp);
}

std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath) {
    for (int attempt = 0; attempt < XML_MAX_TEMP_FILES; ++attempt) {
        tempPath = TempPathFor(path, attempt);
        HandleOwner handle(CreateFileW(Wide(tempPath), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (handle.Get() != INVALID_HANDLE_VALUE) {
            std::FILE* file = StreamFromHandle(handle);
            if (file == nullptr) {
                Remove(tempPath);
            }
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return nullptr;
        }
    }
    return nullptr;
}

bool CanReplace(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // Replacing the file would drop the protection; the system refuses that as well.
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    HandleOwner handle(CreateFileW(Wide(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Get() != INVALID_HANDLE_VALUE) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// ReplaceFileW keeps the target's attributes, security and identity where deleting it and
// renaming the new file would not. A target that another program holds open without sharing
// deletion cannot be replaced; its content is then overwritten in place.
bool Replace(const std::u16string& from, const std::u16string& to) {
    const DWORD attributes = GetFileAttributesW(Wide(to));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return MoveFileExW(Wide(from), Wide(to), MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (CanBeRenamed(to) && ReplaceFileW(Wide(to), Wide(from), nullptr,
                                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        // Not every implementation carries the attributes over.
        SetFileAttributesW(Wide(to), attributes);
        return true;
    }
    if (GetFileAttributesW(Wide(to)) == INVALID_FILE_ATTRIBUTES) {
        // The target went, but the new file could not take its name.
        return MoveFileExW(Wide(from), Wide(to), MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (!OverwriteWith(from, to)) {
        return false;
    }
    DeleteFileW(Wide(from));
    return true;
}

void Remove(const std::u16string& path) {
    DeleteFileW(Wide(path));
}

bool Flush(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return FlushFileBuffers(handle) != FALSE;
}

long long Size(std::FILE* file) {
    return _filelengthi64(_fileno(file));
}

FileError LastError() {
    const DWORD code = GetLastError();
    wchar_t buffer[XML_ERROR_MESSAGE_CAPACITY] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, XML_ERROR_MESSAGE_CAPACITY, nullptr);
    const std::u16string_view message(reinterpret_cast<const char16_t*>(buffer), length);
    return FileError{static_cast<int>(code), FirstLine(message)};
}

} // namespace xmlfile
