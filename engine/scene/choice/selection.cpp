// Selections: layout in the current window, hover and key highlight, and
// the answer in reg.
#include "engine/scene/choice/selection.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/scene.h"
#include "engine/scene/message/textline.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kDebugTitle = "デバッグ";

}  // namespace

// Walks the line one character at a time. "/A/B//" and "A/B//" both give A and B: the leading
// slash is optional, and each text's closing slash is skipped, so a second slash in a row reads as
// an empty text and ends the list.
int ParseSelection(const char* line, Choice (&out)[kMaxChoices], bool& tooMany) {
    tooMany = false;
    int count = 0;
    const char* p = line;
    if (*p == '/') ++p;
    while (*p) {
        const char* start = p;
        while (*p && *p != '/') {
            const int n = CharBytesAt(p);
            // A length of zero or less still advances one byte, so the loop cannot stall.
            p += n > 0 ? n : 1;
        }
        const size_t length = size_t(p - start);
        if (length == 0) break;  // "//" ends the list
        // Tested after the empty-text check, so exactly 15 choices followed by "//" do not count
        // as too many; only a sixteenth text does.
        if (count == kMaxChoices) {
            tooMany = true;
            break;
        }
        Choice& c = out[count++];
        // Zeroing the whole record also terminates the text, since the copy below adds no zero of
        // its own and fills at most 255 of the 256 bytes.
        c = Choice{};
        // At most 255 bytes, never half a character.
        size_t keep = 0;
        while (keep < length) {
            const size_t n = size_t(std::max(1, CharBytesAt(start + keep)));
            // With 254 bytes kept, a two-byte character would make 256, so the text stops at 254.
            if (keep + n > kChoiceTextSize - 1 || keep + n > length) break;
            keep += n;
        }
        std::memcpy(c.m_szText, start, keep);
        if (*p == '/') ++p;
    }
    return count;
}

// By the line-break rule of the message text.
int ChoiceLines(const char* text, int maxChars) {
    int lines = 1, count = 0;
    for (const char* p = text; *p;) {
        const int n = CharBytesAt(p);
        if (n <= 0) break;
        p += n;
        ++count;
        // A break counts only when text remains, so a text that exactly fills its line adds no
        // empty one. An empty text still takes one line.
        if (*p && BreakAfterChar(count, maxChars, p)) {
            ++lines;
            count = 0;
        }
    }
    return lines;
}

void ReportNoSelectionWindow() {
    plat::ShowMessageBox(kDebugTitle, "PND_SLCT がアクティブなウィンドウのない状態で発行されました。");
}

void CSelection::Clear() {
    // The records keep their old contents; a count of 0 is what makes ChoiceRect refuse every
    // index.
    m_nCount = 0;
    m_nHighlight = -1;
}

void CSelection::Restore(const Choice* choices, int count) {
    // The count is clamped to 0..15 before the copy, so it cannot run past m_Choices.
    m_nCount = count < 0 ? 0 : count > kMaxChoices ? kMaxChoices : count;
    for (int i = 0; i < m_nCount; ++i) m_Choices[i] = choices[i];
    m_nHighlight = -1;
}

void CSelection::Show(const char* line) {
    MessageWindow* window = Window();
    if (!window) {
        // Waiting on a selection nobody can see would hang the script.
        ReportNoSelectionWindow();
        return;
    }
    Clear();
    bool tooMany = false;
    m_nCount = ParseSelection(line, m_Choices, tooMany);
    if (tooMany) plat::ShowMessageBox(kDebugTitle, "選択肢は15個までです。16個目から後は表示されません。");
    // The wait is left untouched here, so the script is not held on an empty list.
    if (m_nCount == 0) {
        plat::ShowMessageBox(kDebugTitle, "選択肢がありません。");
        return;
    }
    // A hidden window is drawn with its text before the choices, so that they land on top of it.
    if (!window->Shown()) {
        window->m_cShow = kWindowShown;
        m_Messages.DrawWindowWithText(*window, true);
    }
    Layout(*window);
    m_Host.MarkSelectionRead();
    m_nHighlight = -1;
    {
        // One CUBitBlt gathers the areas of all the choices, and its scope closes before the wait
        // begins.
        CUBitBlt dirty;
        for (int m = 0; m < m_nCount; ++m) DrawChoice(*window, m, &dirty);
    }
    window->m_cShow = kWindowShown;
    // FollowPointer, Click, Key and RestoreCursor all test this word, so it is set only once the
    // choices are laid out and drawn.
    m_Words.wait = kWaitSelection;
    if (m_Words.displayMode == kDisplaySkipToggled) m_Words.displayMode = kDisplayTyping;
}

