/*
 * Moves the main window between a framed window, a scaled full-screen picture and a centred
 * full-screen picture, and shows frames in the active mode. SetScreenMode drives a change: it
 * swaps the menu, records the mode in the process's display state and lets ApplyWindowLayout
 * change the style and place the window. PresentFrame and RepaintWindow later pick their drawing
 * path from that recorded mode.
 */
#include "engine/shell/screenmode.h"

#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "engine/core/clock.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/pointermap.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "framework/window.h"

using plat::Rect;

namespace {

// Half the spare desktop goes on the near side: desktop 1920 and window 1300 give 310, while a
// window of 1300 on a 1024 desktop gives 0 rather than a negative position.
int CentreOffset(int desktop, int window) {
    int diff = desktop - window;
    return diff > 0 ? diff / 2 : 0;
}

void CreatePresenter(CProcess& p) {
    DisplayContext& d = p.m_Display;
    if (d.presenterReady) return;
    plat::IWindow* w = p.m_pPlatformWindow;
    d.scaled = ScaledPicture(w->DesktopWidth(), w->DesktopHeight());
    d.presenterReady = true;
}

}  // namespace

void PlaceWindowed(CProcess& p) {
    plat::IWindow* w = p.m_pPlatformWindow;
    // Measured from the window's current style, so a new style must be set before this runs.
    Rect outer = w->AdjustRect(Rect{0, 0, kScreenWidth, kScreenHeight}, p.m_pWindow->Style(), true);
    int x = CentreOffset(w->DesktopWidth(), outer.Width());
    int y = CentreOffset(w->DesktopHeight(), outer.Height());
    p.m_pWindow->SetPosition(false, x, y, outer.Width(), outer.Height());
}

void ApplyWindowLayout(CProcess& p, int mode, uint32_t clearMask, uint32_t setMask) {
    CWindow& win = *p.m_pWindow;
    plat::IWindow* w = p.m_pPlatformWindow;
    // Bits are cleared before others are set, so the popup bit, present in both masks of either
    // direction, stays on.
    uint32_t style = (win.Style() & ~clearMask) | setMask;
    // Both full-screen modes share one style, so a direct change between them would stop here with
    // no new layout.
    if (style == win.Style()) return;
    SleepFor(500);
    win.SetStyle(style);
    int sw = w->DesktopWidth();
    int sh = w->DesktopHeight();
    win.CenterInScreen(sw, sh);
    DisplayContext& d = p.m_Display;
    d.pictureOffsetX = win.PictureOffsetX();
    d.pictureOffsetY = win.PictureOffsetY();
    CKeyManager* keys = p.m_pKeys.get();
    switch (mode) {
    case kWindowed:
        PlaceWindowed(p);
        if (keys) keys->SetLogicalSize(kScreenWidth, kScreenHeight);
        break;
    case kFullScreenScaled:
        win.SetPosition(true, 0, 0, sw, sh);
        if (keys) keys->SetLogicalSize(sw, sh);
        break;
    default: {
        // The margin counts on both sides: an offset of 320 gives 2 * 320 + 1280 = 1920.
        int ww = 2 * win.PictureOffsetX() + kScreenWidth;
        int wh = 2 * win.PictureOffsetY() + kScreenHeight;
        win.SetPosition(true, CentreOffset(sw, ww), CentreOffset(sh, wh), ww, wh);
        if (keys) keys->SetLogicalSize(ww, wh);
        break;
    }
    }
}

void SetScreenMode(CProcess& p, int mode) {
    DisplayContext& d = p.m_Display;
    if (mode == d.screenMode || !p.m_pWindow) return;
    // The detour through windowed makes the style really differ for the second layout. The inner
    // call asks for windowed, so the recursion goes one level deep.
    if (mode != kWindowed && d.screenMode != kWindowed) {
        SetScreenMode(p, kWindowed);
        SleepFor(100);
    }
    CWindow& win = *p.m_pWindow;
    if (mode != kWindowed) {
        if (p.m_pPlatformWindow->IsMinimized()) win.Show(plat::ShowCommand::Restore);
        win.SetMenu(nullptr);
        // The presenter is set up before the mode is recorded, because the drawing functions
        // choose the scaled path by the recorded mode alone.
        if (mode == kFullScreenScaled) CreatePresenter(p);
        d.screenMode = mode;
        ApplyWindowLayout(p, mode, kFullScreenClearMask, kFullScreenSetMask);
    } else {
        d.screenMode = mode;
        // The menu first, while the style has no frame: attached later it
        // would grow the window laid out for it by its own height again.
        win.SetMenu(&p.m_Menu);
        ApplyWindowLayout(p, mode, kWindowedClearMask, kWindowedSetMask);
        p.m_App.m_bMenuShown = false;
    }
    p.m_pPlatformWindow->DrawMenuBar();
    p.m_pPlatformWindow->Update();
}

void PresentFrame(CProcess& p) {
    if (p.m_Display.screenMode == kFullScreenScaled) ScaledPresent(nullptr);
}

void RepaintWindow(CProcess& p) {
    DisplayContext& d = p.m_Display;
    if (d.screenMode == kFullScreenScaled) {
        ScreenRect all{0, 0, kScreenWidth, kScreenHeight};
        ScaledPresent(&all);
        return;
    }
    if (d.screenMode == kFullScreenCentered) {
        plat::Rect client = p.m_pPlatformWindow->ClientRect();
        FillBorders(client.Width(), client.Height());
    }
    PresentRegion(0, 0, kScreenWidth, kScreenHeight, 0, 0);
}
