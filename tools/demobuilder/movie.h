// The demo's opening movie: a slow pan across the title picture with the
// title music, written to <stage>/movie/opening.avi for the script's "avi".
#pragma once
#include <string>

bool MakeOpeningMovie(const std::string& stage);
