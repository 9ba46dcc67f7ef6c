// The scene runtime: what the script's scene commands and the reader's
// input do to the scene. It owns the scene state words; message windows,
// sprites, selections, composition, sound commands, effects and the text
// log hang off it as they are built.
#pragma once
#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "engine/script/host.h"

class CScriptEngine;

class CSceneRuntime : public IScene {
public:
    uint32_t SceneWait() const override { return m_SceneWait; }
    void SetSceneWait(uint32_t wait) override { m_SceneWait = wait; }
    int32_t DisplayMode() const override { return m_DisplayMode; }
    void SetDisplayMode(int32_t mode) override { m_DisplayMode = mode; }
    int32_t TextMode() const override { return m_TextMode; }
    void SetTextMode(int32_t mode) { m_TextMode = mode; }

    // Parts not built yet leave the scene as it is.
    void FrameUpdate(CKeyManager&) override {}
    void Tick() override {}
    bool TextTyping() const override { return false; }
    void TextStep() override {}
    void Advance() override {}
    void Click() override {}
    void Cancel() override {}
    void Key(uint32_t) override {}
    void SkipStep() override {}
    void Wheel(uintptr_t) override {}
    bool AnyWindowVisible() const override { return false; }
    void RestoreSelectionCursor() override {}
    void Reset() override {}
    void SettleBeforeLine() override {}

    // Hand-overs from the script engine.
    void ShowText(const char*, CScriptEngine&) {}
    void ShowSelection(const char*, CScriptEngine&) {}
    void EmptyLineInTextMode2() {}
    void MarkPictureChanged() {}
    void ClearPictureFlags() {}
    void SceneCommand(int number, CScriptEngine& script) { m_Commands.Run(number, script); }
    CSceneCommandTable& Commands() { return m_Commands; }
    void PrepareTitleReturn(TitleReturnKind) {}

private:
    CSceneCommandTable m_Commands;
    uint32_t m_SceneWait = 0;
    int32_t m_DisplayMode = kDisplayTyping;
    int32_t m_TextMode = 0;
};
