// The platform's file operations that loading and saving need, by UTF-16 path.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace xmlfile {

struct FileError {
    int Code = 0;
    std::u16string Message; // the system's text for Code, one line
};

std::FILE* OpenForReading(const std::u16string& path);
#ifndef _WIN32
// Host build only: until called again, OpenForReading(path) reads bytes, which stay owned by
// the caller, instead of a file, so that fuzzing can load documents without touching the
// disk. An empty path ends it.
void ServeFromMemory(const std::u16string& path, std::string_view bytes);
#endif
// The name of the temporary file that a save of path writes first, for this attempt: short and
// in path's folder, so that it fits wherever path fits (on Windows, in the extended-length
// form when the folder alone leaves no room for it).
std::u16string TempPathFor(const std::u16string& path, int attempt);
// Creates a new file beside path for writing under the first free TempPathFor name and names
// it in tempPath.
std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath);
// False when path exists but cannot be written (read-only, a directory...).
bool CanReplace(const std::u16string& path);
// Puts the content of from in the place of to, which keeps its attributes and permissions;
// from is gone afterwards. A target held open elsewhere is overwritten in place.
bool Replace(const std::u16string& from, const std::u16string& to);
void Remove(const std::u16string& path);
// Flushes the stream and the system's buffers to the disk.
bool Flush(std::FILE* file);
// Bytes in the file; -1 on failure (also for a directory).
long long Size(std::FILE* file);
// The error of the last failed call of this thread.
FileError LastError();
// The first line of a system message: up to its first CR or LF.
inline std::u16string FirstLine(std::u16string_view message) {
    return std::u16string(message.substr(0, message.find_first_of(u"\r\n")));
}

} // namespace xmlfile
