// The scene runtime as the host of its parts: composition, the sprites,
// the selections and the text log ask it for the scene words, the
// settings, each other and the core around the scene (ISceneShell, which
// may be absent) and the sound side (ISoundCue, which may be absent).
#pragma once
#include "engine/scene/choice/host.h"
#include "engine/scene/compose/host.h"
#include "engine/scene/sprite/host.h"
#include "engine/scene/textlog/host.h"

class CSceneRuntime;

class CSceneHosts final : public IComposerHost, public ISpriteHost, public IChoiceHost, public ITextLogHost {
public:
    explicit CSceneHosts(CSceneRuntime& scene) : m_Scene(scene) {}

    // IComposerHost (SceneWait and SetSceneWait serve ITextLogHost too)
    uint32_t SceneWait() const override;
    void SetSceneWait(uint32_t wait) override;
    int32_t DisplayMode() const override;
    int32_t TextMode() const override;
    void SetSaveLoadEnabled(int enabled) override;
    bool TransitionsOff() const override;
    bool PointerPosition(int& x, int& y) override;
    int ScreenMode() const override;
    int MenuBarHeight() const override;
    bool MenuShown() const override;
    void SetMenuShown(bool shown) override;

    // ISpriteHost
    int WindowOpacity() const override;
    bool SkipsAnimationWait() const override;
    void KeepScenePicture() override;
    void ShowScene() override;
    bool ReaderAdvanced() override;
    void SaveGlobals(const NamedList& globals) override;

    // IChoiceHost
    void QueueWindowClear() override;
    void StartEffect(int32_t kind, std::initializer_list<int32_t> params) override;
    void EndEffect() override;
    void RedrawSceneLayers() override;
    void RecordLog(const std::string& text) override;
    void MarkSelectionRead() override;
    void MovePointer(int x, int y) override;

    // ITextLogHost
    void SetTitleReturnEnabled(bool enabled) override;
    void ReplayVoice(std::string_view voiceName) override;
    void RedrawScene() override;
    void Present(const ScreenRect& rect) override;

private:
    CSceneRuntime& m_Scene;
};
