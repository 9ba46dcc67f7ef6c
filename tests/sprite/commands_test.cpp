// The sprite commands driven through the script engine: placement, hiding,
// backgrounds, the colour filter, the export and the argument checks.
#include <filesystem>
#include <fstream>

#include "engine/scene/sprite/commands.h"
#include "platform/encoding.h"
#include "sprite_fixture.h"

namespace fs = std::filesystem;

namespace {

class SpriteCommands : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        WritePicture("wide.bmp", File24(Solid(400, 10, 0xFF102030)));
        WritePicture("small.abm", File32(Solid(8, 4, 0x80405060)));
    }
    const SceneSprite& S(int i) { return Sprites().Sprite(i); }
    std::string Name(int i) { return S(i).m_Slot.m_szName; }
    uint32_t Pixel(int i, int k) {
        uint32_t v;
        std::memcpy(&v, S(i).m_Slot.m_pcPix + 4 * k, 4);
        return v;
    }
};

}  // namespace

TEST_F(SpriteCommands, CommandNumbersAreTheScriptTables) {
    Run("");
    const std::pair<const char*, int> table[] = {
        {"spr", spritecmd::kSpr},       {"ch", spritecmd::kCh},       {"bg", spritecmd::kBg},
        {"fill", spritecmd::kFill},     {"mono", spritecmd::kMono},   {"chon", spritecmd::kChon},
        {"choff", spritecmd::kChoff},   {"bgon", spritecmd::kBgon},   {"bgoff", spritecmd::kBgoff},
        {"cgon", spritecmd::kCgon},     {"cgoff", spritecmd::kCgoff}, {"anmnum", spritecmd::kAnmnum},
        {"bmp", spritecmd::kBmp},
    };
    for (const auto& [keyword, number] : table) {
        EXPECT_EQ(Script().Commands().Find(keyword), number) << keyword;
        EXPECT_TRUE(scriptHost.table.Has(number)) << keyword;
    }
}

TEST_F(SpriteCommands, ChonPlacesByNamedPositionAndAnchor) {
    struct Case {
        const char* x;
        int anchor;
        int want;
    } cases[] = {
        {"CENTER", 1, 440},  // 640 - 400 / 2
        {"LEFT", 0, 320},
        {"RIGHT", 2, 559},   // 959 - 400
        {"CENTER", 0, 640},
        {"100", 1, -100},
        {"-30", 0, -30},
        {"LEFT", 7, 320},    // anchors other than 1 and 2 are the left edge
    };
    for (const Case& c : cases) {
        Run("spr(3)\nch(1,6," + std::to_string(c.anchor) + ")\nchon(1,\"wide\"," + c.x + ",25,1,2)");
        EXPECT_EQ(S(1).m_sX, c.want) << c.x << " anchor " << c.anchor;
        EXPECT_EQ(S(1).m_sY, 25);
        EXPECT_EQ(S(1).m_cCell, 1);
        EXPECT_EQ(S(1).m_cCellsMinusOne, 2);
        EXPECT_EQ(Name(1), "wide");
    }
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, NonKeepsTheXAndWarnsOnAnEmptySprite) {
    Run("spr(3)\nch(1,2,77,5)\nchon(1,\"wide\",NON,9,0,0)");
    EXPECT_EQ(S(1).m_sX, 77);
    EXPECT_EQ(S(1).m_sY, 9);
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "TAV");
    EXPECT_EQ(boxes[0].text, "表示されていないスプライトに【NON】コマンドを指定しています。");

    // Shown already: no warning, and the anchor is not applied to the kept X.
    Run("ch(1,6,1)\nchon(1,\"small\",NON,3,0,0)");
    EXPECT_EQ(S(1).m_sX, 77);
    EXPECT_EQ(Name(1), "small");
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, MissingPictureKeepsThePictureButMovesTheSprite) {
    Run("spr(2)\nchon(1,\"wide\",0,0,0,0)\nchon(1,\"nothere\",12,34,1,1)");
    EXPECT_EQ(Name(1), "wide");
    EXPECT_EQ(S(1).m_Slot.m_wWidth, 400);
    EXPECT_EQ(S(1).m_sX, 12);
    EXPECT_EQ(S(1).m_sY, 34);
    EXPECT_EQ(S(1).m_cCell, 1);
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ファイルオープンエラー");
    EXPECT_EQ(boxes[0].text, "不正なグラフィック指定：nothere");
}

