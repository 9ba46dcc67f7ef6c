// The movie player in virtual time: a display screen, the display object,
// the sound manager on a device that keeps what it mixed, and movies
// written for each test whose frame i is a flat grey that tells i back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/settings.h"
#include "engine/graphics/screen/surface.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/sound/directshow.h"
#include "engine/sound/soundmanager.h"
#include "platform/audio.h"
#include "support/capture_device.h"
#include "platform/clock.h"
#include "platform/headless/window.h"

namespace movietest {

constexpr int kFps = 25;  // frame i is due at 40 i ms

// Grey level of frame i, and the frame a grey level stands for.
int GreyOf(int frame);
int FrameOfGrey(int grey);

struct MovieFile {
    int width = 160;
    int height = 128;
    int frames = 25;
    bool sound = true;  // a steady tone
    bool avi = false;
};

// Writes a movie whose frame i is GreyOf(i) all over, with a 440 Hz tone.
bool WriteGreyMovie(const std::string& path, const MovieFile& movie, std::string* error);

using testsupport::CaptureDevice;

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes <dir>/<name> and returns its path.
    std::string Write(const std::string& name, const MovieFile& movie);
    // Starts the worker (with the sound manager when `withSound`), active.
    void Start(bool withSound = true);
    // Advances the clock in 1 ms turns as the main loop does.
    void Run(uint32_t ms);
    // The frame index shown at screen position (x, y).
    int FrameAt(int x, int y) const;
    uint32_t Pixel(int x, int y) const;
    // The largest sample magnitude mixed since `from` (stereo frames).
    int Loudest(size_t from = 0) const;
    std::vector<std::string> Messages() const;

    std::filesystem::path dir;
    plat::VirtualClock clock;
    plat::HeadlessMessageBoxes boxes;
    CaptureDevice device{clock};
    CSettings settings;
    DisplayContext display;
    VirtualScreen* screen = nullptr;
    CDisplayObject surfaces;
    CSoundManager sound;
    CDirectShow player;
    bool soundStarted = false;
};

}  // namespace movietest
