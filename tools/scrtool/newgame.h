// scrtool new: a minimal game folder that runs.
#pragma once
#include <string>

// Writes the game into `dir` (made when missing; existing files of the same
// names are replaced). False with `error` set when a file cannot be written.
bool WriteNewGame(const std::string& dir, std::string& error);
