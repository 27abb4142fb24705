/*
 * Maps design pixels to window pixels and back through one float scale taken from the screen
 * height, and sorts client points into resize zones. DesignCover widens DesignArea so that every
 * partly covered design pixel is included.
 */
#include "SkinGeometry.h"

#include "SkinLayout.h"

#include <algorithm>
#include <cmath>

float UiScaleForScreenHeight(int screenHeight) {
    // An int divided by the double constant gives a double, narrowed to float; 1440 gives about
    // 1.333, and 720 gives about 0.667, which is raised to 1.0.
    const auto scale = static_cast<float>(screenHeight / DESIGN_SCREEN_HEIGHT);
    return scale < 1.0f ? 1.0f : scale;
}

int ScaleCoordinate(int value, float scale) {
    // Truncates, so 101 at scale 1.5 gives 151.5 and becomes 151.
    return static_cast<int>(static_cast<float>(value) * scale);
}

RECT ScaleRect(const RECT& rect, float scale) {
    return {ScaleCoordinate(rect.left, scale), ScaleCoordinate(rect.top, scale),
            ScaleCoordinate(rect.right, scale), ScaleCoordinate(rect.bottom, scale)};
}

// Width and height are divided on their own rather than the right and bottom edges; {151, 0, 302,
// 0} at 1.5 gives right 100 + 100 = 200, where 302 / 1.5 would give 201.
RECT DesignArea(const RECT& scaled, float scale) {
    const auto design = [scale](LONG value) {
        return static_cast<int>(static_cast<float>(value) / scale);
    };
    const int left = design(scaled.left);
    const int top = design(scaled.top);
    const int width = design(scaled.right - scaled.left);
    const int height = design(scaled.bottom - scaled.top);
    return {left, top, left + width, top + height};
}

// Floors the start and ceils the end, and min/max keep DesignArea inside: the example above
// becomes left 100 and right 202.
RECT DesignCover(const RECT& scaled, float scale) {
    const RECT area = DesignArea(scaled, scale);
    const auto down = [scale](LONG value) {
        return static_cast<LONG>(std::floor(static_cast<float>(value) / scale));
    };
    const auto up = [scale](LONG value) {
        return static_cast<LONG>(std::ceil(static_cast<float>(value) / scale));
    };
    return {std::min(area.left, down(scaled.left)), std::min(area.top, down(scaled.top)),
            std::max(area.right, up(scaled.right)), std::max(area.bottom, up(scaled.bottom))};
}

LRESULT ResizeZoneHitCode(const RECT& client, POINT point) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The point is taken from the client's origin; with width 1000 the right zone is x from 995 to
    // 999.
    const bool right = point.x > width - SKIN_RESIZE_BORDER;
    const bool bottom = point.y > height - SKIN_RESIZE_BORDER;
    if (right && bottom) {
        return HTBOTTOMRIGHT;
    }
    if (right) {
        return HTRIGHT;
    }
    return bottom ? HTBOTTOM : HTCAPTION;
}

int FontIndexFor(int height) {
    // Height 80 gives index 49, and a negative height gives 0.
    return std::clamp(height, 0, SKIN_FONT_COUNT - 1);
}
