/*
 * Puts the text layer on top of a composed scene: the current message window with any open choices
 * or, while the text log is open, a kept copy of the log's page. KeepLogPage takes that copy from
 * the display screen and DrawOverScene writes it back, so the page has to be kept after the log
 * has drawn it. The remaining calls go on to the message display or the log.
 */
#include "engine/scene/compose_windows.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/display.h"
#include "engine/graphics/virtualscreen.h"
#include "engine/scene/compose_scene.h"
#include "engine/scene/msgdisplay.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/selection.h"
#include "engine/scene/textlog.h"

void CWindowLayer::SwitchWindowsOff(bool restore) { m_Messages.SwitchWindowsOff(restore); }

void CWindowLayer::DrawOverScene() {
    if (!m_Log.IsOpen()) {
        // The next opening keeps its own page.
        m_LogArea = ScreenRect{};
        m_Messages.DrawOverScene();
        DrawChoices();
        return;
    }
    VirtualScreen* display = m_Context.screens.display;
    const ScreenRect& r = m_LogArea;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // With no page kept the area is empty, so the scene stays as composed.
    if (!display || !display->m_pBits || w <= 0 || h <= 0) return;
    const PixelView dst = display->View();
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(dst.pixels + ptrdiff_t(r.top + y) * dst.pitch + r.left * 4, m_LogPixels.data() + size_t(y) * row,
                    row);
}

// Copies the page into m_LogPixels with its rows packed tightly. The area is first cut to the
// screen: left -10 and right 200 keep columns 0 to 199. If nothing remains, or the display has no
// pixels, m_LogArea is emptied and DrawOverScene has no page to put back.
void CWindowLayer::KeepLogPage(const ScreenRect& area) {
    VirtualScreen* display = m_Context.screens.display;
    ScreenRect r{std::clamp(area.left, 0, kScreenWidth), std::clamp(area.top, 0, kScreenHeight),
                 std::clamp(area.right, 0, kScreenWidth), std::clamp(area.bottom, 0, kScreenHeight)};
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (!display || !display->m_pBits || w <= 0 || h <= 0) {
        m_LogArea = ScreenRect{};
        return;
    }
    m_LogArea = r;
    const PixelView src = display->View();
    const size_t row = size_t(w) * 4;
    m_LogPixels.resize(row * size_t(h));
    // Row by row, because the screen's pitch need not equal the packed row size.
    for (int y = 0; y < h; ++y)
        std::memcpy(m_LogPixels.data() + size_t(y) * row, src.pixels + ptrdiff_t(r.top + y) * src.pitch + r.left * 4,
                    row);
}

void CWindowLayer::DrawChoices() {
    MessageWindow* w = m_Messages.CurrentWindow();
    if (!w || !w->Shown()) return;
    for (int i = 0; i < m_Selection.Count(); ++i) {
        const Choice& c = m_Selection.At(i);
        const uint32_t colour = i == m_Selection.Highlight() ? m_Messages.Attributes().colour : kChoiceGrey;
        m_Messages.WriteString(*w, c.m_nX, c.m_nY, c.m_szText, colour, nullptr);
    }
}

void CWindowLayer::AnimatePrompt(uint32_t nowMs) { m_Messages.AnimatePrompt(nowMs); }

// Both ways leave the window marked as shown. With redraw the mark is set before the window is
// cleared; without it just the cursor and the page text are reset.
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

void CWindowLayer::UpdateLog() {
    // Without both pointer coordinates the log gets no update.
    if (m_Context.cursorX && m_Context.cursorY) m_Log.FrameUpdate(*m_Context.cursorX, *m_Context.cursorY);
}