TEST_F(SpriteCommands, WrongArgumentsShowTheirMessageAndChangeNothing) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"ch(3,2,5,5)", "ch コマンドのスプライト指定が間違っています。"},
        {"ch(-2,2,5,5)", "ch コマンドのスプライト指定が間違っています。"},
        {"ch(1,1,0,10)", "ch コマンドのサイズ指定が間違っています。"},
        {"ch(1,1,70000,10)", "ch コマンドのサイズ指定が間違っています。"},
        {"chon(1,5,0,0,0,0)", "chonコマンドに不正な引数が渡されました。"},
        {"chon(3,\"small\",0,0,0,0)", "chon コマンドのスプライト指定が間違っています。"},
        {"choff(3)", "choff コマンドのスプライト指定が間違っています。"},
        {"anmnum(-1,0)", "anmnum コマンドのスプライト指定が間違っています。"},
        {"bgon(3,0,0)", "bgonコマンドに不正な引数が渡されました。"},
        {"cgon(1)", "cgonコマンドに不正な引数が渡されました。"},
        {"bmp(1)", "bmpコマンドに不正な引数が渡されました。"},
        {"spr(5000)", "spr コマンドのスプライト数が多すぎます。"},
    };
    for (const Case& c : cases) {
        Run(std::string("spr(3)\nchon(1,\"wide\",4,5,0,0)\n") + c.line);
        auto boxes = boxLog.Take();
        ASSERT_EQ(boxes.size(), 1u) << c.line;
        EXPECT_EQ(boxes[0].title, "デバッグ") << c.line;
        EXPECT_EQ(boxes[0].text, c.message) << c.line;
        if (std::string(c.line).rfind("spr", 0) == 0) {
            EXPECT_EQ(Sprites().Count(), kMaxSprites);
            continue;
        }
        EXPECT_EQ(Sprites().Count(), 3) << c.line;
        EXPECT_EQ(Name(1), "wide") << c.line;
        EXPECT_EQ(S(1).m_sX, 4) << c.line;
        EXPECT_EQ(S(1).m_Slot.m_wWidth, 400) << c.line;
    }
}

TEST_F(SpriteCommands, BackgroundCommandsNeedASprite0) {
    Run("bgon(\"wide\",0,0)\nbg(0,2,1,1)\nfill(1,2,3)\nbgoff\nmono(1)");
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "bgon コマンドのスプライト指定が間違っています。");
    EXPECT_EQ(boxes[1].text, "bg コマンドのスプライト指定が間違っています。");
    EXPECT_EQ(Sprites().BackgroundColour(), 0x010203u);
}

