// CWinThread and AfxBeginThread: a worker thread that runs one function with one argument.
//
// By default the object deletes itself when the function returns, so the caller must not
// keep it. To keep it (and wait on m_hThread), start the thread with CREATE_SUSPENDED, set
// m_bAutoDelete to FALSE and call ResumeThread; the caller then deletes it, which closes
// the handle (it does not wait).
#pragma once

#include <windows.h>

using AFX_THREADPROC = UINT (*)(LPVOID parameter);

class CWinThread {
  public:
    CWinThread(AFX_THREADPROC function, LPVOID parameter)
        : Function(function), Parameter(parameter) {}
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }

  private:
    static unsigned __stdcall Start(void* thread);

    AFX_THREADPROC Function;
    LPVOID Parameter;

    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD,
                                      LPSECURITY_ATTRIBUTES);
};

// Starts function(parameter) on a new thread; null when the thread could not be made.
CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter,
                           int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
