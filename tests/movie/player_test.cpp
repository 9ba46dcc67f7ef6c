// CDirectShow on the virtual clock: which frame is on the screen when, the
// end, the loop, pause and resume, the sound track's level and the
// messages of files that cannot play.
#include <fstream>

#include "movie/movie_fixture.h"

namespace movietest {
namespace {

const char kNoSoundTrack[] =
    "ムービーの初期化エラーです。\nm_pAMMultiMediaStream->AddMediaStream( &MSPID_PrimaryAudio )\n"
    "ドライバを最新の物に更新してください。";

// Play starts at virtual time 0, so the clock reading is also the movie position in all the checks
// below.
TEST_F(MovieTest, FramesFollowTheClockAtTheFramePosition) {
    const std::string path = Write("a.mpg", {});
    Start();
    player.SetPosition(100, 50);
    ASSERT_EQ(player.OpenMovie(path), 0);
    EXPECT_FALSE(player.IsFullSize());
    // 25 frames at 25 per second make 1000 ms; the tolerance is two frames.
    EXPECT_NEAR(double(player.DurationMs()), 1000, 80);
    player.PlayFromStart();
    Run(1);
    EXPECT_EQ(FrameAt(100, 50), 0);
    // A step every 30 ms shows the frame due at that step.
    for (uint32_t t : {200u, 410u, 620u}) {
        Run(t - clock.NowMs());
        const int shown = FrameAt(100 + 80, 50 + 64);
        // The picture may lag by one step while the position does not. At 410 ms the last step
        // lies after 380, so frame 9 or 10 may show, but PositionFrames must give 10.
        EXPECT_GE(shown, int(t - 30) / 40) << t;
        EXPECT_LE(shown, int(t) / 40) << t;
        EXPECT_EQ(player.PositionFrames(), int64_t(t) / 40) << t;
    }
    // The frame lies exactly on its rectangle.
    EXPECT_EQ(Pixel(99, 50), 0u);
    // One pixel outside each tested edge must still hold the untouched 0, which no frame's grey
    // comes near.
    EXPECT_EQ(Pixel(100, 49), 0u);
    EXPECT_EQ(Pixel(100 + 160, 50), 0u);
    EXPECT_NE(Pixel(100 + 159, 50 + 127), 0u);
    int l, t, r, b;
    player.GetRect(&l, &t, &r, &b);
    // Right and bottom are exclusive: 100 + 160 and 50 + 128.
    EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({100, 50, 260, 178}));
}

TEST_F(MovieTest, TheEndPausesOnTheLastFrameWithoutClosing) {
    const std::string path = Write("a.mpg", {.frames = 10});
    Start();
    ASSERT_EQ(player.OpenMovie(path), 0);
    player.PlayFromStart();
    // Twice the movie's 400 ms, so the end is well past and the last frame has to stay.
    Run(800);
    EXPECT_FALSE(player.IsRunning());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_TRUE(player.IsReady());
    // Taking the end also clears it, so a caller that polls sees each end once.
    EXPECT_TRUE(player.TakeEnded());
    EXPECT_FALSE(player.TakeEnded());
    EXPECT_EQ(FrameAt(10, 10), 9);
}

TEST_F(MovieTest, WithLoopTheEndRestartsAtZero) {
    const std::string path = Write("a.mpg", {.frames = 10});
    Start();
    ASSERT_EQ(player.OpenMovie(path), 0);
    EXPECT_EQ(player.SetLoop(true), 0);
    EXPECT_EQ(player.SetLoop(true), 1);
    player.PlayFromStart();
    Run(400);  // just past the end of the 400 ms movie
    int seenAgain = -1;
    // Before the restart the picture is at or near frame 9, so a frame of 2 or lower can only come
    // from the new round. Polling in steps of 30 ms catches it without fixing the exact moment of
    // the restart.
    for (int i = 0; i < 10 && seenAgain < 0; ++i) {
        Run(30);
        if (FrameAt(10, 10) <= 2) seenAgain = int(clock.NowMs());
    }
    EXPECT_GT(seenAgain, 0) << "the loop did not come back to the first frames";
    EXPECT_TRUE(player.IsRunning());
    EXPECT_TRUE(player.IsReady());
    EXPECT_LT(player.PositionMs(), 400);
    // A loop's restart is not reported as an end.
    EXPECT_FALSE(player.TakeEnded());
    // Another 200 ms is five frames, enough to reach frame 3 even from frame 0 with a late step.
    // It shows that the second round really plays on.
    Run(200);
    EXPECT_GE(FrameAt(10, 10), 3);
}

TEST_F(MovieTest, ResumeContinuesAtThePausedPosition) {
    const std::string path = Write("a.mpg", {});
    Start();
    ASSERT_EQ(player.OpenMovie(path), 0);
    player.PlayFromStart();
    Run(300);
    player.PauseSafely();
    const int64_t at = player.PositionMs();
    const int frame = FrameAt(10, 10);
    // Long enough for more than twelve frames, so a clock that still drove the movie would show
    // clearly.
    Run(500);
    EXPECT_EQ(player.PositionMs(), at);
    EXPECT_EQ(FrameAt(10, 10), frame);
    EXPECT_TRUE(player.IsPaused());
    player.Resume();
    EXPECT_FALSE(player.IsPaused());
    Run(60);
    // Had the clock run on, frame 21 would show; the movie took up where it was.
    const int after = FrameAt(10, 10);
    EXPECT_GE(after, frame);
    // 60 ms is one and a half frames, so the picture can move on by two at most.
    EXPECT_LE(after, frame + 2);
    EXPECT_NEAR(double(player.PositionMs()), double(at + 60), 1);
}

TEST_F(MovieTest, SeekMovesThePictureAndKeepsTheState) {
    const std::string path = Write("a.mpg", {});
    Start();
    ASSERT_EQ(player.OpenMovie(path), 0);
    player.PlayFromStart();
    Run(40);
    player.SeekMs(800);
    EXPECT_TRUE(player.IsRunning());
    // 31 ms holds at least one full step of 30 ms. The position is then 831, and 831 / 40 gives
    // frame 20.
    Run(31);
    EXPECT_EQ(FrameAt(10, 10), 20);
}

TEST_F(MovieTest, ClipTargetScalesTheFrameOverTheWindow) {
    const std::string path = Write("clip.avi", {.width = 320, .height = 240, .frames = 5, .avi = true});
    Start();
    // The target is given before the file is opened. 320 x 240 fills 1280 x 720 at factors of 4
    // and 3, so the frame is stretched and its shape is not kept.
    player.SetTarget(0, 0, kScreenWidth, kScreenHeight);
    ASSERT_EQ(player.OpenMovie(path), 0);
    player.PlayFromStart();
    Run(1);
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}, {640, 360}}) EXPECT_EQ(FrameAt(x, y), 0) << x << "," << y;
}

