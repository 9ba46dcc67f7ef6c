// The demo's title extras through whole headless runs on one game folder:
// both endings played, then the status screen (ゆくえ) shows what the
// second play changed, and after restarts, through global.dat alone, the
// ending list (けつまつ) shows both endings and the scene gallery (かいそう)
// replays the first chapter's harbour scene.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/demo_folder.h"
#include "engine/screens/gallerymode.h"
#include "engine/screens/stigmamode.h"
#include "engine/shell/runner.h"

namespace {

namespace fs = std::filesystem;

using demotest::kGame;

// Centres of the title's buttons (x 940, 260 x 48, one under the other).
constexpr int kTitleX = 1070;
int TitleY(int row) { return 282 + 48 * row + 24; }
enum TitleRow { kRowStart = 0, kRowScene = 3, kRowEnding = 5, kRowStatus = 6 };

std::string Click(uint32_t at, int x, int y) {
    return std::to_string(at) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(at + 50) +
           " press lbutton\n";
}
std::string Click(uint32_t at, const ButtonItem& it) { return Click(at, it.x + it.width / 2, it.y + it.height / 2); }

int Integer(const nlohmann::json& list, const std::string& name) {
    for (const auto& v : list)
        if (v["name"] == name && v["type"] == "%") return std::stoi(v["value"].get<std::string>());
    return -999;
}

// The pixels of a 1280 x 720 frame dump that differ from another's inside
// a rectangle.
int Differing(const fs::path& a, const fs::path& b, int x0, int y0, int w, int h) {
    std::vector<uint8_t> rgb[2];
    const fs::path* paths[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, paths[i]->c_str())) return -1;
        image.format = PNG_FORMAT_RGB;
        rgb[i].resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb[i].data(), 0, nullptr) || rgb[i].size() != 1280u * 720 * 3)
            return -1;
    }
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const size_t at = (size_t(y) * 1280 + x) * 3;
            n += rgb[0][at] != rgb[1][at] || rgb[0][at + 1] != rgb[1][at + 1] || rgb[0][at + 2] != rgb[1][at + 2];
        }
    return n;
}

class DemoExtras : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / "SCR.AOS") || !fs::exists(kGame / "GRP.AOS"))
            GTEST_SKIP() << "the demo game was not built with its art (" << kGame << ")";
        work = demotest::MakeDemoFolder("extras");
    }
    void TearDown() override {
        std::error_code ec;
        if (!work.empty()) fs::remove_all(work, ec);
    }

    // One run with `input` and `extra` options, until idle; its state dump.
    nlohmann::json Run(const std::string& input, std::vector<std::string> extra) {
        std::ofstream(work / "input.txt", std::ios::trunc) << input;
        const std::string state = (work / "state.json").string();
        std::vector<std::string> args{"tav28", "--headless", "--game", (work / "game").string(), "--input",
                                      (work / "input.txt").string(), "--until-idle", "--max-frames", "400000",
                                      "--dump-state", state};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
        std::ifstream f(state);
        return nlohmann::json::parse(f);
    }
    // A play from the title's start button to an ending and back, with
    // `more` input after it; the state at the end.
    nlohmann::json Play(const char* choose, const std::string& more = "", std::vector<std::string> extra = {}) {
        // The start button now and then while the logo, the opening and the
        // title come up; later presses only advance the opening text.
        std::string input;
        for (uint32_t ms = 500; ms <= 40000; ms += 500) input += Click(ms, kTitleX, TitleY(kRowStart));
        extra.insert(extra.end(), {"--auto-click", "--choose", choose});
        return Run(input + more, extra);
    }
    // A fresh start: Space skips the brand logo, then `clicks` at the title.
    // Without its movie file the opening is only a message box, answered at
    // once, so the title comes up at a known moment.
    nlohmann::json Restart(const std::string& clicks) {
        fs::remove(work / "game" / "opening.avi");
        return Run("200 press space\n" + clicks, {});
    }
    fs::path Frame(const std::string& name) { return work / (name + ".png"); }

    fs::path work;
};

TEST_F(DemoExtras, StatusEndingListAndReplayAfterBothEndings) {
    const nlohmann::json a = Play("1,1");
    ASSERT_EQ(Integer(a["variables"], "ending"), 1);
    const nlohmann::json b = Play("2,2");
    ASSERT_EQ(Integer(b["variables"], "ending"), 2);
    ASSERT_EQ(b["file"], "TITLE");

    // The same second play again (time is virtual: it reaches the title at
    // the same moment), then ゆくえ: the status climbs from nothing to
    // where the play left it, and its close button ends it.
    const uint32_t t = b["time_ms"].get<uint32_t>();
    const std::string early = std::to_string(t + 950) + ":" + Frame("early").string();
    const std::string late = std::to_string(t + 7000) + ":" + Frame("late").string();
    const nlohmann::json s = Play("2,2",
                                  Click(t + 500, kTitleX, TitleY(kRowStatus)) +
                                      Click(t + 7500, CStigmaMode::ItemAt(CStigmaMode::kClose)),
                                  {"--dump-frame-at", early, "--dump-frame-at", late});
    EXPECT_EQ(s["file"], "TITLE");
    EXPECT_FALSE(s.contains("screen"));
    // 澪 (the second heroine) met, followed to the shore, at the festival,
    // and her ending: stage 5, and the lighthouse adds all three.
    EXPECT_EQ(Integer(s["variables"], "iOrsa_prm_o"), 5);
    EXPECT_EQ(Integer(s["variables"], "iNela_prm_o"), 2);
    EXPECT_EQ(Integer(s["variables"], "iQuillan_prm_o"), 10);
    EXPECT_EQ(Integer(s["variables"], "iRaskel_prm_o"), 7);
    const ButtonItem& second = CStigmaMode::ItemAt(CStigmaMode::StageItem(CStigmaMode::kSecond, 0));
    const ButtonItem& fifth = CStigmaMode::ItemAt(CStigmaMode::StageItem(CStigmaMode::kFifth, 0));
    EXPECT_GT(Differing(Frame("early"), Frame("late"), second.x, second.y, second.width, second.height), 100);
    EXPECT_GT(Differing(Frame("early"), Frame("late"), fifth.x, fifth.y, fifth.width, fifth.height), 100);

    // A new start knows the endings from global.dat alone.
    const nlohmann::json list = Restart(Click(3000, kTitleX, TitleY(kRowEnding)));
    ASSERT_TRUE(list.contains("screen"));
    EXPECT_EQ(list["screen"]["kind"], "ending");
    EXPECT_EQ(list["screen"]["page"], 0b11);

    // かいそう, then the first thumbnail: the harbour scene of the first
    // chapter plays, up to its first line.
    const nlohmann::json replay =
        Restart(Click(3000, kTitleX, TitleY(kRowScene)) + Click(4500, CGalleryMode::ItemAt(CGalleryMode::kThumb0)));
    EXPECT_EQ(replay["file"], "CH01");
    EXPECT_EQ(replay["section"], "HARBOR");
    EXPECT_EQ(Integer(replay["variables"], "replay"), 1);
    EXPECT_NE(replay["page_text"].get<std::string>().find("桟橋"), std::string::npos) << replay["page_text"];
}

}  // namespace