// Stacks the choices downwards from the window's text position. With a line height of 30 and a
// second choice that wraps to two lines, the tops lie at 0, 30 and 90 below m_nCurY, and the
// second is 60 high.
void CSelection::Layout(MessageWindow& window) {
    const TextAttributes& a = m_Messages.Attributes();
    const int maxChars = std::max<int>(1, window.m_nMaxChars);
    const int width = (a.advance + window.m_cCharSpacing) * maxChars;
    const int lineHeight = a.fontSize + window.m_cLineSpacing;
    int pushed = 0;  // wrapped choices move the later ones down
    for (int m = 0; m < m_nCount; ++m) {
        Choice& c = m_Choices[m];
        const int lines = ChoiceLines(c.m_szText, maxChars);
        // The quotient is 0 for every index below kMaxChoices, so all choices share one column.
        c.m_nX = int16_t(width * (m / kMaxChoices) + window.m_nCurX);
        c.m_nY = int16_t(lineHeight * (m % kMaxChoices) + window.m_nCurY + pushed);
        c.m_nWidth = uint16_t(std::max(0, width));
        c.m_nHeight = uint16_t(std::max(0, lineHeight * lines));
        pushed += lineHeight * (lines - 1);
    }
}

void CSelection::DrawChoice(MessageWindow& window, int index, CDrawRect* dirty) {
    const Choice& c = m_Choices[index];
    // The colour depends on m_nHighlight, so that must be updated before a choice is redrawn.
    const uint32_t colour = index == m_nHighlight ? m_Messages.Attributes().colour : kChoiceGrey;
    m_Messages.WriteString(window, c.m_nX, c.m_nY, c.m_szText, colour, dirty);
}

// Erases a choice's text by rebuilding what lies beneath it: the scene's pixels first, then the
// same part of the window frame blended over them. The caller has to draw the text again
// afterwards.
void CSelection::RestoreChoice(MessageWindow& window, int index, CDrawRect* dirty) {
    VirtualScreen* display = m_Context.screens.display;
    VirtualScreen* scene = m_Context.screens.scene;
    if (!display || !scene) return;
    ScreenRect r;
    if (!ChoiceRect(index, r)) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const PixelView dst = display->View();
    CopyRect(dst, scene->View(), r.left, r.top, w, h, r.left, r.top);
    if (window.HasFrame()) {
        const PixelView frame = SlotView(window.m_Frame, m_Context.mmxAvailable);
        const int fx = window.m_nX + window.m_nFrameX, fy = window.m_nY + window.m_nFrameY;
        // The last two arguments are the choice's place inside the frame picture: a choice at x
        // 120 over a frame starting at x 90 reads from column 30.
        if (frame.pixels) BlendAlpha(dst, frame, r.left, r.top, w, h, r.left - fx, r.top - fy);
    }
    if (dirty) AddScreenArea(*dirty, r.left, r.top, w, h);
}

bool CSelection::ChoiceRect(int index, ScreenRect& out) const {
    const MessageWindow* window = Window();
    if (!window || index < 0 || index >= m_nCount) return false;
    const Choice& c = m_Choices[index];
    out.left = window->m_nX + c.m_nX;
    out.top = window->m_nY + c.m_nY;
    out.right = out.left + c.m_nWidth;
    out.bottom = out.top + c.m_nHeight;
    return true;
}

