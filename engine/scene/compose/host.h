// What frame composition needs from the rest of the engine: the scene words
// and shell flags (the host), the sprites as layers, the script buttons,
// the message windows with their text, and the services of effect kinds
// that other parts of the scene run through the effect queue.
//
// Everything here is called on the main thread, from the composer's
// per-frame update, its scene tick and the effect commands.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/scene/compose/compositionkey.h"

struct EffectRequest;

class IComposerHost {
public:
    virtual ~IComposerHost() = default;

    // SceneWait, DisplayMode and TextMode (owned by the scene runtime).
    virtual uint32_t SceneWait() const = 0;
    virtual void SetSceneWait(uint32_t wait) = 0;
    virtual int32_t DisplayMode() const = 0;
    virtual int32_t TextMode() const = 0;
    // SaveEnabled and LoadEnabled of the core, both at once.
    virtual void SetSaveLoadEnabled(int enabled) = 0;
    // The setting that skips screen transitions and fades.
    virtual bool TransitionsOff() const = 0;

    // The pointer in window client coordinates; false while the main window
    // is not the active window (the per-frame update then does nothing).
    virtual bool PointerPosition(int& x, int& y) = 0;
    // Full-screen menu bar: the screen mode (0 windowed), half of whose
    // height the pointer must reach to attach the menu, and the shown flag
    // shared with the Alt key. SetMenuShown attaches or detaches the menu
    // and redraws the bar.
    virtual int ScreenMode() const = 0;
    virtual int MenuBarHeight() const = 0;
    virtual bool MenuShown() const = 0;
    virtual void SetMenuShown(bool shown) = 0;
};

// The sprites as composition sees them. Drawing never advances an
// animation; StepAnimations does, once per composed scene tick.
class ISceneLayers {
public:
    virtual ~ISceneLayers() = default;

    // The system-sprite rule (a warning per normal sprite after the first
    // system sprite), checked at every composition.
    virtual void CheckLayerOrder() = 0;
    // Sprite 0 shows a picture.
    virtual bool BackgroundShown() const = 0;
    // Sprite 0 or a normal sprite (layer class 0) shows a picture.
    virtual bool AnyNormalShown() const = 0;
    // The colour reference (0x00BBGGRR) filling the screen without sprite 0.
    virtual uint32_t BackgroundColour() const = 0;
    // Sprite 0, then the normal sprites 1..n-1 in index order, into the
    // work screen.
    virtual void DrawBackground(const PixelView& work) = 0;
    virtual void DrawNormalSprites(const PixelView& work) = 0;
    // The system sprites (layer classes 1-3) in index order, into the scene
    // screen after the screen filter, weather and overlay.
    virtual void DrawSystemSprites(const PixelView& scene) = 0;
    // A shown sprite is animated: the idle redraw composes every tick.
    virtual bool AnyAnimated() const = 0;
    virtual void StepAnimations(uint32_t nowMs) = 0;
    // The keys of everything the three drawings above depend on: equal
    // keys draw equal pixels, and a layer draws only into its area. False
    // when that cannot be told (the scene is then composed every time).
    virtual bool CompositionKeys(CLayerKeys&) const { return false; }
    // While composing a rectangle of the screen, the drawings above go into
    // a view of the rectangle: every layer is drawn `originX` columns
    // further left and `originY` rows higher. Only called by a composer
    // that got keys.
    virtual void SetDrawOrigin(int /*originX*/, int /*originY*/) {}
};

// The script buttons and selections.
class ISceneButtons {
public:
    virtual ~ISceneButtons() = default;

    // Every button with a picture and a state other than 3, in its normal
    // cell, with its caption, into the scene screen (last layer).
    virtual void DrawButtons(const PixelView& scene) = 0;
    // The shown gauges over the display screen, as "ggon" leaves them.
    virtual void DrawGaugesOver() = 0;
    // As ISceneLayers::CompositionKeys and SetDrawOrigin, for DrawButtons.
    virtual bool CompositionKeys(CLayerKeys&) const { return false; }
    virtual void SetDrawOrigin(int /*originX*/, int /*originY*/) {}
    // Per frame while SceneWait is kWaitButton: the buttons' hover states.
    virtual void UpdateButtonHover() = 0;
    // Per frame while SceneWait is kWaitSelection: the choice under the pointer.
    virtual void FollowChoiceHighlight() = 0;
};

// The message windows and their text. A window drawing that finds
// CSceneComposer::FullRedrawPending() presents the whole screen instead of
// the window's area and clears the flag (ClearFullRedraw).
class ISceneWindows {
public:
    virtual ~ISceneWindows() = default;

    // Every shown window goes off (state 2). With `restore` its area on the
    // display screen is first restored from the scene screen and presented
    // (the fades); without, nothing is drawn (the display is replaced).
    virtual void SwitchWindowsOff(bool restore) = 0;
    // After the scene screen was copied to the display screen: the current
    // window when shown, its text (the page text and what has been typed of
    // the statement) and the icon of a waiting prompt; while the text log
    // is open, the log page instead. Nothing is presented: the caller
    // presents the whole screen.
    virtual void DrawOverScene() = 0;
    // One step of the prompt icon's animation (every scene tick).
    virtual void AnimatePrompt(uint32_t nowMs) = 0;
    // The window text clear of request kinds 1 and 2: the current window's
    // text emptied (cursor to origin); with `redraw` the window is redrawn
    // and presented (the whole screen while a full redraw is pending),
    // else only shown; then the statement buffers are emptied.
    virtual void ClearWindowText(bool redraw) = 0;
    // Per frame while SceneWait is kWaitLinePrompt, kWaitPagePrompt or kWaitSelection: the window buttons' hover
    // cells. While the text log is open: its buttons and highlighted entry.
    virtual void UpdateWindowButtons() = 0;
    virtual void UpdateLog() = 0;
};

// A kind of effect request run by another part of the scene (sprite
// effects, typing, gauge growth), installed with SetService.
class IEffectService {
public:
    virtual ~IEffectService() = default;
    // One service of `request`, the running request (slot 0), at `nowMs`.
    // With `instant` (a skip mode, or transitions switched off) the request
    // must reach its end state now. The service ends its request itself
    // (CSceneComposer::EndEffect or the queue). Returns true when the
    // display screen changed: the tick then presents the whole screen.
    virtual bool Service(EffectRequest& request, uint32_t nowMs, bool instant) = 0;
};
