// The one top-level window of a program, with its message queue, menu bar,
// picture output and polled input. Backends: SDL (a real window) and
// headless (no display; input from a script, time virtual).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/input.h"
#include "platform/video.h"

namespace plat {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
struct Point {
    int x = 0, y = 0;
};

// Window styles (the classic bit values, because layout code masks them).
enum : uint32_t {
    kStylePopup = 0x80000000,
    kStyleMinimize = 0x20000000,
    kStyleVisible = 0x10000000,
    kStyleClipChildren = 0x02000000,
    kStyleBorder = 0x00800000,
    kStyleDlgFrame = 0x00400000,
    kStyleSysMenu = 0x00080000,
    kStyleMinimizeBox = 0x00020000,
    kStyleMaximizeBox = 0x00010000,
};

// Show commands.
enum class ShowCommand { Hide, Normal, Minimize, Restore };

struct MenuItem {
    uint32_t id = 0;  // 0 with an empty text is a separator
    std::string text; // UTF-8
    bool greyed = false;
    bool checked = false;
};
struct MenuPopup {
    std::string text;
    std::vector<MenuItem> items;
};
struct Menu {
    std::vector<MenuPopup> popups;
    MenuItem* Find(uint32_t id);
};

struct WindowDesc {
    int width = 0;   // client size
    int height = 0;
    int x = 0;
    int y = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::string caption;    // UTF-8
    std::string className;
    Menu* menu = nullptr;   // not owned; the caller keeps it alive
};

// Frame metrics of the desktop, for laying out the window.
struct FrameMetrics {
    int dlgFrameX = 0;
    int dlgFrameY = 0;
    int captionHeight = 0;
    int menuHeight = 0;
};

using WindowProcedure = std::function<intptr_t(const WinMessage&)>;

class IWindow {
public:
    virtual ~IWindow() = default;

    // 0 created, 1 class registration failed, 2 window creation failed.
    virtual int Create(const WindowDesc& desc) = 0;
    // Destroying sends the destroy message to the procedure first.
    virtual void Destroy() = 0;
    virtual bool Exists() const = 0;
    // Every message goes here (set before Create; the create-time messages
    // reach the default procedure only).
    virtual void SetProcedure(WindowProcedure procedure) = 0;
    // What a window does with a message nobody handled.
    virtual intptr_t DefaultProcedure(const WinMessage& msg) = 0;

    virtual void SetStyle(uint32_t style) = 0;
    virtual uint32_t Style() const = 0;
    virtual void SetExStyle(uint32_t exStyle) = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsMinimized() const = 0;
    // Outer rectangle on the desktop; topMost keeps it above other windows.
    virtual void SetPosition(int x, int y, int width, int height, bool topMost) = 0;
    virtual void SetTopMost(bool topMost) = 0;
    virtual void SetMenu(Menu* menu) = 0;  // null removes the menu bar
    virtual Menu* GetMenu() const = 0;
    virtual void DrawMenuBar() = 0;        // redraw after item state changes
    virtual void Show(ShowCommand command) = 0;
    virtual void ToForeground() = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void Update() = 0;             // forces a paint message
    virtual void SetCaption(const std::string& utf8) = 0;
    virtual Rect ClientRect() const = 0;
    virtual Rect WindowRect() const = 0;
    virtual Point ClientToScreen(Point p) const = 0;
    virtual Point ScreenToClient(Point p) const = 0;
    // The outer size of a window whose client area is `client` with `style`,
    // with or without a menu bar.
    virtual Rect AdjustRect(Rect client, uint32_t style, bool withMenu) const = 0;

    // Message queue. PeekMessage first gathers what the system has for the
    // window, then removes one message; false when the queue is empty.
    virtual bool PeekMessage(WinMessage& out) = 0;
    virtual void PostMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) = 0;
    // Thread-safe posting from worker threads.
    virtual void PostFromThread(uint32_t id, uintptr_t wparam, intptr_t lparam) = 0;
    virtual intptr_t SendMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) = 0;
    virtual void DispatchMessage(const WinMessage& msg) = 0;

    // Desktop.
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
    virtual int DesktopBitsPerPixel() const = 0;
    virtual FrameMetrics Metrics() const = 0;
    // Whether this process has the active window (false in the background).
    virtual bool ProcessActive() const = 0;
    // Repaint everything on the desktop (after leaving full screen).
    virtual void InvalidateDesktop() = 0;

    // The picture and the input devices.
    virtual IVideoOutput* Video() = 0;
    // Shows what the transfers of this turn changed (once per loop turn).
    virtual void Flush() = 0;
    virtual void PollInput(InputState& state) = 0;
    // The polled devices; false when the device cannot be had. Every open
    // is matched by one close.
    virtual bool OpenInputDevice(InputDevice device) = 0;
    virtual void CloseInputDevice(InputDevice device) = 0;
    // Moves the real pointer (client coordinates). May be called from a
    // worker thread; the move then takes effect at the next message pump.
    virtual void WarpPointer(int x, int y) = 0;
    virtual void SetPointerVisible(bool visible) = 0;
    // Text entry (input method) for a text box; the rectangle is where the
    // composition appears. Switching it off ends a running composition.
    virtual void SetTextInput(bool on, Rect where) = 0;
    // True where time is virtual (the headless runner): work that would run
    // on a timed worker thread and touch the input (the cursor glide) runs
    // on the main thread instead, so every run repeats exactly.
    virtual bool VirtualTime() const = 0;
};

}  // namespace plat
