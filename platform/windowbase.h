// What every window backend shares: the message queue and the path of a
// message to the window procedure.
#pragma once
#include <deque>
#include <mutex>

#include "platform/window.h"

namespace plat {

class WindowBase : public IWindow {
public:
    void SetProcedure(WindowProcedure procedure) override { m_Procedure = std::move(procedure); }
    // Gathers what the system has, then removes one message.
    bool PeekMessage(WinMessage& out) override;
    void PostMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) override;
    void PostFromThread(uint32_t id, uintptr_t wparam, intptr_t lparam) override { PostMessage(id, wparam, lparam); }
    intptr_t SendMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) override;
    void DispatchMessage(const WinMessage& msg) override;

protected:
    // Turns the system's pending events (or due scripted input) into messages.
    virtual void Gather() = 0;
    intptr_t Deliver(const WinMessage& msg) { return m_Procedure ? m_Procedure(msg) : DefaultProcedure(msg); }

private:
    WindowProcedure m_Procedure;
    std::deque<WinMessage> m_Queue;
    std::mutex m_QueueMutex;
};

}  // namespace plat
