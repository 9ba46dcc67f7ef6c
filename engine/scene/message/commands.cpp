// CMessageDisplay: the window commands of the script.
#include <algorithm>
#include <cstdint>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/core/settings.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/script/arguments.h"
#include "engine/script/scriptmessage.h"

namespace {

// Fade time of "wndon" when its argument is zero or negative; "wndoff" has no such default and
// then goes off at once.
constexpr uint32_t kWindowOnDefaultMs = 100;

// With index -1 these selectors go to every window in the table; any other selector falls through
// to the single lookup and does nothing unless that finds a window.
bool AppliesToAll(int selector) { return selector == 1 || selector == 2 || (selector >= 4 && selector <= 8); }

}  // namespace

void CMessageDisplay::CommandWnd(const CArgumentCells& a) {
    const int selector = a.IntValue(1);
    if (selector == 0) {
        int count = a.IntValue(0);
        if (count <= 0) {
            ScriptMessage(kTitleDebug, "wnd 数指定に 0 以下は渡せません。");
            count = 1;
        }
        // A prompt is started on a window and an icon belonging to the table, so the prompt and
        // any running fade are dropped before Create sets the table up anew.
        m_Prompt.Forget();
        m_Fade.Cancel();
        m_Windows.Create(count);
        return;
    }
    if (!m_Context.pictures) return;
    const int opacity = m_Context.settings ? m_Context.settings->Current().windowOpacity : 100;
    const int index = a.IntValue(0);
    if (index == -1 && AppliesToAll(selector)) {
        for (int i = 0; i < m_Windows.Count(); ++i)
            ConfigureWindow(*m_Windows.Window(i), selector, a, *m_Context.pictures, opacity);
    } else if (MessageWindow* w = m_Windows.Window(index)) {
        ConfigureWindow(*w, selector, a, *m_Context.pictures, opacity);
    }
}

void CMessageDisplay::CommandWndOn(const CArgumentCells& a) {
    MessageWindow* w = CurrentWindow();
    if (!w) {
        ScriptMessage(kTitleDebug, "カレントウィンドウが指定されていません。");
        return;
    }
    // A second "wndon" neither redraws the window nor restarts a fade.
    if (w->Shown()) return;
    const int ms = a.IntValue(0);
    StartFade(*w, kWindowShown, ms > 0 ? static_cast<uint32_t>(ms) : kWindowOnDefaultMs);
}

void CMessageDisplay::CommandWndOff(const CArgumentCells& a) {
    MessageWindow* w = CurrentWindow();
    if (!w) {
        ScriptMessage(kTitleDebug, "カレントウィンドウが指定されていません。");
        return;
    }
    // A window hidden by the reader passes this test: it goes to kWindowOff without a fade, and
    // ToggleReaderHidden no longer brings it back.
    if (w->m_cShow == kWindowOff) return;
    // Only a shown window has anything to fade out of.
    const int ms = w->Shown() ? a.IntValue(0) : 0;
    StartFade(*w, kWindowOff, ms > 0 ? static_cast<uint32_t>(ms) : 0);
}

void CMessageDisplay::CommandCls(const CArgumentCells& a) {
    const int index = a.IntValue(0);
    if (index == -1) {
        for (int i = 0; i < m_Windows.Count(); ++i) ClearWindowText(*m_Windows.Window(i));
    } else if (MessageWindow* w = m_Windows.Window(index)) {
        ClearWindowText(*w);
    }
}

// The new attributes are gathered in a copy and compared with the current ones, so repeating the
// same "fnt" does not rebuild the font. A size of 0 or less keeps the current size.
void CMessageDisplay::CommandFnt(const CArgumentCells& a) {
    // No glyph is taller than the screen; the font code scales the size by
    // the sample factor and the face's units, which must stay in range.
    const int size = a.IntIn(0, INT32_MIN, kScreenHeight);
    const auto colour = static_cast<uint32_t>(a.IntValue(1)) & 0xFFFFFF;
    const int width = a.IntValue(2);
    // The width goes into the high byte above this colour: width 2 with colour 0x102030 packs to
    // 0x02102030. Widths over 255 are held at 255, and a negative one becomes 0, which takes the
    // outline away.
    const auto outlineColour = static_cast<uint32_t>(a.IntValue(3)) & 0xFFFFFF;
    TextAttributes next = m_Attributes;
    if (size > 0) next.fontSize = size;
    next.colour = colour;
    // A width of 0 leaves the outline as it was.
    if (width != 0) next.outline = static_cast<uint32_t>(std::clamp(width, 0, 255)) << 24 | outlineColour;
    if (next.fontSize == m_Attributes.fontSize && next.colour == m_Attributes.colour &&
        next.outline == m_Attributes.outline)
        return;
    m_Attributes = next;
    // The size must reach the settings before RebuildFont, which reads it back from there and
    // would otherwise put the old size over the new one.
    if (m_Context.settings) m_Context.settings->Current().fontSize = m_Attributes.fontSize;
    RebuildFont();
}

void CMessageDisplay::CommandReadal(const CArgumentCells& a) { m_Attributes.readMarking = a.IntValue(0) != 0; }
