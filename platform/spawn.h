// Handing over to another program.
#pragma once
#include <string>
#include <vector>

namespace plat {

int CurrentProcessId();

// Replaces the running program with `program` (argv[0] = program); returns
// only when that fails.
void ReplaceProcess(const std::string& program, const std::vector<std::string>& args);

// Starts a shell script detached from this process (its own session), at
// the lowest priority, with its output discarded.
bool StartDetachedScript(const std::string& scriptPath);

// Writes `text` to a new private file in the temporary folder (mkstemp,
// mode 0700); its native path, empty on failure.
std::string WritePrivateScript(const std::string& text);

}  // namespace plat