TEST_F(SpriteCommands, ChConfiguresOneSpriteOrAllButTheBackground) {
    Run("spr(4)\nch(-1,4,1)\nch(-1,5,3)\nch(2,4,9)\nch(3,5,-1)\nch(1,2,-5,700)\nch(1,3,1,1)");
    EXPECT_EQ(S(0).m_cLayer, 0);
    EXPECT_EQ(S(0).m_cBlend, 0);
    EXPECT_EQ(S(1).m_cLayer, 1);
    EXPECT_EQ(S(2).m_cLayer, 0);  // 9 is no class
    EXPECT_EQ(S(3).m_cLayer, 1);
    EXPECT_EQ(S(1).m_cBlend, 3);
    EXPECT_EQ(S(3).m_cBlend, 0);
    EXPECT_EQ(S(1).m_sX, -5);
    EXPECT_EQ(S(1).m_sY, 700);
    Run("spr(0)\nspr(-3)");
    EXPECT_EQ(Sprites().Count(), 4);  // n <= 0 leaves the list
    EXPECT_EQ(S(1).m_cLayer, 1);

    // Pre-allocation: a 24-bit store the next picture of that size reuses.
    Run("ch(2,1,400,10)");
    const uint8_t* store = S(2).m_Slot.m_pcPix;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(S(2).m_Slot.m_nPixSize, 400u * 10 * 4);
    EXPECT_FALSE(S(2).Shown());
    Run("chon(2,\"wide\",0,0,0,0)");
    EXPECT_EQ(S(2).m_Slot.m_pcPix, store);
    EXPECT_EQ(Pixel(2, 0), 0xFF102030u);
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, SystemSpriteRuleNamesTheLaterNormalSprite) {
    Run("spr(8)\nch(-1,4,1)\nch(5,4,0)");
    Sprites().CheckLayerOrder();
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "TAV");
    EXPECT_EQ(boxes[0].text,
              "スプライトナンバー 5 より後のスプライトで通常スプライトを使用しています。\n"
              "システムスプライトを指定してください。");
    // Normal sprites before the first system sprite are fine.
    Run("ch(-1,4,0)\nch(6,4,2)\nch(7,4,3)");
    Sprites().CheckLayerOrder();
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, ChoffHidesNormalSpritesAndLayer3CannotBeShown) {
    Run("spr(4)\nbgon(\"wide\",0,0)\nchon(1,\"small\",0,0,0,0)\nch(2,4,1)\nchon(2,\"small\",0,0,0,0)\n"
        "chon(3,\"small\",0,0,0,0)\nchoff(-1)");
    EXPECT_TRUE(S(0).Shown());
    EXPECT_FALSE(S(1).Shown());
    EXPECT_TRUE(S(2).Shown());  // a system sprite stays
    EXPECT_FALSE(S(3).Shown());
    EXPECT_NE(S(1).m_Slot.m_pcPix, nullptr);  // the picture stays in memory
    EXPECT_EQ(host.keeps, 0);                  // no frame strip was shown

    Run("ch(2,4,3)\nchon(2,\"wide\",0,0,0,0)");
    EXPECT_FALSE(S(2).Shown());
    EXPECT_EQ(S(2).m_Slot.m_wWidth, 8);  // hidden, not loaded
    Run("choff(1)\nchon(1,\"small\",0,0,0,0)\nchoff(1)");
    EXPECT_FALSE(S(1).Shown());
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, BackgroundsFillAndSeenCgs) {
    Run("spr(2)\nfill(1,2,3)");
    EXPECT_EQ(Sprites().BackgroundColour(), 0x010203u);
    Run("bgon(\"wide\",5,6)");
    EXPECT_EQ(Sprites().BackgroundColour(), 0u);
    EXPECT_EQ(S(0).m_sX, 5);
    EXPECT_EQ(S(0).m_sY, 6);
    EXPECT_EQ(S(0).m_cShownBy[0], 1);
    EXPECT_EQ(S(0).m_cShownBy[1], 0);
    Run("fill(0,0,255)");
    EXPECT_FALSE(S(0).Shown());
    EXPECT_EQ(Sprites().BackgroundColour(), 0x0000FFu);

    Run("cgon(\"small\",0,0)\ncgon(\"small\",0,0)\ncgoff");
    EXPECT_FALSE(S(0).Shown());
    EXPECT_EQ(host.globalSaves, 2);
    NamedItem* seen = Script().Globals().FindItem("small");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->type, kTypeInt);
    EXPECT_EQ(seen->Int(), 1);
    EXPECT_EQ(Script().Globals().Count(), 1u);
    Run("bgon(\"small\",0,0)\nbgoff");
    EXPECT_FALSE(S(0).Shown());

    // "bg" works on sprite 0 whatever its first argument.
    Run("bg(5,1,400,10)\nbg(9,2,7,8)");
    const uint8_t* store = S(0).m_Slot.m_pcPix;
    EXPECT_EQ(S(0).m_sX, 7);
    EXPECT_EQ(S(0).m_sY, 8);
    Run("bgon(\"wide\",7,8)");
    EXPECT_EQ(S(0).m_Slot.m_pcPix, store);
    EXPECT_TRUE(boxLog.Take().empty());
}

