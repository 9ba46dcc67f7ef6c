/*
 * Keeps the message queue behind one mutex: posted messages wait there until PeekMessage removes
 * them, while sent and dispatched ones go straight to the window procedure in the caller's thread.
 */
#include "platform/windowbase.h"

namespace plat {

bool WindowBase::PeekMessage(WinMessage& out) {
    Gather();
    // Locked only after Gather, which may post messages itself; the mutex is not recursive, so
    // holding it across that call would deadlock.
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    if (m_Queue.empty()) return false;
    out = m_Queue.front();
    m_Queue.pop_front();
    return true;
}

void WindowBase::PostMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) {
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_Queue.push_back(WinMessage{id, wparam, lparam});
}

intptr_t WindowBase::SendMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) {
    return Deliver(WinMessage{id, wparam, lparam});
}

void WindowBase::DispatchMessage(const WinMessage& msg) {
    if (msg.id != kMsgQuit) Deliver(msg);
}

}  // namespace plat
