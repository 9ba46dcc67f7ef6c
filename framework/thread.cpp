/*
 * Runs Run() on a platform thread and ends it cooperatively through a stop event.
 */
#include "framework/thread.h"

#include <new>

int CThread::Body(void* self) { return static_cast<CThread*>(self)->Run(); }

int CThread::Start() {
    // Made before the thread starts, because Run() may poll it at once.
    m_pStopEvent.reset(new (std::nothrow) CEvent());
    if (!m_pStopEvent) return 1;
    m_pStopEvent->Reset();
    m_hThread = plat::StartThread(&CThread::Body, this, kStackSize);
    if (!m_hThread) {
        m_pStopEvent.reset();
        return 1;
    }
    return 0;
}

void CThread::Stop() {
    if (m_pStopEvent) {
        m_pStopEvent->Set();
        if (m_hThread) plat::JoinThread(m_hThread);
        m_hThread = 0;
    }
    // Freed after the join, as the thread may use the event until it ends.
    m_pStopEvent.reset();
}
