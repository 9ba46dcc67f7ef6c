// The configuration screen: what each control writes into the current
// settings, the knob arithmetic at the ends of the tracks, the voice rows,
// the reset behind its question, and what only applies on leaving.
#include "engine/screens/configmode.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/screenmode.h"
#include "engine/shell/tavbase.h"
#include "engine/sound/channelformat.h"
#include "screens/screen_fixture.h"
#include "support/wav_file.h"

namespace screentest {
namespace {

// Drives the configuration screen with scripted pointer input and checks the settings record, the
// sound channels and the prompt afterwards. A test queues its input and its timed probes first,
// because Open only returns once the screen has ended; probes set with At look at the state while
// it is still up. The screen object belongs to the fixture, so its controls and working copy can
// still be read after closing. Open gives 1 when the close button ended the screen, and 0 when
// pictures were missing or the window was asked to close.
const std::string kTab1 = Centre(kConfigItems[kCfgTab1]);
const std::string kClose = Centre(kConfigItems[kCfgClose0]);

// A press on a slider's track at `percent` of its travel (from the left).
std::string Track(int item, int percent) {
    const ButtonItem& it = kConfigItems[item];
    // The item's x is the knob's left edge at the left end and fourthX its travel, so half the
    // width is added to aim at the knob's centre. With a travel of 200, 25 percent lands 50 pixels
    // right of the starting centre.
    return std::to_string(it.x + it.width / 2 + it.fourthX * percent / 100) + " " + std::to_string(it.y + 15);
}

class ConfigTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ConfigPictures();
        PromptPictures();
        BootGame();
        // Puts the fixture's own object behind kScreenConfig, so Open runs the instance the tests
        // inspect through Item and Working.
        Core().SetScreen(kScreenConfig, &config);
    }
    // Opens the screen; `clicks` are positions clicked one after the other,
    // then the close button. A switch of the screen mode takes the window
    // half a second, so clicks are well apart.
    void Clicks(const std::vector<std::string>& clicks) {
        std::string input;
        // With two clicks the presses fall at 150 and 850 and the close button is pressed at 1550.
        // Probes in the tests are timed against this schedule, so changing the spacing moves what
        // they see.
        int t = 100;
        for (const std::string& at : clicks) {
            input += std::to_string(t) + " move " + at + "\n" + std::to_string(t + 50) + " press lbutton\n";
            t += 700;
        }
        input += std::to_string(t) + " move " + kClose + "\n" + std::to_string(t + 50) + " press lbutton\n";
        Input(input);
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // own checks.
        ASSERT_EQ(Open(kScreenConfig), 1);
    }
    CConfigMode config;
};

TEST_F(ConfigTest, RadioItemsWriteTheirValuesAtOnce) {
    const struct {
        int item;
        int32_t SettingsRecord::*field;
        int value;
    } cases[] = {
        {kCfgDisplayFull, &SettingsRecord::displayMode, 1},
        {kCfgTransitionsOff, &SettingsRecord::transitionsOff, 1},
        {kCfgGlideOff, &SettingsRecord::cursorGlide, 0},
        {kCfgSpeed0 + 1, &SettingsRecord::messageSpeed, 1},
        {kCfgSkipReadOff, &SettingsRecord::skipReadOnly, 0},
        {kCfgStopVoiceOn, &SettingsRecord::stopVoiceOnAdvance, 1},
        {kCfgDuckingOn, &SettingsRecord::voiceDucking, 1},
        {kCfgOthersOff, &SettingsRecord::voiceGroups, 2},
        {kCfgMainOff, &SettingsRecord::voiceGroups, 1},
    };
    for (const auto& c : cases) {
        // Both fields are put back because several cases share them. Starting from 3, both voice
        // groups on, switching the others off leaves 2 and switching the main one off leaves 1.
        Current().displayMode = 0;
        Current().voiceGroups = 3;
        std::vector<std::string> clicks;
        if (ConfigItemPage(c.item) == 1) clicks.push_back(kTab1);
        clicks.push_back(Centre(kConfigItems[c.item]));
        // Second-page cases turn back to the first tab before closing, so the value must also
        // survive a change of page.
        if (ConfigItemPage(c.item) == 1) clicks.push_back(Centre(kConfigItems[kCfgTab0]));
        Clicks(clicks);
        EXPECT_EQ(Current().*c.field, c.value) << "item " << c.item;
    }
    // The display radio switched the screen mode; the glide radio the input.
    EXPECT_EQ(Core().Keys()->GlideEnabled(), 0);
}

