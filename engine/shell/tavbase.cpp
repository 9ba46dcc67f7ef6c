#include "engine/shell/tavbase.h"

#include "engine/scene/compose/composer.h"

#include <cstring>
#include <vector>

#include "engine/graphics/blit/alphatable.h"
#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/savedata/savefolder.h"
#include "engine/savedata/thumbnail.h"
#include "engine/scene/movie/scenemovie.h"
#include "engine/scene/scene.h"
#include "engine/screens/mixtable.h"
#include "engine/scene/sound/scenesound.h"
#include "engine/screens/progmode.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/shell/installation.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/process.h"
#include "engine/shell/screenmode.h"
#include "engine/core/warning.h"
#include "framework/window.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/path.h"

CTavBase::CTavBase(CProcess& process)
    : m_Process(process), m_Host(*this, m_Scene), m_SceneShell(*this, process), m_ScreenHost(*this, process), m_CommentBox(process) {
    // The fades of the screens mix through this table, built once.
    m_ProductTable.reset(new uint8_t[kProductTableSize]);
    BuildProductTable(m_ProductTable.get());
    // These three screens need just the host; the group after them also takes the extra host.
    for (IProgMode* screen : {static_cast<IProgMode*>(&m_MsgMode), static_cast<IProgMode*>(&m_ConfigMode),
                              static_cast<IProgMode*>(&m_SaveMode)})
        screen->SetHost(&m_ScreenHost);
    for (CFadeMode* screen : {static_cast<CFadeMode*>(&m_EndMode), static_cast<CFadeMode*>(&m_BlandLogo),
                              static_cast<CFadeMode*>(&m_CGMode), static_cast<CFadeMode*>(&m_HMode),
                              static_cast<CFadeMode*>(&m_BGMMode), static_cast<CFadeMode*>(&m_MovieMode),
                              static_cast<CFadeMode*>(&m_StigmaMode)}) {
        screen->SetHost(&m_ScreenHost);
        screen->SetExtra(&m_ExtraHost);
    }
    m_SaveMode.SetStore(&m_SlotStore, &m_CommentBox);
    // Saving and loading share one screen object; the kind handed over in RunScreen tells it which
    // one was asked for.
    m_Screens[kScreenSave] = &m_SaveMode;
    m_Screens[kScreenLoad] = &m_SaveMode;
    m_Screens[kScreenConfig] = &m_ConfigMode;
    m_Screens[kScreenCGGallery] = &m_CGMode;
    m_Screens[kScreenSceneReplay] = &m_HMode;
    m_Screens[kScreenMusicRoom] = &m_BGMMode;
    m_Screens[kScreenEndingList] = &m_EndMode;
    m_Screens[kScreenStatus] = &m_StigmaMode;
    // Slot 0 is the logo run by PreLoop. OpenScreen refuses kind 0, so it cannot be opened that
    // way.
    m_Screens[0] = &m_BlandLogo;
}

// Shutdown may already have run from a failed Initialise, so its steps have to bear a second pass.
CTavBase::~CTavBase() { Shutdown(); }

