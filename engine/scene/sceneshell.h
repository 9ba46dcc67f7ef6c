// What the scene runtime needs from the engine core around it: the shell
// flags, the main window's pointer and menu bar, the reader's input, the
// game screens and the global-variable file. The core implements it; a
// scene attached without one (tests of the scene alone) acts as if the
// window were inactive and nothing outside the scene existed.
#pragma once
#include <string>

class NamedList;

class ISceneShell {
public:
    virtual ~ISceneShell() = default;

    // SaveEnabled and LoadEnabled together.
    virtual void SetSaveLoadEnabled(int enabled) = 0;
    // The pointer in window client coordinates; false while the main window
    // is not the active window.
    virtual bool PointerPosition(int& x, int& y) = 0;
    // The full-screen menu bar: screen mode (0 windowed), its height and
    // the shown flag shared with the Alt key.
    virtual int ScreenMode() const = 0;
    virtual int MenuBarHeight() const = 0;
    virtual bool MenuShown() const = 0;
    virtual void SetMenuShown(bool shown) = 0;
    // Moves the pointer to a logical position: glides when the glide is
    // switched on, else jumps.
    virtual void MovePointer(int x, int y) = 0;
    // The decide input is held now.
    virtual bool DecideHeld() = 0;
    // The persistent global list changed: write global.dat.
    virtual void SaveGlobals(const NamedList& globals) = 0;
    // The "タイトルに戻る" menu command, greyed while the log is open.
    virtual void SetTitleReturnEnabled(bool enabled) = 0;
    // Enters a game screen (the kinds of the script's "float"); false when
    // it may not open or none is installed.
    virtual bool OpenScreen(int kind) = 0;
    // Posts a wheel message with `delta` (positive: up) to the main window.
    virtual void PostWheel(int delta) = 0;
    // Runs the movie screen on `path` with the frame at (x, y); false when
    // it failed or the window was closed under it.
    virtual bool OpenMovie(const std::string& path, int x, int y) = 0;
};
