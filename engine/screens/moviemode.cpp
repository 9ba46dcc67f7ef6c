/*
 * Plays a movie over the scene. SetMovie stores what to play, Enter opens it, fades the scene out
 * and starts it, and Update pumps the player until it reports the end. While m_bPlaying is set,
 * Paint leaves the player's rectangle alone unless the movie is full size; StopPlayer clears the
 * flag on the way out.
 */
#include "engine/screens/moviemode.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/sound/directshow.h"

void CMovieMode::SetMovie(std::string path, int x, int y) {
    m_Path = std::move(path);
    m_nX = x;
    m_nY = y;
}

bool CMovieMode::CreateSurfaces() { return CreateSurface(m_Backup, "Backup") && CreateSurface(m_Back, "Back"); }

void CMovieMode::ReleaseSurfaces() {
    m_Backup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CMovieMode::RunMode() { return RunOverScene(m_Backup, true); }

void CMovieMode::ModeLoop() {
    IProgMode::ModeLoop();
    // However the loop ended, nothing draws over the scene once it shows.
    StopPlayer();
}

void CMovieMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_bPlaying = false;
    // A movie that cannot open has said why; the screen ends at once, as
    // if it had played.
    if (!m_pPlayer) {
        m_nRunning = 0;
        return;
    }
    m_pPlayer->SetPosition(m_nX, m_nY);
    if (m_pPlayer->OpenMovie(m_Path) != 0) {
        m_nRunning = 0;
        return;
    }
    FadeOut(m_Backup);
    // Closing the window during the fade ends here; ModeLoop still runs StopPlayer for the opened
    // movie.
    if (!m_nRunning) return;
    m_pPlayer->PlayFromStart();
    m_pPlayer->SetActive(true);
    m_bPlaying = true;
}

void CMovieMode::Update() {
    m_pPlayer->Pump();
    if (m_pPlayer->TakeEnded()) {
        StopPlayer();
        m_nRunning = 0;
        return;
    }
    SleepFor(1);
}

void CMovieMode::OnCancel() {
    StopPlayer();
    WaitRelease(kScreenInputCancel);
    m_nRunning = 0;
}

void CMovieMode::StopPlayer() {
    // Cleared before the tests, so painting covers the whole picture again in any case. A movie
    // stopped by Update or OnCancel meets this a second time from ModeLoop.
    m_bPlaying = false;
    if (!m_pPlayer || !m_pPlayer->IsReady()) return;
    m_pPlayer->SetActive(false);
    m_pPlayer->CloseMovie();
}

bool CMovieMode::MovieShown() const { return m_bPlaying && !m_pPlayer->IsFullSize(); }

void CMovieMode::Paint(int x, int y, int width, int height, int sx, int sy) {
    if (!MovieShown()) {
        IProgMode::Paint(x, y, width, height, sx, sy);
        return;
    }
    int left, top, right, bottom;
    m_pPlayer->GetRect(&left, &top, &right, &bottom);
    const struct {
        int x0, y0, x1, y1;
    } bands[] = {
        {0, 0, 1280, top}, {0, bottom, 1280, 720}, {0, top, left, bottom}, {right, top, 1280, bottom}};
    for (const auto& b : bands) {
        const int x0 = std::max(b.x0, x), x1 = std::min(b.x1, x + width);
        // The player's top and bottom may lie off the screen, so the side bands are cut to 0-720.
        const int y0 = std::max({b.y0, y, 0}), y1 = std::min({b.y1, y + height, 720});
        // The source moves with the cut: a paint from x = 100 with sx = 100 reads the band at 960
        // from 100 + 960 - 100 = 960.
        if (x0 < x1 && y0 < y1) IProgMode::Paint(x0, y0, x1 - x0, y1 - y0, sx + x0 - x, sy + y0 - y);
    }
}
