// The settle wait of the key editor's dialogs: before a click is handled, the thread's
// pending messages are handled for a moment, so that a double click can take the click's
// place. The wait hands every message on as the modal loop would, and leaves a WM_QUIT for
// the loops outside it.
#pragma once

#include <windows.h>

enum class SettleEnd {
    TimeUp,  // the time passed without the awaited message
    Arrived, // the awaited message came and was handled
    Quit,    // WM_QUIT came: it is posted again and nothing more should happen
};

// Handles this thread's messages until more than milliseconds have passed, or right after
// a message of kind awaited was handled, or at WM_QUIT.
SettleEnd HandleMessagesFor(DWORD milliseconds, UINT awaited);
