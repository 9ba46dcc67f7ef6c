// The input manager: answers whether a virtual input is held right now, from
// the polled state of keyboard and mouse, keeps the cursor position, takes
// the mouse-wheel messages as a window hook and glides the cursor.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/core/display.h"
#include "engine/core/inputmask.h"
#include "engine/shell/mouseglide.h"
#include "engine/shell/pointermap.h"
#include "framework/hooks.h"
#include "platform/input.h"
#include "platform/window.h"

class CKeyManager : public IWinHook {
public:
    static constexpr const char* kTitle = "CKeyManagerクラス";

    CKeyManager() = default;
    // Releases the devices, then stops the glide thread.
    ~CKeyManager() override;

    // Starts the glide (a thread, or main-thread turns where time is
    // virtual), opens the system input device, the keyboard and the mouse,
    // and reads the cursor. A device that cannot be had is reported in a
    // message box titled "CKeyManagerクラス"; false on any failure.
    bool Initialise(plat::IWindow* window);
    // Closes the devices this manager opened; later polls hold nothing.
    void Release();

    // Refreshes the cursor (unless decide or cancel is being held) and tests
    // the mask; masks 1 and 2 also set or clear DecideHeld / CancelHeld. The
    // cursor's client position goes to `position` when given. A mouse
    // button counts only while that position lies on the picture. Nothing
    // is held while the window is in the background.
    int IsHeld(uint32_t mask, plat::Point* position = nullptr);
    // The top bit of the key's entry in a fresh keyboard state.
    int KeyDown(uint8_t code);
    // Stores mouse-wheel parameters in PendingWheel; never stops dispatch.
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    // Window client <-> logical 1280 x 720, by the current screen mode.
    LogicalPoint ClientToLogical(int x, int y) const;
    LogicalPoint LogicalToClient(int x, int y) const;

    // The pointer now, in logical coordinates.
    LogicalPoint CursorLogical();
    // Moves the pointer to a logical position and remembers it (client).
    void SetCursorLogical(int x, int y);
    plat::Point LastSetCursor() const { return {m_LastSetX, m_LastSetY}; }
    // Glides the pointer from where it is to a logical position, when
    // GlideEnabled is 1 and the game window is active.
    void GlideCursorTo(int x, int y);
    CMouse& Glide() { return m_Mouse; }

    plat::Point CursorClient() const { return {m_CursorX, m_CursorY}; }
    // True while the cursor position is frozen (decide or cancel held).
    bool CursorFrozen() const { return m_DecideHeld || m_CancelHeld; }

    // The window's client size: 1280 x 720, or the screen's while a
    // full-screen mode sizes the window.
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
    bool Fail(const char* text);
    void Poll();
    bool ButtonInside() const;
    // Counts the taps of this poll: presses let go again before it.
    void GatherTaps();
    // A tap of one of the sources, when the input was not reported held at
    // the previous test: it is reported held once (and let go at the next
    // test, so that its click follows). Taken from the sources.
    bool TakeTap(std::initializer_list<int> sources);
    bool HasTap(std::initializer_list<int> sources);
    // The input held now, or a tap of its sources standing in for a hold.
    bool Tested(uint32_t mask, bool held, std::initializer_list<int> sources);

    plat::IWindow* m_pWindow = nullptr;
    bool m_Opened[3] = {};  // by plat::InputDevice
    bool m_GlideStepped = false;
    CMouse m_Mouse;
    plat::InputState m_State;
    int m_DecideHeld = 0;
    int m_CancelHeld = 0;
    int m_CursorX = 0;
    int m_CursorY = 0;
    int m_GlideEnabled = 0;
    int m_LastSetX = 0;
    int m_LastSetY = 0;
    int m_LogicalWidth = kScreenWidth;
    int m_LogicalHeight = kScreenHeight;
    uintptr_t m_PendingWheel = 0;
    // Taps not yet reported, by source: the 256 key codes, then the left and
    // the right button; with the time of the last one (old taps lapse, so a
    // tap that another reader already saw never comes back as a click).
    static constexpr int kTapLeft = 256, kTapRight = 257, kTapSources = 258;
    uint8_t m_Taps[kTapSources] = {};
    uint32_t m_TapTime[kTapSources] = {};
    // Whether each input (by mask bit) was reported held at its last test.
    bool m_Reported[32] = {};
};
