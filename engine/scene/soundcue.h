// ISoundCue: what the text display asks of the sound side. A voice cue
// "\c" of a text statement plays the voice `name` (the value of the script
// variable "cv" followed by the cue) on the voice channel.
#pragma once
#include <string_view>

class ISoundCue {
public:
    virtual ~ISoundCue() = default;
    // `name` is CP932, valid only during the call.
    virtual void PlayVoiceCue(std::string_view name) = 0;
};
