#include "engine/sound/directshow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/display.h"
#include "engine/core/settings.h"
#include "engine/core/warning.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/surface.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/sound/channelformat.h"
#include "platform/encoding.h"
#include "platform/movie.h"
#include "platform/path.h"

namespace {

constexpr uint32_t kStepMs = 30;
constexpr int32_t kSilence = -10000;

const char kNoDisplay[] = "DirectDrawオブジェクト作成に失敗しています。\nムービー再生を中止します。";
const char kReadError[] = "ムービーの読み込みエラーです。\n%s";
const char kNoSoundTrack[] =
    "ムービーの初期化エラーです。\nm_pAMMultiMediaStream->AddMediaStream( &MSPID_PrimaryAudio )\n"
    "ドライバを最新の物に更新してください。";

}  // namespace

CDirectShow::CDirectShow() = default;

CDirectShow::~CDirectShow() {
    // The worker must end first, since it uses the decoder and surface that CloseMovie releases.
    Stop();
    CloseMovie();
}

int CDirectShow::StartMovieThread(const MovieSetup& setup) {
    m_Setup = setup;
    if (setup.settings) m_nVolumeLevel = setup.settings->musicLevel;
    m_bActive = false;
    m_Go.Reset();
    return Start();
}

void CDirectShow::Stop() {
    m_bActive = false;
    // A driven worker sleeps on the drive: waking it lets it see the stop
    // at once instead of at the end of its wait.
    m_Go.Set();
    CThread::Stop();
}

// Must not be called with m_Lock held or from the worker: a busy worker may be waiting for that
// lock, and the loop below would never end.
void CDirectShow::SetActive(bool active) {
    m_bActive = active;
    // Suspending waits until the worker has left a step it is inside.
    while (!active && m_bBusy) SleepFor(0);
}

void CDirectShow::Pump() {
    if (m_Setup.driven && m_bActive && StopEvent()) {
        const uint32_t now = CurrentTime();
        if (now - m_dwLastPump >= kStepMs || m_bStepNow.exchange(false)) {
            m_dwLastPump = now;
            // Reset before the worker is released, so that a completion left from an earlier step
            // cannot end this wait and the new one is not erased.
            m_Done.Reset();
            m_Go.Set();
            // Bounded in real time: a decoder call is bounded too, so this
            // only gives up when the machine is badly overloaded.
            m_Done.Wait(10000);
        }
    }
    // The worker only writes the frame into the display screen; showing it
    // is left to the main thread, which owns the window's picture.
    if (m_bShowPending.exchange(false)) {
        int l, t, r, b;
        GetRect(&l, &t, &r, &b);
        PresentRegion(l, t, r - l, b - t, l, t);
    }
}

int CDirectShow::Run() {
    for (;;) {
        if (m_Setup.driven) {
            // Waits for the drive, looking at the stop event between waits.
            const bool go = m_Go.Wait(int32_t(kStepMs));
            if (StopRequested()) return 0;
            if (!go) continue;
            m_Go.Reset();
        }
        const uint32_t begin = CurrentTime();
        m_bBusy = true;
        {
            ScopedLock lock(m_Lock);
            if (m_bActive) FrameStep();
        }
        m_bBusy = false;
        if (m_Setup.driven) {
            m_Done.Set();
            continue;
        }
        const uint32_t spent = CurrentTime() - begin;
        if (StopRequested(int32_t(spent >= kStepMs ? 0 : kStepMs - spent))) return 0;
    }
}

int CDirectShow::OpenMovie(const std::string& path) {
    if (path.empty()) return -1;
    if (!m_Setup.display) {
        ShowWarning(kNoDisplay);
        return -1;
    }
    // From here on the previous movie is gone even if the new one fails; the two checks above
    // leave it open.
    CloseMovie();
    std::string why;
    std::unique_ptr<plat::IMovieDecoder> decoder = plat::OpenMovieFile(plat::NativePath(path), &why);
    if (!decoder) {
        char text[600];
        std::snprintf(text, sizeof text, kReadError, plat::Cp932ToUtf8(path).c_str());
        ShowWarning(text);
        return -1;
    }
    const plat::MovieInfo& info = decoder->Info();
    if (!m_Setup.display->CreateSurface(kMovieSurface, info.width, info.height)) return -1;
    ScopedLock lock(m_Lock);
    m_pDecoder = std::move(decoder);
    m_Path = path;
    m_nWidth = info.width;
    m_nHeight = info.height;
    m_bFullSize = info.width >= kScreenWidth && info.height >= kScreenHeight;
    m_bSurfaceReady = m_bSampleReady = true;
    // When the sound cannot be attached the movie still plays, without sound; the warning below is
    // only for files that have no track.
    m_bHasAudio = info.hasAudio && m_Sound.Attach(m_Setup.sound);
    if (!info.hasAudio) ShowWarning(kNoSoundTrack);
    m_bThreadRunning = true;
    m_qwBaseMs = m_qwPausedMs = 0;
    m_bRunning = m_bPaused = m_bEnded = false;
    return 0;
}

