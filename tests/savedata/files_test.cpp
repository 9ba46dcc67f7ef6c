// system.dat, global.dat and readal.dat: their layouts and their readers'
// refusal of damaged files.
#include <gtest/gtest.h>

// The records below name their leading fields and leave the rest at their
// defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/savedata/globalfile.h"
#include "engine/savedata/readalfile.h"
#include "engine/savedata/systemfile.h"
#include "engine/savedata/words.h"
#include "platform/encoding.h"

namespace {

int32_t WordAt(const std::vector<uint8_t>& b, size_t index) {
    int32_t v;
    std::memcpy(&v, b.data() + index * 4, 4);
    return v;
}

TEST(SystemFile, TheDefaultsInTheirWords) {
    SettingsRecord s;
    SetDefaultSettings(s);
    const std::vector<uint8_t> b = EncodeSystemFile(s);
    ASSERT_EQ(b.size(), 1292u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 44)), plat::Cp932("ＭＳ ゴシック"));
    // The default face takes 4 words: L = 15.
    struct Expect {
        size_t word;
        int32_t value;
    };
    const Expect table[] = {{0, 0},   {1, 1},   {5, 60},  {7, 48},  {8, 3},   {10, 1},  {15, 20},
                            {19, 3},  {21, 50}, {22, 1},  {25, 70}, {27, 1},  {28, 20}, {30, 28},
                            {34, 20}, {62, 28}, {75, 20}, {76, 28}, {155, 28}, {156, 1}, {283, 1}, {284, 0}, {322, 0}};
    for (const Expect& e : table) EXPECT_EQ(WordAt(b, e.word), e.value) << "word " << e.word;
}

TEST(SystemFile, AFaceOfFourBytesMovesTheRestByTwoWords) {
    SettingsRecord s;
    SetDefaultSettings(s);
    std::memset(s.fontFace, 0, sizeof s.fontFace);
    std::memcpy(s.fontFace, "ABCD", 4);
    s.fontSize = 24;
    const std::vector<uint8_t> b = EncodeSystemFile(s);
    EXPECT_EQ(WordAt(b, 11), 0x44434241);
    EXPECT_EQ(WordAt(b, 12), 0);
    EXPECT_EQ(WordAt(b, 13), 24);
    SettingsRecord r;
    SetDefaultSettings(r);
    ASSERT_TRUE(DecodeSystemFile(b.data(), b.size(), r));
    EXPECT_STREQ(r.fontFace, "ABCD");
    EXPECT_EQ(r.fontSize, 24);
    EXPECT_EQ(std::memcmp(&r, &s, sizeof r), 0);
}

TEST(SystemFile, AShortFileLeavesTheMissingWordsZeroAndABadFaceChangesNothing) {
    SettingsRecord s;
    SetDefaultSettings(s);
    std::vector<uint8_t> b = EncodeSystemFile(s);
    SettingsRecord r;
    SetDefaultSettings(r);
    ASSERT_TRUE(DecodeSystemFile(b.data(), 100, r));
    EXPECT_EQ(r.musicLevel, 60);
    EXPECT_EQ(r.windowOpacity, 0);
    EXPECT_EQ(r.characterVoiceOn[127], 0);

    std::memset(b.data() + 44, 'x', 40);  // a face without its NUL
    SetDefaultSettings(r);
    r.musicLevel = 5;
    EXPECT_FALSE(DecodeSystemFile(b.data(), b.size(), r));
    EXPECT_EQ(r.musicLevel, 5);
}

TEST(GlobalFile, RecordsWithScrambledNamesEndWithRF) {
    // "Mode01" holds a byte the scramble turns into zero.
    const std::vector<VarRecord> globals = {{"Mode01", '%', 1}, {"s", '$', 0, ""}, {"abc", '!', 0x40000000}};
    const std::vector<uint8_t> b = EncodeGlobalFile(globals);
    // "Mode01": (6 + 5) / 4 = 2 name words; "s" and "abc": 1 and 2.
    EXPECT_EQ(b.size(), 4u * (2 + 1 + 1 + 1 + 1 + 1 + 2 + 1 + 1) + 4);
    EXPECT_EQ(WordAt(b, b.size() / 4 - 1), TagWord("RF"));
    EXPECT_EQ(std::memcmp(b.data(), "Mode", 4) == 0, false);  // not in the clear
    EXPECT_EQ(WordAt(b, 5), '$');
    EXPECT_EQ(WordAt(b, 6), 0);  // the empty text: one zero word
    std::vector<VarRecord> r;
    ASSERT_TRUE(DecodeGlobalFile(b.data(), b.size(), r));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, "Mode01");
    EXPECT_EQ(r[0].word, 1);
    EXPECT_EQ(r[1].text, "");
    EXPECT_EQ(r[2].type, '!');

    const std::vector<uint8_t> only = EncodeGlobalFile({});
    EXPECT_EQ(only.size(), 4u);
    ASSERT_TRUE(DecodeGlobalFile(only.data(), only.size(), r));
    EXPECT_TRUE(r.empty());
}

TEST(GlobalFile, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodeGlobalFile({{"flag", '%', 7}, {"name", '$', 0, "akari"}});
    std::vector<VarRecord> r = {{"kept", '%', 1}};
    for (size_t n = 0; n + 4 < good.size(); ++n)
        EXPECT_FALSE(DecodeGlobalFile(good.data(), n, r)) << n;  // the end tag missing
    EXPECT_FALSE(DecodeGlobalFile(nullptr, 0, r));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, "kept");
}

TEST(ReadHistoryFile, KeysTypesAndValuesThenAZeroWord) {
    NamedList list(true);
    list.AddInt("START,START,", 12);
    list.AddInt("CH01,HARBOR,loop", 40);
    const std::vector<uint8_t> b = EncodeReadHistory(list);
    // "START,START," is 12 bytes: 4 words with its zero word.
    EXPECT_EQ(b.size(), 4u * (4 + 2 + 5 + 2) + 4);
    EXPECT_EQ(WordAt(b, 4), '%');
    EXPECT_EQ(WordAt(b, 5), 12);
    std::vector<VarRecord> r;
    ASSERT_TRUE(DecodeReadHistory(b.data(), b.size(), r));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].name, "CH01,HARBOR,loop");
    EXPECT_EQ(r[1].word, 40);
    ASSERT_TRUE(DecodeReadHistory(b.data(), 0, r));  // an empty file: an empty history
    EXPECT_TRUE(r.empty());
}

TEST(ReadHistoryFile, DamagedFilesAreRefused) {
    NamedList list(true);
    list.AddInt("START,START,", 12);
    std::vector<uint8_t> b = EncodeReadHistory(list);
    std::vector<VarRecord> r;
    for (size_t n = 1; n < b.size(); ++n) EXPECT_FALSE(DecodeReadHistory(b.data(), n, r)) << n;
    b[16] = '$';  // a type other than '%'
    EXPECT_FALSE(DecodeReadHistory(b.data(), b.size(), r));
}

}  // namespace
