// What the key settings dialog's key captures and the context menu of its macro rows share
// with their callers: the limits of the captured lists, the menu's commands and the Shift
// states kept between captures.
#pragma once

#include <windows.h>

// Rows of a macro with recorded delays, and of one with an automatic interval.
constexpr int MAX_MACRO_ROWS = 799;
constexpr int MAX_MACRO_ROWS_AUTO = 1600;
// The delay row that ends a recording with recorded delays.
constexpr int MACRO_STOP_DELAY_MS = 50;

// The commands of the macro rows' context menu (1146 has no item: it inserts a delay row).
constexpr UINT ID_MACRO_LEFT_PRESS = 1135;
constexpr UINT ID_MACRO_LEFT_RELEASE = 1136;
constexpr UINT ID_MACRO_LEFT_CLICK = 1137;
constexpr UINT ID_MACRO_RIGHT_PRESS = 1138;
constexpr UINT ID_MACRO_RIGHT_RELEASE = 1139;
constexpr UINT ID_MACRO_RIGHT_CLICK = 1140;
constexpr UINT ID_MACRO_MIDDLE_PRESS = 1141;
constexpr UINT ID_MACRO_MIDDLE_RELEASE = 1142;
constexpr UINT ID_MACRO_MIDDLE_CLICK = 1143;
constexpr UINT ID_MACRO_WHEEL_UP = 1144;
constexpr UINT ID_MACRO_WHEEL_DOWN = 1145;
constexpr UINT ID_MACRO_INSERT_DELAY = 1146;
constexpr UINT ID_MACRO_DELETE = 1147;

// GetKeyState of VK_LSHIFT and VK_RSHIFT at the last Shift release that a capture saw, for
// the whole program: the release of a Shift tells its side by which of the two changed.
extern int PrevLeftShiftState;
extern int PrevRightShiftState;
