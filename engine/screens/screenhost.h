// What a game screen needs from the core around it: loop turns, the polled
// inputs and the pointer, the window, pictures, the settings, the sound and
// font services and the prompt. The core implements it; screens sit below
// the shell and reach nothing of it but this.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/settings.h"

class CPictureLoader;
class CFontList;
class CSoundManager;

// The inputs a screen's loop asks for, in the order it asks.
enum ScreenInput : int {
    kScreenInputDecide,
    kScreenInputCancel,
    kScreenInputUp,
    kScreenInputDown,
    kScreenInputLeft,
    kScreenInputRight,
    kScreenInputCtrl,
    kScreenInputCount,
    // Not one of the loop's inputs: the left button alone, not the keys
    // that also decide.
    kScreenInputClick = kScreenInputCount,
};

class IScreenHost {
public:
    virtual ~IScreenHost() = default;

    // One turn of the main loop: at most one window message, the clock and
    // the sleep. False once the game is quitting.
    virtual bool Pump() = 0;
    // The game is ending: a screen asks nothing more.
    virtual bool Quitting() = 0;
    // The per-pass sound upkeep (fades, the device's pull, channel ends).
    virtual void SoundUpkeep() = 0;
    // Called after every pass of a screen's loop (the runner's frame work).
    virtual void AfterPass() = 0;
    // Whether the input is held; `x`, `y` get the pointer (1280 x 720).
    virtual bool Held(int input, int& x, int& y) = 0;
    // Where the pointer is now (1280 x 720), even while a button is held.
    // Reading it tests no input, so a click that came and went since the
    // last pass is left for the input queries.
    virtual void Pointer(int& x, int& y) = 0;
    virtual void MovePointer(int x, int y) = 0;
    virtual bool WindowActive() = 0;
    virtual uint32_t Now() = 0;
    virtual int DisplayMode() = 0;
    // The signed delta of a wheel turn that came since the last call (120
    // a notch, positive away from the player), 0 when none; taking it
    // keeps it from reaching the scene once the screen has closed.
    virtual int TakeWheel() = 0;

    virtual CPictureLoader* Pictures() = 0;
    virtual SettingsRecord& Settings() = 0;
    virtual const SettingsRecord& DefaultSettings() = 0;
    virtual const CFontList& Fonts() = 0;
    // Null while sound is unavailable.
    virtual CSoundManager* Sound() = 0;

    // Settings that act beyond the record when they change.
    virtual void SetScreenMode(int mode) = 0;
    virtual void SetCursorGlide(int on) = 0;
    // A level or switch of these channels changed in the settings record.
    virtual void ChannelSettingsChanged(int channel) = 0;
    // The switch of the channel's kind of sound was turned: off stops what
    // plays of it (the music's name or hold word kept in the script's "bgm"
    // when it declares one); on starts the looping music or ambient sound
    // the sound manager remembers again.
    virtual void SoundSwitched(int channel) = 0;
    // The face or the font size changed: the scene's text font follows.
    virtual void TextFontChanged() = 0;

    // The yes/no prompt: 1 yes, 2 no, -1 when it cannot be shown.
    virtual int RunPrompt(int kind) = 0;
};
