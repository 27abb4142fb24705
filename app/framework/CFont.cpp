/*
 * Creates a font through CreateFontW with the arguments passed unchanged, and makes this object
 * the font's owner.
 */
#include "CFont.h"

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outputPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       LPCWSTR faceName) {
    // Own deletes any font held before, then answers FALSE when creation gave a null handle.
    return Own(::CreateFontW(height, width, escapement, orientation, weight, italic, underline,
                             strikeOut, charSet, outputPrecision, clipPrecision, quality,
                             pitchAndFamily, faceName));
}
