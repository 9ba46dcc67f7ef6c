// IClipPlayer: the video clip the script's "avi" starts, as the reader's
// click sees it. A scene without one (SceneContext::clip null) only leaves
// the clip wait.
#pragma once

class IClipPlayer {
public:
    virtual ~IClipPlayer() = default;
    // Stops a running clip and ends the scene's clip wait.
    virtual void StopClip() = 0;
};
