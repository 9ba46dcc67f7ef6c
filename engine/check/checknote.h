// One finding of the game check: where, how bad, and what (UTF-8).
#pragma once
#include <string>

struct CheckNote {
    std::string file;  // the script as the engine names it ("START.TXT"), or a resource
    int line = 0;      // physical line of the source, 0 for the whole game
    bool error = true;  // false: a warning
    std::string text;
};

// "FILE:LINE: error: text" (or "warning:"; without LINE for the whole game).
std::string FormatNote(const CheckNote& note);
