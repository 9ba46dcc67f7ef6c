// The ordered list of message hooks through which every window message
// passes. Hooks are never owned by the list.
#pragma once
#include <list>

#include "framework/lock.h"
#include "platform/messages.h"

class IWinHook {
public:
    virtual ~IWinHook() = default;
    // Zero: not handled, offer the message to the next hook. Anything else
    // stops the dispatch and is the window procedure's result.
    virtual intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
};

class IWinHookList {
public:
    virtual ~IWinHookList() = default;
    virtual void Add(IWinHook* hook) = 0;
    virtual void Remove(IWinHook* hook) = 0;
    virtual void Clear() = 0;
    virtual intptr_t Dispatch(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
};

// Every operation holds the list's recursive lock for its whole duration,
// so a hook may add or remove hooks from inside OnMessage on this thread.
class CWinHookList final : public IWinHookList {
public:
    void Add(IWinHook* hook) override;
    // Removes every entry equal to `hook`.
    void Remove(IWinHook* hook) override;
    void Clear() override;
    intptr_t Dispatch(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
    size_t Size();

private:
    std::list<IWinHook*> m_Hooks;
    CCriticalSection m_Lock;
};
