// CBGMMode: the music room. The scene and its music fade out, fourteen
// track plates and three play-mode buttons come up; a chosen track plays
// on the music channel once, on to the next (continuous) or looping
// (repeat). Leaving fades out again and restarts the scene's music.
#pragma once
#include <string>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/itemscreen.h"

class CBGMMode : public CItemScreen {
public:
    enum Item { kContinuous = 0, kRepeat = 1, kStop = 2, kBack = 3, kTrack0 = 4, kItemCount = 18 };
    enum Mode { kModeNone = 0, kModeContinuous = 1, kModeRepeat = 2 };
    static constexpr int kNone = 255;
    // Background, button sheet, track plates.
    static constexpr ScreenPicture kPictures[] = {{"bgmm_bk.bmp"}, {"bgmm_cp.abm"}, {"bgmm000.abm"}};
    static const ButtonItem& ItemAt(int item);
    // "bgm01" ... "bgm14".
    static std::string TrackName(int track);

    const char* DumpKind() const override { return "music"; }
    // The play mode.
    int DumpPage() const override { return m_nMode; }
    int Playing() const { return m_nPlaying; }

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    int RunMode() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;
    int Neighbour(int input) const override;
    const ButtonItem& Item(int item) const override { return ItemAt(item); }

private:
    // The brightness fade to black of `picture` with the music going silent.
    void FadeOutWithMusic(const CBuffer& picture);
    void DrawButton(int item);
    void DrawAll();
    void Play(int track);
    void StopTrack();
    void Leave();

    int m_nMode = kModeNone;
    int m_nPlaying = kNone;
    bool m_bShownPlaying = false;
    std::string m_SceneMusic;
    ScreenImage m_Background, m_Chip, m_Tracks;
    CBuffer m_Clean;   // background and plates as first drawn
    CBuffer m_Backup;  // the scene
    CBuffer m_Room;    // the drawn room, what the fades show
};
