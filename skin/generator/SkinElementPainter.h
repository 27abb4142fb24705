// Draws one row of any dialog's element table into a picture of a kind (SKIN_BACKGROUND,
// SKIN_HOVER, SKIN_PRESSED), by the row's SkinElementKind. Labels show nothing: the dialogs
// draw their texts.
#pragma once

#include "SkinCanvas.h"

void PaintSkinElement(SkinCanvas& canvas, const SkinElementEntry& element, int kind);
// The recessed panels (list areas, edit places) lie beneath every other element.
bool IsSkinPanel(const SkinElementEntry& element);
