// The script's "avi" clip in whole headless runs: it fills the window
// while the scene waits, a click stops it, its own end lets the script go
// on, and the frames dumped during it repeat from run to run.
#include <filesystem>

#include "engine/scene/movie/scenemovie.h"
#include "movie/movie_fixture.h"
#include "scenario/scenario_fixture.h"

namespace movietest {
namespace {

class ClipRun : public scenario::ScenarioTest {
protected:
    // A two-second clip "<game>/op.avi" and a story that plays it, then
    // paints the screen white.
    void ClipStory() {
        std::string error;
        ASSERT_TRUE(WriteGreyMovie((game / "op.avi").string(), {.frames = 50, .avi = true}, &error)) << error;
        Story("avi(\"op\")\nfill(255,255,255)\nud(OL_CUTIN)\n");
    }
    int Shown(uint32_t ms, int x, int y) { return FrameOfGrey(FrameAt(ms).At(x, y).g); }
    // The frame at the end of the run, read back with FrameAt(0).
    std::vector<std::string> DumpAtEnd() { return {"--dump-frame", FramePath(0)}; }
};

TEST_F(ClipRun, TheClipFillsTheWindowUntilItEnds) {
    ClipStory();
    std::vector<std::string> opts = DumpAt(600);
    for (auto& o : DumpAtEnd()) opts.push_back(o);
    const nlohmann::json s = Run(opts);
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    // The clip starts with the first lines of the script, a little after 0.
    for (auto [x, y] : {std::pair{0, 0}, {1279, 719}, {640, 360}}) {
        EXPECT_GE(Shown(600, x, y), 10);
        EXPECT_LE(Shown(600, x, y), 15);
    }
    // Over at two seconds: the script went on to the white screen.
    EXPECT_EQ(FrameAt(0).At(640, 360).g, 255);
    EXPECT_GE(s["time_ms"].get<int>(), 2000);
    EXPECT_EQ(s["scene_wait"], 0);
    EXPECT_FALSE(s.contains("movie"));
}

TEST_F(ClipRun, AClickStopsTheClip) {
    ClipStory();
    InputScript("500 press lbutton\n");
    std::vector<std::string> opts = {"--input", InputPath()};
    for (auto& o : DumpAtEnd()) opts.push_back(o);
    const nlohmann::json s = Run(opts);
    EXPECT_EQ(FrameAt(0).At(640, 360).g, 255);
    EXPECT_LT(s["time_ms"].get<int>(), 1500);
    EXPECT_EQ(s["scene_wait"], 0);
}

TEST_F(ClipRun, TheSameFrameInEveryRun) {
    ClipStory();
    Run(DumpAt(900));
    const scenario::Frame first = FrameAt(900);
    std::filesystem::remove(FramePath(900));
    Run(DumpAt(900));
    EXPECT_EQ(FrameAt(900).rgb, first.rgb);
}

TEST_F(ClipRun, AClipThatCannotOpenLetsTheScriptGoOn) {
    Story("avi(\"missing\")\nfill(255,255,255)\nud(OL_CUTIN)\n");
    const nlohmann::json s = Run(DumpAtEnd());
    ASSERT_EQ(s["message_boxes"].size(), 1u);
    EXPECT_EQ(s["message_boxes"][0]["text"].get<std::string>().rfind("ムービーの読み込みエラーです。\n", 0), 0u);
    EXPECT_EQ(FrameAt(0).At(640, 360).g, 255);
}

TEST(MoviePath, TheExtensionMpgIsAddedOnlyWhenTheNameHasNone) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"op", "G\\movie\\op.mpg"},
        {"op.avi", "G\\movie\\op.avi"},
        {"ed.MPG", "G\\movie\\ed.MPG"},
        {"v1.0\\op", "G\\movie\\v1.0\\op.mpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(CSceneMovie::MoviePath("G", c.name), c.path) << c.name;
}

}  // namespace
}  // namespace movietest
