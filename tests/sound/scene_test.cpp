// The scene's sound commands, voice cues, skip and auto mode through the
// whole engine on the virtual clock, with the real sound manager.
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/scene/sceneruntime.h"
#include "engine/shell/runner.h"
#include "sound_fixture.h"
#include "text/text_fixture.h"

namespace soundtest {
namespace {

// Puts loose sound files into the game folder of the text fixture and gives the tests short ways
// to run a script and watch its progress. Scripts mark a point by creating a variable, and a test
// runs the clock until that variable exists.
class SceneSound : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        PlatePictures();
        // Music long enough never to end here; a 1.4 s effect; voices of
        // 0.5 s and 4.5 s.
        Put("bgm", "theme.wav", WavBytes(Ramp(44100, 2, 44100 * 12)));
        Put("se", "gong.wav", WavBytes(Ramp(22050, 2, 30870)));
        Put("se", "hum.wav", WavBytes(Ramp(22050, 2, 22050 * 3)));
        Put("cv", "v_short.wav", WavBytes(Ramp(44100, 1, 22050)));
        // Multiplying before dividing keeps the integer exact: 44,100 * 9 / 2 = 198,450 frames,
        // which is 4.5 s.
        Put("cv", "v_long.wav", WavBytes(Ramp(44100, 1, 44100 * 9 / 2)));
    }
    void Put(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(game / folder);
        std::ofstream(game / folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Runs a script of commands (no window), with `speed`.
    void Commands(const std::string& body) {
        // The long wait at the end keeps the script alive while a test looks at the channels, and
        // it gives a known state, a timer wait, once the body is through.
        Script("::START\nnop\n" + body + "\nwait(100000)\n::END\n");
        Boot();
    }
    // The manager is looked up on each call and not kept, because some tests drop the engine and
    // boot a new one in a loop.
    CSoundManager& Sound() { return Core().Sound(); }
    bool Has(const char* name) { return Core().Script()->FindVariable(name) != nullptr; }
    std::string Text(const char* name) {
        const NamedItem* v = Core().Script()->FindVariable(name);
        return v ? CScriptEngine::ValueText(*v) : "<none>";
    }
    // Milliseconds until the variable `name` exists (the script went on).
    uint32_t TimeUntil(const char* name, uint32_t limit = 10000) {
        // Steps by 1 ms so that the result is exact enough to compare with fades. Reaching the
        // limit is not reported as a failure; the caller sees it only as a large result.
        const uint32_t start = clock.NowMs();
        while (!Has(name) && clock.NowMs() - start < limit) RunFor(1);
        return clock.NowMs() - start;
    }
};

TEST_F(SceneSound, BgmonOfThePlayingMusicDoesNotRestartIt) {
    Commands("bgmon(\"theme\",0)\nwait(500)\nbgmon(\"THEME\",0)\nvar%after\n%after=1");
    ASSERT_LT(TimeUntil("after"), 1000u);
    RunFor(100);
    EXPECT_EQ(Sound().View(kMusicChannel).file, "theme.wav");
    // The music has played about 0.6 s by now, so it must be past 0.55 s, or 24,255 samples. Had
    // the second bgmon restarted it, it would stand near 0.1 s. The different case of the name
    // does not count as other music.
    EXPECT_GT(Sound().View(kMusicChannel).positionSamples, 44100u * 55 / 100) << "restarted";
    EXPECT_EQ(Text("bgm"), "theme");
    EXPECT_TRUE(Sound().View(kMusicChannel).looping);
}

TEST_F(SceneSound, BgmoffFadesAndWaitsOrStopsAtOnce) {
    // The first argument of bgmoff chooses between a fade (0) and an immediate stop (1), the
    // second gives the fade time, where 0 stands for 1,200 ms. Skipping turns even the fade into
    // an immediate stop.
    const struct {
        const char* args;
        bool skipping;
        uint32_t waitMs;
    } cases[] = {{"0,0", false, 1200}, {"0,400", false, 400}, {"1,0", false, 0}, {"0,0", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.args) + (c.skipping ? " skipping" : ""));
        process.reset();
        Commands(std::string("bgmon(\"theme\",0)\nwait(200)\nbgmoff(") + c.args + ")\nvar%after\n%after=1");
        RunFor(150);
        // Skipping is switched on 150 ms in, while the script is still in its 200 ms wait, so
        // bgmoff already runs in skip mode.
        if (c.skipping) Scene().SetDisplayMode(kDisplaySkipToggled);
        // 150 + 49 ms stops 1 ms short of the wait's end, so the time measured next is almost
        // purely that of bgmoff. The 40 ms allowed on top cover the steps of the engine.
        RunFor(49);  // the wait ends at 200 ms (ended at once when skipping)
        const uint32_t t = TimeUntil("after");
        if (c.waitMs) {
            EXPECT_GE(t, c.waitMs);
            EXPECT_LE(t, c.waitMs + 40);
        } else {
            EXPECT_LE(t, 20u);
        }
        EXPECT_FALSE(Sound().HoldsFile(kMusicChannel));
        EXPECT_EQ(Text("bgm"), "");
        EXPECT_EQ(Sound().Remembered().music, "");
        if (!c.skipping) {
            // The timer is the closing wait of the script. A sound wait still set here would mean
            // the fade had ended without releasing it.
            EXPECT_EQ(Wait(), kWaitTimer) << "no sound wait left behind";
        }
    }
}

TEST_F(SceneSound, BgmoffLeavesHeldMusicPlaying) {
    Commands("bgmon(\"theme\",0)\nwait(200)\nbgmoff(1,0)\nvar%after\n%after=1");
    RunFor(100);
    // The hold is set during the script's 200 ms wait, before bgmoff runs. bgmoff then clears the
    // script's `bgm` variable, but the manager keeps both the sound and its own name for it.
    Sound().SetMusicHold(1);
    ASSERT_LT(TimeUntil("after"), 200u);
    RunFor(50);
    EXPECT_EQ(Text("bgm"), "");
    EXPECT_TRUE(Sound().View(kMusicChannel).playing);
    EXPECT_EQ(Sound().CurrentMusic(), "theme");
}

TEST_F(SceneSound, AnEffectOfTypeOneHoldsTheScriptUntilItEnds) {
    // 30,870 frames end in the second half: the end comes at 2 s.
    Commands("seon(\"gong\",1,7)\nvar%after\n%after=1");
    RunFor(1000);
    EXPECT_FALSE(Has("after"));
    EXPECT_EQ(Wait(), kWaitSoundFade);
    EXPECT_EQ(Sound().View(kFirstEffectChannel).file, "gong.wav");
    const uint32_t t = TimeUntil("after");
    EXPECT_GE(clock.NowMs(), 2000u);
    // Counted from 1,000 ms, so the script goes on between 2,000 and about 2,100 ms: it waits for
    // the end message and not for the last sample at 1.4 s.
    EXPECT_LE(t, 1100u);
    EXPECT_FALSE(Sound().HoldsFile(kFirstEffectChannel));
}

TEST_F(SceneSound, SeoffStopsOneSlotOrAll) {
    // Slot 15 is the last one, so seoff(-1) is checked up to the edge. Each marker variable
    // follows its seoff, and its existence shows that the command has run; the waits between keep
    // the two states apart.
    Commands("seon(\"hum\",0,0)\nseon(\"hum\",0,5)\nseon(\"hum\",0,15)\nwait(100)\nseoff(5)\nvar%one\nwait(100)\nseoff(-1)\nvar%all");
    TimeUntil("one");
    EXPECT_FALSE(Sound().HoldsFile(kFirstEffectChannel + 5));
    EXPECT_TRUE(Sound().HoldsFile(kFirstEffectChannel + 15));
    TimeUntil("all");
    for (int ch = kFirstEffectChannel; ch < kSoundChannelCount; ++ch) EXPECT_FALSE(Sound().HoldsFile(ch)) << ch;
}

TEST_F(SceneSound, TheSkipStepStopsTheVoiceAndTheFirstEffect) {
    // None of these can end within the 100 ms run: the voice lasts 4.5 s, the effect in slot 0
    // loops and the one in slot 3 lasts 3 s. What is gone afterwards was stopped by the skip step.
    Commands("cvon(\"v_long\")\nseon(\"hum\",2,0)\nseon(\"hum\",0,3)");
    RunFor(100);
    ASSERT_TRUE(Sound().VoicePlaying());
    Scene().SetDisplayMode(kDisplaySkipToggled);
    Scene().SkipStep();
    EXPECT_FALSE(Sound().HoldsFile(kVoiceChannel));
    EXPECT_FALSE(Sound().HoldsFile(kFirstEffectChannel));
    EXPECT_TRUE(Sound().HoldsFile(kFirstEffectChannel + 3)) << "other slots play on";
}

TEST_F(SceneSound, CvonPlaysOnlyWhenTheTextIsShownOrNotYetRead) {
    const struct {
        int32_t displayMode;
        int speed;
        bool plays;
    } cases[] = {{kDisplayTyping, 3, true}, {kDisplayPageAtOnce, 0, true}, {kDisplayTyping, 4, false},
                 {kDisplaySkipToggled, 3, false}};
    for (const auto& c : cases) {
        // Folds mode and speed into one number for the failure trace; this stays readable because
        // the speeds are below 10.
        SCOPED_TRACE(c.displayMode * 10 + c.speed);
        process.reset();
        Commands("wait(50)\ncvon(\"v_short\")\nvar%after");
        // The wait(50) in the script leaves time to change settings and display mode before cvon
        // reads them. Speed 4 silences the voice while typing, speed 3 does not.
        Core().Settings().Current().messageSpeed = c.speed;
        Core().Settings().Current().skipReadOnly = 0;
        Scene().SetDisplayMode(c.displayMode);
        TimeUntil("after");
        EXPECT_EQ(Sound().HoldsFile(kVoiceChannel), c.plays);
        EXPECT_EQ(Sound().Remembered().voice, "v_short") << "remembered either way";
    }
}

TEST_F(SceneSound, AutoModeWaitsForTheVoiceOfTheLine) {
    // The cv command sets the first part of the voice name and \c in the line adds the rest, so
    // "v_" and "long" play v_long.wav.
    Script(texttest::WindowScript("cv(\"v_\")\n\\clongあいう\nvar%after\n%after=1\n"));
    Boot();
    SettingsRecord& s = Core().Settings().Current();
    // With no time per character and no base wait, auto mode would move on after 1 ms. Any longer
    // delay therefore comes from the voice.
    s.autoDelayPerChar = 0;
    s.autoBaseWait = 0;
    s.autoMinimumWait = 1;
    Scene().SetAutoMode(true);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(Sound().View(kVoiceChannel).file, "v_long.wav");
    const uint32_t start = clock.NowMs();
    // The 4.5 s voice ends as the cursor leaves its last half, at 5 s; the
    // advance comes the minimum wait later.
    EXPECT_GT(TimeUntil("after"), 5000u - 100);
    EXPECT_GE(clock.NowMs() - start, 5000u);
    EXPECT_FALSE(Sound().VoicePlaying());
}

TEST_F(SceneSound, AdvancingStopsTheVoiceOnlyWhenTheSettingAsks) {
    for (int stop : {1, 0}) {
        SCOPED_TRACE(stop);
        process.reset();
        Script(texttest::WindowScript("cv(\"v_\")\n\\clongあいう\nえお\n"));
        Boot();
        Core().Settings().Current().stopVoiceOnAdvance = stop;
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
        ASSERT_TRUE(Sound().VoicePlaying());
        Press();
        // The 4.5 s voice cannot have run out by the time of the key press, so its state depends
        // on the setting alone: 1 stops it, 0 lets it go on into the next line.
        EXPECT_EQ(Sound().VoicePlaying(), stop == 0);
    }
}

TEST_F(SceneSound, VoiceDuckingHalvesTheWayToSilenceWhileAVoicePlays) {
    Commands("bgmon(\"theme\",0)\ncvon(\"v_short\")");
    Core().Settings().Current().musicLevel = 20;
    Core().Settings().Current().voiceDucking = 1;
    RunFor(50);
    // Half of the 80 steps between 20 and silence are added, which gives 60. The setting itself
    // stays at 20, so the level can return to it.
    EXPECT_EQ(Sound().View(kMusicChannel).level, 60);
    // The 0.5 s voice ends when its channel reports the end at 1 s, and by 1,150 ms the music must
    // be back at its own level.
    RunFor(1100);
    EXPECT_FALSE(Sound().HoldsFile(kVoiceChannel));
    EXPECT_EQ(Sound().View(kMusicChannel).level, 20);
}

TEST_F(SceneSound, TheStateDumpListsTheChannels) {
    Script("::START\nnop\nbgmon(\"theme\",0)\nseon(\"gong\",0,2)\nwait(300)\n^ret\n::END\n");
    const std::string state = (runtime / "state.json").string();
    std::vector<std::string> args{"tav28", "--headless", "--game", game.string(), "--until-idle", "--dump-state", state};
    std::vector<char*> argv;
    // argv points into the strings of `args`, so that vector must stay alive and unchanged until
    // RunTav28 returns.
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
    std::ifstream f(state);
    const nlohmann::json j = nlohmann::json::parse(f);
    // Idle channels are listed too, with an empty file name, so an index is always the channel
    // number. Effects begin at 3, which puts slot 2 at index 5 and the last slot, 15, at 18.
    ASSERT_EQ(j["channels"].size(), 19u);
    const auto& music = j["channels"][0];
    EXPECT_EQ(music["file"], "theme.wav");
    EXPECT_EQ(music["playing"], true);
    EXPECT_EQ(music["looping"], true);
    // The script waits 300 ms after starting the music, so at least 0.25 s, or 11,025 samples,
    // must have been played when the state is written.
    EXPECT_GT(music["position_samples"].get<uint64_t>(), 44100u * 25 / 100);
    EXPECT_EQ(j["channels"][5]["file"], "gong.wav");
    EXPECT_EQ(j["channels"][5]["looping"], false);
    EXPECT_EQ(j["channels"][1]["file"], "");
    EXPECT_EQ(j["channels"][1]["playing"], false);
}

}  // namespace
}  // namespace soundtest
