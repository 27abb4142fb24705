// Writing the generator's output files.
#pragma once

#include <string>
#include <vector>

// Writes bytes as the whole content of the file; false when any step of it failed.
bool WriteWholeFile(const std::wstring& path, const std::vector<unsigned char>& bytes);

// Appends the bytes of an object to a file image.
void AppendBytes(std::vector<unsigned char>& out, const void* data, std::size_t size);
