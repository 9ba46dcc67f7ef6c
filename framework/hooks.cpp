#include "framework/hooks.h"

#include <vector>

void CWinHookList::Add(IWinHook* hook) {
    ScopedLock lock(m_Lock);
    m_Hooks.push_back(hook);
}

void CWinHookList::Remove(IWinHook* hook) {
    ScopedLock lock(m_Lock);
    m_Hooks.remove(hook);
}

void CWinHookList::Clear() {
    ScopedLock lock(m_Lock);
    m_Hooks.clear();
}

size_t CWinHookList::Size() {
    ScopedLock lock(m_Lock);
    return m_Hooks.size();
}

intptr_t CWinHookList::Dispatch(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ScopedLock lock(m_Lock);
    // Walk a snapshot: hooks added or removed during the dispatch take effect
    // for the next message, and removing one never invalidates the walk.
    std::vector<IWinHook*> hooks(m_Hooks.begin(), m_Hooks.end());
    for (IWinHook* hook : hooks) {
        bool present = false;
        for (IWinHook* h : m_Hooks) present = present || h == hook;
        if (!present) continue;  // removed by an earlier hook of this dispatch
        if (intptr_t r = hook->OnMessage(window, message, wparam, lparam)) return r;
    }
    return 0;
}
