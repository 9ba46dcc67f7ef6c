// Names the engine could not tell apart.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// Finds the first name (in order) that equals an earlier one as the engine
// compares entry names; sets the two indexes (first < second). False when
// all names differ.
bool FindSameNames(const std::vector<std::string_view>& names, size_t& first, size_t& second);
