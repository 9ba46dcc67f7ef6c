// The engine core as the scene's surroundings (ISceneShell): shell flags,
// the main window's pointer and menu bar, the input, the game screens.
#pragma once
#include "engine/scene/sceneshell.h"

class CTavBase;
class CProcess;

class CCoreSceneShell final : public ISceneShell {
public:
    CCoreSceneShell(CTavBase& core, CProcess& process) : m_Core(core), m_Process(process) {}

    void SetSaveLoadEnabled(int enabled) override;
    bool PointerPosition(int& x, int& y) override;
    int ScreenMode() const override;
    int MenuBarHeight() const override;
    bool MenuShown() const override;
    void SetMenuShown(bool shown) override;
    void MovePointer(int x, int y) override;
    bool DecideHeld() override;
    void SaveGlobals(const NamedList& globals) override;
    void SetTitleReturnEnabled(bool enabled) override;
    bool OpenScreen(int kind) override;
    void PostWheel(int delta) override;
    bool OpenMovie(const std::string& path, int x, int y) override;

private:
    CTavBase& m_Core;
    CProcess& m_Process;
};
