// The process-wide objects of the engine program, created once in a fixed
// order by InitApplication and torn down in order by ShutdownApplication.
// One CProcess owns them all, so a test can build a whole engine.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/heap.h"
#include "framework/appbase.h"
#include "platform/window.h"

class CWindow;
class CKeyManager;
class CTavBase;
class CDrawRect;
class CDisplayObject;
namespace plat {
class IWindow;
}

// A record of five integers used by the scene's voice and character code.
struct CCharaCheck {
    int32_t* m_pTable = nullptr;
    int32_t m_TimeStamp = 0;
    int32_t m_A = 6;
    int32_t m_B = 41;
    int32_t m_C = 47;
};

// Which step of start-up to make fail (tests of the failure messages).
enum class StartupFault { None, Window, WindowCreate, Display, KeyManager, Core, CoreInit };

struct StartupOptions {
    std::string commandLine;  // first non-empty argument
    std::string gameFolder;   // where the game data is read from
    StartupFault fault = StartupFault::None;
};

// Why InitApplication returned false.
enum class StartupFailure {
    None,
    OtherInstance,  // another copy holds the instance lock
    NoLock,         // the lock file cannot be made (no usable runtime folder)
    Failed,         // a step failed after showing its warning
};

class CProcess final : public IAppEnvironment {
public:
    static constexpr const char* kMutexName = "_T_A_V_2_8_";

    explicit CProcess(plat::IWindow* platformWindow);
    ~CProcess() override;

    // IAppEnvironment
    int CurrentScreenMode() override;
    void SwitchScreenMode(int mode) override;
    bool DecideHeld() override;
    bool PumpTurn() override;
    void AttachMainMenu() override;
    void Wait(uint32_t ms) override;

    CAppBase m_App;
    // Menu 101, loaded at start-up and given to the window.
    plat::Menu m_Menu;
    plat::IWindow* m_pPlatformWindow;
    std::unique_ptr<CWindow> m_pWindow;
    std::unique_ptr<CDisplayObject> m_pDisplayObject;  // the movie player's surfaces
    std::unique_ptr<CKeyManager> m_pKeys;
    std::unique_ptr<CCharaCheck> m_pCharaCheck;
    std::unique_ptr<CDrawRect> m_pDrawRect;
    std::unique_ptr<CTavBase> m_pCore;
    std::unique_ptr<CEngineHeap> m_pHeap;
    DisplayContext m_Display;
    // The windowed runner asks for the sound card; otherwise (and when it
    // does not open) the core plays on a silent device run by the clock.
    bool m_bSoundCard = false;
    int m_CpuLevel = 0;
    int m_MmxAvailable = 0;
    bool m_DisplayReady = false;
    // Set when the installed copy is to run instead of this one: started
    // with the same arguments once this process has shut down.
    std::string m_RelaunchProgram;
    StartupFailure m_Failure = StartupFailure::None;
    // Why the instance lock could not be made (StartupFailure::NoLock).
    std::string m_FailureText;
};

// The spine: start-up, one loop turn, the loop, teardown. After a false
// start-up, process.m_Failure says why.
bool InitApplication(CProcess& process, const StartupOptions& options);
// After InitApplication failed: prints why on standard error in one line
// (the warning box, when there was one, has said the details) and returns
// the program's exit status for it, 1.
int ReportStartupFailure(const CProcess& process);
bool Pump(CProcess& process);
// `beforeShutdown` runs after the last turn, while the engine still holds
// its state (the headless runner's dumps).
void RunMainLoop(CProcess& process, const std::function<void()>& beforeShutdown = {});
void ShutdownApplication(CProcess& process);

// The process whose main window the warning box belongs to (set while one
// is running).
CProcess* CurrentProcess();