bool CTavBase::Initialise(CKeyManager* keys, CWindow* window, void*) {
    m_pWindow = window;
    // The save screen's text boxes join the hook list ahead of the core.
    m_SaveMode.SetStore(&m_SlotStore, m_CommentBox.Create(window) ? &m_CommentBox : nullptr);
    m_pKeys = keys;
    plat::IWindow* pw = window->Platform();
    // Reading the font configuration overlaps the installation, system
    // file, archive, sound and screen work below; the first font use (the
    // message window's, as the scene attaches) comes after Finish.
    plat::FontConfigWarmup fontConfig;

    // Global set-up. The settings come first: the screen mode, the text
    // font and the sound levels read them.
    pw->SetCaption("LanternTide");
    Installation install = ResolveInstallation(m_Install.m_ProgramFolder, plat::ExecutablePath());
    m_Install.m_FullInstall = install.fullInstall;
    m_Install.m_VoiceArchivePath = install.voiceArchivePath;
    if (install.relaunch) {
        // The installed copy runs instead: this one ends here and starts it.
        m_Install.m_Relaunch = 1;
        m_Process.m_RelaunchProgram = install.registeredProgram;
        return false;
    }
    m_SaveData.Attach(ChooseSaveFolder(m_Install.m_ProgramFolder), nullptr, &m_Scene, &m_Settings, &m_SlotShell);
    m_SaveData.LoadSystemFile();
    m_Flags.m_ContentSwitch = m_Settings.Current().contentSwitch;
    if (pw->DesktopBitsPerPixel() == 8) {
        plat::ShowMessageBox("中止", "65536色以上のカラーモードでお楽しみ下さい。", plat::MsgButtons::Ok,
                             plat::MsgIcon::Warning);
        return false;
    }
    int mode = m_Process.m_Display.screenMode;
    if (mode == kWindowed && pw->DesktopWidth() == kScreenWidth) mode = kFullScreenScaled;
    if (mode == kWindowed) {
        window->SetMenu(&MainMenu());
        pw->DrawMenuBar();
    }
    m_Loop.m_RunScript = 0;

    // Script and scene set-up. The archives open without checking: a lookup
    // in one that failed reports the entry missing, and its caller says so.
    // The voice archive's directory is read, then the file closed until needed.
    m_Archives[kArcGraphics].Open(plat::JoinPath(m_Install.m_ProgramFolder, "GRP.AOS"), 0);
    m_Archives[kArcScripts].Open(plat::JoinPath(m_Install.m_ProgramFolder, "SCR.AOS"), 0);
    if (!m_Install.m_VoiceArchivePath.empty() && m_Archives[kArcVoices].Open(m_Install.m_VoiceArchivePath, 0))
        m_Archives[kArcVoices].Close();
    m_Archives[kArcMusic].Open(plat::JoinPath(m_Install.m_ProgramFolder, "BGM.AOS"), 0);
    m_Archives[kArcEffects].Open(plat::JoinPath(m_Install.m_ProgramFolder, "SE.AOS"), 0);
    StartSound();

    // The four screens, the display screen last.
    for (VirtualScreen*& vs : m_VirtualScreens) {
        vs = CreateVirtualScreen(m_Process.m_Display.mmxAvailable);
        if (!vs) return false;
    }
    Display().displayScreen = m_VirtualScreens[3];
    m_pAntiFont = std::make_unique<CAntiFont>(m_Process.m_Display.mmxAvailable);
    m_pAntiFont->InitAntiFont();
    InstallAntiFont(m_pAntiFont.get());
    if (mode != kWindowed) {
        m_Process.m_Display.screenMode = kWindowed;
        SetScreenMode(m_Process, mode);
    }
    m_Buffers.image = static_cast<uint8_t*>(EngineAlloc(kImageReadBufferSize));
    m_Buffers.packed = static_cast<uint8_t*>(EngineAlloc(kPackedReadBufferSize));
    if (m_Buffers.image) m_Buffers.imageSize = kImageReadBufferSize;
    if (m_Buffers.packed) m_Buffers.packedSize = kPackedReadBufferSize;
    m_AlphaTable.reset(new uint8_t[256 * 256]);
    BuildAlphaTable(m_AlphaTable.get());
    m_Scene.SetTextMode(0);
    m_Flags.m_SaveEnabled = 0;
    m_Flags.m_LoadEnabled = 0;

    // Variables, constants and the bottom frame, then "START" at "START".
    ScriptEnvironment env;
    env.gameFolder = m_Install.m_ProgramFolder;
    env.archive = &m_Archives[kArcScripts];
    env.buffers = m_Buffers;
    m_pScript = std::make_unique<CScriptEngine>(m_Host, env);
    m_Host.SetScript(m_pScript.get());
    m_SaveData.Attach(m_SaveData.Folder(), m_pScript.get(), &m_Scene, &m_Settings, &m_SlotShell);
    m_SaveData.LoadScriptFiles();
    m_pPictures = std::make_unique<CPictureLoader>(m_Buffers, m_Archives[kArcGraphics], m_Install.m_ProgramFolder);
    SceneContext scene;
    scene.screens = {m_VirtualScreens[kScreenIndexDisplay], m_VirtualScreens[kScreenIndexBase],
                     m_VirtualScreens[kScreenIndexScene], m_VirtualScreens[kScreenIndexWork]};
    scene.pictures = m_pPictures.get();
    scene.settings = &m_Settings;
    scene.script = m_pScript.get();
    m_pSceneSound = std::make_unique<CSceneSound>(m_Scene, m_Sound);
    scene.sound = m_pSceneSound.get();
    {
        MovieSetup movie;
        movie.display = m_Process.m_pDisplayObject.get();
        movie.sound = &m_Sound;
        movie.settings = &m_Settings.Current();
        // A virtual clock only moves as the main loop sleeps: the clip's
        // frames must then be taken in step with it.
        movie.driven = &EngineClock() != &plat::SystemClock();
        plat::IWindow* window = m_pWindow->Platform();
        m_pSceneMovie = std::make_unique<CSceneMovie>(m_Scene, movie, m_Install.m_ProgramFolder,
                                                      [window] { window->PostMessage(kMsgClipNotify, 0, 0); });
    }
    scene.clip = m_pSceneMovie.get();
    m_MovieMode.SetPlayer(&m_pSceneMovie->Player());
    scene.cursorX = &m_Loop.m_CursorX;
    scene.cursorY = &m_Loop.m_CursorY;
    scene.mmxAvailable = m_Process.m_Display.mmxAvailable;
    scene.shell = &m_SceneShell;
    scene.gameFolder = m_Install.m_ProgramFolder;
    fontConfig.Finish();
    m_Scene.Attach(scene);
    m_pSceneSound->RegisterCommands(m_Scene.Commands());
    m_pSceneMovie->RegisterCommands(m_Scene.Commands());
    m_pScript->Start();
    m_Step = kStepSceneReset;

    // The secondary frame buffer keeps the last scene frame behind screens.
    m_pSecondary = std::make_unique<CBuffer>();
    if (m_pSecondary->CreateBuffer(0, kScreenWidth, kScreenHeight, m_Process.m_Display.mmxAvailable) != 0) {
        ShowWarning("各モードのセカンダリサーフェース生成に失敗しました");
        Shutdown();
        return false;
    }
    ApplyContentSwitch();
    m_Loop.m_QuitFlag = 0;
    return true;
}

