// The engine core: owner of the game's subsystems and of the shell flags
// through which shell, script, scene and game screens meet; the second hook
// of the main window; runs the input step and the frame step of each turn.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/picture/loader.h"
#include "engine/core/readbuffers.h"
#include "engine/core/settings.h"
#include "engine/graphics/font/fontlist.h"
#include "engine/savedata/savedata.h"
#include "engine/scene/sceneruntime.h"
#include "engine/screens/bgmmode.h"
#include "engine/screens/blandlogo.h"
#include "engine/screens/cgmode.h"
#include "engine/screens/configmode.h"
#include "engine/screens/endmode.h"
#include "engine/screens/hmmode.h"
#include "engine/screens/moviemode.h"
#include "engine/screens/msgmode.h"
#include "engine/screens/savemode.h"
#include "engine/screens/stigmamode.h"
#include "engine/script/scriptengine.h"
#include "engine/shell/corestate.h"
#include "engine/sound/soundmanager.h"
#include "engine/shell/sceneshell_core.h"
#include "engine/shell/commentbox.h"
#include "engine/shell/extrahost_core.h"
#include "engine/shell/screenhost_core.h"
#include "engine/shell/slotstore_core.h"
#include "engine/shell/scripthost.h"
#include "engine/shell/slotshell_core.h"
#include "framework/hooks.h"
#include "platform/window.h"

class CAppBase;
class NamedList;
class CBuffer;
struct VirtualScreen;
class CKeyManager;
class CWindow;
class IScene;
class IProgMode;
class CProcess;
class CSceneSound;
class CSceneMovie;

// Screen kinds of OpenScreen (the script's "float" numbers).
enum ScreenKind {
    kScreenSave = 1,
    kScreenLoad = 2,
    kScreenCGGallery = 3,
    kScreenSceneReplay = 4,
    kScreenMusicRoom = 5,
    kScreenEndingList = 6,
    kScreenQuickSave = 7,
    kScreenQuickLoad = 8,
    kScreenConfig = 9,
    kScreenStatus = 10,
    kScreenKindCount = 11,
};

// Menu command numbers.
enum MenuCommandId : uint32_t {
    kCmdAbout = 111,
    kCmdTitleReturn = 112,
    kCmdQuit = 113,
    kCmdHomePage = 33001,
    kCmdContentSwitch = 33003,
};

class CTavBase : public IWinHook {
public:
    enum StepKind { kStepSceneReset, kStepExecute };

    explicit CTavBase(CProcess& process);
    ~CTavBase() override;

    bool Initialise(CKeyManager* keys, CWindow* window, void* instance);
    void PreLoop();
    void InputStep();
    void FrameStep();
    // The pointer into the frame's cursor words, unless it is frozen.
    void TakeCursor();
    void Shutdown();

    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    // Enter a game screen; false when it may not open or none is installed.
    bool OpenScreen(int kind, int argument = 0);
    // The movie screen on `path` with the frame at (x, y); false when it
    // failed or the window was closed under it.
    bool OpenMovie(const std::string& path, int x, int y);
    // Installs the object behind a screen kind (not owned; the core's own
    // screens are installed when it is constructed).
    void SetScreen(int kind, IProgMode* screen);
    // The yes/no prompt: 1 yes, 2 no, -1 when it cannot be shown; 2 at once
    // while a prompt is already open.
    int RunPrompt(int kind);
    // The prompt, or the fallback box "確認" (OK/Cancel) when it cannot be
    // shown: true for yes.
    bool Confirm(int kind);
    // The innermost screen that runs now, or null.
    const IProgMode* ActiveScreen() const { return m_OpenScreens.empty() ? nullptr : m_OpenScreens.back(); }
    // Only the configuration screen steps through the installed faces:
    // the list is read when it first asks, not at start-up.
    const CFontList& FontList() {
        if (!m_bFontListBuilt) m_FontList.BuildFontList();
        m_bFontListBuilt = true;
        return m_FontList;
    }

    // Menu commands and screen-mode requests.
    void MenuCommand(uint32_t id);
    void ApplyContentSwitch();
    void ScreenModeKey();
    void MaximiseRequest();

    // The quit question; returns the close message's result.
    intptr_t QuitConfirmation();
    // Ends the game without the question (a termination request): the
    // window goes as after a "yes" and the loop ends after this turn.
    void Terminate();

    // While `mask` stays held: keep the loop turning (skip step optional).
    int WaitForRelease(uint32_t mask, bool skipStep);