// These tracks fall from left to right: the level is 100 minus the percentage. The automatic
// slider feeds two fields from one level, twice the level as delay per character and a
// twenty-fifth of it as base wait, so the middle gives 50 and a wait of 2.
TEST_F(ConfigTest, TheEndsOfTheTracksGiveTheEndValues) {
    const struct {
        int item, percent;
        int32_t SettingsRecord::*field;
        int value;
    } cases[] = {
        {kCfgAutoSlider, 100, &SettingsRecord::autoDelayPerChar, 0},
        {kCfgAutoSlider, 100, &SettingsRecord::autoBaseWait, 0},
        {kCfgAutoSlider, 0, &SettingsRecord::autoDelayPerChar, 200},
        {kCfgAutoSlider, 0, &SettingsRecord::autoBaseWait, 4},
        {kCfgAutoSlider, 50, &SettingsRecord::autoBaseWait, 2},
        {kCfgMusicSlider, 100, &SettingsRecord::musicLevel, 0},  // right is loudest
        {kCfgVoiceSlider, 0, &SettingsRecord::voiceLevel, 100},
        {kCfgEffectSlider, 25, &SettingsRecord::effectLevel, 75},
    };
    for (const auto& c : cases) {
        std::vector<std::string> clicks;
        if (ConfigItemPage(c.item) == 1) clicks.push_back(kTab1);
        clicks.push_back(Track(c.item, c.percent));
        Clicks(clicks);
        EXPECT_EQ(Current().*c.field, c.value) << "item " << c.item << " at " << c.percent << "%";
    }
}

TEST_F(ConfigTest, VoiceRowsSetEveryCharacterTheyName) {
    // Items 40 and 56 are voice sliders and 57 is the switch for the same characters as 56. The
    // right end stores 0 and the left end 100, as on the other volume tracks.
    Clicks({kTab1, Track(40, 100), Track(56, 0), Centre(kConfigItems[57])});
    const SettingsRecord& s = Current();
    EXPECT_EQ(s.characterVoiceLevel[6], 0);  // both "ga" rows
    EXPECT_EQ(s.characterVoiceLevel[7], 0);
    // Character 8 belongs to neither row, so its level must not have followed its neighbours to 0.
    EXPECT_NE(s.characterVoiceLevel[8], 0);
    for (int c : {2, 3, 4, 5, 16, 30, 46}) {
        EXPECT_EQ(s.characterVoiceLevel[c], 100) << c;
        EXPECT_EQ(s.characterVoiceOn[c], 0) << c;
    }
    EXPECT_EQ(s.characterVoiceOn[0], 1);
    EXPECT_EQ(s.characterVoiceOn[47], 1);  // beyond the table
}

TEST_F(ConfigTest, SwitchesToggleAndShowTheStoredMode) {
    // One click turns the music off; two clicks on the effects switch bring it back to where it
    // began, which must be 1.
    Clicks({kTab1, Centre(kConfigItems[kCfgMusicSwitch]), Centre(kConfigItems[kCfgEffectSwitch]),
            Centre(kConfigItems[kCfgEffectSwitch])});
    EXPECT_EQ(Current().musicOn, 0);
    EXPECT_EQ(Current().effectsOn, 1);
    EXPECT_EQ(config.Item(kCfgMusicSwitch).state, 1);  // 1 shows "off"
    // A stored centred mode shows the full-screen radio.
    SetScreenMode(*process, kFullScreenCentered);
    Current().displayMode = kFullScreenCentered;
    Clicks({});
    // For a radio item, state 1 marks the chosen one, unlike the sound switches, where it shows
    // "off".
    EXPECT_EQ(config.Item(kCfgDisplayFull).state, 1);
    EXPECT_EQ(config.Item(kCfgDisplayWindow).state, 0);
}

