// CMovieMode: the movie screen the script's "movie" opens. The scene fades
// to black, the movie plays through the core's movie player with its frame
// at the given position until it ends or the player cancels, then the scene
// is shown again. Decide and the cursor keys do nothing here.
#pragma once
#include <string>

#include "engine/screens/fademode.h"

class CDirectShow;

class CMovieMode : public CFadeMode {
public:
    // The player the screen plays through (owned by the core; null: every
    // opening ends at once).
    void SetPlayer(CDirectShow* player) { m_pPlayer = player; }
    // The file and the frame position of the next opening.
    void SetMovie(std::string path, int x, int y);

    int RunMode() override;
    const char* DumpKind() const override { return "movie"; }
    // The movie ends by itself; the runner waits for it.
    bool AtRest() const override { return false; }
    // While the movie is on the screen the player owns the picture inside
    // its rectangle: only the bands around it are painted.
    void Paint(int x, int y, int width, int height, int sx, int sy) override;

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void ModeLoop() override;
    void Enter() override;
    void Update() override;
    void OnCancel() override;

private:
    bool MovieShown() const;
    void StopPlayer();

    CDirectShow* m_pPlayer = nullptr;
    std::string m_Path;
    int m_nX = 0;
    int m_nY = 0;
    bool m_bPlaying = false;  // the player owns the frame's rectangle
    CBuffer m_Backup;  // the scene
};
