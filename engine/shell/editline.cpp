/*
 * Keeps one line of CP932 text with a caret and selection, edits it by characters and keys, and
 * draws it. Positions are byte offsets, and the helpers at the top and the two CharStart/CharEnd
 * methods keep them off the middle of a double-byte character. Typing and deleting both go through
 * ReplaceSelection, which leaves caret and anchor together; equal offsets mean no selection. Paint
 * splits the text into up to three runs, adjusts the scroll to the caret and draws inside the
 * clipped box; it changes no state but m_Scroll.
 */
#include "engine/shell/editline.h"

#include <algorithm>

#include "platform/encoding.h"

using plat::Rect;

namespace {

constexpr int kMargin = 2;  // pixels between the box's edge and its text

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // An empty overlap becomes the zero rectangle, so callers can test the width alone.
    if (r.right <= r.left || r.bottom <= r.top) return Rect{};
    return r;
}

void Fill(const PixelView& px, const Rect& clip, Rect r, uint32_t colour) {
    r = Intersect(r, clip);
    if (r.Width() > 0) FillRect(px, r.left, r.top, r.Width(), r.Height(), colour);
}

// Insert needs this because the converter takes UTF-8: U+3042, for example, becomes E3 81 82.
std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The length of the longest prefix of `text` of at most `limit` bytes that
// does not cut a double-byte character.
size_t WholeChars(std::string_view text, size_t limit) {
    size_t i = 0;
    while (i < text.size()) {
        // A lead byte that ends the text counts as one byte, so the result cannot exceed the
        // text's length.
        size_t n = plat::IsCp932Lead(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (i + n > limit) break;
        i += n;
    }
    return i;
}

}  // namespace

int CEditLine::CharStartBefore(int pos) const {
    // Walks from the start of the text, because a CP932 trail byte can have the value of a lead
    // byte or of a plain character and stepping backwards would be ambiguous. Position 0 gives 0.
    int i = 0, last = 0;
    while (i < pos) {
        last = i;
        i = CharEndAfter(i);
    }
    return last;
}

int CEditLine::CharEndAfter(int pos) const {
    int size = static_cast<int>(m_Text.size());
    if (pos >= size) return size;
    return plat::IsCp932Lead(static_cast<uint8_t>(m_Text[pos])) && pos + 1 < size ? pos + 2 : pos + 1;
}

void CEditLine::SetText(std::string_view cp932) {
    m_Text.assign(cp932.substr(0, WholeChars(cp932, static_cast<size_t>(m_Limit))));
    m_Anchor = m_Caret = static_cast<int>(m_Text.size());
    m_Scroll = 0;
}

int CEditLine::GetText(char* out, int size) const {
    if (!out || size <= 0) return 0;
    // One byte is kept for the terminator; a size of 1 therefore yields an empty string.
    size_t n = WholeChars(m_Text, static_cast<size_t>(size - 1));
    m_Text.copy(out, n);
    out[n] = '\0';
    return static_cast<int>(n);
}

void CEditLine::SetSelection(int anchor, int caret) {
    // A negative position or one past the text means the end. Others fall back to the start of
    // their character: in a three-byte text of one single-byte and one double-byte character,
    // position 2 becomes 1.
    auto snap = [this](int pos) {
        int size = static_cast<int>(m_Text.size());
        if (pos < 0 || pos >= size) return size;
        int start = 0;
        while (CharEndAfter(start) <= pos) start = CharEndAfter(start);
        return start;
    };
    m_Anchor = snap(anchor);
    m_Caret = snap(caret);
}

// Does not check m_Limit; a caller that inserts must do so first. An empty `with` deletes the
// selection.
void CEditLine::ReplaceSelection(std::string_view with) {
    int start = SelectionStart();
    m_Text.replace(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start), with);
    m_Anchor = m_Caret = start + static_cast<int>(with.size());
}

bool CEditLine::Insert(uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return false;
    std::string bytes;
    if (!plat::Utf8ToCp932(Utf8Of(cp), bytes) || bytes.empty()) return false;
    // Counts the selection as already gone. At the default limit of 1023, a double-byte character
    // is refused in a text of 1022 bytes, but accepted if two of those bytes are selected.
    int after = static_cast<int>(m_Text.size()) - (SelectionEnd() - SelectionStart()) + static_cast<int>(bytes.size());
    if (after > m_Limit) return false;
    ReplaceSelection(bytes);
    return true;
}

