// The program's fonts: the system's default face at a character height in pixels. The
// application's font table and the skin generator make them the same way, so that the
// legends drawn into the skin match the texts drawn by the dialogs.
#pragma once

#include <windows.h>

HFONT CreateSkinFont(int height);
