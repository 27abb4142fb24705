// The device jobs that the progress dialog runs: their numbers, and how a job starts and
// hands over what it read. A worker runs on the DeviceWorker thread, posts the library's
// progress steps to the window that started it and ends with WM_JOB_DONE. A worker uses only
// the profile's device: a write job sends a copy of what it writes, taken when it starts, and a
// read job reads into a result of its own, which the dialog applies on the interface thread
// when WM_JOB_DONE says the job went well, while it still waits for it; a job whose dialog
// was closed has its result dropped.
#pragma once

#include "CWinThread.h"
#include "DeviceReadResult.h"
#include "JobMessages.h"

#include <memory>

// The jobs.
constexpr int JOB_WRITE_KEYS = 1;
constexpr int JOB_READ_ALL = 3;
constexpr int JOB_WRITE_LIGHTS = 4;
constexpr int JOB_READ_COUNTERS = 5;
constexpr int JOB_READ_LIGHTS = 6;

// The pauses of the workers: after the keys are written, between keys and colours read,
// and with a full bar after the other jobs.
constexpr DWORD JOB_WRITE_KEYS_PAUSE_MS = 1000;
constexpr DWORD JOB_READ_ALL_PAUSE_MS = 2000;
constexpr DWORD JOB_FULL_BAR_PAUSE_MS = 1000;

// Starts the job's worker for the window notify, unless a worker still runs (the one
// exchange at a time of DeviceWorker); false when it does, when the job is unknown or when
// no thread could be made. A write job takes what it sends from the profile here.
bool StartDeviceJob(int job, HWND notify);

// What the last job started for notify read, once its WM_JOB_DONE has come: every part of
// it, to apply together (CKeyboardProfile::ApplyDeviceRead). Null for a write job, for
// another window, or once taken.
std::unique_ptr<DeviceReadResult> TakeDeviceJobRead(HWND notify);
