// The fixed tables of the sound manager: the character codes that voice
// file names begin with, and the loop points of the music.
#pragma once
#include <cstdint>
#include <string_view>

// Character index of a voice name by its first two letters (ASCII case
// ignored): the other characters' table is searched first (index 6 +
// position), then the main characters' (index = position). In both the
// first occurrence of a code wins, so the repeated "ga" and "gb" rows never
// give their second index. kNoCharacter when the code is in neither.
constexpr int kNoCharacter = 127;
struct VoiceCharacter {
    int index;
    bool mainGroup;  // which group switch of the settings governs it
};
VoiceCharacter FindVoiceCharacter(std::string_view voiceName);

// Loop points of a music name, in frames (0 = none); matched by prefix in
// table order. A table is a list of rows ending with a null prefix; the
// default is the game's own.
struct MusicLoop {
    const char* prefix;
    int64_t start;
    int64_t end;
};
const MusicLoop* DefaultMusicLoops();
MusicLoop FindMusicLoop(const MusicLoop* table, std::string_view musicName);
