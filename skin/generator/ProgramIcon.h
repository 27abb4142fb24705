// The program's icon (IDI_MAIN): a key cap with the program's initial, drawn at 16, 32 and
// 48 pixels and written as a .ico file of 32-bit images with transparency.
#pragma once

#include <string>

bool WriteProgramIcon(const std::wstring& path);
