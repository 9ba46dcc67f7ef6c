// CStigmaMode: the character status screen. Five characters' progress as
// stage pictures; the stages that changed since the screen was last shown
// change before the player's eyes (a burst of light over each heroine, a
// masked wipe over the fourth, a blend over the fifth), and when the screen
// ends the previous-stage variables are brought up to date, so the next
// showing animates only what changes after it.
#pragma once
#include <memory>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/fademode.h"

class CStigmaMode : public CFadeMode {
public:
    enum Character { kFirst, kSecond, kThird, kFourth, kFifth, kCharacterCount = 5 };
    static constexpr int kClose = 40;
    static constexpr int kItemCount = 41;
    // Counter values of the animation: the heroines from 10, the fourth
    // from 100, the fifth from 130, the close button from 160.
    static constexpr int kCounterDone = 160;
    // The background (1 once the game has ended), the stage sheet, the
    // fourth character's wipe mask and the burst animation.
    static constexpr ScreenPicture kPictures[] = {
        {"sti_bk%02d.bmp", PictureNumbers::Count, 2}, {"sti_cp.abm"}, {"k_dwn00.msk"}, {"eff101a.abm"}};

    static const ButtonItem& ItemAt(int item);
    // The item that shows `character` at `stage`, or -1 when that stage has
    // no picture.
    static int StageItem(int character, int stage);
    // The stage and previous-stage variable names of a character.
    static const char* StageName(int character);
    static const char* PreviousName(int character);

    const char* DumpKind() const override { return "status"; }
    // Where the animation is (0-160; 160 once only the close button is left).
    int DumpPage() const override { return m_nCounter; }
    int DumpHover() const override { return m_nHover; }
    // Once the changes have played and only the close button is left.
    bool AtRest() const override { return m_nPhase == kPhaseAnimating && m_nCounter >= kCounterDone; }
    int RunMode() override;

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;

private:
    enum Phase { kPhaseFirstDraw, kPhaseAnimating, kPhaseLeaving };

    void ReadStages();
    void WriteStages();
    bool LoadMask();
    // The base picture: background, every character at its shown stage, the
    // close button.
    void DrawStatus();
    // Redraws one character in the base picture at `stage`.
    void DrawCharacter(int character, int stage);
    void Step();
    // One step of the burst over heroine `h`; false once it has finished.
    bool BurstStep(int h);
    void WipeStep(int character, int start);
    void Hover();
    void ShowBase();

    int m_nMode = 0;
    int m_nPhase = kPhaseFirstDraw;
    int m_nCounter = 0;
    int m_nSeqPos = 0;
    bool m_bSwitched = false;  // the heroine under the burst shows her new stage
    int m_nHover = kNoItem;
    uint32_t m_dwLastStep = 0;
    bool m_bGameEnd = false;
    int m_nStage[kCharacterCount] = {};
    int m_nPrevious[kCharacterCount] = {};
    bool m_bShownCurrent[kCharacterCount] = {};
    ScreenImage m_Background, m_Chip, m_Effect;
    std::unique_ptr<uint8_t[]> m_pMask;  // 1280 x 720 rule values
    CBuffer m_Base;    // the status as it now stands
    CBuffer m_Old;     // the status before the wipe or blend in progress
    CBuffer m_Backup;  // the scene
};
