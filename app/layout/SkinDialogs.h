// The descriptor of each skinned dialog, next to its element table, and the list of them
// all: what the dialog class and the skin generator both need to know of a dialog.
#pragma once

#include "SkinBitmapIds.h"
#include "SkinLayout.h"

#include <span>

// How the generator draws the window around the elements.
enum class SkinFrame {
    Dialog,      // a rounded body with a title strip; the overlays tint the body
    PlainDialog, // the same body, untinted in the overlays: only the elements light up
    Keyboard,    // the main window: the keyboard case, toolbar and text panel
};

struct SkinDialogDescriptor {
    SkinDialog Dialog;
    unsigned TemplateId; // the dialog template in the program's resources
    SkinColor ColorKey;  // outside the window's outline in every picture
    SkinFrame Frame;
    int Width; // the pictures' size in design pixels
    int Height;
    int TitleHeight;
    int PageCount; // tabs; 1 for an untabbed dialog
    // The element table for a model type (tables may differ by model), in slot order.
    std::span<const SkinElementEntry> (*Elements)(int modelType);
};

// The id of a dialog's picture of a kind for a page and model; 0 when it has none.
int SkinPictureId(const SkinDialogDescriptor& dialog, int modelType, int kind, int page = 0);

// Every skinned dialog, for the skin generator.
std::span<const SkinDialogDescriptor* const> SkinDialogs();
