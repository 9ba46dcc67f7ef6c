/*
 * Pumps one item at a time, trying the main window's queue before the dialog backend.
 */
#include "framework/dlgloop.h"

#include "framework/window.h"

bool CDialogLoop::PumpOne() {
    if (m_pMainWindow) {
        WinMessage msg;
        if (m_pMainWindow->Platform()->PeekMessage(msg)) {
            m_pMainWindow->Platform()->DispatchMessage(msg);
            return true;
        }
    }
    plat::DialogEvent ev;
    if (!m_Backend.NextEvent(ev)) return false;
    // The result is ignored: an event that no listed dialog takes is still consumed and counts as
    // one.
    m_Dialogs.RouteMessage(ev);
    return true;
}

void CDialogLoop::Drain(int count) {
    for (int i = 0; i < count; ++i) {
        PumpOne();
        m_Clock.SleepMs(1);
    }
}

bool CDialogLoop::Stalled() const {
    std::string why;
    return m_Backend.Stalled(why);
}
