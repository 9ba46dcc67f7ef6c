// CChildWnd: a child control of the game window. There are no native child
// windows here: the child is an object in its parent's hook list whose
// message operation receives the keyboard and text-entry messages while it
// has the keyboard focus, the activation messages, and its own input-method
// notifications. By default the operation passes a message on to the
// control's own behaviour (PreviousProcedure). Destroying the object, or
// the parent window, destroys the child.
//
// A focused child's keys must not reach the hooks behind it, so children
// are created before the core and the input manager join the hook list
// (the save screen's boxes are prepared during the core's initialisation).
#pragma once
#include <cstdint>

#include "framework/hooks.h"
#include "framework/window.h"

class CChildWnd : public IWinHook {
public:
    CChildWnd() = default;
    ~CChildWnd() override;
    CChildWnd(const CChildWnd&) = delete;
    CChildWnd& operator=(const CChildWnd&) = delete;

    // Remembers the parent and joins its hook list, at the position and
    // size of `params` (client coordinates), visible when the style has
    // kStyleVisible. 0 created, 2 when the parent has no window.
    int Create(CWindow* parent, const WindowParams& params, uint32_t controlId);
    void Destroy();
    bool Exists() const { return m_pParent != nullptr; }

    // The message operation.
    virtual intptr_t Procedure(const WinMessage& msg);
    // The hook: routes the parent's messages that belong to the child.
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    virtual void Show(bool visible);
    bool IsVisible() const { return m_Visible; }
    virtual void SetPosition(int x, int y, int width, int height);
    plat::Rect Rect() const { return m_Rect; }
    // Takes the keyboard focus (a visible child only); ReturnFocus gives it
    // back to the parent window. Hiding or destroying the child returns it.
    void SetFocus();
    void ReturnFocus();
    bool HasFocus() const { return m_Focus; }
    uint32_t ControlId() const { return m_Id; }
    CWindow* Parent() const { return m_pParent; }

protected:
    // What the control does with a message by itself.
    virtual intptr_t PreviousProcedure(const WinMessage&) { return 0; }
    // A message to the parent window's procedure, as a control sends one.
    intptr_t SendToParent(uint32_t id, uintptr_t wparam, intptr_t lparam);

private:
    CWindow* m_pParent = nullptr;
    plat::Rect m_Rect;
    uint32_t m_Id = 0;
    bool m_Visible = false;
    bool m_Focus = false;
};
