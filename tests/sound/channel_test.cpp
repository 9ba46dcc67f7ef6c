// The channels in virtual time: data ends, loops to the exact sample,
// fades, the effect wait, the settings that keep a sound from playing, and
// the files a channel refuses.
#include <algorithm>

#include "sound_fixture.h"

namespace soundtest {
namespace {

// The stereo frames of `mixed` from frame `from`, `n` of them.
std::vector<int16_t> Frames(const std::vector<int16_t>& mixed, size_t from, size_t n) {
    // The samples are interleaved left and right, so frame f starts at index 2 * f. Nothing is
    // checked here: `mixed` must already hold 2 * (from + n) samples, which callers get by running
    // the clock far enough first.
    return std::vector<int16_t>(mixed.begin() + ptrdiff_t(2 * from), mixed.begin() + ptrdiff_t(2 * (from + n)));
}

// The end message is tied to the play cursor and not to the last sample. 11,025 frames at 22,050
// Hz are over after 0.5 s, yet at 999 ms no end has come and at 1,001 ms there is exactly one.
TEST_F(SoundTest, AShortEffectPlaysWholeThenEndsWithOneMessage) {
    // 0.5 s at the effects' 22,050 Hz: the data end in the first half.
    Put("se", "ping.wav", WavBytes(Ramp(22050, 2, 11025)));
    Init();
    ASSERT_EQ(sound.PlaySound(0, "ping", "se", 4), 1);
    const int ch = kFirstEffectChannel + 4;
    EXPECT_EQ(sound.View(ch).file, "ping.wav");
    Run(999);
    EXPECT_EQ(Ends(ch), 0) << "the end comes as the cursor leaves the half the data ended in";
    EXPECT_TRUE(sound.View(ch).playing);
    Run(2);
    EXPECT_EQ(Ends(ch), 1);
    EXPECT_FALSE(sound.HoldsFile(ch)) << "the end message stops the channel";
    Run(3000);
    EXPECT_EQ(Ends(ch), 1) << "one message only";
    // Every sample was heard (22,050 -> 44,100 doubles each frame).
    const Pcm src = Ramp(22050, 2, 11025);
    // Source frame 5,000 comes out as device frame 10,000, whose left sample is at index 20,000.
    // The next check takes the right sample of the last source frame, 11,024, so a cut tail would
    // show up too.
    EXPECT_EQ(device.mixed[2 * 2 * 5000], src.samples[2 * 5000]);
    EXPECT_EQ(device.mixed[2 * 2 * 11024 + 1], src.samples[2 * 11024 + 1]);
    EXPECT_EQ(device.mixed[2 * 2 * 11025 + 2], 0) << "silence after the data";
}

TEST_F(SoundTest, MusicLoopsFromItsLoopEndToItsLoopStartOnTheExactSample) {
    // Loop end 50,000 lies inside the second half-second read; a loop of
    // 40,000 frames plays several times in the first five seconds.
    const MusicLoop loops[] = {{"loopme", 10000, 50000}, {nullptr, 0, 0}};
    const std::vector<uint8_t> ogg = OggBytes(Ramp(44100, 2, 70000));
    ASSERT_FALSE(ogg.empty());
    // The reference is the decoded Ogg data and not the ramp, because encoding need not give the
    // ramp back sample for sample. Any difference found below is then the fault of the looping
    // alone.
    const Pcm pcm = DecodeOgg(ogg);
    ASSERT_GE(pcm.Frames(), 70000u);
    Put("bgm", "loopme.ogg", ogg);
    Init(loops);
    ASSERT_EQ(sound.PlaySound(0, "loopme", "bgm", 0), 1);
    Run(5000);
    ASSERT_GE(device.mixed.size(), 2u * 5 * 44100);
    std::vector<int16_t> expect;
    auto append = [&](size_t from, size_t to) {
        expect.insert(expect.end(), pcm.samples.begin() + ptrdiff_t(2 * from), pcm.samples.begin() + ptrdiff_t(2 * to));
    };
    // The expected sound is one pass from 0 to 50,000 and then passes of 40,000 frames. Five
    // seconds are 220,500 frames, so five repeats are added, which makes 250,000, with jumps back
    // at 50,000, 90,000, 130,000, 170,000 and 210,000.
    append(0, 50000);
    while (expect.size() < 2u * 5 * 44100) append(10000, 50000);
    // The last repeat runs past the five seconds, so the surplus 29,500 frames are cut to give
    // both vectors the same length. std::mismatch below takes no end for `expect` and relies on
    // this.
    expect.resize(2u * 5 * 44100);
    const std::vector<int16_t> heard = Frames(device.mixed, 0, 5 * 44100);
    // The first mismatch, if any, tells where the loop went wrong.
    const auto diff = std::mismatch(heard.begin(), heard.end(), expect.begin());
    // `diff` points at a sample; halving its index gives the frame. A first difference at 50,000
    // would mean the first jump back was wrong, while a later one points to a repeat.
    EXPECT_EQ(diff.first, heard.end()) << "first difference at frame " << (diff.first - heard.begin()) / 2;
    EXPECT_TRUE(sound.View(kMusicChannel).looping);
    EXPECT_EQ(Ends(kMusicChannel), 0);
}

TEST_F(SoundTest, ALoopEndOnAHalfBoundaryStillLoops) {
    // The loop end is exactly one read: the next read starts on it.
    const MusicLoop loops[] = {{"even", 0, 44100}, {nullptr, 0, 0}};
    const std::vector<uint8_t> ogg = OggBytes(Ramp(44100, 2, 100000));
    const Pcm pcm = DecodeOgg(ogg);
    Put("bgm", "even.ogg", ogg);
    Init(loops);
    ASSERT_EQ(sound.PlaySound(0, "even", "bgm", 0), 1);
    Run(2500);
    // Device frames 44,100 to 45,099 must equal frames 0 to 999 of the file. The file has 100,000
    // frames, so a missed loop would go on with frame 44,100 instead of falling silent.
    const std::vector<int16_t> second = Frames(device.mixed, 44100, 1000);
    EXPECT_TRUE(std::equal(second.begin(), second.end(), pcm.samples.begin())) << "the second second starts over";
}

TEST_F(SoundTest, AnEffectThatMakesTheScriptWaitReleasesItAtItsEnd) {
    Put("se", "gong.wav", WavBytes(Ramp(22050, 2, 30000)));
    Init();
    // For an effect the first argument chooses the way it plays: 0 once, 1 once with the script
    // waiting, 2 looped. With 1 the slot asked for, here 9, is not used.
    ASSERT_EQ(sound.PlaySound(1, "gong", "se", 9), 1);
    EXPECT_TRUE(sound.HoldsFile(kFirstEffectChannel)) << "a waited-for effect always takes slot 0";
    EXPECT_FALSE(sound.HoldsFile(kFirstEffectChannel + 9));
    EXPECT_TRUE(host.waiting);
    Run(1900);
    EXPECT_TRUE(host.waiting);
    Run(200);  // 30,000 frames end in the second half; the end comes at 2 s
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(Ends(kFirstEffectChannel), 1);
}

// A stop must clear the wait just as a natural end does, or the script would hang. At 100 ms the
// 1.36 s effect is far from its end, so only StopEffect can have released it.
TEST_F(SoundTest, StoppingAWaitedForEffectReleasesTheScript) {
    Put("se", "gong.wav", WavBytes(Ramp(22050, 2, 30000)));
    Init();
    ASSERT_EQ(sound.PlaySound(1, "gong", "se", 0), 1);
    Run(100);
    sound.StopEffect(kFirstEffectChannel);
    EXPECT_FALSE(host.waiting);
    EXPECT_FALSE(sound.HoldsFile(kFirstEffectChannel));
}

// Levels count attenuation, so 100 is silence and a fade climbs from the current level. From 20
// over 1,000 ms, 500 ms give 20 + 80 * 500 / 1000 = 60 and 999 ms give 99.92. The file is dropped
// and the script released only at the full 1,000 ms.
TEST_F(SoundTest, AFadeReachesSilenceAtItsDurationAndThenStops) {
    Put("bgm", "calm.wav", WavBytes(Ramp(44100, 2, 200000)));
    settings.Current().musicLevel = 20;
    Init();
    ASSERT_EQ(sound.PlaySound(0, "calm", "bgm", 0), 1);
    Run(100);
    ASSERT_EQ(sound.FadeOutChannel(kMusicChannel, 1000), 1);
    EXPECT_TRUE(host.waiting);
    Run(500);
    EXPECT_EQ(sound.View(kMusicChannel).level, 60) << "half-way from 20 to 100";
    Run(499);
    EXPECT_GE(sound.View(kMusicChannel).level, 99);
    EXPECT_TRUE(sound.HoldsFile(kMusicChannel));
    Run(1);
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel));
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(sound.Remembered().music, "") << "a faded-out music is forgotten";
    Run(2);
    // Two milliseconds after the stop are about 88 device frames, so the last 40 lie wholly behind
    // it and must all be zero.
    const std::vector<int16_t> after = Frames(device.mixed, device.mixed.size() / 2 - 40, 40);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(SoundTest, AVoiceSwitchedOffByItsCharacterDoesNotPlayNorStopTheCurrentOne) {
    Put("cv", "aa001.wav", WavBytes(Ramp(44100, 1, 80000)));
    Put("cv", "ga001.wav", WavBytes(Ramp(44100, 1, 80000)));
    Put("cv", "zz001.wav", WavBytes(Ramp(44100, 1, 80000)));
    SettingsRecord& s = settings.Current();
    // The first two letters of a voice name select the character: "ga" has index 6 here, and "ab"
    // has index 1 in the level test below.
    s.characterVoiceOn[6] = 0;  // "ga"
    Init();
    // 80,000 frames last about 1.8 s and the clock does not run in this test, so "aa001.wav"
    // cannot drop out by itself. If it is still there after the refused voice, the refusal left
    // the channel alone.
    ASSERT_EQ(sound.PlaySound(1, "aa001", "cv", 0), 1);
    ASSERT_EQ(sound.View(kVoiceChannel).file, "aa001.wav");
    EXPECT_EQ(sound.PlaySound(1, "ga001", "cv", 0), 1) << "switched off is handled, not failed";
    EXPECT_EQ(sound.View(kVoiceChannel).file, "aa001.wav");
    s.voiceGroups = 1;  // main characters off
    // The channel is emptied first, because PlaySound returns 1 for a switched-off voice as well.
    // Only an empty channel afterwards shows that nothing was started.
    sound.StopChannel(kVoiceChannel);
    EXPECT_EQ(sound.PlaySound(1, "aa001", "cv", 0), 1);
    EXPECT_FALSE(sound.HoldsFile(kVoiceChannel));
    // A name of no character plays under index 127 whatever the groups say.
    s.voiceGroups = 0;
    ASSERT_EQ(sound.PlaySound(1, "zz001", "cv", 0), 1);
    EXPECT_EQ(sound.View(kVoiceChannel).file, "zz001.wav");
    EXPECT_EQ(sound.CurrentVoiceCharacter(), kNoCharacter);
    EXPECT_TRUE(Messages().empty());
}

// The character's attenuation takes its share of the way that is left to silence and is not simply
// added. From 20 there are 80 steps to 100, and 50 percent of them give 20 + 40 = 60, where a
// plain sum would give 70.
TEST_F(SoundTest, VoiceLevelAddsTheCharactersAttenuation) {
    Put("cv", "ab001.wav", WavBytes(Ramp(44100, 1, 1000)));
    SettingsRecord& s = settings.Current();
    s.voiceLevel = 20;
    s.characterVoiceLevel[1] = 50;
    Init();
    ASSERT_EQ(sound.PlaySound(1, "ab001", "cv", 0), 1);
    EXPECT_EQ(sound.View(kVoiceChannel).level, 60);
}

TEST_F(SoundTest, NamesThatLeaveTheirFolderAreNotFound) {
    // A sound beside the game's sound folders, reachable by "..".
    Put("", "outside.wav", WavBytes(Ramp(44100, 1, 1000)));
    Put("bgm", "theme.wav", WavBytes(Ramp(44100, 1, 1000)));
    Init();
    // The names try a parent folder with either slash, an absolute path, a drive letter and a ".."
    // in the middle. The last would lead back to the existing theme.wav, so the refusal depends on
    // the form of the name and not on where it ends up.
    for (const char* name : {"../outside", "..\\outside", "/etc/passwd", "C:theme", "bgm/../theme"}) {
        EXPECT_EQ(sound.PlaySound(0, name, "bgm", 0), 0) << name;
        EXPECT_FALSE(sound.HoldsFile(kMusicChannel)) << name;
    }
    // Each of the five names leaves one message, in the order of the calls, so the first belongs
    // to "../outside".
    ASSERT_EQ(Messages().size(), 5u);
    EXPECT_EQ(Messages()[0], "[警告] 「 ../outside 」　サウンドファイルオープンに失敗しました。");
}

TEST_F(SoundTest, SoundsSwitchedOffAreRememberedButNotStarted) {
    Put("bgm", "theme.wav", WavBytes(Ramp(44100, 2, 1000)));
    settings.Current().musicOn = 0;
    Init();
    // Switched-off music counts as handled, so the result is 1 and not 0. Name and mode are stored
    // although no file is opened, which lets the music be started later.
    EXPECT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel));
    EXPECT_EQ(sound.Remembered().music, "theme");
    EXPECT_EQ(sound.Remembered().musicMode, kModeLoop);
}