// The list's configuration outlives the reset: the start script sets it
// once, and the title after an ending must look as at the first boot.
TEST_F(SpriteCommands, ResetEmptiesEverySpriteAndKeepsItsConfiguration) {
    Run("spr(3)\nbgon(\"wide\",0,0)\nch(1,4,2)\nch(2,5,1)\nch(-1,6,1)\nchon(1,\"small\",5,5,0,0)\nmono(2)\n"
        "fill(1,1,1)");
    Sprites().Reset();
    EXPECT_EQ(Sprites().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(S(i).Shown());
        EXPECT_EQ(S(i).m_Slot.m_pcPix, nullptr);
        EXPECT_EQ(S(i).m_sX, 0);
    }
    EXPECT_EQ(S(1).m_cLayer, kLayerWindowOpacity);
    EXPECT_EQ(S(2).m_cBlend, kBlendAdd);
    EXPECT_EQ(S(1).m_cAnchor, kAnchorCentre);
    EXPECT_EQ(S(2).m_cAnchor, kAnchorCentre);
    EXPECT_EQ(Sprites().BackgroundColour(), 0u);
    EXPECT_EQ(Sprites().FilterMode(), 0);
}

TEST_F(SpriteCommands, MonoFiltersShownNormalSpritesUntilReloaded) {
    Run("spr(4)\nchon(1,\"wide\",0,0,0,0)\nch(2,4,1)\nchon(2,\"wide\",0,0,0,0)\nchon(3,\"wide\",0,0,0,0)\n"
        "choff(3)\nmono(4)");
    EXPECT_EQ(Sprites().FilterMode(), 5);
    EXPECT_EQ(Pixel(1, 0), 0xFFEFDFCFu);  // inverted, alpha kept
    EXPECT_EQ(Pixel(2, 0), 0xFF102030u);  // system sprite
    EXPECT_EQ(Pixel(3, 0), 0xFF102030u);  // hidden
    Run("mono(-1)");
    EXPECT_EQ(Sprites().FilterMode(), 0);
    EXPECT_EQ(Pixel(1, 0), 0xFFEFDFCFu);  // stays inverted
    Run("chon(1,\"wide\",0,0,0,0)");
    EXPECT_EQ(Pixel(1, 0), 0xFF102030u);  // loaded again: unfiltered
    // A filter in force applies to the next loads of normal sprites.
    Run("mono(0)\nchon(3,\"wide\",0,0,0,0)");
    const int y = (151 * 0x30 + 77 * 0x20 + 28 * 0x10) >> 8;
    EXPECT_EQ(Pixel(3, 0), 0xFF000000u | uint32_t(y) * 0x010101u);
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteCommands, BmpExportsOnceIntoTheSaveFolder) {
    Bytes original = File32(Solid(8, 4, 0x80405060));
    Run("bmp(\"small\")");
    const fs::path out = fs::path(Folder()) / "save" / "bmp" / "small.abm";
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(read(out), original);
    // An existing file is never overwritten.
    WritePicture("small.abm", File32(Solid(2, 2, 0xFFFFFFFF)));
    Run("bmp(\"small\")\nbmp(\"wide\")");
    EXPECT_EQ(read(out), original);
    EXPECT_TRUE(fs::exists(fs::path(Folder()) / "save" / "bmp" / "wide.bmp"));
    EXPECT_TRUE(boxLog.Take().empty());
    Run("bmp(\"absent\")");
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ファイルオープンエラー");
}
