// The script commands of frame composition and transitions: "ud", "bout",
// "bin", "wout", "win", "raster", "fall" and "filter"; the numbers of "ef"
// and "efex", whose handlers the sprite effects register, and how their
// kinds map to requests. "udwait" is accepted by the command table itself
// and does nothing.
#pragma once
#include <cstdint>

class CSceneCommandTable;
class CSceneComposer;

// Command-table numbers (the script's fixed table).
namespace composecmd {
constexpr int kEf = 200;
constexpr int kEfex = 201;
constexpr int kBout = 202;
constexpr int kBin = 203;
constexpr int kWout = 204;
constexpr int kWin = 205;
constexpr int kUd = 207;
constexpr int kRaster = 250;
constexpr int kFall = 252;
constexpr int kFilter = 253;
}  // namespace composecmd

// The request kind of an "ef" kind (1-9, 11, 12, 16-30), or 0 for a kind
// that has none.
int32_t SpriteEffectKind(int32_t efKind);
// "ef" kinds 11-19 and 29 leave the current window shown.
bool SpriteEffectKeepsWindows(int32_t efKind);

void RegisterTransitionCommands(CSceneCommandTable& table, CSceneComposer& composer);
