// Draws the window of a dialog with the Dialog frame: the rounded body with its title
// strip, tinted in the overlays; and the scroll-bar skin of 9 x 3 cells.
#pragma once

#include "SkinCanvas.h"
#include "SkinDialogs.h"

void PaintDialogFrame(SkinCanvas& canvas, const SkinDialogDescriptor& dialog, int kind);

// The scroll bar skin: columns first arrow, second arrow, thumb, track for a vertical bar,
// then the same for a horizontal one, and one unused column; rows normal, hot, pressed.
void PaintScrollBarSkin(SkinCanvas& canvas);
