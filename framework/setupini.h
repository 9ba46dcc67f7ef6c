// What setup.ini asks for, read into plain records, with the checks that
// keep every entry inside the folders it is meant for. The uninstaller uses
// the same rules.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One file of an install: its disc and its path below the disc root and
// the destination folder.
struct CopyItem {
    int disc = 0;
    std::string path;  // CP932, '\' or '/' separated
};

// A relative path that stays below its base: not empty, not absolute, no
// ".." part. CP932-aware, so a second byte 0x5C is no separator.
bool IsContainedPath(std::string_view path);
// A single folder or file name: contained and without separators.
bool IsPlainName(std::string_view name);

// `dir` + `name` with one '/' between; the '\' separators of setup.ini names
// become '/' (CP932-aware), so every path shown or passed on reads natively.
std::string JoinInstallPath(std::string_view dir, std::string_view name);

// "*" and "?" patterns, compared without regard to ASCII case.
bool MatchPattern(std::string_view pattern, std::string_view name);

struct ItemListResult {
    std::vector<CopyItem> items;
    // Entries refused because they would reach outside the destination.
    std::vector<std::string> refused;
};

// A Start entry: "target,title", or without a comma the whole value as the
// target and the value without its first character as the title.
struct Shortcut {
    std::string target, title;
};
Shortcut ParseShortcut(std::string_view value);

// The disc numbers a disk_id.ini text names (every token after "Num").
std::vector<int> DiskNumbers(std::string_view text);

// Decimal sizes of Init/FullSize and MiniSize; 0 when not a number.
uint64_t ParseSize(std::string_view text);

#include "framework/setupini_list.h"
