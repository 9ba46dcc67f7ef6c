/*
 * Runs the game window on SDL2: turns SDL events into window messages and input state, and shows
 * the picture with an optional menu bar. PollInput calls Gather, which pumps events into
 * Translate; messages are posted there, while presses are counted until PollInput hands them out.
 * Transfer and PresentScaled only update the shadow copy and the picture's place; Flush decides
 * when RenderNow sends them to a renderer or the window surface. Client coordinates start below a
 * bar that sits above the picture, so MenuOffset is added on the way to SDL and taken off on the
 * way back.
 */
#include "platform/sdl/sdlwindow.h"

#include <algorithm>
#include <cstring>

#include "platform/msgbox.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/rendererchoice.h"
#include "platform/sdl/surfaceshow.h"

namespace plat {
namespace {
// Eight items just fill it: 20 + 8 * 22 + 4 = 200.
constexpr int kMenuTextureH = 200;  // room for the bar and one drop-down
// How often a window drawn by a renderer, and one drawn straight into its
// surface (which costs a whole frame to send again), is drawn whole
// without a change.
constexpr Uint32 kRendererRefreshMs = 250;
constexpr Uint32 kSurfaceRefreshMs = 2000;
}  // namespace

// Has to run on the main thread, whose id is kept here for WarpPointer to compare with.
SdlWindow::SdlWindow()
    : m_PostText([this](uint32_t id, uintptr_t w, intptr_t l) { PostMessage(id, w, l); }),
      m_MainThread(SDL_ThreadID()) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SIGTERM ends the game without the quit question (platform/signals.h);
    // SDL would turn it into a close request that asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The signal hint counts only if it is set before this start; a failure is kept in
    // m_VideoReady and makes Create return 1.
    m_VideoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Undone in the reverse of the order in which they were made: textures belong to the renderer, the
// renderer to the window. The message box hook holds this pointer and so goes first.
SdlWindow::~SdlWindow() {
    if (m_pWindow) SetBeforeMessageBox(nullptr);
    if (m_pMenuTexture) SDL_DestroyTexture(m_pMenuTexture);
    if (m_pPicture) SDL_DestroyTexture(m_pPicture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    if (m_VideoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns 0 on success, 1 without video and 2 when the window or its output fails. What was made
// before a failure stays for the destructor. The window stays hidden until Show.
int SdlWindow::Create(const WindowDesc& desc) {
    if (!m_VideoReady) return 1;
    m_Style = desc.style;
    m_Bar.SetMenu(desc.menu);
    int h = desc.height + (desc.menu ? MenuBar::kHeight : 0);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!(desc.style & kStyleDlgFrame)) flags |= SDL_WINDOW_BORDERLESS;
    m_pWindow = SDL_CreateWindow(desc.caption.c_str(), desc.x, desc.y, desc.width, h, flags);
    if (!m_pWindow) return 2;
    m_pRenderer = ChooseWindowOutput(m_pWindow, kPictureWidth, kPictureHeight, m_UsesSurface);
    if (!m_pRenderer && !m_UsesSurface) return 2;
    if (m_pRenderer) {
        m_pPicture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       kPictureWidth, kPictureHeight);
        if (!m_pPicture) return 2;
        SDL_SetTextureScaleMode(m_pPicture, SDL_ScaleModeLinear);
        // The picture is opaque: its alpha bytes are the composition's, not
        // a transparency of the window.
        SDL_SetTextureBlendMode(m_pPicture, SDL_BLENDMODE_NONE);
    }
    // The texture starts as black as the copy of it.
    m_Shadow.MarkAllPending();
    // SDL2 turns text input on with video on a desktop; here it waits for SetTextInput.
    SDL_StopTextInput();
    SetBeforeMessageBox([this] { CloseMenuForBox(); });
    return 0;
}

void SdlWindow::CloseMenuForBox() {
    // The box is modal: a menu left open would stay drawn behind it, and the
    // picture would not be shown again until the box is answered.
    if (m_Bar.IsOpen()) {
        m_Bar.Close();
        m_MenuDirty = true;
    }
    // The release of the button may go to the box; a flag left set would keep the left and right
    // buttons masked in PollInput.
    m_ButtonOnMenu = false;
    if ((m_pRenderer || m_UsesSurface) && m_Visible) {
        // Drawn here instead of in Flush, with the same bookkeeping, so the next Flush does not
        // repeat it.
        m_Dirty = false;
        m_LastRender = SDL_GetTicks();
        RenderNow(true);
    }
}

void SdlWindow::Destroy() {
    if (!m_pWindow) return;
    Deliver(WinMessage{kMsgDestroy, 0, 0});
    SDL_HideWindow(m_pWindow);
    m_Visible = false;
}

intptr_t SdlWindow::DefaultProcedure(const WinMessage& msg) {
    switch (msg.id) {
    case kMsgClose:
        Destroy();
        return 0;
    case kMsgSysCommand:
        // The low four bits are masked off before comparing, as in Windows system commands: 0x1234
        // would count as 0x1230. Close is posted on as its own message and not carried out here.
        if ((msg.wparam & 0xFFF0) == kScClose) PostMessage(kMsgClose, 0, 0);
        if ((msg.wparam & 0xFFF0) == kScRestore) {
            m_Minimized = false;
            SDL_RestoreWindow(m_pWindow);
        }
        return 0;
    case kMsgPaint:
        // Painting only marks the window; the next Flush draws it, so several paint messages cost
        // one drawing.
        m_Dirty = true;
        return 0;
    default:
        return 0;
    }
}

int SdlWindow::MenuOffset() const {
    // In the windowed style the bar sits above the picture; in full screen
    // it is laid over the top of it.
    return (m_Bar.GetMenu() && (m_Style & kStyleDlgFrame)) ? MenuBar::kHeight : 0;
}

void SdlWindow::SetStyle(uint32_t style) {
    m_Style = style;
    if (m_pWindow) SDL_SetWindowBordered(m_pWindow, (style & kStyleDlgFrame) ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetPosition(int x, int y, int width, int height, bool topMost) {
    if (!m_pWindow) return;
    SDL_SetWindowSize(m_pWindow, width, height);
    SDL_SetWindowPosition(m_pWindow, x, y);
    SetTopMost(topMost);
    m_Dirty = true;
}

void SdlWindow::SetTopMost(bool topMost) {
    m_TopMost = topMost;
    if (m_pWindow) SDL_SetWindowAlwaysOnTop(m_pWindow, topMost ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetMenu(Menu* menu) {
    bool had = m_Bar.GetMenu() != nullptr;
    m_Bar.SetMenu(menu);
    // The window grows or shrinks by the bar so that the picture keeps its size: 500 high with a
    // bar, 480 without. Swapping one menu for another changes nothing.
    if (m_pWindow && had != (menu != nullptr) && (m_Style & kStyleDlgFrame)) {
        int w, h;
        SDL_GetWindowSize(m_pWindow, &w, &h);
        SDL_SetWindowSize(m_pWindow, w, h + (menu ? MenuBar::kHeight : -MenuBar::kHeight));
    }
    m_MenuDirty = m_Dirty = true;
}

void SdlWindow::Show(ShowCommand command) {
    if (!m_pWindow) return;
    switch (command) {
    case ShowCommand::Hide:
        SDL_HideWindow(m_pWindow);
        m_Visible = false;
        break;
    case ShowCommand::Normal:
        SDL_ShowWindow(m_pWindow);
        m_Visible = true;
        break;
    case ShowCommand::Minimize:
        SDL_MinimizeWindow(m_pWindow);
        m_Minimized = true;
        break;
    case ShowCommand::Restore:
        SDL_RestoreWindow(m_pWindow);
        SDL_ShowWindow(m_pWindow);
        m_Minimized = false;
        m_Visible = true;
        break;
    }
    m_Dirty = true;
}

void SdlWindow::ToForeground() {
    if (m_pWindow) SDL_RaiseWindow(m_pWindow);
}
void SdlWindow::SetFocus() {
    if (m_pWindow) SDL_SetWindowInputFocus(m_pWindow);
}
// Posts a paint message, which DefaultProcedure turns into m_Dirty; nothing is drawn in this call.
void SdlWindow::Update() { PostMessage(kMsgPaint, 0, 0); }
void SdlWindow::SetCaption(const std::string& utf8) {
    if (m_pWindow) SDL_SetWindowTitle(m_pWindow, utf8.c_str());
}

Rect SdlWindow::ClientRect() const {
    int w = 0, h = 0;
    if (m_pWindow) SDL_GetWindowSize(m_pWindow, &w, &h);
    // A window 640 by 500 with the bar above the picture has a client area of 640 by 480.
    return Rect{0, 0, w, h - MenuOffset()};
}

Rect SdlWindow::WindowRect() const {
    int x = 0, y = 0, w = 0, h = 0;
    if (m_pWindow) {
        SDL_GetWindowPosition(m_pWindow, &x, &y);
        SDL_GetWindowSize(m_pWindow, &w, &h);
    }
    return Rect{x, y, x + w, y + h};
}

// With the window at (100, 50) and a bar of 20, client (10, 10) is screen (110, 80);
// ScreenToClient is the inverse.
Point SdlWindow::ClientToScreen(Point p) const {
    Rect r = WindowRect();
    return Point{p.x + r.left, p.y + r.top + MenuOffset()};
}

Point SdlWindow::ScreenToClient(Point p) const {
    Rect r = WindowRect();
    return Point{p.x - r.left, p.y - r.top - MenuOffset()};
}

Rect SdlWindow::AdjustRect(Rect client, uint32_t style, bool withMenu) const {
    // The desktop draws the frame outside our surface; only our own menu
    // bar adds to the window.
    if (withMenu && (style & kStyleDlgFrame)) client.top -= MenuBar::kHeight;
    return client;
}

int SdlWindow::DesktopWidth() const {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : kPictureWidth;
}
int SdlWindow::DesktopHeight() const {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : kPictureHeight;
}
int SdlWindow::DesktopBitsPerPixel() const {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? static_cast<int>(SDL_BITSPERPIXEL(mode.format)) : 32;
}

void SdlWindow::Gather() {
    ApplyPendingWarp();
    // Every input test of a loop turn asks; reading the display server's
    // events once a millisecond is as fresh as the loop can use and keeps
    // a game at rest from spending its time in reads.
    const Uint64 now = SDL_GetTicks64();
    if (now == m_LastPump) return;
    m_LastPump = now;
    m_Pumped = true;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(e);
}

// A key the map does not know gives no message. With Alt held a press becomes a system key
// message, while the release is a plain key-up either way.
void SdlWindow::PostKey(const SDL_KeyboardEvent& key) {
    uint32_t vk = VirtualKeyFromCode(EngineKeyFromScancode(key.keysym.scancode));
    if (!vk) return;
    uint32_t down = (key.keysym.mod & KMOD_ALT) ? uint32_t{kMsgSysKeyDown} : uint32_t{kMsgKeyDown};
    if (key.type == SDL_KEYDOWN) PostMessage(down, vk, 0);
    else PostMessage(kMsgKeyUp, vk, 0);
}

void SdlWindow::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        PostMessage(kMsgClose, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: PostMessage(kMsgClose, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Gaining focus reports the application before the window; losing it goes the other
            // way round.
            m_Focus = true;
            PostMessage(kMsgActivateApp, 1, 0);
            PostMessage(kMsgActivate, kActivateActive, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Focus = false;
            m_Bar.Close();
            PostMessage(kMsgActivate, kActivateInactive, 0);
            PostMessage(kMsgActivateApp, 0, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: m_Minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
            if (m_Minimized) PostMessage(kMsgSysCommand, kScRestore, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The game never maximises: the request becomes the full-screen switch.
            SDL_RestoreWindow(m_pWindow);
            PostMessage(kMsgSysCommand, kScMaximize, 0);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_Dirty = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            PostMessage(kMsgPaint, 0, 0);
            m_Dirty = true;
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_Scancode sc = e.key.keysym.scancode;
        const uint8_t k = EngineKeyFromScancode(sc);
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Remembered until Alt is released, where it stops the menu from opening.
        if (alt && sc != SDL_SCANCODE_LALT && sc != SDL_SCANCODE_RALT) m_AltCombined = true;
        const bool modeKey = sc == SDL_SCANCODE_F11 ||
                             ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && alt);
        if (modeKey) {
            // The key stays swallowed until its release, so the game does not see Enter or F11 as
            // held. Repeats while it is down do not switch again.
            if (k) m_Swallowed[k] = true;
            if (!e.key.repeat) PostMessage(kMsgSysCommand, kScFullScreenToggle, 0);
            break;
        }
        // Counting presses lets one that begins and ends between two polls still be seen; the
        // count stops at 255 instead of wrapping to 0.
        if (k && !e.key.repeat && !m_Swallowed[k] && m_Input.keyPresses[k] < 255) ++m_Input.keyPresses[k];
        PostKey(e.key);
        break;
    }
    case SDL_KEYUP:
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            // Escape acts on release, and one that closed the menu posts no key-up.
            if (m_Bar.IsOpen()) {
                m_Bar.Close();
                m_MenuDirty = m_Dirty = true;
                PostMessage(kMsgExitMenuLoop, 0, 0);
            } else {
                PostMessage(kMsgKeyUp, kVkEscape, 0);
            }
        } else if (e.key.keysym.scancode == SDL_SCANCODE_LALT || e.key.keysym.scancode == SDL_SCANCODE_RALT) {
            // Alt alone opens the menu; Alt as part of a combination
            // (Alt+Enter) does not.
            const bool combined = m_AltCombined;
            m_AltCombined = false;
            if (combined) break;
            PostMessage(kMsgSysKeyUp, kVkMenu, 0);
            if (m_Bar.GetMenu() && !m_Bar.IsOpen()) {
                m_Bar.OpenFirst();
                m_MenuDirty = m_Dirty = true;
            }
        } else if (uint8_t k = EngineKeyFromScancode(e.key.keysym.scancode); k && m_Swallowed[k]) {
            // The release belongs to a swallowed press and posts nothing; from here the key counts
            // again.
            m_Swallowed[k] = false;
        } else {
            PostKey(e.key);
        }
        break;
    case SDL_MOUSEWHEEL: {
        // The cast to 16 bits keeps a negative delta from filling the upper bits: a delta of -1
        // would be 0xFFFF before it is shifted into bits 16 to 31.
        auto delta = static_cast<uint16_t>(static_cast<int16_t>(e.wheel.y * kWheelDelta));
        if (e.wheel.y != 0) PostMessage(kMsgMouseWheel, static_cast<uintptr_t>(delta) << 16, 0);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && m_Bar.GetMenu()) {
            uint32_t command = 0;
            bool closed = false;
            // The menu is asked first; a click it takes does not count as a press for the game.
            if (m_Bar.Click(e.button.x, e.button.y, command, closed)) {
                m_ButtonOnMenu = true;
                m_MenuDirty = m_Dirty = true;
                if (command) PostMessage(kMsgCommand, command, 0);
                if (closed) PostMessage(kMsgExitMenuLoop, 0, 0);
                break;
            }
        }
        if (m_Bar.IsOpen()) break;
        if (e.button.button == SDL_BUTTON_LEFT && m_Input.leftPresses < 255) ++m_Input.leftPresses;
        if (e.button.button == SDL_BUTTON_RIGHT && m_Input.rightPresses < 255) ++m_Input.rightPresses;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) m_ButtonOnMenu = false;
        break;
    case SDL_MOUSEMOTION:
        if (m_Bar.IsOpen()) {
            m_Bar.Hover(e.motion.x, e.motion.y);
            m_MenuDirty = m_Dirty = true;
        }
        break;
    case SDL_TEXTINPUT:
        m_Text.Commit(e.text.text, m_Input, m_PostText);
        break;
    case SDL_TEXTEDITING:
        m_Text.Compose(e.edit.text, e.edit.start, m_Input, m_PostText);
        break;
    default:
        break;
    }
}

void SdlWindow::PollInput(InputState& state) {
    Gather();
    // The held keys change only with the events read.
    if (m_Pumped) {
        m_Pumped = false;
        std::memset(m_Input.keys, 0, sizeof m_Input.keys);
        int n = 0;
        const Uint8* ks = SDL_GetKeyboardState(&n);
        // Scancodes without an engine key and swallowed keys are left out, so the mode key is not
        // seen as held.
        for (int sc = 0; sc < n; ++sc)
            if (ks[sc])
                if (uint8_t k = EngineKeyFromScancode(sc); k && !m_Swallowed[k]) m_Input.keys[k] = 0x80;
    }
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    // m_ButtonOnMenu covers the click that closed the menu: the button is still down, and without
    // the flag the game would see it as held until release.
    bool menuBusy = m_Bar.IsOpen() || m_ButtonOnMenu;
    m_Input.left = (buttons & SDL_BUTTON_LMASK) && !menuBusy;
    m_Input.right = (buttons & SDL_BUTTON_RMASK) && !menuBusy;
    m_Input.middle = (buttons & SDL_BUTTON_MMASK) != 0;
    m_Input.x = x;
    // Over the bar this is negative: window y = 5 with a bar of 20 gives -15.
    m_Input.y = y - MenuOffset();
    m_Input.pointerInside = (SDL_GetMouseFocus() == m_pWindow);
    state = m_Input;
    // The counts are cleared after the copy, so each press is handed out once.
    std::memset(m_Input.keyPresses, 0, sizeof m_Input.keyPresses);
    m_Input.leftPresses = m_Input.rightPresses = 0;
}

bool SdlWindow::OpenInputDevice(InputDevice device) {
    // The system device is SDL's event subsystem, which SDL counts itself;
    // keyboard and mouse come with the video subsystem.
    if (device == InputDevice::System) return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    return m_VideoReady;
}

// Each closing must match a successful opening, since SDL counts them; the other devices hold
// nothing of their own.
void SdlWindow::CloseInputDevice(InputDevice device) {
    if (device == InputDevice::System) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlWindow::WarpPointer(int x, int y) {
    // SDL's video calls belong to the main thread: a move asked for by the
    // glide thread waits for the next pump.
    if (SDL_ThreadID() != m_MainThread) {
        std::lock_guard<std::mutex> lock(m_WarpMutex);
        // Only the latest target is kept; an earlier one not yet applied is overwritten.
        m_WarpPending = true;
        m_WarpX = x;
        m_WarpY = y;
        return;
    }
    if (m_pWindow) SDL_WarpMouseInWindow(m_pWindow, x, y + MenuOffset());
}

void SdlWindow::ApplyPendingWarp() {
    int x, y;
    {
        // The target is copied under the lock and the pointer moved after it is released, so the
        // other thread does not wait on SDL.
        std::lock_guard<std::mutex> lock(m_WarpMutex);
        if (!m_WarpPending) return;
        m_WarpPending = false;
        x = m_WarpX;
        y = m_WarpY;
    }
    if (m_pWindow) SDL_WarpMouseInWindow(m_pWindow, x, y + MenuOffset());
}

void SdlWindow::SetPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::SetTextInput(bool on, Rect where) {
    if (on) {
        SDL_Rect r{where.left, where.top + MenuOffset(), where.Width(), where.Height()};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
        m_Text.Stop(m_Input, m_PostText);
    }
}

void SdlWindow::Transfer(const uint8_t* src, int pitch, int sx, int sy, int w, int h, int dx, int dy) {
    if ((!m_pPicture && !m_UsesSurface) || w <= 0 || h <= 0) return;
    m_Shadow.Update(src, pitch, sx, sy, w, h);
    // Where the whole picture would have to lie for this part to land at (dx, dy): a part from x =
    // 100 shown at 110 puts the picture at 10. A new place needs a whole drawing, not just changed
    // pixels.
    const SDL_Rect dst{dx - sx, dy - sy, kPictureWidth, kPictureHeight};
    if (dst.x != m_PictureDst.x || dst.y != m_PictureDst.y || dst.w != m_PictureDst.w || dst.h != m_PictureDst.h) {
        m_PictureDst = dst;
        m_Dirty = true;
    }
}

// False tells that there is no output. An empty rectangle copies nothing but may still move or
// rescale the picture.
bool SdlWindow::PresentScaled(const uint8_t* src, int pitch, int left, int top, int right, int bottom, int px,
                              int py, int pw, int ph) {
    if (!m_pPicture && !m_UsesSurface) return false;
    if (right > left && bottom > top) m_Shadow.Update(src, pitch, left, top, right - left, bottom - top);
    const SDL_Rect dst{px, py, pw, ph};
    if (dst.x != m_PictureDst.x || dst.y != m_PictureDst.y || dst.w != m_PictureDst.w || dst.h != m_PictureDst.h) {
        m_PictureDst = dst;
        m_Dirty = true;
    }
    return true;
}

// The arguments are not used: a whole drawing is asked for, and its renderer path clears to black
// first.
void SdlWindow::FillBlack(int, int, int, int) { m_Dirty = true; }

// whole matters to the surface path alone; the renderer path redraws the full frame every time.
void SdlWindow::RenderNow(bool whole) {
    const bool menuShown = m_Bar.GetMenu() && ((m_Style & kStyleDlgFrame) || m_Bar.IsOpen());
    int w = 0, h = 0;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    if (menuShown && (m_MenuDirty || m_MenuPixels.empty())) {
        // The buffer's size stands for the window width it was made for: 640 wide gives 640 * 200
        // * 4 = 512000 bytes. Another width needs a new buffer and texture.
        if (static_cast<int>(m_MenuPixels.size()) != w * kMenuTextureH * 4) {
            if (m_pMenuTexture) SDL_DestroyTexture(m_pMenuTexture);
            m_pMenuTexture = nullptr;
            if (m_pRenderer) {
                m_pMenuTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_STREAMING, w, kMenuTextureH);
                if (m_pMenuTexture) SDL_SetTextureBlendMode(m_pMenuTexture, SDL_BLENDMODE_BLEND);
            }
            m_MenuPixels.assign(static_cast<size_t>(w) * kMenuTextureH * 4, 0);
        }
        // Zero is transparent black, so the blended texture lets the picture show through wherever
        // the bar and the drop-down do not draw.
        std::fill(m_MenuPixels.begin(), m_MenuPixels.end(), 0);
        m_Bar.Draw(m_MenuPixels.data(), w, kMenuTextureH, w * 4);
        if (m_pMenuTexture) SDL_UpdateTexture(m_pMenuTexture, nullptr, m_MenuPixels.data(), w * 4);
        // A menu drawn anew covers the picture differently: all of it again.
        if (m_MenuDirty) whole = true;
        m_MenuDirty = false;
    }
    SDL_Rect dst = m_PictureDst;
    dst.y += MenuOffset();
    if (m_UsesSurface) {
        MenuLayer menu;
        if (menuShown && !m_MenuPixels.empty()) menu = MenuLayer{m_MenuPixels.data(), w, kMenuTextureH};
        ShowOnSurface(m_pWindow, m_Shadow, dst, menu, whole);
        return;
    }
    // pending refers to the shadow's own rectangle, so TakePending empties it too and has to
    // follow the upload.
    const SDL_Rect& pending = m_Shadow.Pending();
    if (pending.w > 0 && pending.h > 0) {
        SDL_UpdateTexture(m_pPicture, &pending, m_Shadow.Pixels() + pending.y * m_Shadow.Pitch() + pending.x * 4,
                          m_Shadow.Pitch());
        m_Shadow.TakePending();
    }
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    // What a back buffer holds after a present is undefined, so each frame starts anew.
    SDL_RenderClear(m_pRenderer);
    SDL_RenderCopy(m_pRenderer, m_pPicture, nullptr, &dst);
    if (menuShown && m_pMenuTexture) {
        SDL_Rect md{0, 0, w, kMenuTextureH};
        SDL_RenderCopy(m_pRenderer, m_pMenuTexture, nullptr, &md);
    }
    SDL_RenderPresent(m_pRenderer);
}

void SdlWindow::Flush() {
    // Changes made while the window is hidden stay pending and are shown by a later call.
    if ((!m_pRenderer && !m_UsesSurface) || !m_Visible) return;
    // Some desktops drop what is presented before the window is mapped or
    // while it is covered; a slow refresh keeps the picture there.
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps: 5 - 0xFFFFFFF5 is 16.
    const bool refresh = now - m_LastRender >= (m_UsesSurface ? kSurfaceRefreshMs : kRendererRefreshMs);
    const bool changed = m_Shadow.Pending().w > 0;
    if (!m_Dirty && !changed && !refresh) return;
    // Changed pixels alone do not ask for a whole drawing; ShowOnSurface is then told that the
    // pending part is enough.
    const bool whole = m_Dirty || refresh;
    m_Dirty = false;
    m_LastRender = now;
    RenderNow(whole);
}

}  // namespace plat
