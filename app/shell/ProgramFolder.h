// The folder of the running program, where its libraries and help file lie.
#pragma once

#include <string>

// The program's path up to its last backslash (which is left out); empty when the system
// cannot name the program.
std::wstring ProgramFolder();
