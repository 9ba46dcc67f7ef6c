// The music loops of the demo (see music.cpp).
#pragma once
#include <string>

#include "tools/demobuilder/audio/synth.h"

int MusicCount();
// The piece `index` (0-based) and its file name ("bgm01.ogg" ...).
Sound MakeMusic(int index, std::string& file);
