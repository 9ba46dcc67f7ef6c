// The application object: one per process, the first hook of the main
// window, keeper of the run state and of the full-screen/activation rules.
#pragma once
#include <cstdint>
#include <string>

#include "framework/hooks.h"

class CWindow;
class CKeyManager;

enum RunStateKind : int32_t { kNotStarted = 0, kActive = 1, kInactive = 2, kClosing = 3, kDestroyed = 4 };

// What the application object needs from the engine around it.
class IAppEnvironment {
public:
    virtual ~IAppEnvironment() = default;
    virtual int CurrentScreenMode() = 0;  // 0 windowed, 1 scaled, 2 centred
    virtual void SwitchScreenMode(int mode) = 0;
    // The decide input (Enter, keypad Enter, left button) is held.
    virtual bool DecideHeld() = 0;
    // One turn of the main loop; false once it must end.
    virtual bool PumpTurn() = 0;
    virtual void AttachMainMenu() = 0;
    virtual void Wait(uint32_t ms) = 0;
};

// Engine copy.
class CAppBase : public IWinHook {
public:
    ~CAppBase() override;
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    void* m_hInstance = nullptr;
    CWindow* m_pMainWindow = nullptr;
    // The single-instance lock (released with the object).
    intptr_t m_hMutex = -1;
    std::string m_CommandLine;  // first non-empty argument
    int32_t m_RunState = kNotStarted;
    // The engine's input manager while it exists (set and cleared by the
    // start-up and the shutdown).
    CKeyManager* m_pKeyManager = nullptr;
    bool m_bAppActive = false;
    bool m_bModalDialog = false;
    bool m_bMinimisedFromFullScreen = false;
    int m_SavedScreenMode = 0;
    bool m_bMenuShown = false;  // main menu attached in full screen by Alt
    IAppEnvironment* m_pEnv = nullptr;
    // The first erase-background passes; later ones are swallowed.
    bool m_bErasedOnce = false;

private:
    void OnActivate(WindowHandle window, uintptr_t wparam);
    void OnActivateApp(WindowHandle window, uintptr_t wparam);
};

// The reduced copy of the installer and the uninstaller.
class CInstallerAppBase : public IWinHook {
public:
    enum Program { kSetup, kRemover };
    enum : int32_t { kRunning = 0, kDestroyedState = 2 };

    explicit CInstallerAppBase(Program program) : m_Program(program) {}
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    void* m_hInstance = nullptr;
    CWindow* m_pMainWindow = nullptr;
    int32_t m_RunState = kRunning;

private:
    Program m_Program;
};

// Releases the single-instance lock held in `handle` (set by start-up).
void ReleaseInstanceHandle(intptr_t& handle);
