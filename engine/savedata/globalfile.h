// global.dat: the persistent globals as records of a scrambled name, a
// type word and a value, ended by the word "RF". Names are shifted by
// kNameScramble so the file does not show them as plain text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/savedata/varrecord.h"

constexpr uint8_t kNameScramble = 0x4D;

std::vector<uint8_t> EncodeGlobalFile(const std::vector<VarRecord>& globals);
// False on a damaged file: no end tag, a name without its end byte, a
// value cut off by the end of the file.
bool DecodeGlobalFile(const uint8_t* bytes, size_t size, std::vector<VarRecord>& globals);
