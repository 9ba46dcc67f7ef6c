// Ogg Vorbis encoding of the synthesised sounds (libvorbisenc), at a low
// quality: the demo's sounds are small on purpose.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/demobuilder/audio/synth.h"

// Whether this build can encode at all.
bool CanEncodeOgg();
// quality: libvorbis' VBR quality, -0.1 (smallest) to 1.
std::vector<uint8_t> EncodeOgg(const Sound& s, float quality, uint32_t serial);
