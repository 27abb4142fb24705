#include "TemporaryFolder.h"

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
