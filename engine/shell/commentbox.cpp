/*
 * Puts an editable comment line over the picture and hands back what was typed. Open chooses one
 * of two prebuilt boxes by the current screen mode, gives it the display screen's pixels and the
 * shared text renderer, and keeps it in m_pOpen; the later calls act on that pointer and do
 * nothing while it is null. Draw is to be called repeatedly: it enforces the byte limit, then
 * repaints and presents the box if it has changed. Create has to succeed before Open, since Open
 * just moves and shows an existing box.
 */
#include "engine/shell/commentbox.h"

#include <algorithm>
#include <string>

#include "engine/core/display.h"
#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/shell/process.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

namespace {

// The longest start of `text` within `limit` bytes that ends on a
// character boundary.
size_t CutAt(const std::string& text, size_t limit) {
    // With a limit of 31, sixteen double-byte characters (32 bytes) are cut to 30: at 30 the next
    // step would reach 32.
    size_t at = 0;
    while (at < text.size()) {
        const size_t width = plat::IsCp932Lead(static_cast<uint8_t>(text[at])) ? 2 : 1;
        if (at + width > limit) break;
        at += width;
    }
    return at;
}

}  // namespace

CPlainEditText::~CPlainEditText() = default;

// A face that fails to open is stored as null as well, so it is not tried again; callers must test
// the result.
plat::FontFace* CPlainEditText::Face(const EditFont& font) {
    auto key = std::make_pair(font.height, font.weight);
    auto it = m_Faces.find(key);
    if (it != m_Faces.end()) return it->second.get();
    LogFontRecord lf{};
    lf.lfWeight = font.weight;
    lf.lfCharSet = 128;
    // copy() writes no terminator; the zero-initialised record and the byte held back supply it.
    font.face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
    return (m_Faces[key] = OpenLogFont(lf, font.height)).get();
}

int CPlainEditText::TextWidth(const EditFont& font, std::string_view cp932) {
    plat::FontFace* face = Face(font);
    if (!face) return 0;
    int width = 0;
    for (size_t i = 0; i < cp932.size(); ++i) {
        uint16_t code = static_cast<uint8_t>(cp932[i]);
        // Joins a lead byte with its trail byte, so 0x82 0xA0 is measured once as 0x82A0.
        if (plat::IsCp932Lead(static_cast<uint8_t>(code)) && i + 1 < cp932.size())
            code = static_cast<uint16_t>(code << 8 | static_cast<uint8_t>(cp932[++i]));
        width += face->Advance(plat::Cp932CodePoint(code));
    }
    return width;
}

void CPlainEditText::DrawText(const PixelView& target, const plat::Rect& clip, int x, int y, const EditFont& font,
                              std::string_view cp932, uint32_t colour) {
    plat::FontFace* face = Face(font);
    const int left = std::max(clip.left, 0), top = std::max(clip.top, 0);
    const int right = std::min(clip.right, target.width), bottom = std::min(clip.bottom, target.height);
    if (!face || right <= left || bottom <= top) return;
    // Clipping is done by narrowing the view to the clip and moving the text origin by the same
    // amount: with a clip starting at 10, text at x = 12 is drawn at 2 of the view.
    PixelView view = target;
    view.pixels += size_t(top) * target.pitch + size_t(left) * 4;
    view.width = right - left;
    view.height = bottom - top;
    DrawPlainText(view, face, x - left, y - top, cp932.data(), int(cp932.size()), colour);
}

bool CCommentBox::Create(CWindow* window) {
    // Open replaces this position and size, but the font keeps the height derived here, 24 - 4 =
    // 20 pixels.
    return m_Boxes[0].CreateEditBox(window, 0, 0, 256, 24, 100) == 0 &&
           m_Boxes[1].CreateEditBox(window, 0, 0, 256, 24, 101) == 0;
}

CChildEditWnd& CCommentBox::Current() { return m_Boxes[m_Process.m_Display.screenMode == kFullScreenScaled ? 1 : 0]; }

void CCommentBox::Open(int x, int y, int width, int height, std::string_view text) {
    // The screen mode may have changed since the last Open and select the other box, so the old
    // one is hidden first.
    Close();
    CChildEditWnd& box = Current();
    const DisplayContext& d = m_Process.m_Display;
    EditCanvas canvas;
    canvas.pixels = d.displayScreen ? d.displayScreen->View() : PixelView{};
    canvas.text = &m_Text;
    // The box is drawn into the 1280 x 720 picture; in the centred mode the
    // picture lies at its offsets in the window.
    if (d.screenMode == kFullScreenCentered) canvas.origin = {d.pictureOffsetX, d.pictureOffsetY};
    box.SetCanvas(canvas);
    box.SetPosition(x + canvas.origin.x, y + canvas.origin.y, width, height);
    box.SetText(text.substr(0, CutAt(std::string(text), kMaxBytes)));
    // Must precede SetFocus, because a hidden child cannot take the focus.
    box.Show(true);
    box.SetFocus();
    box.SelectAll();
    m_pOpen = &box;
}

void CCommentBox::Close() {
    if (!m_pOpen) return;
    m_pOpen->Show(false);
    m_pOpen = nullptr;
}

std::string CCommentBox::Text() {
    if (!m_pOpen) return {};
    // Holds the edit line's default limit of 1023 bytes and the terminator.
    char line[1024] = {};
    m_pOpen->GetText(line, sizeof line);
    return line;
}

bool CCommentBox::HasFocus() { return m_pOpen && m_pOpen->HasFocus(); }

void CCommentBox::SetFocus(bool focus) {
    if (!m_pOpen) return;
    if (focus) m_pOpen->SetFocus();
    else m_pOpen->ReturnFocus();
}

void CCommentBox::Draw() {
    if (!m_pOpen) return;
    // A longer line is cut back while it is typed.
    const std::string text = m_pOpen->Text();
    const size_t keep = CutAt(text, kMaxBytes);
    // SetText marks the box dirty, so the shortened line is painted in this same call.
    if (keep < text.size()) m_pOpen->SetText(std::string_view(text).substr(0, keep));
    if (!m_pOpen->NeedsPaint()) return;
    const plat::Rect r = m_pOpen->Paint();
    if (r.Width() > 0 && r.Height() > 0) PresentRegion(r.left, r.top, r.Width(), r.Height(), r.left, r.top);
}
