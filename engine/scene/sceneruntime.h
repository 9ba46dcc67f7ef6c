// The scene runtime: what the script's scene commands and the reader's
// input do to the scene. It owns the scene state words and the message
// display; sprites, selections, composition, sound commands, effects and
// the text log hang off it as they are built, each registering its command
// handlers in Commands().
//
// Life cycle: the core constructs it, Attach()es the screens, pictures,
// settings and script once they exist (the text font is built then),
// LoadWindowParts() in its pre-loop, Release() at shutdown.
#pragma once
#include "engine/scene/msgdisplay.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/scenecontext.h"
#include "engine/script/host.h"

class CScriptEngine;

class CSceneRuntime : public IScene {
public:
    CSceneRuntime();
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

    void FrameUpdate(CKeyManager&) override { m_Messages.FrameUpdate(); }
    void Tick() override { m_Messages.Tick(); }
    bool TextTyping() const override { return m_Messages.Typing(); }
    void TextStep() override { m_Messages.TextStep(); }
    // Reader actions (readeractions.cpp).
    void Advance() override;
    void Click() override;
    void Cancel() override {}
    void Key(uint32_t) override {}
    void SkipStep() override {}
    void Wheel(uintptr_t) override {}
    bool AnyWindowVisible() const override { return m_Messages.AnyWindowVisible(); }
    void RestoreSelectionCursor() override {}
    void Reset() override { m_Messages.Reset(); }
    void SettleBeforeLine() override;

    // Hand-overs from the script engine.
    void ShowText(const char* line, CScriptEngine&) { m_Messages.ShowText(line); }
    void ShowSelection(const char*, CScriptEngine&) {}
    void EmptyLineInTextMode2() { m_Messages.EmptyLineInTextMode2(); }
    void MarkPictureChanged() {}
    void ClearPictureFlags() {}
    void SceneCommand(int number, CScriptEngine& script) { m_Commands.Run(number, script); }
    CSceneCommandTable& Commands() { return m_Commands; }
    void PrepareTitleReturn(TitleReturnKind kind) { m_Messages.PrepareTitleReturn(kind == kTitleReturnMenu); }

    // The message windows and their text.
    CMessageDisplay& Messages() { return m_Messages; }
    const CMessageDisplay& Messages() const { return m_Messages; }

private:
    void RegisterTextCommands();

    CSceneCommandTable m_Commands;
    SceneContext m_Context;
    SceneWords m_Words;
    CMessageDisplay m_Messages{m_Context, m_Words};
};
