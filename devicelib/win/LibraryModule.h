// The library's own module handle, kept by DllMain when the library is attached to a process.
#pragma once

#include <windows.h>

HINSTANCE LibraryModule();
