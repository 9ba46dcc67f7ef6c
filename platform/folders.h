// The user's folders and the file operations of installing and removing.
// Paths are engine paths (CP932, see path.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

std::string HomeFolder();
// $XDG_DATA_HOME/applications (~/.local/share/applications): where menu
// entries (.desktop files) live.
std::string ProgramsFolder();
// A folder only this user may enter ($TMPDIR or /tmp, "morvi-<uid>"), made
// when missing; empty when it cannot be had safely (someone else owns it,
// or it is a symbolic link).
std::string PrivateTempFolder();
// The running program's full path.
std::string ExecutablePath();

// Size of a regular file, -1 when there is none.
int64_t FileSize(std::string_view path);
// Renames over any file of the new name.
bool RenameFile(std::string_view from, std::string_view to);
// Removes an empty folder; false when it is not empty or cannot go.
bool RemoveEmptyFolder(std::string_view path);
// A copy from a read-only disc becomes writable by its owner; `executable`
// also gives the owner the right to run it.
bool MakeWritable(std::string_view path, bool executable);
bool IsExecutable(std::string_view path);
// The path with every symbolic link, "." and ".." resolved; empty when it
// does not exist.
std::string ResolvedPath(std::string_view path);
bool IsSymbolicLink(std::string_view path);

}  // namespace plat
