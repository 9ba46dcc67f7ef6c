// The demo's sounds: music loops, ambient sounds, effects, the screens'
// system voices and a voice for every cue of the scripts, synthesised and
// written as Ogg Vorbis in each channel's format.
#pragma once
#include <vector>

#include "tools/demobuilder/gamefolder.h"
#include "tools/demobuilder/scriptrefs.h"

// False when the builder was made without libvorbisenc: nothing is written.
bool MakeSounds(GameFolder& out, const std::vector<VoiceCue>& voices, unsigned threads);
