// The scene runtime: what the script's scene commands and the reader's
// input do to the scene. It owns the scene state words, the message
// display, the selections with the script buttons and gauges, the text log,
// auto mode, the sprites, the weather, the overlay, the frame composition
// and the sprite effects; each part registers its command handlers in
// Commands().
//
// Life cycle: the core constructs it, Attach()es the screens, pictures,
// settings and script once they exist (the text font is built, and the
// sprites and the composer are made, then), LoadWindowParts() in its
// pre-loop, Release() at shutdown.
#pragma once
#include <memory>

#include "engine/graphics/weather/overlay.h"
#include "engine/graphics/weather/effect.h"
#include "engine/scene/reader/automode.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/compose/windows.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/choice/scenechoices.h"
#include "engine/scene/scenehosts.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/textlog/textlog.h"
#include "engine/script/host.h"

class CScriptEngine;

class CSceneRuntime : public IScene {
public:
    CSceneRuntime();
    ~CSceneRuntime() override;
    CSceneRuntime(const CSceneRuntime&) = delete;
    CSceneRuntime& operator=(const CSceneRuntime&) = delete;

    void Attach(const SceneContext& context);
    void LoadWindowParts() { m_Messages.LoadWindowParts(); }
    // Frees the scene's pictures and forgets the context (the screens go
    // away after it).
    void Release();
    const SceneContext& Context() const { return m_Context; }

    uint32_t SceneWait() const override { return m_Words.wait; }
    void SetSceneWait(uint32_t wait) override { m_Words.wait = wait; }
    int32_t DisplayMode() const override { return m_Words.displayMode; }
    void SetDisplayMode(int32_t mode) override { m_Words.displayMode = mode; }
    int32_t TextMode() const override { return m_Words.textMode; }
    void SetTextMode(int32_t mode) { m_Words.textMode = mode; }
    SceneWords& Words() { return m_Words; }

    void FrameUpdate(CKeyManager&) override;
    void Tick() override;
    bool TextTyping() const override { return m_Messages.Typing(); }
    void TextStep() override { m_Messages.TextStep(); }
    // Reader actions: clicks, the right click and the wheel
    // (reader/actions.cpp), keys (reader/keys.cpp), skipping and auto mode
    // (reader/skip.cpp), the window buttons and the reader's hiding
    // (message/windowactions.cpp).
    void Advance() override;
    void Click() override;
    void Cancel() override;
    void Key(uint32_t input) override;
    void SkipStep() override;
    void ToggleSkip() override;
    void Wheel(uintptr_t wheelParam) override;
    bool AnyWindowVisible() const override { return m_Messages.AnyWindowVisible(); }
    void RestoreSelectionCursor() override { m_Choices.RestoreSelectionCursor(); }
    void Reset() override;
    // Before each script line: prompts end in the skip modes, the auto-mode
    // deadline is armed and run, a statement stopped at "\p" types on.
    void SettleBeforeLine() override;

    // Auto mode; the settings' autoMode follows the switch (the window's
    // "automode" button is drawn from it).
    bool AutoModeOn() const { return m_Auto.On(); }
    void SetAutoMode(bool on);
    // A loaded game: the next automatic advance is due as the timing
    // settings give it for `characters` characters counted from now, and
    // stays so through the load's fade instead of being armed again at the
    // prompt.
    void ArmAutoModeAfterLoad(int characters);
    // A game screen opens: the wait before the next automatic advance
    // starts again once the scene runs on, as after the text log, so the
    // text does not move on the moment the reader comes back (a load in
    // the screen arms its own deadline).
    void RestartAutoWait() {
        m_bAutoRearm = true;
        m_bAutoFromLoad = false;
    }
    const CAutoMode& AutoMode() const { return m_Auto; }

    // Hand-overs from the script engine. A text statement is recorded in
    // the text log.
    void ShowText(const char* line, CScriptEngine&);
    void ShowSelection(const char* line, CScriptEngine&) { m_Choices.ShowSelection(line); }
    void EmptyLineInTextMode2() { m_Messages.EmptyLineInTextMode2(); }
    void MarkPictureChanged() {}
    void ClearPictureFlags() {}
    void SceneCommand(int number, CScriptEngine& script) { m_Commands.Run(number, script); }
    CSceneCommandTable& Commands() { return m_Commands; }
    void PrepareTitleReturn(TitleReturnKind kind);
    // A chosen choice's text becomes an entry of the text log.
    void RecordLog(const std::string& text);
    // The scene composed again (unless the screen was left black or white)
    // and shown whole with the window, its text and choices over it.
    void RedrawScene();

    // The message windows and their text.
    CMessageDisplay& Messages() { return m_Messages; }
    const CMessageDisplay& Messages() const { return m_Messages; }
    CSceneChoices& Choices() { return m_Choices; }
    // Made at Attach (null before).
    CSceneSprites* Sprites() { return m_pSprites.get(); }
    CSceneComposer* Composer() { return m_pComposer.get(); }
    CWeather& Weather() { return m_Weather; }
    COverlay& Overlay() { return m_Overlay; }
    CTextLog& TextLog() { return m_Log; }
    const CTextLog& TextLog() const { return m_Log; }
    CWindowLayer& WindowLayer() { return m_WindowLayer; }

private:
    void RegisterTextCommands();
    // The pointer in logical coordinates (false before Attach).
    bool Pointer(int& x, int& y) const { return m_Context.Pointer(x, y); }
    bool CurrentWindowHidden() const;

    // The click at a line or page prompt; the reader's click tests the
    // window buttons first, auto mode's does not.
    void ClickPrompt(bool windowButtons);
    // Window buttons of the shown current window (message/windowactions.cpp).
    WindowButton* WindowButtonAt(int x, int y) const;
    bool ClickWindowButton(int x, int y);
    void PressWindowButton(int x, int y);
    void RunWindowAction(const char* action);
    // After a click: no window button is held down any more.
    void ReleaseWindowButtons();
    void ToggleWindowsHidden();
    // Up and down (reader/keys.cpp); Home and End.
    void MoveByKey(bool up);
    void ShowLogEnd(bool oldest);
    // The skip step's part by SceneWait (reader/skip.cpp), and the auto-mode
    // turn of the script step.
    void ReleaseForSkip();
    void AutoModeStep();

    CSceneCommandTable m_Commands;
    SceneContext m_Context;
    SceneWords m_Words;
    CMessageDisplay m_Messages{m_Context, m_Words};
    CSceneHosts m_Hosts{*this};
    CSceneChoices m_Choices{m_Messages, m_Words, m_Context, m_Hosts};
    CTextLog m_Log{m_Context, m_Messages, m_Hosts};
    CWindowLayer m_WindowLayer{m_Context, m_Messages, m_Choices.Selection(), m_Log};
    CAutoMode m_Auto;
    // The auto-mode deadline is armed afresh at the next prompt the script
    // step finds with no voice playing.
    bool m_bAutoRearm = true;
    bool m_bAutoFromLoad = false;  // the deadline is a loaded game's
    CWeather m_Weather;
    COverlay m_Overlay;
    std::unique_ptr<CSceneSprites> m_pSprites;
    std::unique_ptr<CSpriteLayers> m_pLayers;
    std::unique_ptr<CSceneComposer> m_pComposer;
    std::unique_ptr<CSpriteEffects> m_pEffects;
};
