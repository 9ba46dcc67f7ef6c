// Starting programs and opening documents through the desktop.
#pragma once
#include <string>
#include <vector>

namespace plat {

// Opens a document or web address with the desktop's handler (xdg-open).
bool OpenDocument(const std::string& target);
// Starts a program detached, in `workingDir` when given.
bool StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir);

}  // namespace plat
