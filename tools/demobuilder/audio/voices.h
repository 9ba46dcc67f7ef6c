// Voice-like cues: a murmur of Japanese-sounding syllables made by a
// formant synthesiser, pitched and paced for each speaker. They stand in
// for recorded lines: long enough for the text, recognisably one person.
#pragma once
#include <cstdint>
#include <string>

#include "tools/demobuilder/audio/synth.h"

// speaker: the two-letter code the engine uses for a voice file ("aa"
// Akari, "ab" Mio, "ga" Souji; the screens' system voices "aa" ... "bc").
// characters: length of the spoken text. The sound is mono.
Sound Speak(const std::string& speaker, int characters, int rate, uint32_t seed);
