// The real window: SDL2 video with a streaming texture for the picture, our
// own menu bar, and SDL events turned into the engine's messages.
#pragma once
#include <SDL.h>

#include <deque>
#include <mutex>
#include <vector>

#include "platform/sdl/menubar.h"
#include "platform/sdl/pictureshadow.h"
#include "platform/textentry.h"
#include "platform/video.h"
#include "platform/window.h"
#include "platform/windowbase.h"

namespace plat {

class SdlWindow final : public WindowBase, public IVideoOutput {
public:
    SdlWindow();
    ~SdlWindow() override;
    bool Ready() const { return m_VideoReady; }

    int Create(const WindowDesc& desc) override;
    void Destroy() override;
    bool Exists() const override { return m_pWindow != nullptr; }
    intptr_t DefaultProcedure(const WinMessage& msg) override;

    void SetStyle(uint32_t style) override;
    uint32_t Style() const override { return m_Style; }
    void SetExStyle(uint32_t) override {}
    bool IsVisible() const override { return m_Visible; }
    bool IsMinimized() const override { return m_Minimized; }
    void SetPosition(int x, int y, int width, int height, bool topMost) override;
    void SetTopMost(bool topMost) override;
    void SetMenu(Menu* menu) override;
    Menu* GetMenu() const override { return m_Bar.GetMenu(); }
    void DrawMenuBar() override { m_MenuDirty = m_Dirty = true; }
    void Show(ShowCommand command) override;
    void ToForeground() override;
    void SetFocus() override;
    bool HasFocus() const override { return m_Focus; }
    void Update() override;
    void SetCaption(const std::string& utf8) override;
    Rect ClientRect() const override;
    Rect WindowRect() const override;
    Point ClientToScreen(Point p) const override;
    Point ScreenToClient(Point p) const override;
    Rect AdjustRect(Rect client, uint32_t style, bool withMenu) const override;


    int DesktopWidth() const override;
    int DesktopHeight() const override;
    int DesktopBitsPerPixel() const override;
    FrameMetrics Metrics() const override { return FrameMetrics{0, 0, 0, MenuBar::kHeight}; }
    bool ProcessActive() const override { return m_Focus; }
    void InvalidateDesktop() override {}

    IVideoOutput* Video() override { return this; }
    void Flush() override;
    void PollInput(InputState& state) override;
    // Before a modal box: the open menu closed and the picture shown.
    void CloseMenuForBox();
    bool OpenInputDevice(InputDevice device) override;
    void CloseInputDevice(InputDevice device) override;
    void WarpPointer(int x, int y) override;
    void SetPointerVisible(bool visible) override;
    void SetTextInput(bool on, Rect where) override;
    bool VirtualTime() const override { return false; }

    // IVideoOutput
    void Transfer(const uint8_t* src, int pitch, int sx, int sy, int w, int h, int dx, int dy) override;
    bool PresentScaled(const uint8_t* src, int pitch, int left, int top, int right, int bottom, int px, int py,
                       int pw, int ph) override;
    void FillBlack(int x, int y, int w, int h) override;

private:
    void Gather() override;
    void Translate(const SDL_Event& e);
    int MenuOffset() const;  // the menu bar's height when it sits above the picture
    // Draws the window: everything with `whole`, else what changed.
    void RenderNow(bool whole);
    void PostKey(const SDL_KeyboardEvent& key);
    void ApplyPendingWarp();

    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pPicture = nullptr;
    SDL_Texture* m_pMenuTexture = nullptr;
    // No renderer: the picture goes straight into the window surface.
    bool m_UsesSurface = false;
    // What the window shows, to send only what a transfer changed.
    PictureShadow m_Shadow{kPictureWidth, kPictureHeight};
    std::vector<uint8_t> m_MenuPixels;
    MenuBar m_Bar;
    InputState m_Input;
    SDL_Rect m_PictureDst{0, 0, kPictureWidth, kPictureHeight};
    uint32_t m_Style = 0;
    bool m_VideoReady = false;
    bool m_Visible = false;
    bool m_Minimized = false;
    bool m_Focus = false;
    bool m_Dirty = false;
    bool m_MenuDirty = true;
    bool m_ButtonOnMenu = false;  // the left press began on the menu
    // Keys that switched the screen mode stay out of the polled state until
    // they are let go: the Enter of Alt+Enter is not also a decide.
    bool m_Swallowed[256] = {};
    bool m_AltCombined = false;  // a key went down while Alt was held
    bool m_TopMost = false;
    Uint32 m_LastRender = 0;
    Uint64 m_LastPump = ~Uint64{0};  // the millisecond the events were last read
    bool m_Pumped = false;           // read since the held keys were taken
    TextEntry m_Text;
    TextEntry::Post m_PostText;
    // A pointer move asked for by a worker thread, made on the main thread.
    SDL_threadID m_MainThread = 0;
    std::mutex m_WarpMutex;
    bool m_WarpPending = false;
    int m_WarpX = 0, m_WarpY = 0;
};

}  // namespace plat
