// What the text log needs from the rest of the engine: the scene's wait
// word, the menu's title-return item, the voice channel, the scene redraw
// on close and the window present. The scene runtime implements it; tests
// use a double.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/graphics/screen/drawrect.h"

class ITextLogHost {
public:
    virtual ~ITextLogHost() = default;

    // SceneWait: saved on opening, 0x80000000 while open, restored on
    // closing.
    virtual uint32_t SceneWait() const = 0;
    virtual void SetSceneWait(uint32_t wait) = 0;
    // The menu item "タイトルに戻る": disabled while the log is open.
    virtual void SetTitleReturnEnabled(bool enabled) = 0;
    // Plays `voiceName` (CP932, valid during the call; the "cv" value and
    // the cue as the text statement built it) again on the voice channel,
    // from the folder "cv".
    virtual void ReplayVoice(std::string_view voiceName) = 0;
    // After the log closed: the scene composed again and the whole screen
    // shown.
    virtual void RedrawScene() = 0;
    // Shows an area of the display screen (exclusive right and bottom).
    virtual void Present(const ScreenRect& rect) = 0;
};
