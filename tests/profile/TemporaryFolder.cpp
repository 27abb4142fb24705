#include "TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    Root = std::filesystem::temp_directory_path() /
           ("zelvo-profile-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(Root);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path TestDataPath(const std::string& relative) {
    std::string root = ZELVO_PROFILE_TEST_DIR;
#ifdef _WIN32
    // Under Wine the source tree is reached through the drive that maps the Unix root.
    if (!root.empty() && root[0] == '/') {
        root = "Z:" + root;
    }
#endif
    return std::filesystem::path(root) / relative;
}
