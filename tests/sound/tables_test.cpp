// The fixed laws and tables: level to volume, voice levels per character,
// the character codes with their first-occurrence rule, the loop table.
#include <gtest/gtest.h>

#include "engine/sound/channelformat.h"
#include "engine/sound/soundtables.h"

namespace {

TEST(SoundLaws, LevelToVolumeIsTheSquareLawInHundredthsOfADecibel) {
    const struct {
        int level, volume;
    } cases[] = {{0, 0}, {1, 0}, {10, -50}, {50, -1250}, {99, -4900}, {100, -10000}};
    for (const auto& c : cases) EXPECT_EQ(LevelToVolume(c.level), c.volume) << "level " << c.level;
}

TEST(SoundTables, VoiceNamesFindTheirCharacterByTheFirstTwoLetters) {
    const struct {
        const char* name;
        int index;
        bool main;
    } cases[] = {
        {"aa0001", 0, true},  {"DD12", 5, true},     // main characters by position
        {"ga01", 6, false},   {"gb01", 8, false},     // the first of each repeated row wins
        {"gC01", 10, false},  {"ie99", 46, false},
        {"zz01", kNoCharacter, false}, {"a", kNoCharacter, false},
    };
    for (const auto& c : cases) {
        const VoiceCharacter who = FindVoiceCharacter(c.name);
        EXPECT_EQ(who.index, c.index) << c.name;
        if (who.index != kNoCharacter) {
            EXPECT_EQ(who.mainGroup, c.main) << c.name;
        }
    }
}

TEST(SoundTables, MusicLoopsMatchByPrefixWithoutRegardToCase) {
    const struct {
        const char* name;
        int64_t start, end;
    } cases[] = {{"bgm05", 39399, 3990756}, {"BGM12_long", 56247, 3866468}, {"bgm01", 0, 0}, {"title", 0, 0}};
    for (const auto& c : cases) {
        const MusicLoop loop = FindMusicLoop(DefaultMusicLoops(), c.name);
        EXPECT_EQ(loop.start, c.start) << c.name;
        EXPECT_EQ(loop.end, c.end) << c.name;
    }
}

}  // namespace
