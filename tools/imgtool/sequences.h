// The --seq argument: "[MODE:]F,F,..." with MODE a number (high byte of
// the sequence header) or one of loop (0), blink (1), voice (2).
#pragma once
#include <string>

#include "tools/common/picwriter.h"

bool ParseSequence(const std::string& text, PictureSequence& out, std::string& error);

// "GROUP:X,Y:FILE" of a --part argument.
struct PartArgument {
    int group = 0;
    int x = 0;
    int y = 0;
    std::string file;
};
bool ParsePart(const std::string& text, PartArgument& out, std::string& error);