    // Timed wait of the script (SceneWait kWaitTimer).
    void StartTimedWait(uint32_t ms);
    // Menu command 112 greyed or not (greyed while a screen or the log is open).
    void SetTitleReturnEnabled(bool enabled);
    // The persistent global list changed: global.dat is written.
    void SaveGlobals(const NamedList& globals) { m_Host.SaveGlobalFile(globals); }
    // The save folder and its files (slots, settings, globals, read history).
    CSaveData& SaveData() { return m_SaveData; }
    CCoreSlotShell& SlotShell() { return m_SlotShell; }
    // Quick save (slot 100 with a thumbnail of the screen) and quick load
    // (slot 100, asking first): OpenScreen kinds 7 and 8.
    bool QuickSave();
    bool QuickLoad();

    // The scene runtime and the script engine (null before Initialise).
    CSceneRuntime* Scene() { return &m_Scene; }
    CScriptEngine* Script() const { return m_pScript.get(); }
    CAntiFont* AntiFont() const { return m_pAntiFont.get(); }
    CPictureLoader* Pictures() const { return m_pPictures.get(); }
    CSettings& Settings() { return m_Settings; }
    CSoundManager& Sound() { return m_Sound; }
    // The script's clip player (null before the initialisation).
    CSceneMovie* SceneMovie() const { return m_pSceneMovie.get(); }
    CKeyManager* Keys() const { return m_pKeys; }
    CWindow* Window() const { return m_pWindow; }
    ReadBuffers& Buffers() { return m_Buffers; }
    const std::string& ProgramFolder() const { return m_Install.m_ProgramFolder; }
    void SetProgramFolder(const std::string& folder) { m_Install.m_ProgramFolder = folder; }
    StepKind StepProcedure() const { return m_Step; }
    void SetStepProcedure(StepKind step) { m_Step = step; }
    plat::Menu& MainMenu();
    // The five archives, in their fixed order.
    enum ArchiveIndex { kArcGraphics, kArcScripts, kArcVoices, kArcMusic, kArcEffects, kArcCount };
    CArc& Archive(int index) { return m_Archives[index]; }
    const std::string& VoiceArchivePath() const { return m_Install.m_VoiceArchivePath; }
    // The four logical screens; the last is the display screen.
    VirtualScreen* Screen(int index) const { return m_VirtualScreens[index]; }
    CBuffer* SecondaryBuffer() const { return m_pSecondary.get(); }
    const uint8_t* AlphaTable() const { return m_AlphaTable.get(); }

    // Called at the end of every frame step (the headless runner's dumps and
    // limits); may set m_Loop.m_QuitFlag to end the loop.
    std::function<void()> m_AfterFrame;

    // The loop and the reader's permissions (corestate.h).
    CoreLoopState m_Loop;
    ShellFlags m_Flags;

private:
    void SceneReset();
    void StartSound();
    void ExecuteStep();
    bool ScreenMayOpen(int kind) const;
    int RunScreen(IProgMode& screen, int kind, int argument);
    intptr_t OnClose();

    CProcess& m_Process;
    CKeyManager* m_pKeys = nullptr;
    CWindow* m_pWindow = nullptr;
    CSettings m_Settings;
    CSceneRuntime m_Scene;
    CScriptHost m_Host;
    CSaveData m_SaveData;
    CCoreSlotShell m_SlotShell{*this};
    bool m_bSettingsSaved = false;
    CCoreSceneShell m_SceneShell;
    std::unique_ptr<CScriptEngine> m_pScript;
    std::unique_ptr<plat::IAudioDevice> m_pAudio;  // the sound card, or the silent device
    CSoundManager m_Sound;
    std::unique_ptr<CSceneSound> m_pSceneSound;
    std::unique_ptr<CSceneMovie> m_pSceneMovie;
    CCoreScreenHost m_ScreenHost;
    CMsgMode m_MsgMode;
    CConfigMode m_ConfigMode;
    CSaveMode m_SaveMode;
    CCoreSlotStore m_SlotStore{*this};
    CCommentBox m_CommentBox;
    CCoreExtraHost m_ExtraHost{*this};
    CEndMode m_EndMode;
    CCGMode m_CGMode;
    CHMode m_HMode;
    CBGMMode m_BGMMode;
    CBlandLogo m_BlandLogo;
    CMovieMode m_MovieMode;
    CStigmaMode m_StigmaMode;
    IProgMode* m_Screens[kScreenKindCount] = {};
    std::vector<IProgMode*> m_OpenScreens;
    std::unique_ptr<uint8_t[]> m_ProductTable;
    CFontList m_FontList;
    bool m_bFontListBuilt = false;
    StepKind m_Step = kStepSceneReset;
    ReadBuffers m_Buffers;
    InstallState m_Install;
    CArc m_Archives[kArcCount];
    std::unique_ptr<CAntiFont> m_pAntiFont;
    std::unique_ptr<CPictureLoader> m_pPictures;
    VirtualScreen* m_VirtualScreens[4] = {};
    std::unique_ptr<CBuffer> m_pSecondary;
    std::unique_ptr<uint8_t[]> m_AlphaTable;
    bool m_bInCommand = false;
    bool m_bInKeyUp = false;
    bool m_bInClose = false;
};