void CDirectShow::CloseMovie() {
    if (!m_pDecoder) return;
    if (m_bPaused) Resume();
    m_Sound.SetVolume(kSilence);
    // Done before taking the lock, because PauseSafely waits for the worker, which may need the
    // lock to finish its step.
    PauseSafely();
    ScopedLock lock(m_Lock);
    m_Sound.Stop();
    m_Sound.Detach();
    m_qwBaseMs = m_qwPausedMs = 0;
    m_bSurfaceReady = m_bSampleReady = m_bThreadRunning = false;
    m_bRunning = m_bPaused = false;
    m_pDecoder.reset();
    m_Path.clear();
    if (m_Setup.display) m_Setup.display->ReleaseSurface(kMovieSurface);
}

// Base position plus the time since the last Restart: base 5000 ms, started at 20000, now 20450
// gives 5450. Meaningful only while running.
int64_t CDirectShow::ClockPosition() const {
    return m_qwBaseMs + int64_t(CurrentTime() - m_dwStartTime);
}

int64_t CDirectShow::PositionMs() const { return m_bRunning ? ClockPosition() : m_qwBaseMs; }

int64_t CDirectShow::PositionFrames() const {
    return m_pDecoder ? PositionMs() / m_pDecoder->Info().frameMs : 0;
}

int64_t CDirectShow::DurationMs() const { return m_pDecoder ? m_pDecoder->Info().durationMs : 0; }

// Moves the decoder, clock and sound to one position under the lock, so no step sees them
// disagree. m_bStepNow lets a driven Pump step without waiting out the period.
void CDirectShow::Restart(int64_t ms) {
    ScopedLock lock(m_Lock);
    if (!m_pDecoder) return;
    m_pDecoder->Seek(ms);
    m_qwBaseMs = ms;
    m_dwStartTime = CurrentTime();
    m_bRunning = true;
    m_bStepNow = true;
    if (m_bHasAudio) m_Sound.Start(*m_pDecoder);
}

void CDirectShow::PlayFromStart() {
    if (!m_pDecoder) return;
    m_bRunning = false;
    m_Sound.Stop();
    // The configured level is read again here, replacing one given through SetVolume; this also
    // lifts the silence set by CloseMovie.
    if (m_Setup.settings) m_nVolumeLevel = m_Setup.settings->musicLevel;
    ApplyVolume();
    Restart(0);
    m_bPaused = false;
}

void CDirectShow::Resume() {
    if (!m_pDecoder || !m_bPaused || m_bRunning) return;
    Restart(m_qwPausedMs);
    m_bPaused = false;
}

void CDirectShow::Pause() {
    ScopedLock lock(m_Lock);
    if (!m_bRunning) return;
    // Read while the clock still runs; storing it as the base too keeps PositionMs at the paused
    // place.
    m_qwPausedMs = ClockPosition();
    m_qwBaseMs = m_qwPausedMs;
    m_bRunning = false;
    m_Sound.Stop();
    m_bPaused = true;
}

void CDirectShow::PauseSafely() {
    const bool active = m_bActive;
    SetActive(false);
    Pause();
    SetActive(active);
}

// Returns 1 when the setting was already so, 0 when it changed.
int CDirectShow::SetLoop(bool loop) {
    const bool same = m_bLoop == loop;
    m_bLoop = loop;
    return same ? 1 : 0;
}

