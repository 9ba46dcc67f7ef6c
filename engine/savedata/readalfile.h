// readal.dat: one record per read-history key ("file,section,sub-label"
// as padded text, the type word '%', the highest line reached), then a
// zero word.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/savedata/varrecord.h"

std::vector<uint8_t> EncodeReadHistory(const NamedList& records);
// An empty file is an empty history. False on a damaged file: no final
// zero word, a key without its NUL, a type other than '%'.
bool DecodeReadHistory(const uint8_t* bytes, size_t size, std::vector<VarRecord>& records);
