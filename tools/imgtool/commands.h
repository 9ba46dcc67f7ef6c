// The imgtool commands. Each takes the arguments after the command word,
// prints its own error messages and returns the exit status (0 or 1).
#pragma once
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int CommandEncode(const Arguments& args);
int CommandAnim(const Arguments& args);
int CommandPack(const Arguments& args);
int CommandDecode(const Arguments& args);

// Prints "imgtool: " + text to standard error; returns 1.
int Fail(const std::string& text);
