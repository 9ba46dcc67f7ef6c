// The one check every lookup of a picture, sound or script name makes before
// the name becomes part of a path. Names come from scripts and save files,
// which a game folder from anywhere may carry: a name must stay a plain file
// name inside its folder, so a separator, "..", a drive or an absolute form
// makes it a name that is not found (with the lookup's usual message).
#pragma once
#include <string_view>

// True when `name` (CP932) is a plain file name: no '/', no '\' or ':'
// outside a double-byte character, no "..", no NUL.
bool IsResourceName(std::string_view name);
