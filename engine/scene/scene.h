// What the engine core asks of the scene runtime each frame and on input.
// The scene owns SceneWait, DisplayMode and TextMode (engine/core/scenestate.h).
#pragma once
#include <cstdint>

#include "engine/core/scenestate.h"

class CKeyManager;

class IScene {
public:
    virtual ~IScene() = default;

    virtual uint32_t SceneWait() const = 0;
    virtual void SetSceneWait(uint32_t wait) = 0;
    virtual int32_t DisplayMode() const = 0;
    virtual void SetDisplayMode(int32_t mode) = 0;
    virtual int32_t TextMode() const = 0;

    // Per-frame update (before the script runs), the 32 ms tick, and one
    // step of text typing.
    virtual void FrameUpdate(CKeyManager& keys) = 0;
    virtual void Tick() = 0;
    virtual bool TextTyping() const = 0;
    virtual void TextStep() = 0;

    // Reader actions. Advance is the press feedback when decide goes down,
    // Click runs on its release; Cancel is the right click; Key takes one
    // input mask (kInputCancel, kInputUp, kInputDown, kInputSkip,
    // kInputPageUp, kInputPageDown, kInputHome, kInputEnd, inputmask.h);
    // SkipStep runs while the skip input is held; ToggleSkip is the skip
    // toggle (kDisplaySkipToggled on or off); Wheel takes
    // the wheel message's parameter word (signed delta in the high word,
    // positive: away from the reader).
    virtual void Advance() = 0;
    virtual void Click() = 0;
    virtual void Cancel() = 0;
    virtual void Key(uint32_t input) = 0;
    virtual void SkipStep() = 0;
    virtual void ToggleSkip() = 0;
    virtual void Wheel(uintptr_t wheelParam) = 0;
    virtual bool AnyWindowVisible() const = 0;
    // Puts the cursor back on the current selection after a screen closed.
    virtual void RestoreSelectionCursor() = 0;

    // The scene part of the step procedures: SceneReset's clearing, and the
    // settling of waits, the auto-mode timer and page ends before a line.
    virtual void Reset() = 0;
    virtual void SettleBeforeLine() = 0;
};
