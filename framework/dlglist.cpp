/*
 * Keeps dialog pointers under a lock and passes idle calls and user events on to them.
 */
#include "framework/dlglist.h"

#include <algorithm>

void CDlgList::Add(CDialog* dialog) {
    ScopedLock lock(m_Lock);
    m_Dialogs.push_back(dialog);
}

void CDlgList::Remove(CDialog* dialog) {
    ScopedLock lock(m_Lock);
    std::erase(m_Dialogs, dialog);
}

void CDlgList::Clear() {
    ScopedLock lock(m_Lock);
    m_Dialogs.clear();
}

void CDlgList::IdleAll() {
    ScopedLock lock(m_Lock);
    // A copy, because an idle call may add or remove dialogs.
    std::vector<CDialog*> dialogs = m_Dialogs;
    // A dialog removed during this pass is still in the copy, so it must stay alive until the pass
    // ends.
    for (CDialog* d : dialogs) d->Idle();
}

int CDlgList::RouteMessage(const plat::DialogEvent& event) {
    ScopedLock lock(m_Lock);
    std::vector<CDialog*> dialogs = m_Dialogs;
    for (CDialog* d : dialogs) {
        if (!d->Window() || d->Window() != event.window) continue;
        if (event.kind == plat::DialogEvent::Close)
            d->DialogProc(WinMessage{kMsgSysCommand, kScClose, 0});
        else
            d->DialogProc(WinMessage{kMsgCommand, static_cast<uintptr_t>(event.id), 0});
        // The event counts as taken once its window is found, whatever DialogProc returned.
        return 1;
    }
    return 0;
}