void CTavBase::StartSound() {
    // Our own mixer cannot fail to start; without a sound card the game runs
    // on a silent device, so ends are still reported and no wait hangs.
    if (m_Process.m_bSoundCard) m_pAudio = plat::OpenSdlAudio();
    // Covers both a machine without a sound card and a device that could not be opened.
    if (!m_pAudio) m_pAudio = plat::CreateClockAudio(EngineClock());
    plat::IAudioDevice* device = m_pAudio.get();
    SoundSetup setup;
    setup.gameFolder = m_Install.m_ProgramFolder;
    setup.settings = &m_Settings.Current();
    setup.device = device;
    setup.music = {&m_Archives[kArcMusic], plat::JoinPath(m_Install.m_ProgramFolder, "BGM.AOS")};
    setup.effects = {&m_Archives[kArcEffects], plat::JoinPath(m_Install.m_ProgramFolder, "SE.AOS")};
    setup.voices = {&m_Archives[kArcVoices], m_Install.m_VoiceArchivePath};
    plat::IWindow* window = m_pWindow->Platform();
    // The end of a sound comes back through the window's message queue to OnMessage. The callback
    // holds the platform window's pointer, so the window has to outlive the sound manager's use of
    // it.
    setup.postEnded = [window](int channel) { window->PostMessage(kMsgSoundEnded, uintptr_t(channel), 0); };
    m_Sound.InitSound(setup);
}

plat::Menu& CTavBase::MainMenu() { return m_Process.m_Menu; }

