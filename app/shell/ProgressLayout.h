// The progress dialog's element table, its ids and its bar. The dialog and the skin
// generator both read it.
#pragma once

#include "SkinLayout.h"

#include <array>

constexpr int PROGRESS_ELEMENT_COUNT = 107;
constexpr int PROGRESS_TABLE_ROWS = 5; // slots 5 to 106 stay empty

constexpr int PROGRESS_ID_CLOSE = 89;
constexpr int PROGRESS_ID_CANCEL = 93;
constexpr int PROGRESS_ID_LABEL_WARNING = 187;
constexpr int PROGRESS_ID_LABEL_TITLE = 188;
constexpr int PROGRESS_ID_LABEL_CANCEL = 193;

// The close box, which the skin generator also draws on the dialog's pictures.
constexpr SkinRect PROGRESS_CLOSE_RECT{332, 9, 355, 45};

// The bar's length in percent of its track: where it starts, and where it stops.
constexpr int PROGRESS_PERCENT_START = 1;
constexpr int PROGRESS_PERCENT_FULL = 100;

using ProgressElementTable = std::array<SkinElementEntry, PROGRESS_TABLE_ROWS>;
const ProgressElementTable& ProgressElements();

// The width in design pixels of the bar's filled part at a percentage.
constexpr int ProgressBarWidth(int percent) {
    return percent * SKIN_PROGRESS_TRACK.Width() / 100;
}
