// system.dat: the settings record as 323 words (1292 bytes), the font face
// as padded text after the first eleven settings, zeros after the last.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/settings.h"

constexpr size_t kSystemFileSize = 1292;

std::vector<uint8_t> EncodeSystemFile(const SettingsRecord& settings);
// Takes every setting from `bytes` (a shorter file reads as zeros after
// its end; bytes past 1292 are ignored). False, and `settings` untouched,
// when the font face has no NUL within its 32 bytes or the file is larger
// than any settings image could be.
bool DecodeSystemFile(const uint8_t* bytes, size_t size, SettingsRecord& settings);
