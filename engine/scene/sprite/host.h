// What the sprites need from the rest of the scene runtime: the window
// opacity setting, the composition's screens and the reader's input for
// the "anmnum" wait, and the global-variable file for seen CGs. The scene
// runtime implements it; tests use a double.
#pragma once

class NamedList;

class ISpriteHost {
public:
    virtual ~ISpriteHost() = default;

    // The configured window opacity in percent (0-100); layer class 2
    // sprites in blend mode 0 are drawn at it.
    virtual int WindowOpacity() const = 0;
    // True while a skip mode is on or a full redraw is pending: "anmnum"
    // then switches its sequence without waiting.
    virtual bool SkipsAnimationWait() const = 0;
    // Copies the scene screen to the base screen, so that the frame an
    // animated picture shows is kept when it is replaced or hidden.
    virtual void KeepScenePicture() = 0;
    // Composes the scene and shows it (one step of the "anmnum" wait; the
    // sprites have been stepped already).
    virtual void ShowScene() = 0;
    // True when the reader has clicked or pressed the advance key since the
    // last call (polled by the "anmnum" wait).
    virtual bool ReaderAdvanced() = 0;
    // The persistent global list changed: write global.dat.
    virtual void SaveGlobals(const NamedList& globals) = 0;
};
