/*
 * Implements the recursive lock by keeping the owning thread's number and a hold count beside the
 * mutex; thread numbers start at 1, apart from the free mark -1.
 */
#include "framework/lock.h"

#include <atomic>

int32_t CurrentThreadId() {
    static std::atomic<int32_t> next{1};
    thread_local int32_t id = next.fetch_add(1);
    return id;
}

CCriticalSection::~CCriticalSection() {
    if (m_Count > 0 && m_Owner == CurrentThreadId()) {
        while (m_Count > 0) {
            --m_Count;
            m_Section.unlock();
        }
    }
}

void CCriticalSection::Lock() {
    m_Section.lock();
    m_Owner = CurrentThreadId();
    ++m_Count;
}

void CCriticalSection::Unlock() {
    if (m_Count == 0 || m_Owner != CurrentThreadId()) return;
    // Cleared before unlock(), since afterwards another thread may already be writing its own
    // number here.
    if (--m_Count == 0) m_Owner = -1;
    m_Section.unlock();
}

bool CCriticalSection::IsOwner() { return m_Owner == CurrentThreadId(); }
