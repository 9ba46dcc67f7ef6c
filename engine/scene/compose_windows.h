// The message windows as composition sees them (ISceneWindows over the
// message display, and the text log while it is open).
#pragma once
#include "engine/scene/compose_host.h"

class CMessageDisplay;
class CSceneComposer;

class CWindowLayer final : public ISceneWindows {
public:
    explicit CWindowLayer(CMessageDisplay& messages) : m_Messages(messages) {}
    void SetComposer(CSceneComposer* composer) { m_pComposer = composer; }

    void SwitchWindowsOff(bool restore) override;
    void DrawOverScene() override;
    void AnimatePrompt(uint32_t nowMs) override;
    void ClearWindowText(bool redraw) override;
    // The message display keeps the window buttons' hover cells in its own
    // per-frame update (also while the main window is inactive), so the
    // composer's call has nothing left to do.
    void UpdateWindowButtons() override {}
    void UpdateLog() override;

private:
    CMessageDisplay& m_Messages;
    CSceneComposer* m_pComposer = nullptr;
};
