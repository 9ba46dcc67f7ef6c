/*
 * Two fixed tables are searched by the start of a name, ignoring ASCII case: a voice name gives a
 * character index, a music name gives loop points. Both searches run from the top and stop at the
 * first match, so row order is part of the result.
 */
#include "engine/sound/soundtables.h"

#include <iterator>

namespace {

constexpr const char* kMainCodes[] = {"aa", "ab", "da", "db", "dc", "dd"};
constexpr const char* kOtherCodes[] = {
    "ga", "ga", "gb", "gb", "gc", "gd", "ge", "gf", "gg", "gh", "ha", "hb", "hc", "hd",
    "he", "hf", "hg", "hh", "hi", "hj", "hk", "hl", "hm", "hn", "ho", "hp", "hq", "hr",
    "hs", "ht", "hu", "hv", "hw", "hx", "hy", "hz", "ia", "ib", "ic", "id", "ie"};

// The row with the null prefix ends the search and must stay last.
constexpr MusicLoop kMusicLoops[] = {
    {"bgm01", 0, 0},         {"bgm02", 0, 0}, {"bgm03", 0, 0}, {"bgm04", 0, 0},
    {"bgm05", 39399, 3990756}, {"bgm06", 0, 0}, {"bgm07", 0, 0}, {"bgm08", 0, 0},
    {"bgm09", 0, 0},         {"bgm10", 0, 0}, {"bgm11", 0, 0}, {"bgm12", 56247, 3866468},
    {"bgm13", 0, 0},         {"bgm14", 0, 0}, {nullptr, 0, 0}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != Lower(prefix[i])) return false;
    return true;
}

}  // namespace

VoiceCharacter FindVoiceCharacter(std::string_view voiceName) {
    if (voiceName.size() >= 2) {
        // Repeated rows still count as positions: "gb" first matches at i = 2 and gives 8, so
        // dropping the second "ga" would shift the later indices.
        for (size_t i = 0; i < std::size(kOtherCodes); ++i)
            if (StartsWithNoCase(voiceName, kOtherCodes[i])) return {int(6 + i), false};
        for (size_t i = 0; i < std::size(kMainCodes); ++i)
            if (StartsWithNoCase(voiceName, kMainCodes[i])) return {int(i), true};
    }
    return {kNoCharacter, false};
}

const MusicLoop* DefaultMusicLoops() { return kMusicLoops; }

MusicLoop FindMusicLoop(const MusicLoop* table, std::string_view musicName) {
    // A null table skips the loop and gives the same empty result as an unknown name.
    for (const MusicLoop* row = table; row && row->prefix; ++row)
        if (StartsWithNoCase(musicName, row->prefix)) return *row;
    return {nullptr, 0, 0};
}