TEST_F(SoundTest, MusicAndAmbientAreRememberedForSwitchingBackOn) {
    Put("bgm", "theme.wav", WavBytes(Ramp(44100, 2, 100000)));
    Put("se", "rain.wav", WavBytes(Ramp(22050, 2, 50000)));
    Init();
    EXPECT_EQ(sound.MusicMode(), kModeNone);
    EXPECT_EQ(sound.AmbientMode(), kModeNone);
    ASSERT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    // The first argument means something else per folder: "bgm" with 0 is remembered as a loop,
    // "env" with 1 as played once.
    ASSERT_EQ(sound.PlaySound(1, "rain", "env", 0), 1);
    EXPECT_EQ(sound.CurrentMusic(), "theme");
    EXPECT_EQ(sound.MusicMode(), kModeLoop);
    EXPECT_EQ(sound.CurrentAmbient(), "rain");
    EXPECT_EQ(sound.AmbientMode(), kModeOnce);
    // Switching a kind off stops its channel; the name stays for later.
    sound.StopChannel(kMusicChannel);
    EXPECT_EQ(sound.CurrentMusic(), "theme");
    EXPECT_EQ(sound.MusicMode(), kModeLoop);
    // Forget clears the name and sets the mode back to kModeNone, while StopChannel above left
    // both as they were. Code that wants to resume a sound later must therefore use StopChannel.
    sound.Forget(kAmbientChannel);
    EXPECT_EQ(sound.CurrentAmbient(), "");
    EXPECT_EQ(sound.AmbientMode(), kModeNone);
}