int CSelection::ChoiceAt(int x, int y) const {
    for (int m = 0; m < m_nCount; ++m) {
        ScreenRect r;
        // Right and bottom edges are exclusive, so a point on the border of two stacked choices
        // belongs to the lower one.
        if (ChoiceRect(m, r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom) return m;
    }
    return -1;
}

void CSelection::SetHighlight(int index) {
    MessageWindow* window = Window();
    // FollowPointer calls this every frame; returning on an unchanged index avoids needless
    // redrawing.
    if (!window || index == m_nHighlight) return;
    const int old = m_nHighlight;
    m_nHighlight = index;
    CUBitBlt dirty;
    if (old >= 0) {
        RestoreChoice(*window, old, &dirty);
        DrawChoice(*window, old, &dirty);
    }
    if (index >= 0) {
        RestoreChoice(*window, index, &dirty);
        DrawChoice(*window, index, &dirty);
    }
}

void CSelection::FollowPointer(int x, int y) {
    const MessageWindow* window = Window();
    if (m_Words.wait != kWaitSelection || m_nCount == 0 || !window || !window->Shown()) return;
    SetHighlight(ChoiceAt(x, y));
}

bool CSelection::Click(int x, int y) {
    if (m_Words.wait != kWaitSelection || m_nCount == 0) return false;
    if (!Window()) {
        ReportNoSelectionWindow();
        return false;
    }
    const int hit = ChoiceAt(x, y);
    if (hit < 0) return false;
    SetHighlight(hit);
    Choose(hit);
    return true;
}

void CSelection::Key(bool up) {
    MessageWindow* window = Window();
    if (!window) {
        ReportNoSelectionWindow();
        return;
    }
    if (m_Words.wait != kWaitSelection || m_nCount == 0 || !window->Shown()) return;
    int next = m_nHighlight;
    // With nothing highlighted, either key picks the first choice. At the ends the highlight stays
    // put instead of wrapping.
    if (next < 0) next = 0;
    else if (up && next > 0) --next;
    else if (!up && next < m_nCount - 1) ++next;
    else return;
    SetHighlight(next);
    ScreenRect r;
    // The pointer lands inside the new choice, so the next FollowPointer finds the same index and
    // keeps the highlight.
    if (ChoiceRect(next, r)) m_Host.MovePointer(r.left + 4, r.bottom - 4);
}

void CSelection::RestoreCursor() {
    if (m_Words.wait != kWaitSelection) return;
    ScreenRect r;
    if (ChoiceRect(0, r)) m_Host.MovePointer(r.left + 4, r.bottom - 5);
}

void CSelection::Choose(int index) {
    MessageWindow* window = Window();
    if (!window || index < 0 || index >= m_nCount) return;
    std::string text = m_Choices[index].m_szText;
    // Adds a backslash and the letter f as two characters, not a form feed.
    if (m_Words.textMode == kTextAccumulate) text += "\\f";
    m_Messages.AppendPageText(text);
    m_Host.RecordLog(text);
    m_Messages.ClearPageText();
    if (m_Context.script) {
        // The zero-based index goes into the head of the variable list, so the first choice gives
        // 0. Without a script or a variable the selection still closes, but no answer is stored.
        if (NamedItem* reg = m_Context.script->Variables().Head()) NamedList::SetInt(reg, index);
    }
    Clear();
    // The text is cleared before the window is redrawn, so the window comes back without the
    // choices.
    m_Messages.ClearWindowText(*window);
    window->m_cShow = kWindowShown;
    m_Messages.DrawWindowWithText(*window, true);
    m_Host.QueueWindowClear();
    m_Messages.ClearName();
    m_Words.wait = kWaitRunning;
    // The no-skip and held-skip modes survive the choice; any other mode returns to typing.
    if (m_Words.displayMode != kDisplayNoSkip && m_Words.displayMode != kDisplaySkipHeld)
        m_Words.displayMode = kDisplayTyping;
}
