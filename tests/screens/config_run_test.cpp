// The configuration screen through whole runs: a faster text speed shows on
// the typing, a lower window opacity on the next frame, and both come back
// after a restart through system.dat.
#include <iterator>

#include "engine/savedata/systemfile.h"
#include "engine/screens/configitems.h"
#include "scenario/scenario_fixture.h"
#include "screens/screen_fixture.h"
#include "support/wav_file.h"

namespace screentest {
namespace {

using scenario::Frame;

// A line that takes a while to type at the slowest speed.
const std::string kLine = "ゆっくりと流れる灯籠の列を、僕はいつまでも見ていた。";

class ConfigRun : public scenario::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        PlatePictures();
        Picture("cfm_bk0.bmp", Solid(1280, 720, kConfigPage0));
        Picture("cfm_bk1.bmp", Solid(1280, 720, kConfigPage1));
        Picture("cfm_cp.abm", Solid(530, 358, kSheet));
        Picture("msgwnd1.abm", Solid(1040, 213, kWindowSample));
        // The window's frame picture: what the opacity weighs over the scene.
        Picture("frame.abm", Solid(600, 150, {0xFF, 0xFF, 0xFF}));
        Script(Opening() + "wait(100)\nfloat(9)\n" + kLine + "\n" + kLine + "\n");
    }
    // A black scene and window 0 with its white frame picture.
    static std::string Opening() {
        std::string window = Window();
        window.replace(window.find("wndon"), 5, "wnd(0,FRM,\"frame\",0,0)\nwndon");
        return "::START\nnop\nmode(1)\nspr(8)\nfill(0,0,0)\nud(OL_CUTIN)\n" + window;
    }
    // Opens with the script, clicks `item`, then closes.
    nlohmann::json Configure(const std::string& clicks, std::vector<std::string> extra) {
        InputScript(clicks + "2400 move " + Centre(kConfigItems[kCfgClose0]) + "\n2450 press lbutton\n3500 move 5 5\n");
        extra.insert(extra.begin(), {"--input", InputPath()});
        return Run(extra);
    }
    // Pixels of the window's text area that differ from its empty corner.
    static int TextPixels(const Frame& f) {
        const Rgb empty = f.At(690, 640);
        int n = 0;
        for (int y = 500; y < 650; ++y)
            for (int x = 100; x < 700; ++x) n += !scenario::Near(f.At(x, y), empty, 8);
        return n;
    }
};

std::string Click(int item, int at) {
    return std::to_string(at) + " move " + Centre(kConfigItems[item]) + "\n" + std::to_string(at + 50) +
           " press lbutton\n";
}

TEST_F(ConfigRun, TextSpeedShowsOnTheTyping) {
    Configure(Click(kCfgSpeed0, 1000), DumpAt(2600));
    const int slow = TextPixels(FrameAt(2600));
    Configure(Click(kCfgSpeed3, 1000), DumpAt(2600));
    const int instant = TextPixels(FrameAt(2600));
    EXPECT_LT(slow, instant);
    EXPECT_GT(instant, 0);
}

TEST_F(ConfigRun, OpacityShowsOnTheNextFrameAndSurvivesARestart) {
    // At the stored opacity the white frame shows over the black scene.
    Configure(Click(kCfgSpeed3, 1000), DumpAt(2600));
    EXPECT_FALSE(scenario::Near(FrameAt(2600).At(680, 630), Rgb{0, 0, 0}, 40)) << FrameAt(2600).At(680, 630);
    // The opacity knob dragged to the far left: the window vanishes.
    const ButtonItem& knob = kConfigItems[kCfgOpacitySlider];
    const std::string track = std::to_string(knob.x) + " " + std::to_string(knob.y + 15);
    Configure("1000 move " + track + "\n1050 press lbutton\n" + Click(kCfgSpeed3, 1400), DumpAt(2600));
    const Frame cleared = FrameAt(2600);
    EXPECT_TRUE(scenario::Near(cleared.At(680, 630), Rgb{0, 0, 0}, 2)) << cleared.At(680, 630);

    // The next run starts with it: no configuration, the window still clear.
    Script(Opening() + kLine + "\n");
    InputScript("1500 move 5 5\n");
    Run({"--input", InputPath(), "--dump-frame-at", "1400:" + FramePath(1400)});
    EXPECT_TRUE(scenario::Near(FrameAt(1400).At(680, 630), Rgb{0, 0, 0}, 2)) << FrameAt(1400).At(680, 630);
}