// Negative positions become 0. A running movie continues from the new place; a paused one stays
// paused, and Resume starts there because m_qwPausedMs moves as well.
void CDirectShow::SeekMs(int64_t ms) {
    if (!m_pDecoder) return;
    const bool running = m_bRunning;
    {
        ScopedLock lock(m_Lock);
        m_bRunning = false;
        m_Sound.Stop();
        m_qwBaseMs = m_qwPausedMs = std::max<int64_t>(ms, 0);
    }
    if (running) {
        Restart(m_qwBaseMs);
    } else {
        ScopedLock lock(m_Lock);
        m_pDecoder->Seek(m_qwBaseMs);
    }
}

void CDirectShow::SetVolume(int32_t level) {
    m_nVolumeLevel = level;
    ApplyVolume();
}

// Levels are attenuations: 0 is full volume and 50 gives -1250. Without settings the music counts
// as switched on.
void CDirectShow::ApplyVolume() {
    const bool musicOn = !m_Setup.settings || m_Setup.settings->musicOn;
    m_Sound.SetVolume(musicOn ? LevelToVolume(m_nVolumeLevel) : kSilence);
}

void CDirectShow::SetPosition(int x, int y) {
    m_nX = x;
    m_nY = y;
}

// A width or height of 0 means the movie's own size in that direction.
void CDirectShow::SetTarget(int x, int y, int width, int height) {
    SetPosition(x, y);
    m_nTargetWidth = width;
    m_nTargetHeight = height;
}

void CDirectShow::GetRect(int* left, int* top, int* right, int* bottom) const {
    const int w = m_nTargetWidth ? m_nTargetWidth : m_nWidth;
    const int h = m_nTargetHeight ? m_nTargetHeight : m_nHeight;
    *left = m_nX;
    *top = m_nY;
    *right = m_nX + w;
    *bottom = m_nY + h;
}

// Runs on the worker with m_Lock held, and the calls below take it again, so the lock has to be
// re-entrant.
void CDirectShow::FrameStep() {
    if (m_bPaused || !m_bSurfaceReady || !m_pDecoder || !m_bRunning) return;
    const PixelView surface = m_Setup.display->View(kMovieSurface);
    const int r = m_pDecoder->VideoAt(ClockPosition(), surface.pixels, surface.pitch);
    // Only a result of 1 brings a picture to draw; a negative one ends the movie. Sound is fed in
    // either case.
    if (r == 1) Draw();
    if (m_bHasAudio) m_Sound.Feed(*m_pDecoder);
    if (r >= 0) return;
    // Plain Pause, not PauseSafely, which would wait here for the worker's own busy flag.
    Pause();
    if (m_bLoop) {
        SeekMs(0);
        PlayFromStart();
    } else {
        m_bEnded = true;
    }
}

void CDirectShow::Draw() {
    DisplayContext& dc = Display();
    VirtualScreen* screen = dc.displayScreen;
    if (!screen || !screen->m_pBits) return;
    const PixelView src = m_Setup.display->View(kMovieSurface);
    const PixelView dst = screen->View();
    const int w = m_nTargetWidth ? m_nTargetWidth : m_nWidth;
    const int h = m_nTargetHeight ? m_nTargetHeight : m_nHeight;
    {
        ScopedLock lock(dc.displayLock);
        if (w == src.width && h == src.height) {
            CopyRect(dst, src, m_nX, m_nY, w, h, 0, 0);
        } else {
            // Nearest-neighbour scaling straight into the screen, cut to it.
            const int x0 = std::max(m_nX, 0), x1 = std::min(m_nX + w, dst.width);
            const int y0 = std::max(m_nY, 0), y1 = std::min(m_nY + h, dst.height);
            for (int y = y0; y < y1; ++y) {
                // Source row by integer division: 240 rows shown at 480 put target row 101 on
                // source row 50. The clipping above keeps the offset between 0 and h - 1, so the
                // row stays inside the source.
                const uint8_t* srow = src.pixels + ptrdiff_t((y - m_nY) * src.height / h) * src.pitch;
                auto* drow = reinterpret_cast<uint32_t*>(dst.pixels + ptrdiff_t(y) * dst.pitch);
                for (int x = x0; x < x1; ++x)
                    drow[x] = reinterpret_cast<const uint32_t*>(srow)[(x - m_nX) * src.width / w];
            }
        }
    }
    m_bShowPending = true;
}

MovieView CDirectShow::View() const {
    MovieView v;
    v.file = m_Path;
    v.playing = m_bRunning;
    v.paused = m_bPaused;
    v.positionMs = PositionMs();
    v.durationMs = DurationMs();
    v.loop = m_bLoop;
    return v;
}
