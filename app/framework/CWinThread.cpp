/*
 * AfxBeginThread allocates a CWinThread and starts it suspended on Start. It then records the
 * handle and id, sets the priority and resumes the thread unless the caller asked for it
 * suspended. Start runs the function and deletes the object when m_bAutoDelete is set.
 */
#include "CWinThread.h"

#include <process.h>

CWinThread::~CWinThread() {
    if (m_hThread != nullptr) {
        ::CloseHandle(m_hThread);
    }
}

unsigned __stdcall CWinThread::Start(void* thread) {
    auto* self = static_cast<CWinThread*>(thread);
    UINT result = self->Function(self->Parameter);
    // m_bAutoDelete is read only after the function returns; deleting the object closes m_hThread
    // in the destructor.
    if (self->m_bAutoDelete) {
        delete self;
    }
    return result;
}

CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority, UINT stackSize,
                           DWORD createFlags, LPSECURITY_ATTRIBUTES security) {
    auto* thread = new CWinThread(function, parameter);
    // Always created suspended: the object is complete before the thread can delete it.
    unsigned id = 0;
    uintptr_t handle =
        ::_beginthreadex(security, stackSize, &CWinThread::Start, thread, CREATE_SUSPENDED, &id);
    if (handle == 0) {
        delete thread;
        return nullptr;
    }
    thread->m_hThread = reinterpret_cast<HANDLE>(handle);
    thread->m_nThreadID = id;
    ::SetThreadPriority(thread->m_hThread, priority);
    if ((createFlags & CREATE_SUSPENDED) == 0) {
        thread->ResumeThread();
    }
    return thread;
}
