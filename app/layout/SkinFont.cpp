/*
 * Creates a default-face font whose character height, not cell height, is height pixels.
 */
#include "SkinFont.h"

HFONT CreateSkinFont(int height) {
    return CreateFontW(-height, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, L"");
}
