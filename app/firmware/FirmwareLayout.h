// The firmware update dialog's element table and descriptor, its ids and the places of its
// two edit boxes. The dialog and the skin generator both read it.
#pragma once

#include "SkinDialogs.h"

#include <array>

constexpr int FIRMWARE_ELEMENT_COUNT = 107;
constexpr int FIRMWARE_TABLE_ROWS = 14; // 11 elements, then parts only the pictures show

constexpr int FIRMWARE_ID_CLOSE = 89;
constexpr int FIRMWARE_ID_GET_VERSION = 90;
constexpr int FIRMWARE_ID_OPEN = 91;
constexpr int FIRMWARE_ID_UPDATE = 92;
constexpr int FIRMWARE_ID_CANCEL = 93;
constexpr int FIRMWARE_ID_LABEL_FILE = 187;
constexpr int FIRMWARE_ID_LABEL_TITLE = 188;
constexpr int FIRMWARE_ID_LABEL_GET_VERSION = 190;
constexpr int FIRMWARE_ID_LABEL_OPEN = 191;
constexpr int FIRMWARE_ID_LABEL_UPDATE = 192;
constexpr int FIRMWARE_ID_LABEL_CANCEL = 193;

// The edit boxes, in design pixels: the version (control 1001) and the path (1002).
constexpr SkinRect FIRMWARE_VERSION_EDIT_RECT{44, 78, 206, 96};
constexpr SkinRect FIRMWARE_PATH_EDIT_RECT{112, 116, 255, 135};
constexpr int FIRMWARE_EDIT_FONT_HEIGHT = 13;

using FirmwareElementTable = std::array<SkinElementEntry, FIRMWARE_TABLE_ROWS>;
const FirmwareElementTable& FirmwareElements();

extern const SkinDialogDescriptor FIRMWARE_DIALOG;
