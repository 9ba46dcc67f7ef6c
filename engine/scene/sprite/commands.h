// Command-table numbers of the sprite commands (the script's fixed table).
#pragma once

namespace spritecmd {
constexpr int kSpr = 162;
constexpr int kCh = 163;
constexpr int kBg = 164;
constexpr int kFill = 195;
constexpr int kMono = 196;
constexpr int kChon = 226;
constexpr int kChoff = 227;
constexpr int kBgon = 228;
constexpr int kBgoff = 229;
constexpr int kCgon = 230;
constexpr int kCgoff = 231;
constexpr int kAnmnum = 240;
constexpr int kBmp = 251;
}  // namespace spritecmd
