// The 19 channels and the one PCM format each of them plays. A file must
// have its channel's format: nothing is resampled per channel (the mixer
// converts only to the output device's rate).
#pragma once
#include <cstdint>

constexpr int kSoundChannelCount = 19;
constexpr int kMusicChannel = 0;
constexpr int kAmbientChannel = 1;
constexpr int kVoiceChannel = 2;
constexpr int kFirstEffectChannel = 3;
constexpr int kEffectSlotCount = 16;

struct ChannelFormat {
    int32_t rate;      // frames per second
    int32_t channels;  // 1 mono, 2 stereo; always 16-bit samples
    int32_t BlockAlign() const { return channels * 2; }
    int32_t BytesPerSecond() const { return BlockAlign() * rate; }
};

// Music 44,100 Hz stereo; ambient and effects 22,050 Hz stereo; the voice
// 44,100 Hz mono.
inline ChannelFormat FormatOfChannel(int channel) {
    if (channel == kMusicChannel) return {44100, 2};
    if (channel == kVoiceChannel) return {44100, 1};
    return {22050, 2};
}

// Attenuation level 0-100 -> hundredths of a decibel by the square law:
// 0 is full volume, 50 gives -1250, 99 gives -4900 and 100 silence (-10000).
inline int32_t LevelToVolume(int32_t level) {
    if (level * level == 10000) return -10000;
    return -(level * level) / 2;
}
