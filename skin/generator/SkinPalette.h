// Colours and sizes of the skin pictures: a graphite body with a cyan accent. Every picture
// comes in three looks (background, hover overlay, pressed overlay); the looks differ only
// where an element lies.
#pragma once

#include "SkinLayout.h"

struct SurfaceLook {
    SkinColor Top;
    SkinColor Bottom;
    SkinColor Border;
    SkinColor Ink; // glyphs and legends drawn on the surface
};

struct SkinLooks {
    SurfaceLook Looks[3]; // indexed by SKIN_BACKGROUND, SKIN_HOVER, SKIN_PRESSED
};

// Window bodies.
constexpr SurfaceLook BODY_LOOK{SkinRgb(46, 49, 56), SkinRgb(27, 29, 34), SkinRgb(84, 90, 102),
                                SkinRgb(150, 156, 168)};
constexpr SurfaceLook TITLE_LOOK{SkinRgb(32, 34, 40), SkinRgb(24, 26, 30), SkinRgb(32, 34, 40),
                                 SkinRgb(220, 224, 230)};
constexpr SurfaceLook PANEL_LOOK{SkinRgb(34, 36, 41), SkinRgb(30, 32, 37), SkinRgb(58, 62, 70),
                                 SkinRgb(110, 116, 128)};
constexpr SkinColor ACCENT = SkinRgb(0, 170, 240);
constexpr SkinColor DIM_INK = SkinRgb(120, 126, 138);

// Buttons of a toolbar or a dialog.
constexpr SkinLooks BUTTON_LOOKS{{
    {SkinRgb(68, 72, 82), SkinRgb(46, 49, 56), SkinRgb(96, 102, 114), SkinRgb(170, 175, 185)},
    {SkinRgb(104, 110, 124), SkinRgb(76, 81, 93), SkinRgb(160, 168, 182), SkinRgb(255, 255, 255)},
    {SkinRgb(0, 116, 166), SkinRgb(0, 78, 114), SkinRgb(0, 186, 250), SkinRgb(255, 255, 255)},
}};

// Key caps: the skirt, and the face with its legend.
constexpr SkinLooks KEY_SKIRT_LOOKS{{
    {SkinRgb(34, 36, 41), SkinRgb(26, 27, 31), SkinRgb(14, 15, 17), 0},
    {SkinRgb(70, 75, 86), SkinRgb(56, 60, 69), SkinRgb(150, 158, 172), 0},
    {SkinRgb(12, 64, 92), SkinRgb(8, 46, 68), SkinRgb(0, 170, 240), 0},
}};
constexpr SkinLooks KEY_FACE_LOOKS{{
    {SkinRgb(74, 78, 88), SkinRgb(56, 59, 67), SkinRgb(84, 88, 98), SkinRgb(172, 177, 187)},
    {SkinRgb(122, 128, 142), SkinRgb(96, 101, 113), SkinRgb(140, 146, 160), SkinRgb(255, 255, 255)},
    {SkinRgb(36, 122, 164), SkinRgb(22, 90, 126), SkinRgb(60, 160, 205), SkinRgb(236, 248, 255)},
}};

// The close box turns red under the pointer.
constexpr SkinColor CLOSE_HOVER = SkinRgb(200, 46, 32);

constexpr int BODY_MARGIN = 2;
constexpr int BODY_RADIUS = 16;
constexpr int BUTTON_RADIUS = 6;
