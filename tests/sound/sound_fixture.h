// The sound manager on its own, in virtual time: a device that pulls the
// mix as the clock moves and keeps every frame it mixed, a scene double
// that records the waits and lip-sync calls, and writers of small WAV and
// Ogg files in a game folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/core/settings.h"
#include "engine/sound/soundhost.h"
#include "engine/sound/soundmanager.h"
#include "platform/audio.h"
#include "support/capture_device.h"
#include "platform/clock.h"
#include "platform/headless/window.h"

namespace soundtest {

// Interleaved 16-bit PCM.
struct Pcm {
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;
    size_t Frames() const { return samples.size() / size_t(channels); }
};

// A ramp that never repeats within 32,768 frames, distinct per channel, so
// that every frame of the output tells where it came from.
Pcm Ramp(int rate, int channels, size_t frames);
std::vector<uint8_t> WavBytes(const Pcm& pcm, int bits = 16);
// Encodes with libvorbisenc (quality 0); empty when it fails.
std::vector<uint8_t> OggBytes(const Pcm& pcm);
// What libvorbisfile decodes from `ogg`, read straight through.
Pcm DecodeOgg(const std::vector<uint8_t>& ogg);

using testsupport::CaptureDevice;

class RecordingHost final : public ISoundHost {
public:
    bool Skipping() const override { return skipping; }
    void SetSoundWait(bool on) override { waiting = on; }
    bool ShowsLipSync() const override { return lipSync; }
    void VoiceCompanion(const uint8_t* block, size_t size, bool start, bool mouths) override {
        companion.assign(block, block + size);
        companionStarted = start;
        mouthsMoved = mouths;
    }
    void StopMouths() override { ++mouthStops; }

    bool skipping = false, waiting = false, lipSync = false;
    std::vector<uint8_t> companion;
    bool companionStarted = false, mouthsMoved = false;
    int mouthStops = 0;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes <game>/<folder>/<file>.
    void Put(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes);
    // Packs `entries` (name, bytes) into <game>/<archive> and opens it.
    void Pack(const std::string& archive, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries,
              CArc& arc);
    // Starts the manager (after the files are in place).
    void Init(const MusicLoop* loops = nullptr);
    // Advances the clock by `ms` in 1 ms frames, as the main loop does, and
    // hands every posted end to the manager as the core does.
    void Run(uint32_t ms);
    // Frames of channel `ch`'s ends posted so far.
    int Ends(int channel) const;
    std::vector<std::string> Messages() const;

    std::filesystem::path game;
    plat::VirtualClock clock;
    plat::HeadlessMessageBoxes boxes;
    CaptureDevice device{clock};
    RecordingHost host;
    CSettings settings;
    CArc music, effects, voices;
    CSoundManager sound;
    std::deque<int> posted;
    std::vector<int> ended;
};

}  // namespace soundtest
