/*
 * Writes movies whose frames are flat greys and plays them on a virtual clock, so that one pixel
 * read back tells which frame is on the screen. SetUp installs the clock, the message boxes and
 * the display context for the engine, and TearDown takes them out once the player and the sound
 * have stopped. Start brings up the sound manager before the player, which is given a pointer to
 * it. Time passes only through Run, which moves the clock and then pumps both.
 */
#include "movie/movie_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/clock.h"
#include "tools/common/moviewriter.h"

namespace movietest {

// Steps of 8 leave room for coding loss: frame 10 is 96, and a read of 99 still rounds to 10.
// Frame 29, at 248, is the last whose level fits in a byte.
int GreyOf(int frame) { return 16 + 8 * frame; }
int FrameOfGrey(int grey) { return int(std::lround((grey - 16) / 8.0)); }

void MovieTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests that run at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("tav_movie_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetEngineClock(&clock);
    boxes.SetEcho(false);
    plat::SetMessageBoxes(&boxes);
    screen = CreateVirtualScreen(nullptr);
    ASSERT_NE(screen, nullptr);
    display.displayScreen = screen;
    SetDisplayContext(&display);
    SettingsRecord& s = settings.Current();
    s.musicOn = 1;
    s.musicLevel = 0;
}

void MovieTest::TearDown() {
    // The player is stopped first, while the sound manager and the screen it works with still
    // exist.
    player.Stop();
    player.CloseMovie();
    sound.ShutdownSound();
    SetDisplayContext(nullptr);
    ReleaseVirtualScreen(screen);
    plat::SetMessageBoxes(nullptr);
    SetEngineClock(nullptr);
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool WriteGreyMovie(const std::string& path, const MovieFile& f, std::string* error) {
    MovieParams params;
    params.width = f.width;
    params.height = f.height;
    params.fps = kFps;
    params.frames = f.frames;
    params.avi = f.avi;
    auto draw = [&](int i, uint8_t* bgra, int pitch) {
        // Row by row, because the pitch may be larger than the visible width * 4 bytes.
        for (int y = 0; y < f.height; ++y) std::memset(bgra + ptrdiff_t(y) * pitch, GreyOf(i), size_t(f.width) * 4);
    };
    auto tone = [](int16_t* out, size_t frames, int64_t first) {
        // The phase is taken from the absolute sample index, so the tone runs on without a jump
        // from one block to the next.
        for (size_t i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] = int16_t(8000 * std::sin(double(first + int64_t(i)) * 2 * M_PI * 440 / 44100));
    };
    return WriteMovie(path, params, draw, f.sound ? MovieSoundFn(tone) : MovieSoundFn(), error);
}

std::string MovieTest::Write(const std::string& name, const MovieFile& f) {
    const std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(WriteGreyMovie(path, f, &error)) << error;
    return path;
}

void MovieTest::Start(bool withSound) {
    if (withSound) {
        SoundSetup s;
        s.gameFolder = dir.string();
        s.settings = &settings.Current();
        s.device = &device;
        s.postEnded = [](int) {};
        ASSERT_EQ(sound.InitSound(s), 1);
        soundStarted = true;
    }
    MovieSetup m;
    m.display = &surfaces;
    m.sound = withSound ? &sound : nullptr;
    m.settings = &settings.Current();
    m.driven = true;
    ASSERT_EQ(player.StartMovieThread(m), 0);
    player.SetActive(true);
}

void MovieTest::Run(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
        // The clock moves first, so the player and the sound both work at the new time.
        clock.Advance(1);
        player.Pump();
        if (soundStarted) sound.UpdateSound();
    }
}

uint32_t MovieTest::Pixel(int x, int y) const {
    uint32_t p;
    std::memcpy(&p, screen->m_pBits + ptrdiff_t(y) * kScreenPitch + x * 4, 4);
    return p;
}

// The low byte is blue; in a grey picture it equals the other channels.
int MovieTest::FrameAt(int x, int y) const { return FrameOfGrey(int(Pixel(x, y) & 0xFF)); }

int MovieTest::Loudest(size_t from) const {
    int m = 0;
    // The samples are interleaved left and right, so stereo frame `from` begins at index from * 2.
    for (size_t i = from * 2; i < device.mixed.size(); ++i) m = std::max(m, std::abs(int(device.mixed[i])));
    return m;
}

std::vector<std::string> MovieTest::Messages() const {
    std::vector<std::string> out;
    for (const auto& r : boxes.Records()) out.push_back(r.text);
    return out;
}

}  // namespace movietest
