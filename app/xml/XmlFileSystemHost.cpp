#include "XmlFileSystem.h"

#include "XmlCodePage.h"
#include "XmlConstants.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xmlfile {

namespace {

std::string ToUtf8(const std::u16string& path) {
    const int count = static_cast<int>(path.size());
    const int length = xmlcodepage::FromUtf16(XMLCP_UTF8, path.data(), count, nullptr, 0, nullptr);
    std::string bytes(length, '\0');
    xmlcodepage::FromUtf16(XMLCP_UTF8, path.data(), count, bytes.data(), length, nullptr);
    return bytes;
}

std::u16string TempName(const std::u16string& path, int attempt) {
    const std::string number = std::to_string(attempt);
    return path + u".~" + std::u16string(number.begin(), number.end()) + u".tmp";
}

} // namespace

std::FILE* OpenForReading(const std::u16string& path) {
    return std::fopen(ToUtf8(path).c_str(), "rb");
}

std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath) {
    for (int attempt = 0; attempt < XML_MAX_TEMP_FILES; ++attempt) {
        tempPath = TempName(path, attempt);
        const int fd = ::open(ToUtf8(tempPath).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "wb");
            if (file == nullptr) {
                ::close(fd);
                Remove(tempPath);
            }
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

bool CanReplace(const std::u16string& path) {
    const int fd = ::open(ToUtf8(path).c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == ENOENT;
}

bool Replace(const std::u16string& from, const std::u16string& to) {
    return std::rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()) == 0;
}

void Remove(const std::u16string& path) {
    std::remove(ToUtf8(path).c_str());
}

bool Flush(std::FILE* file) {
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

long long Size(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) {
        return -1;
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return static_cast<long long>(status.st_size);
}

FileError LastError() {
    const int code = errno;
    const std::string text = std::strerror(code);
    return FileError{code, std::u16string(text.begin(), text.end())};
}

} // namespace xmlfile
