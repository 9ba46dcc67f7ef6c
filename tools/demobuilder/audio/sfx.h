// The demo's sound effects ("se_*") and ambient loops ("env_*"), all in
// the folder "se" (see sfx.cpp).
#pragma once
#include <vector>

#include "tools/demobuilder/audio/synth.h"

struct Effect {
    const char* file;
    Sound (*make)();
};

const std::vector<Effect>& Effects();
