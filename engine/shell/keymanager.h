// The input manager: answers whether a virtual input is held right now, from
// the polled state of keyboard and mouse, and keeps the cursor position.
#pragma once
#include <cstdint>

#include "engine/shell/pointermap.h"
#include "framework/hooks.h"
#include "platform/input.h"

namespace plat {
class IWindow;
}

// Virtual inputs (bit masks).
enum InputMask : uint32_t {
    kInputDecide = 1,
    kInputCancel = 2,
    kInputUp = 4,
    kInputDown = 8,
    kInputLeft = 16,
    kInputRight = 32,
    kInputShift = 64,
    kInputSkip = 128,
    kInputPageUp = 256,
    kInputPageDown = 512,
    kInputHome = 1024,
    kInputEnd = 2048,
    kInputWheel = 4096,
    kInputZ = 0x10000,
    kInputX = 0x20000,
    kInputC = 0x40000,
    kInputV = 0x80000,
};

class CKeyManager : public IWinHook {
public:
    CKeyManager() = default;
    ~CKeyManager() override;

    bool Initialise(plat::IWindow* window);
    void Release();

    // Refreshes the cursor (unless decide or cancel is being held) and tests
    // the mask; masks 1 and 2 also set or clear DecideHeld / CancelHeld.
    int IsHeld(uint32_t mask, LogicalPoint* position = nullptr);
    // The key's state in a fresh poll.
    int KeyDown(uint8_t code);
    // Stores mouse-wheel parameters in PendingWheel; never stops dispatch.
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    LogicalPoint CursorLogical();
    void SetCursorLogical(int x, int y);
    LogicalPoint CursorClient() const { return {m_CursorX, m_CursorY}; }
    // True while the cursor position is frozen (decide or cancel held).
    bool CursorFrozen() const { return m_DecideHeld || m_CancelHeld; }

    void SetLogicalSize(int width, int height) {
        m_LogicalWidth = width;
        m_LogicalHeight = height;
    }
    void SetGlideEnabled(int on) { m_GlideEnabled = on; }
    int GlideEnabled() const { return m_GlideEnabled; }

    uintptr_t PendingWheel() const { return m_PendingWheel; }
    void ClearPendingWheel() { m_PendingWheel = 0; }

    int DecideHeld() const { return m_DecideHeld; }
    int CancelHeld() const { return m_CancelHeld; }

private:
    void Poll();
    bool ButtonInside() const;

    plat::IWindow* m_pWindow = nullptr;
    plat::InputState m_State;
    int m_DecideHeld = 0;
    int m_CancelHeld = 0;
    int m_CursorX = 0;
    int m_CursorY = 0;
    int m_GlideEnabled = 1;
    int m_LastSetX = 0;
    int m_LastSetY = 0;
    int m_LogicalWidth = 1280;
    int m_LogicalHeight = 720;
    uintptr_t m_PendingWheel = 0;
};