TEST_F(ConfigRun, TextSpeedAndTheMusicLevelSurviveARestart) {
    testsupport::WriteFile(game / "bgm" / "tide.wav", testsupport::SilentWav(44100, 2, 3000));
    Script(Opening() + "bgmon(\"tide\",0)\nwait(100)\nfloat(9)\n" + kLine + "\n");
    // The slowest speed, then the music knob a quarter along its falling track.
    const ButtonItem& music = kConfigItems[kCfgMusicSlider];
    const std::string quarter =
        std::to_string(music.x + music.width / 2 + music.fourthX / 4) + " " + std::to_string(music.y + 15);
    const nlohmann::json set = Configure(Click(kCfgSpeed0, 1000) + Click(kCfgTab1, 1400) + "1900 move " + quarter +
                                             "\n1950 press lbutton\n",
                                         {});
    ASSERT_TRUE(set["message_boxes"].empty()) << set["message_boxes"];
    EXPECT_EQ(set["channels"][0]["level"], 75);

    // system.dat keeps both, and the next run, which opens no screen, plays
    // the music at the kept level.
    std::ifstream in(game / "save" / "system.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SettingsRecord kept{};
    ASSERT_TRUE(DecodeSystemFile(bytes.data(), bytes.size(), kept));
    EXPECT_EQ(kept.messageSpeed, 0);
    EXPECT_EQ(kept.musicLevel, 75);
    Script(Opening() + "bgmon(\"tide\",0)\n" + kLine + "\n");
    InputScript("3000 move 5 5\n");
    EXPECT_EQ(Run({"--input", InputPath()})["channels"][0]["level"], 75);
}

// Auto mode on, the configuration opened from the window's button at the
// prompt and left open past the advance's deadline, closed by a right
// click: the advance waits its whole time again from there, so a click on
// a window button just after closing is not lost to the next line.
TEST_F(ConfigRun, AutoModeWaitsAfreshOnceTheScreenCloses) {
    Picture("b_auto.bmp", Solid(32, 96, {0x00, 0x00, 0xC8}));
    Picture("b_cfg.bmp", Solid(32, 96, {0x00, 0xC8, 0x00}));
    std::string opening = Opening();
    opening.replace(opening.find("wndon"), 5,
                    "wnd(0,BTN,\"b_auto\",\"automode\",400,110,0,0,0)\n"
                    "wnd(0,BTN,\"b_cfg\",\"config\",440,110,0,0,0)\nwndon");
    Script(opening + "var%after\n" + kLine + "\n%after=1\n" + kLine + "\n");
    // 26 characters: the advance is due 50 x 26 + 1000 ms after the prompt.
    InputScript("2000 move 516 626\n2100 press lbutton\n2500 move 556 626\n2600 press lbutton\n"
                "6000 move 5 5\n6100 press rbutton\n");
    const std::string advanced = (runtime / "advanced.json").string();
    const nlohmann::json s = Run({"--input", InputPath(), "--dump-state-when", "after:" + advanced, "--dump-frame-at",
                                  "5000:" + FramePath(5000)});
    ASSERT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    ASSERT_TRUE(scenario::Near(FrameAt(5000).At(5, 5), kConfigPage0, 2)) << "the configuration did not open";
    EXPECT_EQ(scenario::Integer(s["variables"], "after"), 1) << "auto mode never advanced";
    std::ifstream in(advanced);
    const nlohmann::json at = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(at.contains("time_ms")) << "no state when the text advanced";
    EXPECT_GE(at["time_ms"].get<int>(), 6140 + 2300);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The demo's title plays its music; the music slider reaches the channel
// while the screen is open. The archives are linked into a folder of the
// test's own, so the demo's save folder stays untouched.
class ConfigDemoRun : public scenario::ScenarioTest {};

TEST_F(ConfigDemoRun, TheMusicLevelReachesItsChannelAtOnce) {
    const std::filesystem::path demo = std::filesystem::path(TAV_BINARY_DIR) / "demo" / "game";
    if (!std::filesystem::exists(demo / "BGM.AOS")) GTEST_SKIP() << "no demo game built";
    std::filesystem::remove_all(game);
    std::filesystem::create_directories(game);
    for (const char* arc : {"GRP.AOS", "SCR.AOS", "BGM.AOS", "SE.AOS", "CV.AOS"})
        std::filesystem::create_symlink(demo / arc, game / arc);
    const ButtonItem& music = kConfigItems[kCfgMusicSlider];
    // The title's せってい, the sound page, the knob to the quiet end.
    // Space skips the brand logo.
    InputScript("200 press space\n3000 move 980 642\n3200 press lbutton\n4000 move " + Centre(kConfigItems[kCfgTab1]) +
                "\n4100 press lbutton\n4600 move " + std::to_string(music.x) + " " + std::to_string(music.y + 15) +
                "\n4650 press lbutton\n5000 move 5 5\n");
    const nlohmann::json s = Run({"--input", InputPath()});
    ASSERT_EQ(s["screen"]["kind"], "config");
    EXPECT_TRUE(s["channels"][0]["playing"]);
    EXPECT_EQ(s["channels"][0]["level"], 100);
}

}  // namespace
}  // namespace screentest