void CTavBase::SetTitleReturnEnabled(bool enabled) {
    if (plat::MenuItem* item = MainMenu().Find(kCmdTitleReturn)) item->greyed = !enabled;
    // In full screen the menu is detached, so only its item changes and nothing is redrawn.
    if (m_pWindow && m_pWindow->Platform()->GetMenu() == &MainMenu()) m_pWindow->Platform()->DrawMenuBar();
}

// Does the work between Initialise and the main loop. The logo gets neither a secondary nor a work
// surface, unlike the screens opened by RunScreen.
void CTavBase::PreLoop() {
    m_Scene.LoadWindowParts();
    m_Flags.m_ScreenActive = 1;
    SetTitleReturnEnabled(false);
    // The brand logo runs here once its screen is installed.
    if (IProgMode* logo = m_Screens[0]) {
        ScreenSurfaces surfaces;
        surfaces.display = Display().displayScreen;
        surfaces.mixProduct = m_ProductTable.get();
        surfaces.mmxAvailable = m_Process.m_Display.mmxAvailable;
        logo->Describe(surfaces);
        m_pWindow->Hooks().Add(logo);
        // On the stack of open screens the logo receives a close request through OnClose instead
        // of the quit question appearing over it.
        m_OpenScreens.push_back(logo);
        logo->Run();
        m_OpenScreens.pop_back();
        m_pWindow->Hooks().Remove(logo);
        // Posted once the logo is off the stack, so that the core itself handles the close and
        // asks the quit question.
        if (logo->CloseRequested()) m_pWindow->Platform()->PostMessage(kMsgClose, 0, 0);
    }
    // When the game is already ending, the screen flag stays set and the title command stays
    // greyed.
    if (!m_Loop.m_QuitFlag) {
        m_Flags.m_ScreenActive = 0;
        SetTitleReturnEnabled(true);
    }
}

// Keeps whole frames running while the key is down, so animation and sound go on during a long
// press. It ends on release or when Pump reports that the loop should stop.
int CTavBase::WaitForRelease(uint32_t mask, bool skipStep) {
    while (m_pKeys->IsHeld(mask) && Pump(m_Process)) {
        if (skipStep) m_Scene.SkipStep();
        FrameStep();
    }
    return 1;
}

void CTavBase::InputStep() {
    CKeyManager& k = *m_pKeys;
    IScene* s = &m_Scene;
    uint32_t wait = s->SceneWait();
    bool prompt = wait == kWaitLinePrompt || wait == kWaitPagePrompt || wait == kWaitSelection;

    if (k.IsHeld(kInputDecide)) {
        int tm = s->TextMode();
        if (tm != kTextFreshPage && tm != 3) s->Advance();
        WaitForRelease(kInputDecide, false);
        // A pointer that moved and clicked between two frames clicks where
        // it is now, not where the last frame saw it.
        TakeCursor();
        s->Click();
        return;
    }
    if (k.IsHeld(kInputCancel)) {
        WaitForRelease(kInputCancel, false);
        s->Cancel();
        return;
    }
    for (uint32_t in : {kInputUp, kInputDown}) {
        if (k.IsHeld(in)) {
            WaitForRelease(in, false);
            s->Key(in);
            return;
        }
    }
    for (uint32_t in : {kInputLeft, kInputRight, kInputShift})
        if (k.IsHeld(in)) return;
    if (k.IsHeld(kInputSkip)) {
        s->Key(kInputSkip);
        WaitForRelease(kInputSkip, true);
        if (s->DisplayMode() == kDisplaySkipHeld) s->SetDisplayMode(kDisplayTyping);
        return;
    }
    for (uint32_t in : {kInputPageUp, kInputPageDown, kInputHome, kInputEnd}) {
        if (k.IsHeld(in)) {
            WaitForRelease(in, false);
            s->Key(in);
            return;
        }
    }
    if (k.IsHeld(kInputZ) || k.IsHeld(kInputX)) {
        bool save = k.IsHeld(kInputZ);
        uint32_t mask = save ? kInputZ : kInputX;
        if (prompt && s->AnyWindowVisible()) {
            WaitForRelease(mask, false);
            if (OpenScreen(save ? kScreenSave : kScreenLoad) && s->SceneWait() == kWaitSelection)
                s->RestoreSelectionCursor();
        }
        return;
    }
    if (k.IsHeld(kInputC)) {
        if (prompt) {
            WaitForRelease(kInputC, false);
            // Through the window: the next frame hands it to the wheel action.
            m_pWindow->Platform()->PostMessage(kMsgMouseWheel, static_cast<uintptr_t>(1) << 16, 0);
        }
        return;
    }
    if (k.IsHeld(kInputV)) {
        if (prompt) {
            WaitForRelease(kInputV, false);
            s->ToggleSkip();
        }
    }
}

