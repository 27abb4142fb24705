// Draws one row of any dialog's element table into a picture of a kind (SKIN_BACKGROUND,
// SKIN_HOVER, SKIN_PRESSED), by the row's SkinElementKind. Labels and boxes show nothing:
// the dialogs draw the labels' texts.
#pragma once

#include "SkinCanvas.h"

void PaintSkinElement(SkinCanvas& canvas, const SkinElementEntry& element, int kind);