TEST_F(MovieTest, AMovieWithoutSoundPlaysSilentlyAfterOneMessage) {
    const std::string path = Write("mute.mpg", {.sound = false});
    Start();
    // A missing sound track is reported but does not fail the opening; a file that cannot be read
    // returns -1.
    ASSERT_EQ(player.OpenMovie(path), 0);
    EXPECT_FALSE(player.HasAudio());
    EXPECT_EQ(Messages(), std::vector<std::string>({kNoSoundTrack}));
    player.PlayFromStart();
    Run(300);
    // Frame 7 is due at 300 ms; with the picture up to 30 ms late, 270 / 40 still gives 6.
    EXPECT_GE(FrameAt(10, 10), 6);
    EXPECT_EQ(Loudest(), 0);
    EXPECT_EQ(Messages().size(), 1u);
}

struct LevelCase {
    int musicOn;
    int level;
    bool heard;
};

TEST_F(MovieTest, TheSoundTrackFollowsTheMusicSetting) {
    const std::string path = Write("a.mpg", {});
    Start();
    ASSERT_EQ(player.OpenMovie(path), 0);
    EXPECT_TRUE(player.HasAudio());
    EXPECT_TRUE(Messages().empty());
    // Level 0 loudest, 100 silence; music off mutes at any level.
    int loudAtZero = 0;
    for (LevelCase c : {LevelCase{1, 0, true}, {1, 50, true}, {1, 100, false}, {0, 0, false}}) {
        settings.Current().musicOn = c.musicOn;
        settings.Current().musicLevel = c.level;
        player.PlayFromStart();
        const size_t from = device.mixed.size() / 2;
        Run(300);
        const int loudest = Loudest(from);
        EXPECT_EQ(loudest > 0, c.heard) << c.musicOn << " " << c.level;
        if (c.level == 0 && c.musicOn) loudAtZero = loudest;
        if (c.level == 50) {
            EXPECT_LT(loudest, loudAtZero / 2);
        }
        EXPECT_EQ(player.GetVolume(), c.level);
    }
}

