// aostool commands. Each returns the process exit status: 0, or 1 after
// printing what went wrong.
#pragma once
#include <string>
#include <vector>

// aostool create OUT.AOS FILE|DIR ...
int CreateArchive(const std::string& out, const std::vector<std::string>& inputs);
// aostool list A.AOS
int ListArchive(const std::string& archive);
// aostool extract A.AOS [NAME ...] -o DIR
int ExtractArchive(const std::string& archive, const std::vector<std::string>& names, const std::string& outDir);

// Prints "aostool: message" to standard error and returns 1.
int Fail(const std::string& message);
// The same for steps that answer true or false: always false.
bool Refuse(const std::string& message);
