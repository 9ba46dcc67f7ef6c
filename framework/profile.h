// The reader of setup.ini (and of disk_id.ini, which shares its lines).
//
// Lines end with LF (a CR before it is dropped); every space and tab in a
// line is removed before it is looked at, so no name or value holds one.
// "[name]" starts a section; other lines are key=value, the value ending at
// the line end or at a further '='. Sections and keys are compared without
// regard to ASCII case. Text is kept as the file's bytes (CP932).
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The largest result, as the value or the whole key list (each name with its
// terminator, plus the closing empty name): what does not fit is left out.
constexpr size_t kProfileResultLimit = 16 * 1024;
// A settings file larger than this is refused as if memory had run out.
constexpr size_t kProfileFileLimit = 1024 * 1024;

// The value of `key` in `section`, or `def` when there is none. The search
// ends at the next section header, so a key of a later section never
// answers for a section that lacks it.
std::string ProfileValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view def);
// The key names of `section` in file order; lines without a key are skipped.
std::vector<std::string> ProfileKeys(std::string_view text, std::string_view section);

// The same on a file (an engine path), read afresh on every call. A missing
// file gives the default / no keys; an oversized one says so in a box.
std::string ReadProfile(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view def);
std::vector<std::string> ReadProfileKeys(std::string_view path, std::string_view section);

// "0" (the default of most keys) and an empty text both mean "not given".
inline bool ProfileGiven(std::string_view value) { return !value.empty() && value != "0"; }
