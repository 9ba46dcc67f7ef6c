// CChildEditWnd: the one-line text box of the save screen's comment. An
// edit control (CEditLine) behind a child window, with its input-method
// object: Tab, Enter and system keys go on to the parent window's hooks,
// compositions go to the input method and are shown at the caret, every
// other key and character edits the line. Each change of the text sends
// the parent a command message with kEnChange and the control number.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/shell/childwnd.h"
#include "engine/shell/editline.h"
#include "engine/shell/imeobj.h"

// Notification code of a text change (high word of the command's wparam).
constexpr uint32_t kEnChange = 0x0300;

class CChildEditWnd : public CChildWnd {
public:
    CChildEditWnd() = default;
    ~CChildEditWnd() override;

    // A hidden box at (x, y), width x height in the parent's client area,
    // with the bold "ＭＳ ゴシック" of height - 4 pixels, an empty text and
    // its input-method object. 0 on success; 2 when the window cannot be
    // created; 3 when the input-method object cannot be made or set up (its
    // warning has been shown).
    int CreateEditBox(CWindow* parent, int x, int y, int width, int height, uint32_t controlId);

    intptr_t Procedure(const WinMessage& msg) override;
    // Showing or moving the box asks for a paint; a focused box moves its
    // composition along.
    void Show(bool visible) override;
    void SetPosition(int x, int y, int width, int height) override;

    void SetText(std::string_view cp932);
    const std::string& Text() const { return m_Line.Text(); }
    // The window-text read of the line (see CEditLine::GetText).
    int GetText(char* out, int size) const { return m_Line.GetText(out, size); }
    void SelectAll();
    CEditLine& Line() { return m_Line; }
    CIMEObj* Ime() { return m_pIme.get(); }
    const EditFont& Font() const { return m_Font; }

    // Drawing: where the box draws, whether it changed since it last drew,
    // and the drawing itself (nothing while hidden). Paint returns the
    // rectangle drawn, in canvas coordinates, for the caller to present.
    void SetCanvas(const EditCanvas& canvas);
    bool NeedsPaint() const { return m_Dirty && IsVisible(); }
    plat::Rect Paint();

protected:
    // The edit control's own handling of keys and characters.
    intptr_t PreviousProcedure(const WinMessage& msg) override;

private:
    void Changed();

    CEditLine m_Line;
    std::unique_ptr<CIMEObj> m_pIme;
    EditFont m_Font;
    EditCanvas m_Canvas;
    bool m_Dirty = true;
};