TEST_F(SoundTest, TheMusicHoldWordKeepsMusicThroughATitleReturnOnly) {
    Put("bgm", "theme.wav", WavBytes(Ramp(44100, 2, 200000)));
    Init();
    ASSERT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    EXPECT_EQ(sound.MusicHold(), 0);
    // With keepHeldMusic set the hold word decides: 0 lets the music stop and its name go, while a
    // nonzero word such as the 7 below keeps both.
    sound.StopAll(/*keepHeldMusic=*/true);
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel)) << "no hold: the title return stops the music";
    EXPECT_EQ(sound.CurrentMusic(), "");

    ASSERT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    sound.SetMusicHold(7);
    EXPECT_EQ(sound.Remembered().musicHold, 7);
    sound.StopAll(/*keepHeldMusic=*/true);
    EXPECT_TRUE(sound.HoldsFile(kMusicChannel));
    EXPECT_EQ(sound.CurrentMusic(), "theme");
    EXPECT_EQ(sound.MusicHold(), 7);
    // Without the argument the hold word is ignored, so the music stops although the word is still
    // 7.
    sound.StopAll();
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel)) << "a load stops every channel";

    // A slot's sounds bring their own hold word.
    RememberedSounds r = sound.Remembered();
    r.music = "theme";
    r.musicMode = kModeLoop;
    r.musicHold = 0;
    // Restore replaces the hold word 7 with the 0 from the record and starts the remembered music
    // itself, with no PlaySound call.
    sound.Restore(r);
    EXPECT_EQ(sound.MusicHold(), 0);
    EXPECT_TRUE(sound.HoldsFile(kMusicChannel));
}

