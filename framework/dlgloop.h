// The message pump shared by the installer and the uninstaller: the main
// window's own messages, then the user's actions on the dialogs.
#pragma once
#include <cstdint>

#include "framework/dlglist.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

class CWindow;

class CDialogLoop {
public:
    CDialogLoop(plat::IDialogBackend& backend, plat::IClock& clock) : m_Backend(backend), m_Clock(clock) {}

    void SetMainWindow(CWindow* window) { m_pMainWindow = window; }
    CWindow* MainWindow() const { return m_pMainWindow; }
    plat::IDialogBackend& Backend() { return m_Backend; }
    plat::IClock& Clock() { return m_Clock; }
    CDlgList& Dialogs() { return m_Dialogs; }

    // Takes one message or action and hands it on; false when there was none.
    bool PumpOne();
    // Lets up to `count` messages through, pausing 1 ms after each (so the
    // dialogs paint before long work starts).
    void Drain(int count);
    void Sleep(uint32_t ms) { m_Clock.SleepMs(ms); }
    // A scripted run that can no longer go on.
    bool Stalled() const;

private:
    plat::IDialogBackend& m_Backend;
    plat::IClock& m_Clock;
    CWindow* m_pMainWindow = nullptr;
    CDlgList m_Dialogs;
};
