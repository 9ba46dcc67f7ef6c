// The message windows as composition sees them (ISceneWindows over the
// message display, the open selection's choices and the text log).
#pragma once
#include <cstdint>

#include "engine/graphics/screen/drawrect.h"
#include "engine/scene/compose/host.h"

class CMessageDisplay;
class CSceneComposer;
class CSelection;
class CTextLog;
struct SceneContext;

class CWindowLayer final : public ISceneWindows {
public:
    CWindowLayer(const SceneContext& context, CMessageDisplay& messages, CSelection& selection, CTextLog& log)
        : m_Context(context), m_Messages(messages), m_Selection(selection), m_Log(log) {}
    void SetComposer(CSceneComposer* composer) { m_pComposer = composer; }

    void SwitchWindowsOff(bool restore) override;
    // The current window with its text and prompt, and an open selection's
    // choices (their drawing is not part of the window's); while the text
    // log is open, its page as last drawn instead.
    void DrawOverScene() override;
    void AnimatePrompt(uint32_t nowMs) override;
    void ClearWindowText(bool redraw) override;
    // The message display keeps the window buttons' hover cells in its own
    // per-frame update (also while the main window is inactive), so the
    // composer's call has nothing left to do.
    void UpdateWindowButtons() override {}
    // The log's buttons and highlighted entry follow the logical pointer.
    void UpdateLog() override;

    // Draws the open selection's choices into the display screen (the
    // highlighted one in the text colour, the others grey), nothing
    // presented.
    void DrawChoices();

private:
    const SceneContext& m_Context;
    CMessageDisplay& m_Messages;
    CSelection& m_Selection;
    CTextLog& m_Log;
    CSceneComposer* m_pComposer = nullptr;
};
