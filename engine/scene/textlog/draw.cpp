// CTextLog: drawing a log page into the display screen.
#include <algorithm>

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/core/settings.h"
#include "engine/scene/message/glyphout.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/textlog/textlog.h"
#include "engine/scene/textlog/host.h"

namespace {

// Each edge is clamped on its own, so a rectangle wholly off the screen collapses to zero width or
// height: left -50 and right -10 both become 0, which Empty() then recognises.
ScreenRect Clip(const ScreenRect& r) {
    return ScreenRect{std::clamp(r.left, 0, kScreenWidth), std::clamp(r.top, 0, kScreenHeight),
                      std::clamp(r.right, 0, kScreenWidth), std::clamp(r.bottom, 0, kScreenHeight)};
}

bool Empty(const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// An empty rectangle is skipped rather than merged. Its zero corner would otherwise stretch the
// result to the top left of the screen: {} joined with 100..200 has to stay 100..200, not become
// 0..200.
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return ScreenRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

}  // namespace

// Reads the scene screen and writes the display screen, so painting the page again starts from
// undarkened pixels and also wipes the text drawn inside the area before. Darkening the display in
// place would make the area darker with every redraw.
void CTextLog::DarkenArea() {
    const SceneScreens& s = m_Context.screens;
    const MessageWindow& w = m_Window;
    const int x = w.m_nX + w.m_nAreaX, y = w.m_nY + w.m_nAreaY;
    BlitArea a{x, y, w.m_nAreaWidth, w.m_nAreaHeight, x, y};
    if (!ClipBlit(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight, a)) return;
    // Each channel comes down by the part of the way from white to the
    // area colour that the opacity asks for: a white area leaves the scene
    // as it is, black at 100 % makes it black.
    const int o = w.m_cAreaOpacity;
    // The order blue, green, red follows the byte order of the four-byte pixels. With blue 55 at
    // opacity 50 the drop is (255 - 55) * 50 / 100 = 100, so a blue of 180 becomes 80.
    const int drop[3] = {(255 - w.m_cAreaBlue) * o / 100, (255 - w.m_cAreaGreen) * o / 100,
                         (255 - w.m_cAreaRed) * o / 100};
    const PixelView dst = s.display->View(), src = s.scene->View();
    for (int r = 0; r < a.h; ++r) {
        const uint8_t* in = src.pixels + static_cast<ptrdiff_t>(a.sy + r) * src.pitch + a.sx * 4;
        uint8_t* out = dst.pixels + static_cast<ptrdiff_t>(a.y + r) * dst.pitch + a.x * 4;
        for (int c = 0; c < a.w; ++c, in += 4, out += 4) {
            // The subtraction is done in int and stopped at 0 before the cast; 60 - 100 would
            // otherwise wrap round to 216 and show as a bright pixel.
            for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::max(in[k] - drop[k], 0));
            out[3] = in[3];
        }
    }
}

void CTextLog::DrawPage() {
    const ScreenRect shown = PaintPage();
    if (!Empty(shown)) m_Host.Present(shown);
}

// Paints from back to front: darkened area, frame, entries, buttons. The order matters because
// each layer goes over the ones before it. The covered rectangle grows along the way, so that
// DrawPage() presents no more of the screen than needed.
ScreenRect CTextLog::PaintPage() {
    const SceneScreens& s = m_Context.screens;
    // The empty rectangle returned here makes DrawPage() skip the present.
    if (!s.display || !s.scene || !s.display->m_pBits || !s.scene->m_pBits) return ScreenRect{};
    MessageWindow& w = m_Window;
    DarkenArea();
    const PixelView frame = SlotView(w.m_Frame, s.display->m_pMmxAvailable);
    if (frame.pixels)
        BlendAlpha(s.display->View(), frame, w.m_nX + w.m_nFrameX, w.m_nY + w.m_nFrameY, frame.width, frame.height,
                   0, 0);

    // The window, and whatever of the area, the text and the buttons lies
    // outside it.
    ScreenRect shown = Clip(ScreenRect{w.m_nX, w.m_nY, w.m_nX + w.m_nWidth, w.m_nY + w.m_nHeight});
    const int ax = w.m_nX + w.m_nAreaX, ay = w.m_nY + w.m_nAreaY;
    shown = Union(shown, Clip(ScreenRect{ax, ay, ax + w.m_nAreaWidth, ay + w.m_nAreaHeight}));
    // Uses the rectangles as they stand before the loop below refreshes them. FrameUpdate()
    // compares against this value, so setting it here stops the redraws once the pointer rests on
    // an entry.
    m_nHighlight = VoicedEntryAt(m_nPointerX, m_nPointerY);
    if (!m_Entries.empty()) {
        const TextAttributes& a = m_Messages.Attributes();
        const bool smooth = m_Context.settings && m_Context.settings->Current().smoothText != 0;
        // One cursor runs through all entries of the page; each layout call leaves it where the
        // next entry begins, so the entries must be visited in order from the page's first.
        LogCursor cursor = LogOrigin(w);
        const int end = PageEndOf(m_nPage);
        for (int i = m_nPage; i <= end; ++i) {
            BacklogEntry& e = m_Entries[static_cast<size_t>(i)];
            // The highlight is tested first because a highlighted entry is voiced as well and
            // would otherwise get the plain voiced colour.
            const uint32_t colour = i == m_nHighlight ? kLogHighlightColour
                                    : e.Voiced()      ? kLogVoicedColour
                                                      : kLogTextColour;
            // Layout works relative to the window, so the window position is added here and again
            // for the rectangle below.
            const LogGlyphSink sink = [&](int x, int y, const char* glyph, int bytes) {
                DrawGlyph(s.display, smooth, w.m_nX + x, w.m_nY + y, glyph, bytes, colour, a);
            };
            const LogExtent extent = LayOutLogEntry(w, a, e.m_Text, e.m_nTextMode, cursor, sink);
            // The rectangle follows what was drawn, should the font or the
            // page's layout have changed since the entry was recorded.
            e.m_Rect = extent.Empty() ? ScreenRect{}
                                      : ScreenRect{w.m_nX + extent.left, w.m_nY + extent.top, w.m_nX + extent.right,
                                                   w.m_nY + extent.bottom};
            shown = Union(shown, Clip(e.m_Rect));
        }
    }

    for (int i = 0; i < kLogButtonCount; ++i) {
        LogButton& b = m_Buttons[i];
        if (!b.Shown()) continue;
        // The hover cell stays; a pressed cell only while its button is held.
        if (b.m_nCell != 1 && !(b.m_nCell == 2 && i == m_nPressed)) b.m_nCell = 0;
        const PixelView pic = SlotView(b.m_Image, s.display->m_pMmxAvailable);
        if (!pic.pixels) continue;
        const int ch = b.CellHeight();
        // The cell number picks the source row: a picture 90 high has cells of 30, and the pressed
        // cell 2 starts at row 60. With a height of 91 the last row is never drawn.
        BlendAlpha(s.display->View(), pic, b.m_nX, b.m_nY, pic.width, ch, 0, b.m_nCell * ch);
        shown = Union(shown, Clip(ScreenRect{b.m_nX, b.m_nY, b.m_nX + pic.width, b.m_nY + ch}));
    }
    return shown;
}