TEST_F(MovieTest, FilesThatCannotPlayGiveTheReadMessage) {
    const std::string good = Write("a.mpg", {});
    std::ifstream in(good, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::vector<char> content;
    };
    std::vector<Case> cases = {
        {"empty.mpg", {}},
        {"text.mpg", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'}},
        {"head.mpg", std::vector<char>(bytes.begin(), bytes.begin() + 12)},
    };
    Start();
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // and closed before the player opens it.
        std::ofstream(path, std::ios::binary).write(c.content.data(), std::streamsize(c.content.size()));
        EXPECT_EQ(player.OpenMovie(path), -1) << c.name;
        EXPECT_FALSE(player.IsReady());
        ASSERT_FALSE(Messages().empty());
        // The boxes keep the messages of earlier cases, so only the last one belongs to this file.
        EXPECT_EQ(Messages().back(), "ムービーの読み込みエラーです。\n" + path) << c.name;
    }
    EXPECT_EQ(player.OpenMovie((dir / "missing.mpg").string()), -1);
    EXPECT_EQ(player.OpenMovie(""), -1);
}

TEST_F(MovieTest, ADamagedMovieEndsWhereItsDataDoes) {
    const std::string good = Write("a.mpg", {.frames = 50});
    std::ifstream in(good, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Cut off at its half, and with its second quarter overwritten.
    std::vector<char> scrambled = bytes;
    uint32_t seed = 12345;
    // The fixed seed gives the same damage in every run. Unsigned arithmetic wraps by definition,
    // and the top byte is used because the low bits of such a generator repeat quickly.
    for (size_t i = bytes.size() / 4; i < bytes.size() / 2; ++i) scrambled[i] = char((seed = seed * 1103515245u + 12345u) >> 24);
    const struct {
        const char* name;
        std::vector<char> content;
    } cases[] = {{"cut.mpg", std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2))},
                 {"scrambled.mpg", scrambled}};
    Start();
    for (const auto& c : cases) {
        const std::string path = (dir / c.name).string();
        std::ofstream(path, std::ios::binary).write(c.content.data(), std::streamsize(c.content.size()));
        ASSERT_EQ(player.OpenMovie(path), 0) << c.name;
        player.PlayFromStart();
        const uint32_t start = clock.NowMs();
        bool ended = false;
        // At most 3000 ms of polling, so a movie that never reports its end fails the test and
        // does not hang it.
        for (int i = 0; i < 100 && !ended; ++i) {
            Run(30);
            ended = player.TakeEnded();
        }
        EXPECT_TRUE(ended) << c.name;
        // The whole movie lasts 2000 ms, so damage may shorten playing but must not prolong it;
        // the rest allows for the 30 ms polling.
        EXPECT_LT(clock.NowMs() - start, 2100u) << c.name;
        player.CloseMovie();
    }
}

TEST_F(MovieTest, WithoutADisplayObjectNothingOpens) {
    const std::string path = Write("a.mpg", {});
    // Left without a display, which Start would have filled in. The worker still starts, and the
    // refusal comes only at the opening, with a file that is itself good.
    MovieSetup m;
    ASSERT_EQ(player.StartMovieThread(m), 0);
    EXPECT_EQ(player.OpenMovie(path), -1);
    EXPECT_EQ(Messages(), std::vector<std::string>({"DirectDrawオブジェクト作成に失敗しています。\nムービー再生を中止します。"}));
}

}  // namespace
}  // namespace movietest
