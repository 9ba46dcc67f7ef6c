// Engine paths: CP932 bytes with '\' or '/' separators, compared without
// regard to ASCII case. The platform resolves them to real file names.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Resolves an engine path to a native (UTF-8, '/') path: both separators are
// accepted and every component that exists is matched without regard to
// ASCII case. Components that do not exist are kept as given, so the result
// can also name a file about to be created.
std::string NativePath(std::string_view enginePath);

// Joins with a backslash unless `dir` already ends in a separator.
std::string JoinPath(std::string_view dir, std::string_view name);

// The folder part of a path (everything before the last separator), and the
// last component.
std::string_view DirName(std::string_view path);
std::string_view BaseName(std::string_view path);

// ASCII case-insensitive comparison, the rule for file names and paths.
bool SameName(std::string_view a, std::string_view b);

}  // namespace plat
