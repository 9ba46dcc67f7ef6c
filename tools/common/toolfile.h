// Reading a tool's input file and writing its output, with the checks every
// tool needs: a folder or an unreadable file as input is refused with a
// reason; an output is written beside its name and renamed into place
// (never through a link planted there), or, for a device such as /dev/null,
// written straight; every write, flush and close is checked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Paths are as the tool was given them (UTF-8). `error` reads
// "PATH: reason". At most `limit` bytes are accepted.
bool ReadInputFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   uint64_t limit = UINT64_MAX);
bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& error);
