// The demo's movies, made from its own art and music: the opening, a pan
// across the title picture written to <stage>/movie/opening.avi for the
// script's "avi", and the lanterns drifting out to sea in the first ending,
// <stage>/movie/lanterns.mpg for the movie screen.
#pragma once
#include <string>

bool MakeOpeningMovie(const std::string& stage);
bool MakeLanternMovie(const std::string& stage);
