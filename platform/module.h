// Parts of the platform that only a rarely taken path needs (the desktop's
// message boxes, movie decoding) live in modules of their own, loaded the
// first time they are asked for: their libraries (GTK, FFmpeg and all they
// bring) then cost nothing at start-up.
#pragma once
#include <string>

namespace plat {

// The symbol `symbol` of the module file `file` ("libtav_movie.so"), found
// beside the running program, else in the build's own folder. The module
// stays loaded until the process ends. Null with the reason in `error`
// (when given) if either cannot be found.
void* ModuleSymbol(const char* file, const char* symbol, std::string* error);

}  // namespace plat
