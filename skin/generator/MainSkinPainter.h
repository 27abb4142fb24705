// Draws the main window's frame for one model: the title with the model's name, the toolbar
// panel, the keyboard case, the swatches of the key modes' bars before their legend labels
// and the text panel. The elements on it come from its table, like every dialog's.
#pragma once

#include "SkinCanvas.h"
#include "SkinLayout.h"

#include <span>

void PaintKeyboardFrame(SkinCanvas& canvas, int modelType,
                        std::span<const SkinElementEntry> elements);
