// The platform's conversions between UTF-16 and 8-bit code pages. On Windows they are the
// system's; the host build has its own for UTF-8 and Windows-1252 (also as the ANSI code
// page), so that results do not depend on the host's locale.
#pragma once

namespace xmlcodepage {

// True when the platform converts this code page (0: the ANSI code page).
bool IsSupported(int codePage);

// Converts count bytes to UTF-16; with out null it only measures. Returns the units.
int ToUtf16(int codePage, const char* bytes, int count, char16_t* out, int capacity);

// Converts count UTF-16 units to bytes; with out null it only measures. When loss is given
// it is set if a character had no equivalent and was replaced. Returns the bytes.
int FromUtf16(int codePage, const char16_t* text, int count, char* out, int capacity, bool* loss);

#ifndef _WIN32
// Host build only: the code page that the ANSI code page stands for (Windows-1252 unless
// set), so that tests can act as a system set to another one, such as UTF-8.
void SetAnsiCodePage(int codePage);
#endif

} // namespace xmlcodepage
