// Draws the pictures of the dialogs other than the main window: a window body of the size
// that holds every element of the dialog, its close box and, for the progress and firmware
// dialogs, the progress bar's track (and the progress dialog's Cancel button); and the
// scroll-bar skin of 9 x 3 cells.
#pragma once

#include "SkinBitmapIds.h"
#include "SkinCanvas.h"

struct DialogFrame {
    SkinDialog Dialog;
    int Width;
    int Height;
    SkinColor ColorKey;
    SkinRect CloseBox;
    int TitleHeight;
};

const DialogFrame& DialogFrameOf(SkinDialog dialog);

void PaintDialogFrame(SkinCanvas& canvas, const DialogFrame& frame, int kind);

// The scroll bar skin: columns first arrow, second arrow, thumb, track for a vertical bar,
// then the same for a horizontal one, and one unused column; rows normal, hot, pressed.
void PaintScrollBarSkin(SkinCanvas& canvas);
