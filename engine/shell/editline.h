// The one-line edit control behind the text box: its CP932 text, caret and
// selection, the editing keys, and its drawing into a pixel buffer. Text is
// drawn through IEditText, so the box does not depend on a glyph renderer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/blit/blit.h"
#include "platform/window.h"

struct EditFont {
    std::string face;  // CP932
    int height = 0;    // pixels
    int weight = 400;  // 700 bold
};

// What the box needs of a text renderer.
class IEditText {
public:
    virtual ~IEditText() = default;
    // Advance width in pixels of CP932 text in the font.
    virtual int TextWidth(const EditFont& font, std::string_view cp932) = 0;
    // Draws CP932 text with the top-left of its first cell at (x, y) of
    // `target` (colour reference 0x00BBGGRR), writing only inside `clip`.
    virtual void DrawText(const PixelView& target, const plat::Rect& clip, int x, int y, const EditFont& font,
                          std::string_view cp932, uint32_t colour) = 0;
};

// Where a box draws: the pixels, the client position of their top-left
// pixel (the picture offset in the centred mode), and the text renderer.
struct EditCanvas {
    PixelView pixels;
    plat::Point origin;
    IEditText* text = nullptr;
};

// What is being composed, shown at the caret in place of the selection.
struct EditComposition {
    std::string_view text;  // CP932; empty when none
    int cursor = 0;         // bytes into `text`
    const EditFont* font = nullptr;
};

class CEditLine {
public:
    static constexpr int kDefaultLimit = 1023;
    static constexpr uint32_t kBackground = 0xFFFFFF;
    static constexpr uint32_t kTextColour = 0x000000;
    static constexpr uint32_t kHighlight = 0xD77800;  // selection background
    static constexpr uint32_t kHighlightText = 0xFFFFFF;

    enum KeyResult { kNotEditing = 0, kMoved = 1, kChanged = 2 };

    // Replaces the text (cut to the limit on a character boundary); the
    // caret goes to the end without a selection.
    void SetText(std::string_view cp932);
    const std::string& Text() const { return m_Text; }
    // The text as a window-text read: at most size - 1 bytes, never half a
    // double-byte character, always terminated. Returns the bytes copied.
    int GetText(char* out, int size) const;
    void SetLimit(int bytes) { m_Limit = bytes; }

    // Selection from `anchor` to `caret` in bytes (-1: the end), snapped to
    // character starts; the caret is where typing goes.
    void SetSelection(int anchor, int caret);
    int SelectionStart() const { return m_Anchor < m_Caret ? m_Anchor : m_Caret; }
    int SelectionEnd() const { return m_Anchor < m_Caret ? m_Caret : m_Anchor; }
    int Caret() const { return m_Caret; }

    // Typing one character: replaces the selection. False when the
    // character is a control character, has no CP932 form or would pass
    // the limit.
    bool Insert(uint32_t codePoint);
    // Backspace, Delete, Left, Right, Home and End.
    KeyResult Key(uint32_t virtualKey);

    // Draws the box at `box` (client coordinates): background, text, the
    // selection and caret while focused, the composition. Returns the
    // rectangle drawn in canvas coordinates (empty when off the canvas).
    plat::Rect Paint(const EditCanvas& canvas, const plat::Rect& box, const EditFont& font, bool focused,
                     const EditComposition& composition);

private:
    int CharStartBefore(int pos) const;
    int CharEndAfter(int pos) const;
    void ReplaceSelection(std::string_view with);

    std::string m_Text;
    int m_Anchor = 0;
    int m_Caret = 0;
    int m_Limit = kDefaultLimit;
    int m_Scroll = 0;  // pixels of text left of the box's inner edge
};
