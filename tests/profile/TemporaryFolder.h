// A fresh folder under the system's temporary folder, removed with everything in it; and
// files as bytes.
#pragma once

#include "CString.h"

#include <filesystem>
#include <string>

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return Root / name; }
    CString Text(const std::string& name) const { return CString(Path(name).u16string()); }

  private:
    std::filesystem::path Root;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A file of the test source folder (golden files, corpus).
std::filesystem::path TestDataPath(const std::string& relative);
