// Shapes that several skin pictures share: the window body, buttons and the small window
// controls, each in the look of a picture kind (SKIN_BACKGROUND, SKIN_HOVER, SKIN_PRESSED).
#pragma once

#include "SkinCanvas.h"

// The rounded window body over the whole picture with a title strip of the given height;
// the colour key already filling the canvas stays outside the outline.
void PaintWindowBody(SkinCanvas& canvas, int titleHeight);

// A recessed panel inside the body.
void PaintPanel(SkinCanvas& canvas, const SkinRect& rect, int radius);

void PaintButton(SkinCanvas& canvas, const SkinRect& rect, int kind);

enum class WindowControl { Close, ToTray, Help };
void PaintWindowControl(SkinCanvas& canvas, const SkinRect& rect, WindowControl control, int kind);

// A rectangle shrunk by dx and dy on each side.
SkinRect Inset(const SkinRect& rect, int dx, int dy);
