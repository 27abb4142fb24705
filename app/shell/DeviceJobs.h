// The device jobs that the progress dialog runs: their numbers, and the worker procedure of
// each. A worker runs on the DeviceWorker thread with the profile as its argument, posts
// the library's progress steps to the profile's NotifyWindow and ends with WM_JOB_DONE.
#pragma once

#include "CWinThread.h"
#include "JobMessages.h"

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

// The workers; each takes the profile.
UINT WriteKeysThreadProc(LPVOID profile);
UINT ReadAllThreadProc(LPVOID profile);
UINT WriteLightsThreadProc(LPVOID profile);
UINT ReadCountersThreadProc(LPVOID profile);
UINT ReadLightsThreadProc(LPVOID profile);

// The worker of a job; null for a number that is no job.
AFX_THREADPROC DeviceJobWorker(int job);
