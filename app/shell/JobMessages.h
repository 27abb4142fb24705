// The messages of the device workers to the dialog that started them, and what the end of a
// job carries. One set of result values serves every worker, so that no value means two
// things: the progress jobs end with JOB_RESULT_OK or JOB_RESULT_FAILED, the firmware
// download with any of the FIRMWARE_RESULT_* values.
#pragma once

#include <windows.h>

// WM_DEVICE_PROGRESS (the library's progress steps) comes from ZelvoHWI.h.

// Posted by a worker to the dialog that started it when the job has ended; wParam is the
// job's result, lParam 0.
constexpr UINT WM_JOB_DONE = WM_USER + 104;

// The firmware download's results.
constexpr WPARAM FIRMWARE_RESULT_NO_BUFFER = 0;   // no memory for the firmware file
constexpr WPARAM FIRMWARE_RESULT_OK = 1;          // the keyboard took the firmware
constexpr WPARAM FIRMWARE_RESULT_FAILED = 2;      // the download failed
constexpr WPARAM FIRMWARE_RESULT_OPEN_FAILED = 3; // the firmware file could not be opened
constexpr WPARAM FIRMWARE_RESULT_INVALID = 4;     // no whole firmware file: nothing was sent

// The progress jobs' results: the same values as the download's success and failure, and a
// key write that sent nothing because a key slot cannot be written, with the slot
// (SlotOf(key, layer)) in lParam.
constexpr WPARAM JOB_RESULT_OK = FIRMWARE_RESULT_OK;
constexpr WPARAM JOB_RESULT_FAILED = FIRMWARE_RESULT_FAILED;
constexpr WPARAM JOB_RESULT_KEY_REFUSED = 5;

// Posts the end of a job to the window that started it; nothing when there is none.
void PostJobDone(HWND target, WPARAM result, LPARAM detail = 0);