void CTavBase::TakeCursor() {
    if (m_pKeys->CursorFrozen()) return;
    const LogicalPoint c = m_pKeys->CursorLogical();
    m_Loop.m_CursorX = c.x;
    m_Loop.m_CursorY = c.y;
}

void CTavBase::FrameStep() {
    m_Loop.m_InFrame = 1;
    TakeCursor();
    if (uintptr_t wheel = m_pKeys->PendingWheel()) {
        m_Scene.Wheel(wheel);
        m_pKeys->ClearPendingWheel();
    }
    m_Scene.FrameUpdate(*m_pKeys);
    m_Sound.UpdateSound();
    if (m_pSceneMovie) m_pSceneMovie->Update();
    m_Loop.m_InFrame = 0;

    if (m_Loop.m_RunScript != 1) {
        m_Loop.m_RunScript = 1;
        ++m_Loop.m_FrameCount;
        if (m_AfterFrame) m_AfterFrame();
        return;
    }
    m_Loop.m_RunScript = 0;

    if (m_pScript) m_pScript->BeginFrame();
    do {
        m_Loop.m_ContinueLines = 0;
        m_Loop.m_InFrame = 1;
        if (m_Step == kStepSceneReset) SceneReset();
        else ExecuteStep();
        m_Loop.m_InFrame = 0;
        int32_t rs = m_Process.m_App.m_RunState;
        if (m_Loop.m_StopLines == 1 || rs == kClosing || rs == kDestroyed) {
            m_Loop.m_StopLines = 0;
            m_Loop.m_ContinueLines = 0;
        }
    } while (m_Loop.m_ContinueLines == 1);

    uint32_t now = CurrentTime();
    if (now - m_Loop.m_LastTick > 32) {
        m_Loop.m_LastTick = now;
        m_Scene.Tick();
    }
    if (m_Scene.TextTyping()) {
        uint32_t w = m_Scene.SceneWait();
        // A loaded statement stopped at its "\p" prompt waits out the
        // load's fade-in, which then puts the prompt back.
        if (w != kWaitLinePrompt && w != kWaitPagePrompt && w != kWaitTextLog && w != kWaitEffect) {
            m_Loop.m_RunScript = 1;
            m_Scene.TextStep();
        }
    }
    PresentFrame(m_Process);
    ++m_Loop.m_FrameCount;
    if (m_AfterFrame) m_AfterFrame();
}

// Runs once for each request: it switches the step procedure back to line execution and leaves the
// scene in the running state, so the following step can execute a line.
void CTavBase::SceneReset() {
    m_Scene.Reset();
    m_Scene.SetDisplayMode(kDisplayTyping);
    m_Scene.SetSceneWait(kWaitRunning);
    m_Step = kStepExecute;
    if (m_Scene.TextMode() == kTextFreshPage) {
        m_Flags.m_SaveEnabled = 1;
        m_Flags.m_LoadEnabled = 1;
    }
}

// Returns at once; the wait is over when ExecuteStep finds the deadline passed or a skip active.
void CTavBase::StartTimedWait(uint32_t ms) {
    m_Loop.m_WaitUntil = CurrentTime() + ms;
    m_Scene.SetSceneWait(kWaitTimer);
}

