#include "engine/shell/process.h"

#include <cstdio>
#include <new>

#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/screen/surface.h"
#include "engine/core/clock.h"
#include "engine/core/cpu.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/screenmode.h"
#include "engine/shell/tavbase.h"
#include "engine/core/warning.h"
#include "framework/window.h"
#include "platform/instance.h"
#include "platform/signals.h"
#include "resources/tav28/menus.h"

namespace {
CProcess* g_process = nullptr;

// The warning box belongs to the main window: it comes forward first.
void RaiseMainWindow() {
    if (CProcess* p = CurrentProcess(); p && p->m_pWindow && p->m_pWindow->Handle()) {
        p->m_pWindow->ToForeground();
        p->m_pWindow->SetFocus();
    }
}
}  // namespace

CProcess* CurrentProcess() { return g_process; }

CProcess::CProcess(plat::IWindow* platformWindow) : m_pPlatformWindow(platformWindow) {
    m_App.m_pEnv = this;
    g_process = this;
    SetWarningOwner(RaiseMainWindow);
}

CProcess::~CProcess() {
    ShutdownApplication(*this);
    if (g_process == this) {
        g_process = nullptr;
        SetWarningOwner(nullptr);
    }
}

int CProcess::CurrentScreenMode() { return m_Display.screenMode; }
void CProcess::SwitchScreenMode(int mode) { SetScreenMode(*this, mode); }
bool CProcess::DecideHeld() { return m_pKeys && m_pKeys->IsHeld(kInputDecide); }
bool CProcess::PumpTurn() {
    bool more = Pump(*this);
    if (m_pCore) m_pCore->FrameStep();
    return more;
}
void CProcess::AttachMainMenu() {
    if (m_pWindow) m_pWindow->SetMenu(&m_Menu);
}
void CProcess::Wait(uint32_t ms) { SleepFor(ms); }

bool InitApplication(CProcess& p, const StartupOptions& options) {
    // 1. Single instance: a second copy ends without a word.
    p.m_App.m_hMutex = plat::AcquireInstanceLock(CProcess::kMutexName);
    if (p.m_App.m_hMutex < 0) return false;
    // 2-3. Command line and instance.
    p.m_App.m_CommandLine = options.commandLine;
    // 4. The clock is chosen by whoever installed it (monotonic or virtual).
    // 5. Processor probe.
    p.m_CpuLevel = CpuLevel();
    if (p.m_CpuLevel < 1 || p.m_CpuLevel > 4) ShowWarning("CPUID調査に失敗しました。");
    p.m_MmxAvailable = MmxFromLevel(p.m_CpuLevel);
    p.m_Display.mmxAvailable = &p.m_MmxAvailable;
    // 6. EngineHeap.
    p.m_pHeap.reset(new (std::nothrow) CEngineHeap());
    SetEngineHeap(p.m_pHeap.get());
    // 8. The window object, the application object as its first hook.
    if (options.fault != StartupFault::Window) p.m_pWindow.reset(new (std::nothrow) CWindow(p.m_pPlatformWindow));
    if (!p.m_pWindow || !p.m_pPlatformWindow) {
        ShowWarning("Window Class の作成に失敗しました");
        return false;
    }
    p.m_App.m_pMainWindow = p.m_pWindow.get();
    p.m_pWindow->Hooks().Add(&p.m_App);
    // 9. Create the window.
    p.m_Menu = BuildMenu101();
    WindowParams params;
    params.menu = &p.m_Menu;
    params.height = kScreenHeight;
    params.width = kScreenWidth;
    params.style = kMainWindowStyle;
    params.caption = "LanternTide";
    params.className = "TAV";
    int created = options.fault == StartupFault::WindowCreate ? 2 : p.m_pWindow->Create(params);
    if (created != 0) {
        ShowWarning("ウィンドウの作成に失敗しました。");
        return false;
    }
    // 10. Centre the windowed frame on the desktop.
    PlaceWindowed(p);
    // 11. The display object, and the window's picture output.
    if (options.fault != StartupFault::Display) p.m_pDisplayObject.reset(new (std::nothrow) CDisplayObject());
    if (!p.m_pDisplayObject) {
        ShowWarning("DirectDrawクラスの作成に失敗しました。");
        return false;
    }
    p.m_Display.output = p.m_pPlatformWindow->Video();
    if (!p.m_Display.output) {
        ShowWarning("DirectDrawクラスの初期化に失敗しました。");
        return false;
    }
    SetDisplayContext(&p.m_Display);
    p.m_DisplayReady = true;
    // 12. Input manager.
    p.m_pKeys.reset(new (std::nothrow) CKeyManager());
    if (!p.m_pKeys) {
        ShowWarning("キーマネージャークラスの作成に失敗しました。");
        return false;
    }
    if (options.fault == StartupFault::KeyManager || !p.m_pKeys->Initialise(p.m_pPlatformWindow)) {
        ShowWarning("キーマネージャークラスの初期化に失敗しました。");
        return false;
    }
    p.m_pKeys->SetLogicalSize(kScreenWidth, kScreenHeight);
    p.m_App.m_pKeyManager = p.m_pKeys.get();
    // 13-14. Character check and the dirty-area collector.
    p.m_pCharaCheck.reset(new (std::nothrow) CCharaCheck());
    if (!p.m_pCharaCheck) {
        ShowWarning("キャラ識別チェッククラスの作成に失敗しました。");
        return false;
    }
    p.m_pDrawRect.reset(new (std::nothrow) CDrawRect());
    if (!p.m_pDrawRect) {
        ShowWarning("DrawRectクラスの作成に失敗しました。");
        return false;
    }
    p.m_Display.drawRect = p.m_pDrawRect.get();
    // 15-16. The core and its initialisation.
    if (options.fault != StartupFault::Core) p.m_pCore.reset(new (std::nothrow) CTavBase(p));
    if (!p.m_pCore) {
        ShowWarning("TAVクラスの作成に失敗しました。");
        return false;
    }
    p.m_pCore->SetProgramFolder(options.gameFolder);
    if (options.fault == StartupFault::CoreInit ||
        !p.m_pCore->Initialise(p.m_pKeys.get(), p.m_pWindow.get(), nullptr))
        return false;
    // 17. Hook order: application, core, input manager.
    p.m_pWindow->Hooks().Add(p.m_pCore.get());
    p.m_pWindow->Hooks().Add(p.m_pKeys.get());
    // 18-20.
    p.m_pWindow->Show(plat::ShowCommand::Normal);
    p.m_pWindow->ToForeground();
    p.m_pWindow->SetFocus();
    p.m_pPlatformWindow->SetTextInput(false, {});
    p.m_App.m_RunState = kActive;
    plat::WatchTermination();
    return true;
}

