// Face resolution shared by the font door's face and list code.
#pragma once
#include <string>
#include <string_view>

namespace plat::fontmatch {

struct Match {
    std::string file;
    int index = 0;       // face index inside the file
    std::string family;  // the name the family is known by
    bool embolden = false;  // bold was asked for and the face is not bold
};

// The installed face for an engine face name: the metric-compatible
// replacement of a Windows face, else the family itself, else a Japanese
// fixed-pitch face. Only scalable faces with Japanese glyphs are chosen.
bool Resolve(std::string_view family, bool bold, Match& out);

}  // namespace plat::fontmatch