void CTavBase::ExecuteStep() {
    IScene* s = &m_Scene;
    if (s->SceneWait() == kWaitTimer) {
        int32_t dm = s->DisplayMode();
        bool skipping = dm == kDisplaySkipHeld || dm == kDisplaySkipToggled;
        // The signed difference keeps working across a clock wrap: with a deadline of 5 and a
        // clock of 0xFFFFFFFA it is -11, so the wait goes on. It ends at exactly 0.
        if (skipping || static_cast<int32_t>(CurrentTime() - m_Loop.m_WaitUntil) >= 0) {
            s->SetSceneWait(kWaitRunning);
        } else {
            m_Loop.m_RunScript = 0;
            return;
        }
    }
    s->SettleBeforeLine();
    // The wait is read after the scene has settled, and a line runs only if nothing is being
    // waited for.
    if (!s || s->SceneWait() == kWaitRunning) {
        m_Loop.m_RunScript = 1;
        if (m_pScript) m_pScript->ExecuteLine();
    }
}

// The quick variants obey the same two flags as the full screens; other kinds are not restricted
// here.
bool CTavBase::ScreenMayOpen(int kind) const {
    if ((kind == kScreenSave || kind == kScreenQuickSave) && !m_Flags.m_SaveEnabled) return false;
    if ((kind == kScreenLoad || kind == kScreenQuickLoad) && !m_Flags.m_LoadEnabled) return false;
    return true;
}

// A null screen empties the slot, after which OpenScreen reports failure for that kind. Kinds out
// of range are ignored.
void CTavBase::SetScreen(int kind, IProgMode* screen) {
    if (kind < 0 || kind >= kScreenKindCount) return;
    m_Screens[kind] = screen;
    if (screen) screen->SetHost(&m_ScreenHost);
}

bool CTavBase::QuickSave() {
    VirtualScreen* display = Display().displayScreen;
    std::vector<uint32_t> thumbnail;
    // Without display pixels the slot is still saved, just without a thumbnail.
    if (display && display->m_pBits) {
        thumbnail.resize(size_t(kThumbnailWidth) * kThumbnailHeight);
        ReduceToThumbnail(display->m_pBits, thumbnail.data());
    }
    return m_SaveData.SaveSlot(kQuickSlot, thumbnail.empty() ? nullptr : thumbnail.data(), kThumbnailWidth,
                               kThumbnailHeight) == 1;
}

bool CTavBase::QuickLoad() { return m_SaveData.LoadSlot(kQuickSlot, 1) == 1; }

// Returns whether the request was carried out. The quick kinds work directly on the quick slot and
// open no screen.
bool CTavBase::OpenScreen(int kind, int argument) {
    if (kind <= 0 || kind >= kScreenKindCount) return false;
    if (!ScreenMayOpen(kind)) return false;
    if (kind == kScreenQuickSave) return QuickSave();
    if (kind == kScreenQuickLoad) return QuickLoad();
    IProgMode* screen = m_Screens[kind];
    if (!screen) return false;
    // The status screen accepts 0 to 2: -1 becomes 0 and 5 becomes 2.
    if (kind == kScreenStatus) argument = argument < 0 ? 0 : argument > 2 ? 2 : argument;
    return RunScreen(*screen, kind, argument) != -1;
}

bool CTavBase::OpenMovie(const std::string& path, int x, int y) {
    if (!m_pSceneMovie) return false;
    // The clip and its position must be set before the screen runs, because the screen's loop
    // lasts until the movie is over or left.
    m_MovieMode.SetMovie(path, x, y);
    return RunScreen(m_MovieMode, 0, 0) != -1;
}