TEST_F(ConfigTest, FaceAndOpacityApplyOnLeavingOnly) {
    Current().windowOpacity = 60;
    int during = -1;
    // Falls between the slider press at 150 and the close press at 1550. The old 60 must still
    // stand then, although the slider has already been moved.
    At(500, [&] { during = Current().windowOpacity; });
    Clicks({Track(kCfgOpacitySlider, 0), Centre(kConfigItems[kCfgFontNext])});
    EXPECT_EQ(during, 60);
    // The opacity track rises to the right, so its left end stores 0, the reverse of the volume
    // tracks.
    EXPECT_EQ(Current().windowOpacity, 0);
    EXPECT_EQ(std::string(Current().fontFace), std::string(config.Working().fontFace));
}

TEST_F(ConfigTest, ResetAsksFirst) {
    const std::string reset = Centre(kConfigItems[kCfgReset0]);
    Current().musicLevel = 77;
    Current().messageSpeed = 0;
    Seen asked;
    At(450, [&] { asked = Showing(); });
    // No: the prompt opens with the pointer on yes; the no button answers.
    Input("100 move " + reset + "\n150 press lbutton\n450 move 727 394\n500 press lbutton\n900 move " + kClose +
          "\n950 press lbutton\n");
    ASSERT_EQ(Open(kScreenConfig), 1);
    EXPECT_EQ(asked.kind, "prompt");
    EXPECT_EQ(asked.page, 3);
    EXPECT_EQ(Current().musicLevel, 77);
    EXPECT_EQ(Current().messageSpeed, 0);

    // The pointer is not moved after the reset button is clicked, so the press at 500 lands on
    // yes, where the prompt put it.
    Input("100 move " + reset + "\n150 press lbutton\n500 press lbutton\n900 move " + kClose + "\n950 press lbutton\n");
    ASSERT_EQ(Open(kScreenConfig), 1);
    EXPECT_EQ(Current().musicLevel, Core().Settings().Defaults().musicLevel);
    EXPECT_EQ(Current().messageSpeed, Core().Settings().Defaults().messageSpeed);
}

TEST_F(ConfigTest, AKnobFollowsThePointerWhileTheButtonIsHeld) {
    const ButtonItem& knob = kConfigItems[kCfgAutoSlider];
    const std::string beyond = std::to_string(knob.x + knob.fourthX + 40) + " " + std::to_string(knob.y + 15);
    int during = -1;
    // Samples after the move to 75 percent and before the one past the end, with the button still
    // down.
    At(400, [&] { during = Current().autoDelayPerChar; });
    Input("100 move " + Track(kCfgAutoSlider, 50) + "\n150 down lbutton\n250 move " + Track(kCfgAutoSlider, 25) +
          "\n350 move " + Track(kCfgAutoSlider, 75) + "\n450 move " + beyond + "\n550 up lbutton\n700 move " + kClose +
          "\n750 press lbutton\n");
    ASSERT_EQ(Open(kScreenConfig), 1);
    // The tolerance of 6 is three percent of the travel, since the delay is twice the level; it
    // absorbs rounding to whole pixels.
    EXPECT_NEAR(during, 50, 6);  // three quarters along a falling track: 25, times two
    // Past the right end the knob must stop at the end value instead of running on to a negative
    // delay.
    EXPECT_EQ(Current().autoDelayPerChar, 0);
    EXPECT_EQ(Current().autoBaseWait, 0);
}

