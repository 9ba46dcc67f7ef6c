// The script's "movie" in whole headless runs: the movie screen fades the
// scene to black, plays the movie at its frame position until it ends or
// the player cancels, and the script goes on; the dumps show it meanwhile.
#include <filesystem>
#include <fstream>

#include "movie/movie_fixture.h"
#include "scenario/scenario_fixture.h"

namespace movietest {
namespace {

constexpr int kX = 320, kY = 180;  // the frame position the story gives

class MovieScreenRun : public scenario::ScenarioTest {
protected:
    // "<game>/movie/op.mpg", two seconds of 160 x 128, on a white scene;
    // after it the script paints the screen blue (fill's first value is
    // blue).
    void MovieStory(const std::string& name = "op") {
        std::filesystem::create_directories(game / "movie");
        std::string error;
        ASSERT_TRUE(WriteGreyMovie((game / "movie" / "op.mpg").string(), {.frames = 50}, &error)) << error;
        Story("fill(255,255,255)\nud(OL_CUTIN)\nmovie(\"" + name + "\"," + std::to_string(kX) + "," +
              std::to_string(kY) + ")\nfill(255,0,0)\nud(OL_CUTIN)\n");
    }
    std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // A run cut off after `frames` frame steps (screen passes count as
    // frames); the state dump of that moment.
    nlohmann::json RunFrames(int frames) {
        const std::string state = (runtime / "state.json").string();
        std::vector<std::string> args{"tav28",        "--headless",           "--game",       game.string(),
                                      "--max-frames", std::to_string(frames), "--dump-state", state};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::vector<std::string> DumpAtEnd() { return {"--dump-frame", FramePath(0)}; }
    static bool Blue(scenario::Rgb c) { return c.b == 255 && c.r == 0 && c.g == 0; }
};

TEST_F(MovieScreenRun, PlaysAtTheFramePositionOverBlackUntilItEnds) {
    MovieStory();
    const nlohmann::json s = Run(With(DumpAt(1000), DumpAtEnd()));
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    const scenario::Frame during = FrameAt(1000);
    // The frame of about 0.9 s (the fade and the first lines come first).
    const int shown = FrameOfGrey(during.At(kX + 80, kY + 64).g);
    EXPECT_GE(shown, 19);
    EXPECT_LE(shown, 25);
    EXPECT_EQ(FrameOfGrey(during.At(kX, kY).g), shown);
    EXPECT_EQ(FrameOfGrey(during.At(kX + 159, kY + 127).g), shown);
    // Around it the scene has faded to black.
    for (auto [x, y] : {std::pair{kX - 1, kY}, {kX + 160, kY}, {kX, kY - 1}, {kX, kY + 128}, {0, 0}, {1279, 719}})
        EXPECT_EQ(during.At(x, y), (scenario::Rgb{0, 0, 0})) << x << "," << y;
    // Over after two seconds: the screen closed and the script went on.
    EXPECT_TRUE(Blue(FrameAt(0).At(640, 360)));
    EXPECT_GE(s["time_ms"].get<int>(), 2000);
    EXPECT_FALSE(s.contains("screen"));
    EXPECT_FALSE(s.contains("movie"));
    EXPECT_EQ(s["scene_wait"], 0);
}

TEST_F(MovieScreenRun, TheDumpsShowTheScreenAndTheMovieWhileItRuns) {
    MovieStory();
    const nlohmann::json s = RunFrames(400);
    ASSERT_TRUE(s.contains("screen")) << s.dump();
    EXPECT_EQ(s["screen"]["kind"], "movie");
    ASSERT_TRUE(s.contains("movie"));
    const std::string file = s["movie"]["file"];
    EXPECT_EQ(file.substr(file.size() - 13), "\\movie\\op.mpg");
    EXPECT_TRUE(s["movie"]["playing"].get<bool>());
    EXPECT_FALSE(s["movie"]["paused"].get<bool>());
    EXPECT_FALSE(s["movie"]["loop"].get<bool>());
    EXPECT_GT(s["movie"]["position_ms"].get<int>(), 0);
    EXPECT_NEAR(s["movie"]["duration_ms"].get<int>(), 2000, 40);  // as the container gives it
}

TEST_F(MovieScreenRun, CancelStopsTheMovieAndDecideDoesNot) {
    MovieStory();
    InputScript("500 press lbutton\n600 press enter\n800 press rbutton\n");
    const nlohmann::json s = Run(With({"--input", InputPath()}, With(DumpAt(700), DumpAtEnd())));
    // Still playing after the decide inputs, stopped by the cancel.
    EXPECT_GE(FrameOfGrey(FrameAt(700).At(kX + 80, kY + 64).g), 10);
    EXPECT_TRUE(Blue(FrameAt(0).At(640, 360)));
    EXPECT_LT(s["time_ms"].get<int>(), 1500);
    EXPECT_FALSE(s.contains("movie"));
}

TEST_F(MovieScreenRun, AMovieThatCannotOpenLetsTheScriptGoOn) {
    MovieStory("missing");
    const nlohmann::json s = Run(DumpAtEnd());
    ASSERT_EQ(s["message_boxes"].size(), 1u);
    const std::string text = s["message_boxes"][0]["text"];
    EXPECT_EQ(text.rfind("ムービーの読み込みエラーです。\n", 0), 0u);
    EXPECT_NE(text.find("missing.mpg"), std::string::npos);
    EXPECT_TRUE(Blue(FrameAt(0).At(640, 360)));
    EXPECT_FALSE(s.contains("screen"));
}

// The core's side: the movie screen runs as a game screen, with the title
// return greyed until it ends.
class MovieScreenCore : public texttest::TextTest {};

TEST_F(MovieScreenCore, TheTitleReturnIsGreyedWhileTheMovieRuns) {
    std::filesystem::create_directories(game / "movie");
    const std::string path = (game / "movie" / "op.mpg").string();
    std::string error;
    ASSERT_TRUE(WriteGreyMovie(path, {.frames = 10}, &error)) << error;
    Script("::START\nnop\n:again\nwait(1000)\n^jp(again)\n::END\n");
    Boot();
    std::string kind;
    int greyedPasses = 0, passes = 0;
    Core().m_AfterFrame = [&] {
        const IProgMode* screen = Core().ActiveScreen();
        if (!screen) return;
        kind = screen->DumpKind();
        ++passes;
        if (Core().MainMenu().Find(kCmdTitleReturn)->greyed) ++greyedPasses;
    };
    EXPECT_TRUE(Core().OpenMovie(path, 0, 0));
    Core().m_AfterFrame = nullptr;
    EXPECT_EQ(kind, "movie");
    EXPECT_GT(passes, 100);  // 400 ms of movie
    EXPECT_EQ(greyedPasses, passes);
    EXPECT_FALSE(Core().MainMenu().Find(kCmdTitleReturn)->greyed);
    EXPECT_EQ(Core().ActiveScreen(), nullptr);
}

}  // namespace
}  // namespace movietest
