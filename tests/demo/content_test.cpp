// The built demo game carries every file the engine asks for by a fixed
// name: the message window's cells and plate, the brand logo, every game
// screen's pictures (a ".bmp" may also be there packed as ".cmp"), the
// gallery lists beside the scripts, the screens' system voices and the
// fourteen music-room tracks. A missing one would cost the player a
// message box or a screen that does not open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/arc.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(TAV_BINARY_DIR) / "demo" / "game";

class DemoContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / "GRP.AOS")) GTEST_SKIP() << "the demo game was not built with its art (" << kGame << ")";
    }
    // Whether `name` is in the archive, or for a ".bmp" its packed ".cmp"
    // (the screens' picture reader tries both).
    static bool Has(CArc& arc, const std::string& name) {
        if (arc.SizeOf(name) > 0) return true;
        const size_t dot = name.rfind('.');
        return dot != std::string::npos && name.substr(dot) == ".bmp" && arc.SizeOf(name.substr(0, dot) + ".cmp") > 0;
    }
    static void ExpectAll(const char* archive, const std::vector<std::string>& names) {
        CArc arc;
        ASSERT_EQ(arc.Open((kGame / archive).string(), 0), 1) << archive;
        for (const std::string& n : names) EXPECT_TRUE(Has(arc, n)) << archive << " lacks " << n;
    }
};

TEST_F(DemoContent, PicturesTheEngineNames) {
    ExpectAll("GRP.AOS", {"namewnd1.abm", "msgcell1.bmp", "namecell1.bmp", "msgwnd1.abm", "ld_logo.bmp",
                          "ld_logo2.bmp", "save_bk.bmp", "save_cp.abm", "save_yn.abm", "load_bk.bmp", "load_cp.abm",
                          "load_yn.abm", "qload_yn.abm", "end_yn.abm", "title_yn.abm", "cfini_yn.abm", "cfm_bk0.bmp",
                          "cfm_bk1.bmp", "cfm_cp.abm", "cgm_bk0.bmp", "cgm_cp.abm", "cgm000.bmp", "cgm_no.abm",
                          "hm_bk0.bmp", "hm_cp.abm", "hm000.bmp", "hm_no.abm", "bgmm_bk.bmp", "bgmm_cp.abm",
                          "bgmm000.abm", "endm_bk.bmp", "sti_bk00.bmp", "sti_bk01.bmp", "sti_cp.abm", "k_dwn00.msk",
                          "eff101a.abm"});
}

TEST_F(DemoContent, GalleryListsBesideTheScripts) { ExpectAll("SCR.AOS", {"START.SCR", "TITLE.SCR", "cglist00.dat", "hmlist00.dat"}); }

TEST_F(DemoContent, SystemVoicesAndMusicRoomTracks) {
    if (!fs::exists(kGame / "SE.AOS")) GTEST_SKIP() << "the demo game was built without sounds";
    std::vector<std::string> voices;
    for (const char* speaker : {"aa", "ab", "ac", "ad", "ba", "bb", "bc"})
        for (int clip = 0; clip < 8; ++clip) voices.push_back(std::string(speaker) + "_sys0" + char('0' + clip) + ".ogg");
    ExpectAll("SE.AOS", voices);
    std::vector<std::string> tracks;
    for (int t = 1; t <= 14; ++t) tracks.push_back(std::string("bgm") + (t < 10 ? "0" : "") + std::to_string(t) + ".ogg");
    ExpectAll("BGM.AOS", tracks);
}

}  // namespace
