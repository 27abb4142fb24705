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

std::u16string TempName(const std::u16string& path, int attempt) {
    const std::string number = std::to_string(attempt);
    return path + u".~" + std::u16string(number.begin(), number.end()) + u".tmp";
}

// Closes a handle unless it was handed over.
class HandleOwner {
  public:
    explicit HandleOwner(HANDLE handle) : m_handle(handle) {}
    ~HandleOwner() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    HANDLE Get() const { return m_handle; }
    HANDLE Release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }

  private:
    HANDLE m_handle;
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

} // namespace

std::FILE* OpenForReading(const std::u16string& path) {
    return _wfopen(Wide(path), L"rb");
}

std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath) {
    for (int attempt = 0; attempt < XML_MAX_TEMP_FILES; ++attempt) {
        tempPath = TempName(path, attempt);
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

bool Replace(const std::u16string& from, const std::u16string& to) {
    return MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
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
    std::u16string message(reinterpret_cast<const char16_t*>(buffer), length);
    message = message.substr(0, message.find_first_of(u"\r\n"));
    return FileError{static_cast<int>(code), message};
}

} // namespace xmlfile
