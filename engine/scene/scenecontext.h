// What the scene runtime draws on and reads from, handed over by the engine
// core once its screens, pictures, settings and script exist.
#pragma once
#include <cstdint>
#include <string>

class CPictureLoader;
class CScriptEngine;
class CSettings;
class IClipPlayer;
class ISceneShell;
class ISoundCue;
struct VirtualScreen;

// The four logical screens by their part in a frame. `display` is what is
// shown (glyphs and prompt icons go straight into it); `base` the previous
// finished picture, from which window areas are restored; `scene` the newly
// composed scene, from which prompt icons and cleared text are restored;
// `work` the background and normal sprites (scratch for composition).
struct SceneScreens {
    VirtualScreen* display = nullptr;
    VirtualScreen* base = nullptr;
    VirtualScreen* scene = nullptr;
    VirtualScreen* work = nullptr;
};

// The core's screen indexes behind SceneScreens (Screen(i) of the core).
enum SceneScreenIndex { kScreenIndexBase = 0, kScreenIndexScene = 1, kScreenIndexWork = 2, kScreenIndexDisplay = 3 };

struct SceneContext {
    SceneScreens screens;
    CPictureLoader* pictures = nullptr;
    CSettings* settings = nullptr;
    CScriptEngine* script = nullptr;
    ISoundCue* sound = nullptr;  // null: voice cues play nothing
    IClipPlayer* clip = nullptr;  // null: a click only leaves the clip wait
    ISceneShell* shell = nullptr;  // null: no window, screens or files around the scene
    std::string gameFolder;        // where loose pictures and save/bmp live
    // The pointer in logical 1280 x 720 coordinates, refreshed every frame.
    const int32_t* cursorX = nullptr;
    const int32_t* cursorY = nullptr;
    const int* mmxAvailable = nullptr;

    // The logical pointer into x, y; false (and both left as they are)
    // when the context has none.
    bool Pointer(int& x, int& y) const {
        if (!cursorX || !cursorY) return false;
        x = *cursorX;
        y = *cursorY;
        return true;
    }
};

// The scene's state words: what it waits for (SceneWaitBits), how text
// advances (DisplayModeKind) and how texts fill a page (TextMode).
struct SceneWords {
    uint32_t wait = 0;
    int32_t displayMode = 1;
    int32_t textMode = 0;
    // Effects hid the windows: the next window drawing shows the whole
    // screen.
    bool fullRedrawPending = false;
};
