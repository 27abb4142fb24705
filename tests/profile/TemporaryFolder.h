// What the profile tests use of the shared test support, and the files of their source folder.
// Included by path so that suites that compile this folder's sources need no include folder.
#pragma once

#include "../support/TemporaryFolder.h"

#include <filesystem>
#include <string>

// A file of the test source folder (golden files, corpus).
std::filesystem::path TestDataPath(const std::string& relative);
