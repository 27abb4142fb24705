// The platform's file operations that loading and saving need, by UTF-16 path.
#pragma once

#include <cstdio>
#include <string>

namespace xmlfile {

struct FileError {
    int Code = 0;
    std::u16string Message; // the system's text for Code, one line
};

std::FILE* OpenForReading(const std::u16string& path);
// Creates a new file beside path for writing and names it in tempPath.
std::FILE* CreateBeside(const std::u16string& path, std::u16string& tempPath);
// False when path exists but cannot be written (read-only, a directory...).
bool CanReplace(const std::u16string& path);
// Puts from in the place of to, replacing it.
bool Replace(const std::u16string& from, const std::u16string& to);
void Remove(const std::u16string& path);
// Flushes the stream and the system's buffers to the disk.
bool Flush(std::FILE* file);
// Bytes in the file; -1 on failure (also for a directory).
long long Size(std::FILE* file);
// The error of the last failed call of this thread.
FileError LastError();

} // namespace xmlfile
