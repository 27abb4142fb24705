/*
 * Writes whole output files and builds their byte images in memory.
 */
#include "SkinFiles.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool WriteWholeFile(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    // On an early return the deleter closes the file. On success, release hands the file to the
    // explicit fclose, so a failing close, which can lose buffered data, is reported.
    std::unique_ptr<std::FILE, FileCloser> stream(_wfopen(path.c_str(), L"wb"));
    if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) {
        return false;
    }
    return std::fclose(stream.release()) == 0;
}

void AppendBytes(std::vector<unsigned char>& out, const void* data, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(data);
    out.insert(out.end(), first, first + size);
}
