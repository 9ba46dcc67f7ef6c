// The words of the scene's state that the script, the scene and the shell
// all test and set: what the scene waits for (SceneWait), how text advances
// (DisplayMode) and how texts fill the page (TextMode). The scene owns them.
#pragma once
#include <cstdint>

// What the scene is waiting for (bits of SceneWait).
enum SceneWaitBits : uint32_t {
    kWaitRunning = 0,
    kWaitEffect = 1,
    kWaitTimer = 2,
    kWaitClickPause = 4,
    kWaitLinePrompt = 8,
    kWaitPagePrompt = 16,
    kWaitSelection = 32,
    kWaitButton = 64,
    kWaitTyping = 128,
    kWaitClip = 4096,
    kWaitSoundFade = 8192,
    kWaitEffectPending = 0x10000,
    kWaitEffectPending2 = 0x20000,
    kWaitTextLog = 0x80000000u,
};

// How text advances (DisplayMode).
enum DisplayModeKind : int32_t {
    kDisplayNoSkip = 0,
    kDisplayTyping = 1,
    kDisplayPageAtOnce = 2,
    kDisplaySkipHeld = 4,
    kDisplaySkipToggled = 8,
};

// How text statements fill the page (TextMode, the script's "mode"). In
// kTextFreshPage the texts also switch saving and loading off and effects
// switch them back on.
enum TextModeKind : int32_t {
    kTextFreshPage = 0,
    kTextSingleLine = 1,
    kTextAccumulate = 2,
};