CEditLine::KeyResult CEditLine::Key(uint32_t vk) {
    bool selection = m_Anchor != m_Caret;
    int size = static_cast<int>(m_Text.size());
    switch (vk) {
    case plat::kVkBack:
    case plat::kVkDelete:
        if (!selection) {
            // At the end of the text that the key works towards there is nothing to delete, yet
            // the key still counts as an editing key.
            if (vk == plat::kVkBack ? m_Caret == 0 : m_Caret == size) return kMoved;
            // Selects the neighbouring character, so that deleting one character and deleting a
            // selection share the same path.
            m_Anchor = vk == plat::kVkBack ? CharStartBefore(m_Caret) : CharEndAfter(m_Caret);
        }
        ReplaceSelection({});
        return kChanged;
    case plat::kVkLeft:
        // With a selection, Left and Right just collapse it to its near edge instead of stepping a
        // character.
        m_Caret = selection ? SelectionStart() : CharStartBefore(m_Caret);
        break;
    case plat::kVkRight:
        m_Caret = selection ? SelectionEnd() : CharEndAfter(m_Caret);
        break;
    case plat::kVkHome: m_Caret = 0; break;
    case plat::kVkEnd: m_Caret = size; break;
    default: return kNotEditing;
    }
    m_Anchor = m_Caret;
    return kMoved;
}

Rect CEditLine::Paint(const EditCanvas& canvas, const Rect& box, const EditFont& font, bool focused,
                      const EditComposition& comp) {
    const PixelView& px = canvas.pixels;
    if (!px.pixels) return Rect{};
    // From client to canvas coordinates; all drawing below uses these.
    Rect b{box.left - canvas.origin.x, box.top - canvas.origin.y, box.right - canvas.origin.x,
           box.bottom - canvas.origin.y};
    Rect clip = Intersect(b, Rect{0, 0, px.width, px.height});
    if (clip.Width() == 0) return clip;
    Fill(px, clip, b, kBackground);
    if (!canvas.text) return clip;
    IEditText& t = *canvas.text;

    // The text as runs: before the selection, the selection (or the
    // composition that will replace it), after it.
    struct Run {
        std::string_view text;
        const EditFont* font;
        uint32_t colour;
        bool highlight;
        bool underline;
    };
    std::string_view text = m_Text;
    int a = SelectionStart(), e = SelectionEnd();
    bool composing = !comp.text.empty() && comp.font;
    Run runs[3];
    int count = 0;
    int caretX = -1;  // from the text's start; -1: no caret
    if (composing) {
        // The selected bytes a to e are left out of the runs, so the composition appears in their
        // place while m_Text stays untouched.
        runs[count++] = {text.substr(0, a), &font, kTextColour, false, false};
        runs[count++] = {comp.text, comp.font, kTextColour, false, true};
        runs[count++] = {text.substr(e), &font, kTextColour, false, false};
        if (focused) caretX = t.TextWidth(font, runs[0].text) + t.TextWidth(*comp.font, comp.text.substr(0, comp.cursor));
    } else if (focused && a != e) {
        runs[count++] = {text.substr(0, a), &font, kTextColour, false, false};
        runs[count++] = {text.substr(a, e - a), &font, kHighlightText, true, false};
        runs[count++] = {text.substr(e), &font, kTextColour, false, false};
    } else {
        runs[count++] = {text, &font, kTextColour, false, false};
        if (focused) caretX = t.TextWidth(font, text.substr(0, m_Caret));
    }

    // Keep the caret inside the box.
    int innerWidth = std::max(1, b.Width() - 2 * kMargin);
    if (caretX >= 0) {
        // Scrolls just far enough to put the caret on the last inner pixel. A 256-pixel box has
        // 252 inside; a caret at 300 gives a scroll of 300 - 252 + 1 = 49, placing it at 251.
        // While the caret stays in view the old scroll is kept, so the text does not jump.
        if (caretX - m_Scroll > innerWidth - 1) m_Scroll = caretX - innerWidth + 1;
        if (caretX < m_Scroll) m_Scroll = caretX;
    }
    m_Scroll = std::max(0, m_Scroll);

    Rect inner = Intersect(Rect{b.left + kMargin, b.top, b.right - kMargin, b.bottom}, clip);
    // The background has been filled by now, so the box is still reported as drawn.
    if (inner.Width() == 0) return clip;
    int x = b.left + kMargin - m_Scroll;
    for (int i = 0; i < count; ++i) {
        const Run& r = runs[i];
        int w = t.TextWidth(*r.font, r.text);
        // Centres each run by its own font, since the composition's may differ in height: 20
        // pixels in a box of 24 start 2 down.
        int y = b.top + (b.Height() - r.font->height) / 2;
        if (r.highlight) Fill(px, inner, Rect{x, y, x + w, y + r.font->height}, kHighlight);
        if (!r.text.empty()) t.DrawText(px, inner, x, y, *r.font, r.text, r.colour);
        if (r.underline) Fill(px, inner, Rect{x, y + r.font->height - 1, x + w, y + r.font->height}, kTextColour);
        x += w;
    }
    if (caretX >= 0) {
        int cx = b.left + kMargin - m_Scroll + caretX;
        int y = b.top + (b.Height() - font.height) / 2;
        Fill(px, inner, Rect{cx, y, cx + 1, y + font.height}, kTextColour);
    }
    return clip;
}
