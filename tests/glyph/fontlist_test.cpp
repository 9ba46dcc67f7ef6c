// The installed-font list of the configuration screen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/font/fontlist.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

namespace {

TEST(FontList, HoldsTheInstalledJapaneseFixedPitchFaces) {
    CFontList list;
    const int n = list.BuildFontList();
    ASSERT_GT(n, 0);
    EXPECT_EQ(list.Count(), n);
    // The IPA fixed-pitch faces by their Japanese names; proportional
    // faces are not offered.
    const std::string gothic = plat::Cp932("IPAゴシック");
    const int at = list.FindFont(gothic.c_str());
    ASSERT_GE(at, 0);
    EXPECT_GE(list.FindFont(plat::Cp932("IPA明朝").c_str()), 0);
    EXPECT_EQ(list.FindFont(plat::Cp932("IPA Pゴシック").c_str()), -1);
    EXPECT_EQ(list.FindFont("ipaゴシック"), -1);  // exact comparison
    EXPECT_EQ(list.FindFont(plat::Cp932("ＭＳ ゴシック").c_str()), -1);

    char name[32];
    ASSERT_EQ(list.FontName(at, name, sizeof name), 1);
    EXPECT_EQ(std::string(name), gothic);
    EXPECT_EQ(list.FontName(n, name, sizeof name), 0);
    EXPECT_EQ(list.FontName(-1, name, sizeof name), 0);
    // A short destination never ends in half a character.
    char shortName[5];
    ASSERT_EQ(list.FontName(at, shortName, sizeof shortName), 1);
    EXPECT_EQ(std::string(shortName), gothic.substr(0, 3));  // "IPA", not "IPA" + a lead byte
    // Every name fits a face field and opens a face with Japanese glyphs.
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(list.FontName(i, name, sizeof name), 1);
        EXPECT_LT(std::strlen(name), 32u);
        EXPECT_NE(name[0], '@');
        auto face = plat::FontFace::Open(plat::Cp932ToUtf8(name), 24, 700);
        ASSERT_NE(face, nullptr) << plat::Cp932ToUtf8(name);
        EXPECT_TRUE(face->HasGlyph(0x3042));
    }
    // Built again, the same list.
    EXPECT_EQ(list.BuildFontList(), n);
    EXPECT_EQ(list.FindFont(gothic.c_str()), at);
}

}  // namespace
