// The dialogs whose classes are not built yet: their pictures' size, colour key and close
// box, so that the skin library holds every picture that start-up loads. Each one moves to
// its dialog's folder, with its full table, when the dialog is built.
#pragma once

#include "SkinDialogs.h"

extern const SkinDialogDescriptor KEYMAP_DIALOG;