TEST_F(SoundTest, AMissingFileGivesItsMessageAndNothingPlays) {
    Pack("BGM.AOS", {{"other.ogg", OggBytes(Ramp(44100, 2, 4410))}}, music);
    Init();
    EXPECT_EQ(sound.PlaySound(0, "nothing", "bgm", 0), 0);
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "[警告] 「 nothing 」　サウンドファイルオープンに失敗しました。");
    EXPECT_EQ(sound.Remembered().music, "");
    // Music that was playing is gone, and so is its name.
    ASSERT_EQ(sound.PlaySound(0, "other", "bgm", 0), 1);
    EXPECT_EQ(sound.Remembered().music, "other");
    // A failed request does not fall back to the old music: "other" is stopped and its name
    // cleared even though "missing" cannot be opened.
    EXPECT_EQ(sound.PlaySound(0, "missing", "bgm", 0), 0);
    EXPECT_FALSE(sound.HoldsFile(kMusicChannel));
    EXPECT_EQ(sound.Remembered().music, "");
    // Without SE.AOS only loose effects exist: a missing one is no error.
    EXPECT_EQ(sound.PlaySound(0, "nothing", "se", 0), 1);
    // The count stays at the two messages from "nothing" and "missing" in the bgm folder; the
    // effect added none and returned 1.
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(SoundTest, AFileInAnotherFormatThanItsChannelsIsRefused) {
    struct Case {
        const char* folder;
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Each entry spoils one property its channel insists on. The damaged file declares 9 bytes
    // after its first 8, which makes 17, but it is only 12 bytes long.
    const std::vector<Case> cases = {
        {"bgm", "slow.wav", WavBytes(Ramp(22050, 2, 2000))},      // music is 44,100 Hz
        {"cv", "aa_stereo.wav", WavBytes(Ramp(44100, 2, 2000))},  // the voice is mono
        {"se", "bytes.wav", WavBytes(Ramp(22050, 2, 2000), 8)},   // 16-bit samples only
        {"bgm", "mono.ogg", OggBytes(Ramp(44100, 1, 4410))},
        {"se", "damaged.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'A', 'V', 'E'}},
    };
    for (const Case& c : cases) Put(c.folder, c.name, c.bytes);
    Init();
    for (const Case& c : cases) {
        const size_t before = Messages().size();
        EXPECT_EQ(sound.PlaySound(0, c.name, c.folder, 0), 0) << c.name;
        ASSERT_EQ(Messages().size(), before + 1) << c.name;
        // These files are found but unusable, so the text differs from the one for a file that
        // cannot be opened. The name appears with the extension it was asked for.
        EXPECT_EQ(Messages().back(), std::string("[デバッグ] 指定サウンドファイル：") + c.name + " は不正なファイルです。");
    }
    for (int ch = 0; ch < kSoundChannelCount; ++ch) EXPECT_FALSE(sound.HoldsFile(ch)) << ch;
    Run(100);
    EXPECT_TRUE(std::all_of(device.mixed.begin(), device.mixed.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(SoundTest, ArchiveEntriesStreamSideBySideFromOneArchive) {
    // Ambient sound and an effect both come from SE.AOS at once.
    Pack("SE.AOS",
         {{"rain.ogg", OggBytes(Ramp(22050, 2, 60000))}, {"knock.wav", WavBytes(Ramp(22050, 2, 40000))}}, effects);
    Init();
    ASSERT_EQ(sound.PlaySound(0, "rain", "env", 0), 1);
    ASSERT_EQ(sound.PlaySound(0, "knock", "se", 2), 1);
    EXPECT_EQ(sound.View(kAmbientChannel).file, "rain.ogg");
    EXPECT_EQ(sound.View(kFirstEffectChannel + 2).file, "knock.wav");
    // 4.5 s is past both files: the 40,000-frame effect has reported its end, and the 60,000-frame
    // ambient sound has looped. Its position still exceeds 88,200, so it counts on across loops
    // and does not start again at 0.
    Run(4500);
    EXPECT_TRUE(sound.HoldsFile(kAmbientChannel)) << "the ambient loop goes on";
    EXPECT_GT(sound.View(kAmbientChannel).positionSamples, 22050u * 4);
    EXPECT_EQ(Ends(kFirstEffectChannel + 2), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SoundTest, TheVoiceArchiveIsOpenOnlyWhileAVoicePlays) {
    Pack("CV.AOS", {{"hb001.ogg", OggBytes(Ramp(44100, 1, 20000))}}, voices);
    // The archive is closed by hand before the test, so a later Find can succeed only if PlaySound
    // opened it again.
    voices.Close();
    host.lipSync = true;
    Init();
    ASSERT_EQ(sound.PlaySound(1, "hb001", "cv", 0), 1);
    EXPECT_GE(voices.Find("hb001.ogg"), 0) << "open while the voice plays";
    EXPECT_TRUE(host.companion.empty()) << "no companion in the archive";
    EXPECT_TRUE(host.companionStarted);
    // 20,000 mono frames last about 0.45 s and the end follows at 1 s, so 1.2 s covers the end,
    // the closing of the archive and the one mouth stop.
    Run(1200);
    EXPECT_FALSE(sound.VoicePlaying());
    EXPECT_EQ(voices.Find("hb001.ogg"), -1) << "closed again once it stopped";
    EXPECT_EQ(host.mouthStops, 1);
}

TEST_F(SoundTest, ALoopedEffectRepeatsWithoutEnding) {
    Put("se", "hum.wav", WavBytes(Ramp(22050, 2, 90000)));
    Init();
    ASSERT_EQ(sound.PlaySound(2, "hum", "se", 0), 1);
    EXPECT_TRUE(sound.View(kFirstEffectChannel).looping);
    // The file lasts 90,000 / 22,050 = 4.08 s, so 4.2 s takes the channel past its end and into
    // the repeat.
    Run(4200);
    EXPECT_EQ(Ends(kFirstEffectChannel), 0) << "a looped effect does not end";
    EXPECT_GT(sound.View(kFirstEffectChannel).positionSamples, 22050u * 4);
}

}  // namespace
}  // namespace soundtest

namespace soundtest {
namespace {

TEST_F(SoundTest, ALongNameIsCutReportedAndPlayed) {
    // Without a dot a name keeps 27 characters (room for the extension).
    const std::string full = "effect_with_a_very_long_name_x";
    // The full name has 30 characters; the file on disk is named after the first 27, which make 31
    // with ".wav". The effect still plays, and the message quotes the name uncut.
    Put("se", full.substr(0, 27) + ".wav", WavBytes(Ramp(22050, 2, 1000)));
    Init();
    EXPECT_EQ(sound.PlaySound(0, full, "se", 1), 1);
    EXPECT_EQ(sound.View(kFirstEffectChannel + 1).file, full.substr(0, 27) + ".wav");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "[TAV] ファイル名の指定が長すぎます\n「 " + full + " 」");
}

TEST_F(SoundTest, AVoiceHandsItsCompanionToTheShownLipSync) {
    const std::vector<uint8_t> cog = {0xE8, 0x03, 0, 0, 0, 0, 0, 0};  // 1,000 ms, no pauses
    for (const char* name : {"mwd_aa01", "aa02"}) {
        Put("cv", std::string(name) + ".wav", WavBytes(Ramp(44100, 1, 1000)));
        Put("cv", std::string(name) + ".cog", cog);
    }
    Init();
    host.lipSync = true;
    ASSERT_EQ(sound.PlaySound(1, "mwd_aa01", "cv", 0), 1);
    EXPECT_EQ(host.companion, cog);
    EXPECT_TRUE(host.companionStarted);
    EXPECT_TRUE(host.mouthsMoved) << "voices named mwd move the T1 mouths";
    host.skipping = true;
    // Clearing the bytes makes the next comparison prove a fresh hand-over. The two flags stay
    // true from the first voice, so the false values below must have been written by the second.
    host.companion.clear();
    ASSERT_EQ(sound.PlaySound(1, "aa02", "cv", 0), 1);
    EXPECT_EQ(host.companion, cog);
    EXPECT_FALSE(host.companionStarted) << "no voice start is noted while skipping";
    EXPECT_FALSE(host.mouthsMoved);
}

}  // namespace
}  // namespace soundtest
