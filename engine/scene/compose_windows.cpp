#include "engine/scene/compose_windows.h"

#include "engine/scene/compose_scene.h"
#include "engine/scene/msgdisplay.h"

void CWindowLayer::SwitchWindowsOff(bool restore) { m_Messages.SwitchWindowsOff(restore); }

void CWindowLayer::DrawOverScene() { m_Messages.DrawOverScene(); }

void CWindowLayer::AnimatePrompt(uint32_t nowMs) { m_Messages.AnimatePrompt(nowMs); }

void CWindowLayer::ClearWindowText(bool redraw) {
    MessageWindow* w = m_Messages.CurrentWindow();
    if (!w) return;
    if (redraw) {
        // The window drawing presents the whole screen when a full redraw
        // is pending.
        if (!w->Shown()) w->m_cShow = kWindowShown;
        m_Messages.ClearWindowText(*w);
    } else {
        w->HomeCursor();
        m_Messages.ClearPageText();
        w->m_cShow = kWindowShown;
    }
}

void CWindowLayer::UpdateLog() {}
