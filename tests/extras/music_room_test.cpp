// The music room through the sound manager: a chosen track plays on the
// music channel, stop silences it, and leaving brings the scene's music
// back.
#include "engine/screens/bgmmode.h"
#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"
#include "extras/extra_fixture.h"
#include "support/wav_file.h"

namespace extrastest {
namespace {

class MusicRoom : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        Picture("bgmm_bk.bmp", Solid(1280, 720, {0x20, 0x10, 0x30}));
        Picture("bgmm_cp.abm", Solid(818, 252, {0xF0, 0xF0, 0xF0}));
        Picture("bgmm000.abm", Solid(1088, 1171, {0xC0, 0xC0, 0xC0}));
        const std::vector<uint8_t> wav = testsupport::SilentWav(44100, 2, 2000);
        for (const char* name : {"bgm01.wav", "scene.wav"}) testsupport::WriteFile(game / "bgm" / name, wav);
    }
    static std::string Click(uint32_t at, int item) {
        const ButtonItem& it = CBGMMode::ItemAt(item);
        return std::to_string(at) + " move " + std::to_string(it.x + it.width / 2) + " " + std::to_string(it.y + it.height / 2) +
               "\n" + std::to_string(at + 50) + " press lbutton\n";
    }
    ChannelView Music() { return Core().Sound().View(kMusicChannel); }
    // Hands the window the lines of an input script.
    void Drive(const std::string& lines) {
        std::vector<plat::InputEvent> events;
        std::string error;
        ASSERT_TRUE(plat::ParseInputScript(lines, events, error)) << error;
        window->SetInputEvents(std::move(events));
    }
};

TEST_F(MusicRoom, ATrackStartsAndStopsAndTheScenesMusicComesBack) {
    Story("bgmon(\"scene\",0)\n");
    Boot();
    RunFor(300);
    ASSERT_TRUE(Core().Sound().Available());
    ASSERT_NE(Music().file.find("scene"), std::string::npos) << Music().file;

    const uint32_t t0 = clock.NowMs();
    Drive(Click(t0 + 600, CBGMMode::kTrack0) + Click(t0 + 1200, CBGMMode::kStop) + Click(t0 + 1800, CBGMMode::kBack));
    ChannelView playing, stopped;
    bool sawPlaying = false, sawStopped = false;
    Core().m_AfterFrame = [&] {
        const uint32_t t = clock.NowMs() - t0;
        if (!sawPlaying && t >= 1000) sawPlaying = true, playing = Music();
        if (!sawStopped && t >= 1600) sawStopped = true, stopped = Music();
        if (t > 5000) Core().m_Loop.m_QuitFlag = 1;
    };
    EXPECT_TRUE(Core().OpenScreen(kScreenMusicRoom));
    Core().m_AfterFrame = nullptr;
    EXPECT_NE(playing.file.find("bgm01"), std::string::npos) << playing.file;
    EXPECT_TRUE(playing.playing);
    EXPECT_FALSE(stopped.playing);
    EXPECT_NE(Music().file.find("scene"), std::string::npos) << Music().file;
    EXPECT_TRUE(Music().playing);
}

TEST_F(MusicRoom, TheRepeatButtonMakesThePlayingTrackLoopAndLetsItGo) {
    Story("");
    Boot();
    RunFor(300);
    ASSERT_TRUE(Core().Sound().Available());
    const uint32_t t0 = clock.NowMs();
    // Track 1 once, then repeat on, then off again.
    Drive(Click(t0 + 600, CBGMMode::kTrack0) + Click(t0 + 1000, CBGMMode::kRepeat) + Click(t0 + 1400, CBGMMode::kRepeat));
    bool loops[3] = {true, false, true};
    Core().m_AfterFrame = [&] {
        const uint32_t t = clock.NowMs() - t0;
        if (t >= 900 && t < 950) loops[0] = Music().looping;
        if (t >= 1300 && t < 1350) loops[1] = Music().looping;
        if (t >= 1700 && t < 1750) loops[2] = Music().looping;
        if (t > 1800) Core().m_Loop.m_QuitFlag = 1;
    };
    Core().OpenScreen(kScreenMusicRoom);
    Core().m_AfterFrame = nullptr;
    EXPECT_FALSE(loops[0]);
    EXPECT_TRUE(loops[1]);
    EXPECT_FALSE(loops[2]);
}

}  // namespace
}  // namespace extrastest
