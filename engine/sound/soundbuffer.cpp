/*
 * Plays a ring of two one-second halves into a shared accumulator, resampling from the channel's
 * rate to the device's. MixInto cuts each request at the half boundaries, lets MixSegment add the
 * samples and move the cursor, then reports the half just entered, so the listener can refill the
 * other one. Create must succeed before anything sounds, and SetPlayCursor decides whether the
 * next mix begins with an announcement.
 */
#include "engine/sound/soundbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool CSoundBuffer::Create(ChannelFormat format, ISoundNotify* notify) {
    m_Format = format;
    m_pNotify = notify;
    m_pData.reset(static_cast<int16_t*>(std::calloc(size_t(format.rate) * 2 * size_t(format.channels), sizeof(int16_t))));
    m_qwPhase = 0;
    return m_pData != nullptr;
}

void CSoundBuffer::Clear() {
    if (m_pData) std::memset(m_pData.get(), 0, 2 * HalfBytes());
}

void CSoundBuffer::SetVolume(int32_t volume) {
    volume = std::clamp(volume, -10000, 0);
    m_nVolume = volume;
    // A change of -600 (6 dB) gives 32846, about half. Silence is a separate case because the
    // formula would still round to 1 at -10000.
    m_nGain = volume <= -10000 ? 0 : int32_t(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

void CSoundBuffer::SetPlayCursor(uint32_t frame) {
    m_qwPhase = uint64_t(frame % (2 * HalfFrames())) << 32;
    m_bStartNotify = frame % HalfFrames() == 0;
}

void CSoundBuffer::Play() {
    m_qwPlayed = 0;
    m_bPlaying = true;
}

void CSoundBuffer::MixInto(int32_t* acc, size_t frames, int deviceRate) {
    if (!m_bPlaying || !m_pData) return;
    // Source frames per device frame in 32.32: 22050 Hz on a 44100 Hz device gives one half,
    // 0x80000000.
    const uint64_t step = (uint64_t(uint32_t(m_Format.rate)) << 32) / uint64_t(deviceRate);
    const uint64_t half = uint64_t(HalfFrames()) << 32;
    const uint64_t ring = half * 2;
    while (frames > 0 && m_bPlaying) {
        if (m_bStartNotify) {
            // Entering a half from a standing start announces it, so the
            // worker fills the other half before the cursor gets there.
            m_bStartNotify = false;
            if (m_pNotify) m_pNotify->OnPosition(m_qwPhase < half ? 0 : 1);
            continue;
        }
        const uint64_t boundary = m_qwPhase < half ? half : ring;
        // Rounded up to the step that reaches or passes the boundary: a distance of 10 with a step
        // of 4 takes 3 frames.
        const uint64_t toBoundary = (boundary - m_qwPhase + step - 1) / step;
        const size_t n = size_t(std::min<uint64_t>(frames, toBoundary));
        const uint64_t before = m_qwPhase;
        MixSegment(acc, n, step, m_nGain.load(std::memory_order_relaxed));
        // The old fraction is added so that part frames are not lost between segments: at half a
        // frame per step, two one-frame segments count 0 and then 1.
        m_qwPlayed += ((before & 0xFFFFFFFFu) + n * step) >> 32;
        acc += 2 * n;
        frames -= n;
        if (m_qwPhase >= boundary) {
            // Subtracting the ring, not resetting to 0, keeps the overshoot and so the pitch.
            if (m_qwPhase >= ring) m_qwPhase -= ring;
            if (m_pNotify) m_pNotify->OnPosition(boundary == half ? 1 : 0);
        }
    }
}

size_t CSoundBuffer::MixSegment(int32_t* acc, size_t frames, uint64_t step, int32_t gain) {
    if (gain == 0) {
        // Muted (an ended sound, level 100): the cursor moves, nothing sounds.
        m_qwPhase += frames * step;
        return frames;
    }
    const int16_t* d = m_pData.get();
    const uint32_t ringFrames = 2 * HalfFrames();
    const bool stereo = m_Format.channels == 2;
    uint64_t phase = m_qwPhase;
    for (size_t i = 0; i < frames; ++i) {
        const uint32_t f = uint32_t(phase >> 32);
        // The last frame of the ring interpolates towards frame 0.
        const uint32_t g = f + 1 == ringFrames ? 0 : f + 1;
        // Linear interpolation in 16.16; at equal rates the fraction stays
        // 0 and every sample passes unchanged.
        const int32_t frac = int32_t((phase >> 16) & 0xFFFF);
        int32_t l, r;
        if (stereo) {
            l = d[2 * f] + ((d[2 * g] - d[2 * f]) * frac >> 16);
            r = d[2 * f + 1] + ((d[2 * g + 1] - d[2 * f + 1]) * frac >> 16);
        } else {
            l = r = d[f] + ((d[g] - d[f]) * frac >> 16);
        }
        acc[2 * i] += int32_t((int64_t(l) * gain) >> 16);
        acc[2 * i + 1] += int32_t((int64_t(r) * gain) >> 16);
        phase += step;
    }
    m_qwPhase = phase;
    return frames;
}
