// CSoundBuffer: one channel's looping two-second buffer in the channel's
// own format, with its play cursor, volume and the position notifications
// the channel's worker refills on: event 0 when the cursor enters the first
// half (offset 0, also at the start of play), event 1 when it enters the
// second half. The mixer reads it; the worker writes the half not playing.
//
// Threads: Play, Stop, Clear and SetPlayCursor run on the main thread with
// the device locked; MixInto runs wherever the device pulls; SetVolume is
// safe from any thread.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/sound/channelformat.h"

class ISoundNotify {
public:
    virtual ~ISoundNotify() = default;
    // The cursor entered half `event` (0 or 1). Called by the mixer.
    virtual void OnPosition(int event) = 0;
};

class CSoundBuffer {
public:
    // Allocates and zeroes two seconds of `format`; false when memory is
    // short.
    bool Create(ChannelFormat format, ISoundNotify* notify);

    ChannelFormat Format() const { return m_Format; }
    uint32_t HalfFrames() const { return uint32_t(m_Format.rate); }
    size_t HalfBytes() const { return size_t(m_Format.BytesPerSecond()); }
    uint8_t* Half(int half) { return reinterpret_cast<uint8_t*>(m_pData.get()) + size_t(half) * HalfBytes(); }
    void Clear();

    // Hundredths of a decibel, -10000 (silence) to 0.
    void SetVolume(int32_t volume);
    int32_t Volume() const { return m_nVolume.load(); }

    void SetPlayCursor(uint32_t frame);
    // Plays on from the cursor, counting the frames played afresh.
    void Play();
    void Stop() { m_bPlaying = false; }
    bool Playing() const { return m_bPlaying; }
    // Frames of the channel's format played since the last Play.
    uint64_t PlayedFrames() const { return m_qwPlayed; }

    // Adds `frames` stereo frames at `deviceRate` into `acc` (left, right
    // pairs), advancing the cursor and notifying at the half boundaries.
    void MixInto(int32_t* acc, size_t frames, int deviceRate);

private:
    size_t MixSegment(int32_t* acc, size_t frames, uint64_t step, int32_t gain);

    ChannelFormat m_Format{44100, 2};
    struct FreeSamples {
        void operator()(int16_t* p) const { std::free(p); }
    };
    // calloc'd: nineteen two-second buffers come as zero pages that cost
    // nothing until a sound is written into them.
    std::unique_ptr<int16_t[], FreeSamples> m_pData;
    ISoundNotify* m_pNotify = nullptr;
    std::atomic<int32_t> m_nVolume{0};
    std::atomic<int32_t> m_nGain{65536};  // Q16 linear gain of m_nVolume
    uint64_t m_qwPhase = 0;               // cursor in frames, 32.32 fixed point
    uint64_t m_qwPlayed = 0;
    bool m_bPlaying = false;
    bool m_bStartNotify = false;          // the cursor sits at offset 0 unannounced
};
