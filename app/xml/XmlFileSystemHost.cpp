/*
 * Carries out the file operations for builds other than Windows with POSIX calls, converting each
 * UTF-16 path to UTF-8 first. OpenForReading hands out a read-only stream over the bytes given to
 * ServeFromMemory when the path matches, and opens the disk file otherwise. A save goes through
 * CreateBeside, Flush and then Replace, which gives the new file the target's permission bits and
 * renames it over the target.
 */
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

// Measures the UTF-8 length with a null buffer first, then converts into a string of exactly that
// size.
std::string ToUtf8(const std::u16string& path) {
    const int count = static_cast<int>(path.size());
    const int length = xmlcodepage::FromUtf16(XMLCP_UTF8, path.data(), count, nullptr, 0, nullptr);
    std::string bytes(length, '\0');
    xmlcodepage::FromUtf16(XMLCP_UTF8, path.data(), count, bytes.data(), length, nullptr);
    return bytes;
}

// The one file that reads from memory, if any.
std::u16string g_memoryPath;
std::string_view g_memoryBytes;

} // namespace

std::FILE* OpenForReading(const std::u16string& path) {
    // An empty g_memoryPath turns memory serving off; the caller's bytes must outlive any stream
    // opened here.
    if (!g_memoryPath.empty() && path == g_memoryPath) {
        static char empty[1];
        // fmemopen always gets a non-null buffer, even when the view is empty; its size stays
        // zero, so nothing is read from it.
        char* bytes = g_memoryBytes.empty() ? empty : const_cast<char*>(g_memoryBytes.data());
        std::FILE* file = ::fmemopen(bytes, g_memoryBytes.size(), "rb");
        // The bytes are in memory already: a stream buffer would only copy them.
        if (file != nullptr) {
            std::setvbuf(file, nullptr, _IONBF, 0);
        }
        return file;
    }
    return std::fopen(ToUtf8(path).c_str(), "rb");
}

void ServeFromMemory(const std::u16string& path, std::string_view bytes) {
    g_memoryPath = path;
    g_memoryBytes = bytes;
}

// Only '/' separates folders. Example: "/a/b.xml" with attempt 2 gives "/a/", the prefix, "2" and
// the suffix; a path without '/' gives a bare name.
std::u16string TempPathFor(const std::u16string& path, int attempt) {
    const size_t folderEnd = path.find_last_of(u'/');
    const std::string number = std::to_string(attempt);
    return path.substr(0, folderEnd == std::u16string::npos ? 0 : folderEnd + 1) +
           std::u16string(XML_TEMP_FILE_PREFIX) + std::u16string(number.begin(), number.end()) +
           std::u16string(XML_TEMP_FILE_SUFFIX);
}

std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath) {
    for (int attempt = 0; attempt < XML_MAX_TEMP_FILES; ++attempt) {
        tempPath = TempPathFor(path, attempt);
        // O_EXCL makes an existing name fail with EEXIST, so the loop moves on to the next number;
        // any other error stops the loop at once.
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
    // O_NONBLOCK keeps a FIFO without a reader from blocking; a directory fails here. ENOENT
    // counts as replaceable because rename will create the target.
    const int fd = ::open(ToUtf8(path).c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == ENOENT;
}

// The new file takes the target's permissions before it takes the target's place.
bool Replace(const std::u16string& from, const std::u16string& to) {
    const std::string target = ToUtf8(to);
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 &&
        ::chmod(ToUtf8(from).c_str(), status.st_mode & 07777) != 0) {
        return false;
    }
    return std::rename(ToUtf8(from).c_str(), target.c_str()) == 0;
}

void Remove(const std::u16string& path) {
    std::remove(ToUtf8(path).c_str());
}

bool Flush(std::FILE* file) {
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

long long Size(std::FILE* file) {
    // A stream from fmemopen has no descriptor, so its size is found by seeking to the end and
    // back again.
    if (::fileno(file) < 0) {
        // A stream over memory.
        const long position = std::ftell(file);
        if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
            return -1;
        }
        const long size = std::ftell(file);
        return std::fseek(file, position, SEEK_SET) == 0 ? size : -1;
    }
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) {
        return -1;
    }
    if (S_ISDIR(status.st_mode)) {
        // fstat succeeds on a directory; setting errno gives LastError a meaningful code to
        // report.
        errno = EISDIR;
        return -1;
    }
    return static_cast<long long>(status.st_size);
}

FileError LastError() {
    const int code = errno;
    const std::string text = std::strerror(code);
    return FileError{code, FirstLine(std::u16string(text.begin(), text.end()))};
}

} // namespace xmlfile
