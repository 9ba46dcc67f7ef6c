// The program's main window: a thin wrapper whose procedure passes every
// message through the window's ordered hook list.
#pragma once
#include <cstdint>
#include <string>

#include "framework/hooks.h"
#include "platform/window.h"

struct WindowParams {
    WindowHandle parent = nullptr;
    void* instance = nullptr;
    plat::Menu* menu = nullptr;
    int height = 0;
    int width = 0;
    int y = 0;
    int x = 0;
    uint32_t style = 0;
    const char* caption = "";    // UTF-8
    const char* className = "";
    uint32_t exStyle = 0;
};

class CWindow {
public:
    // `platformWindow` is the backend's window, not owned.
    explicit CWindow(plat::IWindow* platformWindow);
    // Detaches from the platform window (late messages go to its default
    // procedure) and empties the hook list; does not destroy the window.
    virtual ~CWindow();

    // 0 created, 1 class registration failed, 2 window creation failed.
    virtual int Create(const WindowParams& params);
    virtual void SetStyle(uint32_t style);
    virtual void SetExStyle(uint32_t exStyle);
    virtual bool IsVisible();
    virtual void SetPosition(bool topMost, int x, int y, int width, int height);
    virtual void SetMenu(plat::Menu* menu);
    virtual void Show(plat::ShowCommand command);
    virtual void ToForeground();
    virtual void Update();
    virtual void SetFocus();
    virtual bool HasFocus();
    virtual plat::Rect ClientRect();
    virtual plat::Rect WindowRect();
    virtual plat::Point ClientToScreen(plat::Point p);
    virtual plat::Point ScreenToClient(plat::Point p);
    int PictureOffsetX() const { return m_PictureOffsetX; }
    int PictureOffsetY() const { return m_PictureOffsetY; }
    void SetPictureOffsetX(int x) { m_PictureOffsetX = x; }
    void SetPictureOffsetY(int y) { m_PictureOffsetY = y; }
    void SetCenterVertically(bool on) { m_CenterVertically = on; }
    // Offsets that centre the 1280 x 720 picture on a width x height screen.
    virtual void CenterInScreen(int width, int height);

    WindowHandle Handle() const { return m_hWnd; }
    plat::IWindow* Platform() const { return m_pPlatform; }
    IWinHookList& Hooks() { return m_Hooks; }
    uint32_t Style() const { return m_Style; }
    const WindowParams& Params() const { return m_Params; }

    // The window procedure: hooks first, the platform's default otherwise.
    intptr_t Procedure(const WinMessage& msg);

protected:
    virtual bool RegisterWindowClass(const WindowParams& params);

private:
    WindowHandle m_hWnd = nullptr;
    WindowParams m_Params;
    std::string m_Caption;
    std::string m_ClassName;
    uint32_t m_Style = 0;
    int m_PictureOffsetX = 0;
    int m_PictureOffsetY = 0;
    bool m_CenterVertically = true;
    CWinHookList m_Hooks;
    plat::IWindow* m_pPlatform;
};