int CTavBase::RunScreen(IProgMode& screen, int kind, int argument) {
    const int32_t wasActive = m_Flags.m_ScreenActive;
    m_Flags.m_ScreenActive = 1;
    SetTitleReturnEnabled(false);
    // The screens draw behind themselves the frame the scene showed last.
    VirtualScreen* display = Display().displayScreen;
    if (m_OpenScreens.empty() && display && m_pSecondary && m_pSecondary->m_pPixels)
        CopyRect(m_pSecondary->View(), display->View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    ScreenSurfaces surfaces;
    surfaces.display = display;
    surfaces.secondary = m_pSecondary.get();
    surfaces.work = m_VirtualScreens[kScreenIndexWork];
    surfaces.mixProduct = m_ProductTable.get();
    surfaces.mmxAvailable = m_Process.m_Display.mmxAvailable;
    surfaces.kind = kind;
    surfaces.argument = argument;
    screen.Describe(surfaces);
    m_pWindow->Hooks().Add(&screen);
    m_OpenScreens.push_back(&screen);
    // Nothing treats the screen's loop as a scene frame.
    const int32_t inFrame = m_Loop.m_InFrame;
    m_Loop.m_InFrame = 0;
    m_Scene.RestartAutoWait();
    int result = screen.Run();
    m_Loop.m_InFrame = inFrame;
    // A wheel turned at the screen's end is not the scene's.
    if (m_pKeys) m_pKeys->ClearPendingWheel();
    // The screens draw into the work screen as scratch.
    if (CSceneComposer* c = m_Scene.Composer()) c->ForgetComposition();
    m_OpenScreens.pop_back();
    m_pWindow->Hooks().Remove(&screen);
    if (screen.CloseRequested()) {
        screen.ClearCloseRequest();
        m_pWindow->Platform()->PostMessage(kMsgClose, 0, 0);
    }
    m_Flags.m_ScreenActive = wasActive;
    if (!wasActive) SetTitleReturnEnabled(true);
    return result;
}

int CTavBase::RunPrompt(int kind) {
    // A second prompt is refused with 2, which Confirm, like other answers apart from 1 and -1,
    // takes as a no.
    if (m_Flags.m_PromptOpen) return 2;
    m_Flags.m_PromptOpen = 1;
    m_MsgMode.SetKind(kind);
    int result = RunScreen(m_MsgMode, 0, kind);
    m_Flags.m_PromptOpen = 0;
    return result;
}

bool CTavBase::Confirm(int kind) {
    // Noted before the prompt so that an ending begun during it can be told from one already under
    // way, where the message box may still ask.
    const bool quitting = m_Loop.m_QuitFlag == 1;
    int answer = RunPrompt(kind);
    if (answer != -1) return answer == 1;
    // A prompt cut short by the game ending asks nothing more.
    if (!quitting && m_Loop.m_QuitFlag == 1) return false;
    answer = plat::ShowMessageBox("確認", CMsgMode::FallbackText(kind), plat::MsgButtons::OkCancel,
                                  plat::MsgIcon::Question);
    return answer == plat::kMsgOk || answer == plat::kMsgYes;
}

intptr_t CTavBase::QuitConfirmation() { return OnClose(); }

void CTavBase::Terminate() {
    // Set before the window goes, so that FrameStep's line loop already sees the closing state.
    m_Process.m_App.m_RunState = kClosing;
    if (m_pWindow->Platform()->Exists()) m_pWindow->Platform()->Destroy();
    // Set here as well because a window that was already gone sends no destroy message to set it.
    m_Loop.m_QuitFlag = 1;
}

// Returns 1 in every case, telling the window that the close was dealt with here; the window goes
// only through the explicit Destroy after a yes.
intptr_t CTavBase::OnClose() {
    if (m_bInClose) return 1;  // refused: a question is already open
    // A game screen ends first; the core asks again once it has.
    if (!m_OpenScreens.empty()) {
        // The innermost screen takes the request and ends its loop; RunScreen then posts the close
        // again, so nested screens unwind one by one.
        m_OpenScreens.back()->OnMessage(m_pWindow->Handle(), kMsgClose, 0, 0);
        return 1;
    }
    m_bInClose = true;
    if (Confirm(kPromptQuit)) {
        m_Process.m_App.m_RunState = kClosing;
        m_pWindow->Platform()->Destroy();
    }
    m_bInClose = false;
    return 1;
}

intptr_t CTavBase::OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t) {
    switch (message) {
    case kMsgDestroy:
        m_Loop.m_QuitFlag = 1;
        return 0;
    case kMsgActivate: {
        uint32_t kind = wparam & 0xFFFF;
        if (kind == kActivateActive || kind == kActivateClick) {
            // The click that activated the window is swallowed.
            while ((m_pKeys->IsHeld(kInputDecide) || m_pKeys->IsHeld(kInputCancel)) && Pump(m_Process)) {
            }
        }
        return 0;
    }
    case kMsgPaint:
        // While a game screen is active, painting is left to it.
        if (!m_Flags.m_ScreenActive) RepaintWindow(m_Process);
        return 0;
    case kMsgClose:
        return OnClose();
    case kMsgKeyUp:
        // The mode change can process further messages, and the flag keeps a second Escape from
        // starting another change inside the first.
        if (!m_bInKeyUp && wparam == kVkEscape) {
            m_bInKeyUp = true;
            ScreenModeKey();
            m_bInKeyUp = false;
        }
        return 0;
    case kMsgCommand:
        // A command may open a screen that pumps messages itself; commands arriving meanwhile are
        // dropped.
        if (!m_bInCommand) {
            m_bInCommand = true;
            // The command number is the low word of the parameter.
            MenuCommand(static_cast<uint32_t>(wparam & 0xFFFF));
            m_bInCommand = false;
        }
        return 0;
    case kMsgSysCommand: {
        uint32_t cmd = wparam & 0xFFF0;
        if (cmd == kScMaximize || cmd == kScMaximizeCaption) {
            MaximiseRequest();
            return 1;
        }
        if (cmd == kScFullScreenToggle) {
            if (m_Process.m_Display.screenMode == kWindowed) MaximiseRequest();
            else ScreenModeKey();
            return 1;
        }
        return 0;
    }
    case kMsgSoundEnded:
        m_Sound.OnChannelEnded(int(wparam));
        return 0;
    case kMsgClipNotify:
        if (m_pSceneMovie) m_pSceneMovie->OnClipNotify();
        return 0;
    default:
        (void)window;
        return 0;
    }
}