TEST_F(ConfigTest, MusicAndAmbientSoundSwitchedOffAndOnComeBackWhenTheyLooped) {
    testsupport::WriteFile(game / "bgm" / "tide.wav", testsupport::SilentWav(44100, 2, 3000));
    // The ambient file is written under "se" though it is played with the folder name "env" below.
    testsupport::WriteFile(game / "se" / "waves.wav", testsupport::SilentWav(22050, 2, 3000));
    // The variable has to exist beforehand for the screen to have somewhere to leave the track's
    // name.
    Core().Script()->Variables().AddString("bgm", "");
    const struct {
        int item, channel, type;
        const char* name;
        const char* folder;
        bool back;
    } cases[] = {
        {kCfgMusicSwitch, kMusicChannel, 0, "tide", "bgm", true},
        {kCfgMusicSwitch, kMusicChannel, 1, "tide", "bgm", false},  // played once: it does not come back
        {kCfgEffectSwitch, kAmbientChannel, 0, "waves", "env", true},
    };
    const std::string tab = Centre(kConfigItems[kCfgTab1]);
    for (const auto& c : cases) {
        ASSERT_EQ(Core().Sound().PlaySound(c.type, c.name, c.folder, 0), 1);
        bool silent = false;
        // The switch is pressed at 850 and again at 1550, so this looks in between. The clips last
        // 3000, so silence here comes from the switch and not from a clip running out.
        At(1200, [&] { silent = !Core().Sound().View(c.channel).playing; });
        const std::string flip = Centre(kConfigItems[c.item]);
        Clicks({tab, flip, flip});
        EXPECT_TRUE(silent) << c.name << " " << c.type;
        EXPECT_EQ(Core().Sound().View(c.channel).playing, c.back) << c.name << " " << c.type;
        // Clears the channels so that a looping track from one case cannot count as playing in the
        // next.
        Core().Sound().StopAll();
    }
    // Switching the music off told the script what played.
    const NamedItem* bgm = Core().Script()->FindVariable("bgm");
    ASSERT_TRUE(bgm);
    EXPECT_STREQ(bgm->Str(), "tide");
}

TEST_F(ConfigTest, AVoiceEndsWithTheScreen) {
    testsupport::WriteFile(game / "cv" / "aa0001.wav", testsupport::SilentWav(44100, 1, 5000));
    ASSERT_EQ(Core().Sound().PlaySound(0, "aa0001", "cv", 0), 1);
    bool speaking = false;
    At(300, [&] { speaking = Core().Sound().View(kVoiceChannel).playing; });
    // The close press comes at 850, far short of the clip's 5000, so the voice can only have been
    // stopped by the screen ending.
    Clicks({"5 5"});  // beside every control
    EXPECT_TRUE(speaking);
    EXPECT_FALSE(Core().Sound().View(kVoiceChannel).playing);
}

TEST_F(ConfigTest, MissingPicturesEndTheScreenAndTheSceneStays) {
    std::filesystem::remove(game / "GRP" / "cfm_bk1.bmp");
    const Rgb scene = Colour(10, 10);
    // No close click is queued: the screen has to end by itself once the picture fails to load.
    Input("100 move " + kTab1 + "\n150 press lbutton\n");
    EXPECT_EQ(Open(kScreenConfig), 0);
    EXPECT_EQ(Colour(10, 10), scene);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "ファイルオープンエラー");
}

TEST_F(ConfigTest, ACloseRequestEndsTheScreenAndTheQuestionFollows) {
    Seen seen;
    // Posted while the screen is up, the request first makes Open return 0; the quit prompt is
    // then worked off by the Pump calls below, which also consume the answer queued for 600 and
    // 700.
    At(200, [&] { window->PostMessage(kMsgClose, 0, 0); });
    At(450, [&] { seen = Showing(); });
    Input("600 move 727 394\n700 press lbutton\n");  // no, on the quit prompt
    EXPECT_EQ(Open(kScreenConfig), 0);
    EXPECT_EQ(Core().m_Flags.m_ScreenActive, 0);
    for (int i = 0; i < 8; ++i) Pump(*process);
    EXPECT_EQ(seen.kind, "prompt");
    EXPECT_EQ(seen.page, kPromptQuit);
    EXPECT_EQ(process->m_App.m_RunState, kActive);
}

}  // namespace
}  // namespace screentest
