/*
 * Joins the child window, the edit line and the input method into one text box. A message enters
 * Procedure, which deals with focus changes and the keys left to the parent, offers the rest to
 * the input method, and passes what that does not handle to PreviousProcedure, where it edits the
 * line. Whatever alters the box's look sets m_Dirty, and Paint clears it. CreateEditBox must run
 * first, as it makes the window and the input-method object.
 */
#include "engine/shell/editbox.h"

#include <new>

#include "engine/core/warning.h"
#include "platform/encoding.h"
#include "platform/input.h"

namespace {
constexpr uint32_t kStyleChild = 0x40000000;
constexpr uint32_t kStyleTabStop = 0x00010000;
}  // namespace

CChildEditWnd::~CChildEditWnd() {
    // Here, while the box is still whole, so losing the focus closes its
    // input method.
    Destroy();
}

int CChildEditWnd::CreateEditBox(CWindow* parent, int x, int y, int width, int height, uint32_t controlId) {
    WindowParams params;
    params.parent = parent ? parent->Handle() : nullptr;
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    params.style = kStyleChild | kStyleTabStop;  // hidden at first
    params.className = "EDIT";
    if (Create(parent, params, controlId) != 0) return 2;
    if (m_Font.height == 0) m_Font = EditFont{plat::Cp932("ＭＳ ゴシック"), height - 4, 700};
    // Set on the line directly, so no change notification goes to the parent during creation.
    m_Line.SetText({});
    // From here a failure returns 3 with the child already created but m_pIme null, which is why
    // the other methods test that pointer.
    m_pIme.reset(new (std::nothrow) CIMEObj());
    if (!m_pIme) {
        ShowWarning("IME Class の作成に失敗しました");
        return 3;
    }
    if (!m_pIme->Setup(parent->Platform(), controlId)) {
        ShowWarning("IME Class の初期化に失敗しました。");
        m_pIme.reset();
        return 3;
    }
    m_Dirty = true;
    return 0;
}

intptr_t CChildEditWnd::Procedure(const WinMessage& msg) {
    switch (msg.id) {
    case plat::kMsgSetFocus:
        if (m_pIme) m_pIme->Open(Rect());
        m_Dirty = true;
        return 0;
    case plat::kMsgKillFocus:
        if (m_pIme) m_pIme->Close();
        m_Dirty = true;
        return 0;
    case kMsgKeyDown:
        // Not processed here: the parent's hooks behind the box see them.
        if (msg.wparam == plat::kVkTab || msg.wparam == plat::kVkReturn) return 0;
        break;
    case plat::kMsgSysKeyDown:
        return 0;
    default:
        break;
    }
    if (m_pIme) {
        intptr_t handled = m_pIme->OnMessage(Parent() ? Parent()->Handle() : nullptr, msg.id, msg.wparam, msg.lparam);
        // Asked before the result is looked at, since the composition may change whether or not
        // the message was handled.
        if (m_pIme->TakeChanged()) m_Dirty = true;
        if (handled) return handled;
    }
    return PreviousProcedure(msg);
}

intptr_t CChildEditWnd::PreviousProcedure(const WinMessage& msg) {
    // During a composition, characters and keys are still reported as handled (1) but leave the
    // line alone; otherwise they would edit the text under the composition.
    bool composing = m_pIme && m_pIme->Composing();
    switch (msg.id) {
    case plat::kMsgChar:
        if (!composing && m_Line.Insert(static_cast<uint32_t>(msg.wparam))) Changed();
        return 1;
    case kMsgKeyDown:
        if (!composing) {
            CEditLine::KeyResult r = m_Line.Key(static_cast<uint32_t>(msg.wparam));
            // Covers a mere caret move, which needs a repaint but no notification to the parent.
            if (r != CEditLine::kNotEditing) m_Dirty = true;
            if (r == CEditLine::kChanged) Changed();
        }
        return 1;
    case kMsgKeyUp:
        return 1;
    default:
        return 0;
    }
}

void CChildEditWnd::Changed() {
    m_Dirty = true;
    // For control 100 the wparam is 0x03000064: the code in the high word, the control number in
    // the low one.
    SendToParent(kMsgCommand, (static_cast<uintptr_t>(kEnChange) << 16) | ControlId(), 0);
}

void CChildEditWnd::Show(bool visible) {
    CChildWnd::Show(visible);
    m_Dirty = true;
}

void CChildEditWnd::SetPosition(int x, int y, int width, int height) {
    CChildWnd::SetPosition(x, y, width, height);
    // Opening again with the new rectangle carries the input method along; without the focus there
    // is nothing to move.
    if (HasFocus() && m_pIme) m_pIme->Open(Rect());
    m_Dirty = true;
}

void CChildEditWnd::SetText(std::string_view cp932) {
    m_Line.SetText(cp932);
    // The parent is notified of a text set by the program just as of a typed one.
    Changed();
}

void CChildEditWnd::SelectAll() {
    m_Line.SetSelection(0, -1);
    m_Dirty = true;
}

void CChildEditWnd::SetCanvas(const EditCanvas& canvas) {
    m_Canvas = canvas;
    m_Dirty = true;
}

plat::Rect CChildEditWnd::Paint() {
    if (!IsVisible()) return plat::Rect{};
    // Cleared after the visibility test, so a change made while hidden still causes a paint once
    // the box is shown.
    m_Dirty = false;
    EditComposition comp;
    // comp.text is just a view, so this string has to live until the line has been painted.
    std::string text;
    if (m_pIme && m_pIme->Composing()) {
        text = m_pIme->Composition(&comp.cursor);
        comp.text = text;
        comp.font = &m_pIme->Font();
    }
    return m_Line.Paint(m_Canvas, Rect(), m_Font, HasFocus(), comp);
}