void CTavBase::Shutdown() {
    // Saved at most once, and only if start-up got as far as a script engine, so an early failure
    // does not write the files.
    if (m_pScript && !m_bSettingsSaved) {
        m_bSettingsSaved = true;
        m_SaveData.SaveReadHistory();
        m_SaveData.SaveSystemFile();
    }
    // The clip's sound leaves the mix, then the channels stop before the
    // archives they stream from close.
    m_MovieMode.SetPlayer(nullptr);
    m_pSceneMovie.reset();
    m_Sound.ShutdownSound();
    // The scene was given raw pointers to the sound, pictures, script and screens, so it lets go
    // before they are destroyed.
    m_Scene.Release();
    m_pSceneSound.reset();
    m_pAudio.reset();
    m_pPictures.reset();
    EngineFree(m_Buffers.image);
    EngineFree(m_Buffers.packed);
    // Emptied so that a second Shutdown does not free the same blocks again.
    m_Buffers = ReadBuffers{};
    // The host's pointer is cleared before the engine it refers to is destroyed.
    m_Host.SetScript(nullptr);
    m_pScript.reset();
    m_pSecondary.reset();
    // The global display pointer is cleared only if it still names this core's screen, and before
    // that screen is released.
    if (Display().displayScreen == m_VirtualScreens[3]) Display().displayScreen = nullptr;
    for (VirtualScreen*& vs : m_VirtualScreens) {
        if (vs) ReleaseScreenFont(vs);
        ReleaseVirtualScreen(vs);
        vs = nullptr;
    }
    if (m_pAntiFont) {
        // Uninstalled first, so the installed pointer does not outlive the font.
        InstallAntiFont(nullptr);
        m_pAntiFont.reset();
    }
}
