// Draws the main window's three pictures for one model: a keyboard with its toolbar, each
// element at its rectangle of the main window's table.
#pragma once

#include "MainWindowLayout.h"
#include "SkinCanvas.h"

#include <string>

constexpr int MAIN_SKIN_WIDTH = 1240;
constexpr int MAIN_SKIN_HEIGHT = 664;

class MainSkinPainter {
  public:
    explicit MainSkinPainter(int modelType);

    void Paint(SkinCanvas& canvas, int kind) const;

  private:
    void PaintFrame(SkinCanvas& canvas) const;
    void PaintTitle(SkinCanvas& canvas) const;
    void PaintKeyboardCase(SkinCanvas& canvas) const;
    void PaintLegendSwatches(SkinCanvas& canvas) const;
    void PaintInfoPanel(SkinCanvas& canvas) const;
    void PaintElement(SkinCanvas& canvas, const SkinElementEntry& element, int kind) const;
    void PaintLayerSwitch(SkinCanvas& canvas, const SkinRect& rect, int kind) const;
    void PaintKey(SkinCanvas& canvas, const SkinElementEntry& key, int kind) const;
    void PaintLegend(SkinCanvas& canvas, const SkinRect& area, const std::u16string& caption,
                     SkinColor ink) const;

    std::u16string Model;
    MainElementTable Elements;
};
