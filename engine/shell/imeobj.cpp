#include "engine/shell/imeobj.h"

#include <cstring>

#include "platform/encoding.h"
#include "platform/input.h"
#include "platform/textentry.h"

bool CIMEObj::Setup(plat::IWindow* window, uint32_t controlId) {
    if (!window) return false;
    m_pWindow = window;
    m_Id = controlId;
    m_Font = EditFont{plat::Cp932("ＭＳ ゴシック"), 16, 400};
    return true;
}

void CIMEObj::Open(const plat::Rect& where) {
    m_Open = true;
    m_Where = where;
    if (m_pWindow) m_pWindow->SetTextInput(true, where);
}

void CIMEObj::Close() {
    m_Open = false;
    if (m_pWindow) m_pWindow->SetTextInput(false, plat::Rect{});
    // The end of the composition that this causes no longer reaches a box
    // without the focus: it ends here.
    ScopedLock lock(m_Lock);
    if (m_Composing) m_Changed = true;
    m_Composition[0] = '\0';
    m_CursorBytes = 0;
    m_Composing = false;
}

bool CIMEObj::Composing() {
    ScopedLock lock(m_Lock);
    return m_Composing;
}

std::string CIMEObj::Composition(int* cursorBytes) {
    ScopedLock lock(m_Lock);
    if (cursorBytes) *cursorBytes = m_CursorBytes;
    return m_Composition;
}

bool CIMEObj::TakeChanged() {
    ScopedLock lock(m_Lock);
    bool changed = m_Changed;
    m_Changed = false;
    return changed;
}

void CIMEObj::ReadComposition() {
    plat::InputState state;
    m_pWindow->PollInput(state);
    // The cursor counts characters; find its byte offset in the CP932 form.
    size_t pos = 0;
    for (int i = 0; i < state.composingCursor && pos < state.composing.size(); ++i)
        plat::NextCodePoint(state.composing, pos);
    std::string head = plat::Cp932(std::string_view(state.composing).substr(0, pos));
    std::string all = plat::Cp932(state.composing);
    // Keep whole characters that fit the buffer with its terminator.
    size_t n = 0;
    while (n < all.size()) {
        size_t step = plat::IsCp932Lead(static_cast<uint8_t>(all[n])) && n + 1 < all.size() ? 2 : 1;
        if (n + step > kBufferSize - 1) break;
        n += step;
    }
    ScopedLock lock(m_Lock);
    std::memcpy(m_Composition, all.data(), n);
    m_Composition[n] = '\0';
    m_CursorBytes = static_cast<int>(head.size() < n ? head.size() : n);
    m_Changed = true;
}

intptr_t CIMEObj::OnMessage(WindowHandle, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case kMsgActivate:
        // Posted, so the window finishes its activation first.
        if (m_Open && m_pWindow) {
            intptr_t open = (wparam & 0xFFFF) != kActivateInactive ? 1 : 0;
            m_pWindow->PostMessage(plat::kMsgImeNotify, kNotifySetOpenStatus, (open << 16) | m_Id);
        }
        return 0;
    case plat::kMsgImeNotify:
        // Each box's notification is its own (the save screen keeps two),
        // and only an open one acts on it.
        if (wparam != kNotifySetOpenStatus || (static_cast<uintptr_t>(lparam) & 0xFFFF) != m_Id || !m_Open) return 0;
        if (m_pWindow) {
            if ((lparam >> 16) & 1) m_pWindow->SetTextInput(true, m_Where);
            else m_pWindow->SetTextInput(false, plat::Rect{});
        }
        return 1;
    case plat::kMsgImeStartComposition: {
        ScopedLock lock(m_Lock);
        m_Composition[0] = '\0';
        m_CursorBytes = 0;
        m_Composing = true;
        m_Changed = true;
        return 1;
    }
    case plat::kMsgImeComposition:
        if (m_pWindow) ReadComposition();
        return 1;
    case plat::kMsgImeEndComposition: {
        ScopedLock lock(m_Lock);
        m_Composition[0] = '\0';
        m_CursorBytes = 0;
        m_Composing = false;
        m_Changed = true;
        return 1;
    }
    default:
        return 0;
    }
}
