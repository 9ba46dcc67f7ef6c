// CIMEObj: the input method of a text box, over the platform's text input.
// The game window itself keeps text input off; a box opens it while it has
// the keyboard focus, so the desktop's input method composes there. The
// object keeps the composition (CP932) for the box to show.
#pragma once
#include <cstdint>
#include <string>

#include "engine/shell/editline.h"
#include "framework/hooks.h"
#include "framework/lock.h"
#include "platform/window.h"

class CIMEObj : public IWinHook {
public:
    static constexpr int kBufferSize = 256;
    // Notification codes of kMsgImeNotify (wparam); lparam holds the box's
    // control number in its low word and 1 (open) or 0 in its high word.
    static constexpr uintptr_t kNotifySetOpenStatus = 0x0008;

    // Takes the box's window and control number and sets the composition
    // font (16 pixels, normal weight, "ＭＳ ゴシック"). False without a
    // window.
    bool Setup(plat::IWindow* window, uint32_t controlId);

    // The box took the focus: text input opens with the composition at
    // `where` (client coordinates). Close: text input goes off again and a
    // composition in progress ends without result.
    void Open(const plat::Rect& where);
    void Close();
    bool IsOpen() const { return m_Open; }

    // Activation of the game window closes the input method or opens it
    // again (through a posted notification); compositions start, change and
    // end. Handled messages return non-zero.
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    bool Composing();
    // The composition in CP932 and its cursor in bytes.
    std::string Composition(int* cursorBytes);
    // True once after the composition started, changed or ended: the box
    // shows it again.
    bool TakeChanged();
    const EditFont& Font() const { return m_Font; }

private:
    void ReadComposition();

    plat::IWindow* m_pWindow = nullptr;
    uint32_t m_Id = 0;
    EditFont m_Font;
    plat::Rect m_Where;
    bool m_Open = false;
    CCriticalSection m_Lock;
    char m_Composition[kBufferSize] = {};
    int m_CursorBytes = 0;
    bool m_Composing = false;
    bool m_Changed = false;
};