int ReportStartupFailure(const CProcess& p) {
    // Handing over to the installed copy ends the start-up without a fault.
    if (!p.m_RelaunchProgram.empty()) return 0;
    if (p.m_App.m_hMutex < 0) std::fprintf(stderr, "tav28: another instance of the game is running\n");
    else std::fprintf(stderr, "tav28: start-up failed\n");
    return 1;
}

bool Pump(CProcess& p) {
    plat::IWindow* w = p.m_pPlatformWindow;
    // A termination request (SIGTERM) ends the game at once, in order: no
    // question, the window goes as after a "yes", and the loop's end runs
    // the engine shutdown that saves what must be kept.
    if (plat::TerminationRequested() && p.m_pCore && p.m_pCore->m_Loop.m_QuitFlag != 1) p.m_pCore->Terminate();
    WinMessage msg;
    if (w->PeekMessage(msg)) w->DispatchMessage(msg);
    w->Flush();
    uint32_t now = CurrentTime();
    uint32_t last = p.m_pCore ? p.m_pCore->m_Loop.m_LastPumpTime : now;
    if (w->ProcessActive()) SleepFor(now - last <= 33 ? 1 : 0);
    else SleepFor(30);
    if (!p.m_pCore) return false;
    p.m_pCore->m_Loop.m_LastPumpTime = CurrentTime();
    return p.m_pCore->m_Loop.m_QuitFlag != 1;
}

void RunMainLoop(CProcess& p, const std::function<void()>& beforeShutdown) {
    CTavBase& core = *p.m_pCore;
    core.PreLoop();
    while (Pump(p)) {
        core.InputStep();
        core.FrameStep();
    }
    if (beforeShutdown) beforeShutdown();
    core.Shutdown();
}

void ShutdownApplication(CProcess& p) {
    plat::StopWatchingTermination();
    // Window first: destroying it sends the destroy message to the hooks
    // that still exist.
    if (p.m_pWindow) {
        if (p.m_pPlatformWindow && p.m_pPlatformWindow->Exists()) p.m_pPlatformWindow->Destroy();
        p.m_pWindow.reset();
    }
    p.m_App.m_pMainWindow = nullptr;
    if (p.m_pDisplayObject) {
        p.m_pDisplayObject->Release();
        p.m_pDisplayObject.reset();
    }
    if (p.m_DisplayReady) {
        SetDisplayContext(nullptr);
        p.m_DisplayReady = false;
    }
    if (p.m_pKeys) {
        p.m_pKeys->Release();
        p.m_pKeys.reset();
    }
    p.m_App.m_pKeyManager = nullptr;
    ReleaseInstanceHandle(p.m_App.m_hMutex);
    p.m_pCore.reset();
    if (p.m_pCharaCheck) {
        delete[] p.m_pCharaCheck->m_pTable;
        p.m_pCharaCheck.reset();
    }
    p.m_pDrawRect.reset();
    if (p.m_pHeap) {
        SetEngineHeap(nullptr);
        p.m_pHeap.reset();
    }
}
