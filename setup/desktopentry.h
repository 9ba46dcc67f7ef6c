// Menu entries (.desktop files) in place of shortcut files.
#pragma once
#include <string>
#include <string_view>

// The text of an entry that starts `program` (UTF-8 path) in `folder`, shown
// as `name`; empty when a text cannot be written into one (a line break in
// it). The program is quoted for the Exec key, so blanks, quotes, '$' and
// backquotes in the path reach it unchanged.
std::string DesktopEntry(std::string_view name, std::string_view comment, std::string_view program,
                         std::string_view folder);
// The program an entry's Exec line names (its first argument, unquoted):
// what a desktop would start.
std::string DesktopEntryProgram(std::string_view entry);
