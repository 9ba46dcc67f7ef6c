// CDirectShow: the movie player. A worker thread takes a frame step at
// most every 30 ms: it brings the decoder to the movie's position, puts the
// frame into the display object's movie surface and places (or scales) it
// at the frame position of the display screen under the display lock; the
// main thread's Pump shows it in the window. The sound track plays through
// the engine's mixer at the music level.
//
// The position is the engine clock's time since the movie was started, so
// a movie advances on the virtual clock of the headless runner. There the
// main thread drives the worker through Pump, one step per 30 ms of engine
// time, so every run shows the same frames at the same times.
//
// Results: 0 success, -1 failure (after its message), as the callers expect.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/moviesound.h"
#include "framework/event.h"
#include "framework/thread.h"

class CDisplayObject;
class CSoundManager;
struct SettingsRecord;
namespace plat {
class IMovieDecoder;
}

// The display object's surface slot that holds the movie frame.
constexpr int kMovieSurface = 0;

struct MovieSetup {
    CDisplayObject* display = nullptr;          // null: no movie can open
    CSoundManager* sound = nullptr;             // null: movies play silently
    const SettingsRecord* settings = nullptr;   // the music switch and level
    // True when the engine clock only moves as the main loop sleeps.
    bool driven = false;
};

// What the state dump shows of an open movie.
struct MovieView {
    std::string file;
    bool playing = false;
    bool paused = false;
    int64_t positionMs = 0;
    int64_t durationMs = 0;
    bool loop = false;
};

class CDirectShow final : public CThread {
public:
    CDirectShow();
    ~CDirectShow() override;
    CDirectShow(const CDirectShow&) = delete;
    CDirectShow& operator=(const CDirectShow&) = delete;

    // Stores what the player draws through and starts the worker, suspended
    // until SetActive(1). 0 on success, 1 when the thread cannot start.
    int StartMovieThread(const MovieSetup& setup);
    void Stop() override;
    void SetActive(bool active);
    // Once per main-loop pass: shows a new frame in the window and, when
    // headless, drives the frame step every 30 ms of engine time.
    void Pump();

    int OpenMovie(const std::string& path);
    void CloseMovie();
    void PlayFromStart();
    void Resume();
    void Pause();
    void PauseSafely();
    bool IsRunning() const { return m_bRunning; }
    bool GetLoop() const { return m_bLoop; }
    // 1 when the flag did not change.
    int SetLoop(bool loop);
    int64_t PositionMs() const;
    int64_t PositionFrames() const;
    void SeekMs(int64_t ms);
    int64_t DurationMs() const;
    void SetVolume(int32_t level);
    int32_t GetVolume() const { return m_nVolumeLevel; }
    bool IsReady() const { return m_bSurfaceReady; }
    bool HasSample() const { return m_bSampleReady; }
    bool HasAudio() const { return m_bHasAudio; }
    bool IsPaused() const { return m_bPaused; }
    bool IsFullSize() const { return m_bFullSize; }
    void SetPosition(int x, int y);
    // (x, y, x + width, y + height) of the frame on the screen.
    void GetRect(int* left, int* top, int* right, int* bottom) const;
    // Shows the frame over (x, y, width, height) instead of at its own
    // size (the clip path fills the window).
    void SetTarget(int x, int y, int width, int height);
    // True once, the first time the stream reaches its end without looping.
    bool TakeEnded() { return m_bEnded.exchange(false); }
    MovieView View() const;

private:
    int Run() override;
    void FrameStep();
    void Draw();
    void Restart(int64_t ms);
    void ApplyVolume();
    int64_t ClockPosition() const;

    std::atomic<bool> m_bBusy{false};
    std::atomic<bool> m_bActive{false};
    MovieSetup m_Setup;
    std::unique_ptr<plat::IMovieDecoder> m_pDecoder;
    CMovieSound m_Sound;
    CEvent m_Go;    // the headless drive asks for a step
    CEvent m_Done;  // and is told it ran
    uint32_t m_dwLastPump = 0;
    std::atomic<bool> m_bStepNow{false};      // a start shows its first frame at once
    std::atomic<bool> m_bShowPending{false};  // a new frame waits for Pump to show it
    int64_t m_qwPausedMs = 0;
    int64_t m_qwBaseMs = 0;      // position at the last start
    uint32_t m_dwStartTime = 0;  // engine time of the last start
    std::string m_Path;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bPaused{false};
    std::atomic<bool> m_bEnded{false};
    bool m_bSurfaceReady = false;
    bool m_bSampleReady = false;
    bool m_bThreadRunning = false;
    bool m_bLoop = false;
    bool m_bHasAudio = false;
    bool m_bFullSize = false;
    int32_t m_nVolumeLevel = 100;
    int m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;
    int m_nTargetWidth = 0, m_nTargetHeight = 0;  // 0: the frame's own size
};
