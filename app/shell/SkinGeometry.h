// The arithmetic of the skinned dialogs: the UI scale, design pixels to window pixels and
// back (in single precision, as the scale itself, truncated toward zero coordinate by
// coordinate), and the hit codes of the resize zones.
#pragma once

#include <windows.h>

// The screen height over DESIGN_SCREEN_HEIGHT, at least 1.0.
float UiScaleForScreenHeight(int screenHeight);

int ScaleCoordinate(int value, float scale);
RECT ScaleRect(const RECT& rect, float scale);
// The area of a scaled rectangle in the design pixels of the dialog's picture:
// left, top, width and height each divided by the scale.
RECT DesignArea(const RECT& scaled, float scale);
// The design pixels that a scaled rectangle covers, each at least in part: from the one under
// its top-left corner to the one under its bottom-right corner, its DesignArea among them.
RECT DesignCover(const RECT& scaled, float scale);

// The hit code of a client point outside every element: the resize zones of the last
// pixels at the right and bottom edges, HTCAPTION elsewhere (drag anywhere).
LRESULT ResizeZoneHitCode(const RECT& client, POINT point);

// The index into Fonts for a character height, kept within the table.
int FontIndexFor(int height);
