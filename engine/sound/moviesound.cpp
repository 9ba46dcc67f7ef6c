/*
 * Streams a movie's sound through a buffer of two halves. OnPosition only sets a bit for the half
 * to refill; Feed later takes the bits and does the decoding, so the notification itself never
 * decodes. Without an attached manager Start, Stop and Feed do nothing.
 */
#include "engine/sound/moviesound.h"

#include <cstring>

#include "engine/sound/soundmanager.h"
#include "platform/movie.h"

bool CMovieSound::Attach(CSoundManager* sound) {
    if (m_pSound) return true;
    if (!sound || !sound->Available()) return false;
    // m_bCreated outlives Detach, so attaching again reuses the buffer.
    if (!m_bCreated && !m_Buffer.Create(FormatOfChannel(kMusicChannel), this)) return false;
    m_bCreated = true;
    m_pSound = sound;
    sound->AttachMovieBuffer(&m_Buffer);
    return true;
}

void CMovieSound::Detach() {
    if (!m_pSound) return;
    m_pSound->AttachMovieBuffer(nullptr);
    m_pSound = nullptr;
}

// Event 0 sets value 2, which is bit 1, so Feed refills half 1.
void CMovieSound::OnPosition(int event) {
    // Entering one half frees the other for new sound.
    m_dwRefill.fetch_or(event == 0 ? 2u : 1u);
}

void CMovieSound::FillHalf(plat::IMovieDecoder& decoder, int half) {
    auto* out = reinterpret_cast<int16_t*>(m_Buffer.Half(half));
    const size_t frames = m_Buffer.HalfFrames();
    const size_t got = decoder.ReadAudio(out, frames);
    // Past the end of the track the buffer plays silence, not old sound.
    std::memset(out + got * 2, 0, (frames - got) * 2 * sizeof(int16_t));
}

void CMovieSound::Start(plat::IMovieDecoder& decoder) {
    if (!m_pSound) return;
    m_pSound->WithDeviceLocked([&] {
        m_Buffer.Stop();
        m_Buffer.Clear();
        // Requests left from the previous run must not refill the half being prepared here.
        m_dwRefill = 0;
        FillHalf(decoder, 0);
        m_Buffer.SetPlayCursor(0);
        m_Buffer.Play();
    });
}

void CMovieSound::Stop() {
    if (!m_pSound) return;
    m_pSound->WithDeviceLocked([&] { m_Buffer.Stop(); });
    m_dwRefill = 0;
}

void CMovieSound::Feed(plat::IMovieDecoder& decoder) {
    if (!m_pSound) return;
    // Taking and clearing in one atomic step keeps a request that arrives during the fill for the
    // next Feed.
    const uint32_t want = m_dwRefill.exchange(0);
    for (int half = 0; half < 2; ++half)
        if (want & (1u << half)) FillHalf(decoder, half);
}

void CMovieSound::SetVolume(int32_t volume) { m_Buffer.SetVolume(volume); }
