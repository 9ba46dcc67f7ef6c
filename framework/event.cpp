/*
 * Guards a flag with a mutex and wakes the waiting threads through a condition variable when it is
 * set.
 */
#include "framework/event.h"

#include <chrono>

void CEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Signalled = true;
    }
    m_Cond.notify_all();
}

void CEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Signalled = false;
}

bool CEvent::IsSet() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Signalled;
}

bool CEvent::Wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (timeoutMs < 0) {
        // The predicate filters out spurious wake-ups and returns at once when the event is
        // already set.
        m_Cond.wait(lock, [this] { return m_Signalled; });
        return true;
    }
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_Signalled; });
}
