// Draws the key settings dialog's pictures from its element table: for each tab a
// background (the tab-6 one per model), a hover overlay and a pressed overlay, all of one
// size. Every hit-tested element of the tab is drawn where the dialog hit-tests it, in the
// picture's look; labels are left to the dialog, which draws their texts.
#pragma once

#include "SkinCanvas.h"

class KeyMapSkinPainter {
  public:
    // tab 0 to 6; kind SKIN_BACKGROUND, SKIN_HOVER or SKIN_PRESSED.
    KeyMapSkinPainter(int modelType, int tab, int kind);
    void Paint(SkinCanvas& canvas) const;

  private:
    void PaintListAreas(SkinCanvas& canvas) const;
    void PaintEditPlaces(SkinCanvas& canvas) const;
    void PaintElements(SkinCanvas& canvas) const;

    int ModelType;
    int Tab; // 1 to 7
    int Kind;
};
