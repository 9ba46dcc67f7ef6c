/*
 * Passes window work on to the message display or the text log, and draws the choices of a
 * selection itself, as text in the current window.
 */
#include "engine/scene/compose/windows.h"

#include "engine/scene/compose/composer.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/choice/selection.h"
#include "engine/scene/textlog/textlog.h"

void CWindowLayer::SwitchWindowsOff(bool restore) { m_Messages.SwitchWindowsOff(restore); }

void CWindowLayer::DrawOverScene() {
    // An open log takes the place of both the windows and the choices. Otherwise the choices come
    // last, so that they lie over the window just drawn.
    if (m_Log.IsOpen()) {
        m_Log.DrawOverScene();
        return;
    }
    m_Messages.DrawOverScene();
    DrawChoices();
}

void CWindowLayer::DrawChoices() {
    MessageWindow* w = m_Messages.CurrentWindow();
    if (!w || !w->Shown()) return;
    for (int i = 0; i < m_Selection.Count(); ++i) {
        const Choice& c = m_Selection.At(i);
        // A highlight that matches no index leaves every choice grey.
        const uint32_t colour = i == m_Selection.Highlight() ? m_Messages.Attributes().colour : kChoiceGrey;
        m_Messages.WriteString(*w, c.m_nX, c.m_nY, c.m_szText, colour, nullptr);
    }
}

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
        // A window that was off ends up shown on this path too, with its page text emptied.
        w->HomeCursor();
        m_Messages.ClearPageText();
        w->m_cShow = kWindowShown;
    }
}

void CWindowLayer::UpdateLog() {
    int x, y;
    // x and y hold no value until Pointer supplies one, so the log is updated only when it returns
    // true.
    if (m_Context.Pointer(x, y)) m_Log.FrameUpdate(x, y);
}
