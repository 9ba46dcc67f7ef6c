// The core's side of the script engine: shell flags, screens and the
// hand-overs to the scene runtime.
#pragma once
#include "engine/script/host.h"

class CTavBase;
class CSceneRuntime;

class CScriptHost final : public IScriptHost {
public:
    CScriptHost(CTavBase& core, CSceneRuntime& scene) : m_Core(core), m_Scene(scene) {}
    void SetScript(CScriptEngine* script) { m_pScript = script; }

    void SetSaveEnabled(int enabled) override;
    void SetLoadEnabled(int enabled) override;
    void SetContinueLines(int value) override;
    void SelectSceneReset() override;
    void SetWindowCaption(std::string_view caption) override;
    void PostCloseRequest() override;
    void StartTimedWait(uint32_t ms) override;
    int OpenScreen(int kind, int page) override;
    void ShellOpen(std::string_view target) override;
    void ReturnCursorToSelection() override;
    void ApplyContentSwitch() override;

    uint32_t SceneWait() const override;
    void SetSceneWait(uint32_t wait) override;
    int32_t DisplayMode() const override;
    void SetDisplayMode(int32_t mode) override;
    int32_t TextMode() const override;
    void SetTextMode(int32_t mode) override;

    void ShowText(const char* line) override;
    void ShowSelection(const char* line) override;
    void EmptyLineInTextMode2() override;
    void MarkPictureChanged() override;
    void ClearPictureFlags() override;
    void SceneCommand(int number, CScriptEngine& script) override;
    void PrepareTitleReturn(TitleReturnKind kind) override;

    void SaveGlobalFile(const NamedList& globals) override;
    void SaveReadHistory() override;

private:
    CTavBase& m_Core;
    CSceneRuntime& m_Scene;
    CScriptEngine* m_pScript = nullptr;
};

// Addresses a script may open through the desktop: web pages only, so a
// script cannot start programs or open local files.
bool IsWebAddress(std::string_view target);
