// The progress dialog's element table, descriptor, ids and bar. The dialog and the skin
// generator both read it.
#pragma once

#include "SkinDialogs.h"

#include <array>

constexpr int PROGRESS_ELEMENT_COUNT = 107;
constexpr int PROGRESS_TABLE_ROWS = 6; // the slots after them stay empty

constexpr int PROGRESS_ID_CLOSE = 89;
constexpr int PROGRESS_ID_CANCEL = 93;
constexpr int PROGRESS_ID_LABEL_WARNING = 187;
constexpr int PROGRESS_ID_LABEL_TITLE = 188;
constexpr int PROGRESS_ID_LABEL_CANCEL = 193;

// The bar's length in percent of its track: where it starts, and where it stops.
constexpr int PROGRESS_PERCENT_START = 1;
constexpr int PROGRESS_PERCENT_FULL = 100;

using ProgressElementTable = std::array<SkinElementEntry, PROGRESS_TABLE_ROWS>;
const ProgressElementTable& ProgressElements();

extern const SkinDialogDescriptor PROGRESS_DIALOG;
