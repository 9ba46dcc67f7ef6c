/*
 * Shows five characters' stages and plays the changes since the last showing. Enter reads the
 * script variables and loads the pictures, then Update moves through first draw, animation and
 * leaving, with Step advancing one shared counter that decides whose change is playing. The
 * drawing methods keep the settled status in m_Base, and effects are composed from it into m_Back
 * before PaintAll. RunMode writes the stages back at the end, which is what makes the next showing
 * start from them.
 */
#include "engine/screens/stigmamode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/heap.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/transform/add.h"
#include "engine/graphics/transition/rulewipe.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"

namespace {

// One rule byte for each pixel, 921600 in all; with the header a mask file needs at least 921654
// bytes.
constexpr int kMaskBytes = 1280 * 720;
constexpr int kMaskHeader = 54;  // the bitmap header before the raw rule bytes
// The shortest time between animation steps, so a 30-step wipe or blend lasts about a second.
constexpr uint32_t kStepMs = 33;
// The sequence entry at which the burst's heroine switches to her new stage.
constexpr int kSwitchAt = 20;

// A character's pictures are `stages` consecutive entries of kItems from `firstItem` on. The
// effect position is read only for the first three characters, the ones BurstStep is called for.
struct CharacterInfo {
    const char* prefix;  // the sub-values are prefix + "_00" ... "_05"
    int firstItem, stages;
    int effectX, effectY;  // where a burst plays (heroines)
};

// The ranges follow each other without a gap: the last begins at 32 and has 8 stages, so it ends
// just before kClose at 40.
constexpr CharacterInfo kCharacters[CStigmaMode::kCharacterCount] = {
    {"iNela", 0, 6, -42, 226},   {"iOrsa", 6, 6, 126, 198}, {"iPemmi", 12, 6, 273, 220},
    {"iQuillan", 18, 14, 0, 0}, {"iRaskel", 32, 8, 0, 0},
};

constexpr const char* kStageNames[] = {"iNela_prm", "iOrsa_prm", "iPemmi_prm", "iQuillan_prm", "iRaskel_prm"};
constexpr const char* kPreviousNames[] = {"iNela_prm_o", "iOrsa_prm_o", "iPemmi_prm_o", "iQuillan_prm_o",
                                          "iRaskel_prm_o"};

// Repeats one source corner for all four looks, since a stage picture does not react to the
// pointer.
constexpr ButtonItem Stage(int x, int y, int w, int h, int sx, int sy) { return {x, y, w, h, sx, sy, sx, sy, sx, sy, sx, sy, 0, 0}; }

// The third heroine's last two stages sit at 192 and 240 of her row.
constexpr int ThirdSource(int s) { return s < 4 ? 64 * s : s == 4 ? 192 : 240; }

// The order must match the firstItem values of kCharacters and end with the close button. All
// stages of one character share the same screen rectangle; DrawCharacter and WipeStep rely on it
// when they take the place from the first one.
constexpr ButtonItem kItems[CStigmaMode::kItemCount] = {
    Stage(102, 398, 64, 56, 0, 0),     Stage(102, 398, 64, 56, 64, 0),      Stage(102, 398, 64, 56, 128, 0),
    Stage(102, 398, 64, 56, 192, 0),   Stage(102, 398, 64, 56, 256, 0),     Stage(102, 398, 64, 56, 320, 0),
    Stage(270, 370, 64, 56, 0, 56),    Stage(270, 370, 64, 56, 64, 56),     Stage(270, 370, 64, 56, 128, 56),
    Stage(270, 370, 64, 56, 192, 56),  Stage(270, 370, 64, 56, 256, 56),    Stage(270, 370, 64, 56, 320, 56),
    Stage(417, 392, 64, 56, ThirdSource(0), 112), Stage(417, 392, 64, 56, ThirdSource(1), 112),
    Stage(417, 392, 64, 56, ThirdSource(2), 112), Stage(417, 392, 64, 56, ThirdSource(3), 112),
    Stage(417, 392, 64, 56, ThirdSource(4), 112), Stage(417, 392, 64, 56, ThirdSource(5), 112),
    Stage(687, 263, 80, 176, 0, 280),   Stage(687, 263, 80, 176, 80, 280),   Stage(687, 263, 80, 176, 160, 280),
    Stage(687, 263, 80, 176, 240, 280), Stage(687, 263, 80, 176, 320, 280),  Stage(687, 263, 80, 176, 400, 280),
    Stage(687, 263, 80, 176, 480, 280), Stage(687, 263, 80, 176, 560, 280),  Stage(687, 263, 80, 176, 640, 280),
    Stage(687, 263, 80, 176, 720, 280), Stage(687, 263, 80, 176, 800, 280),  Stage(687, 263, 80, 176, 880, 280),
    Stage(687, 263, 80, 176, 960, 280), Stage(687, 263, 80, 176, 1040, 280),
    Stage(785, 429, 208, 112, 0, 168),    Stage(785, 429, 208, 112, 208, 168),  Stage(785, 429, 208, 112, 416, 168),
    Stage(785, 429, 208, 112, 624, 168),  Stage(785, 429, 208, 112, 832, 168),  Stage(785, 429, 208, 112, 1040, 168),
    Stage(785, 429, 208, 112, 1248, 168), Stage(785, 429, 208, 112, 1456, 168),
    {469, 543, 96, 32, 384, 0, 384, 32, 384, 64, 384, 0, 0, 0},
};

}  // namespace

const ButtonItem& CStigmaMode::ItemAt(int item) { return kItems[item]; }

// For example, the fourth character at stage 3 gives 18 + 3 = 21, while stage 14 is past her 14
// pictures and gives -1.
int CStigmaMode::StageItem(int character, int stage) {
    const CharacterInfo& c = kCharacters[character];
    return stage >= 0 && stage < c.stages ? c.firstItem + stage : -1;
}

const char* CStigmaMode::StageName(int character) { return kStageNames[character]; }
const char* CStigmaMode::PreviousName(int character) { return kPreviousNames[character]; }

// Stops at the first surface that cannot be made. The mask is allocated without exceptions, so the
// null test is what reports a lack of memory.
bool CStigmaMode::CreateSurfaces() {
    if (!CreateSurface(m_Back, "Back")) return false;
    m_pMask.reset(new (std::nothrow) uint8_t[kMaskBytes]);
    if (!m_pMask) return SurfaceFailed("Mask Surface の作成に失敗しました。");
    return CreateSurface(m_Base, "Base") && CreateSurface(m_Backup, "Backup") && CreateSurface(m_Old, "Work");
}

void CStigmaMode::ReleaseSurfaces() {
    for (ScreenImage* image : {&m_Background, &m_Chip, &m_Effect}) image->m_Buffer.ReleaseBuffer();
    m_pMask.reset();
    m_Base.ReleaseBuffer();
    m_Old.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

// The stages are written back only after the run, whatever its result, because the animation
// compares them with the previous ones while it plays.
int CStigmaMode::RunMode() {
    const int result = RunOverScene(m_Backup, false);
    // Even a skipped animation is not shown again.
    WriteStages();
    return result;
}

// Mode 0 takes the stages as stored. Any other mode works them out: a heroine's stage is the sum
// of her sub-values 01 to 05, the fourth character's is the sum of the three heroines, and the
// fifth's is her sub-value 00. With heroines at 2, 3 and 1 the fourth stands at 6, which is item
// 24.
void CStigmaMode::ReadStages() {
    // A variable that is missing or not an integer counts as 0.
    auto value = [this](const char* name) {
        const NamedItem* v = Variable(name);
        return v && v->type == kTypeInt ? v->Int() : 0;
    };
    char name[32];
    for (int c = 0; c < kCharacterCount; ++c) m_nPrevious[c] = value(kPreviousNames[c]);
    m_bGameEnd = value("iGameEnd") != 0;
    if (m_nMode == 0) {
        for (int c = 0; c < kCharacterCount; ++c) m_nStage[c] = value(kStageNames[c]);
        return;
    }
    for (int h = kFirst; h <= kThird; ++h) {
        m_nStage[h] = 0;
        for (int k = 1; k <= 5; ++k) {
            std::snprintf(name, sizeof name, "%s_%02d", kCharacters[h].prefix, k);
            m_nStage[h] += value(name);
        }
    }
    m_nStage[kFourth] = m_nStage[kFirst] + m_nStage[kSecond] + m_nStage[kThird];
    m_nStage[kFifth] = value("iRaskel_00");
}

// Sets both the stage and the previous-stage variable to the same value, so a later comparison
// finds no change until the script makes one. Variables not yet there are added; without a script
// nothing is written.
void CStigmaMode::WriteStages() {
    CScriptEngine* script = m_pExtra ? m_pExtra->Script() : nullptr;
    if (!script) return;
    for (int c = 0; c < kCharacterCount; ++c) {
        for (const char* name : {kStageNames[c], kPreviousNames[c]}) {
            if (NamedItem* v = Variable(name)) NamedList::SetInt(v, m_nStage[c]);
            else script->Variables().AddInt(name, m_nStage[c]);
        }
    }
}

bool CStigmaMode::LoadMask() {
    CPictureLoader* pictures = m_pHost->Pictures();
    size_t size = 0;
    // The block belongs to this method and is freed whether or not it fits.
    uint8_t* block = pictures ? pictures->ReadGraphicFile(PictureName(kPictures[2]), size) : nullptr;
    if (!block) return false;
    // A mask too short for the screen is refused rather than read past.
    const bool fits = size >= size_t(kMaskHeader) + kMaskBytes;
    if (fits) std::memcpy(m_pMask.get(), block + kMaskHeader, kMaskBytes);
    EngineFree(block);
    return fits;
}

// Resets the whole animation state, so that a second run of the same object starts from the
// beginning.
void CStigmaMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nPhase = kPhaseFirstDraw;
    m_nCounter = 0;
    m_nSeqPos = 0;
    m_bSwitched = false;
    m_nHover = kNoItem;
    m_nMode = m_Surfaces.argument;
    ReadStages();
    // Every character starts at the previous stage, and the flag turns on when the change is
    // played.
    for (bool& shown : m_bShownCurrent) shown = false;
    // In mode 1 there is nothing to show when neither the fourth nor the fifth character changed,
    // so the screen gives up before loading a picture.
    if (m_nMode == 1 && m_nStage[kFourth] == m_nPrevious[kFourth] && m_nStage[kFifth] == m_nPrevious[kFifth]) return Fail();
    SequenceView seq;
    // The effect must have a frame and a sequence 0, because BurstStep looks that sequence up
    // again without testing the result.
    if (!LoadPicture(m_Background, kPictures[0], m_bGameEnd ? 1 : 0) || !LoadPicture(m_Chip, kPictures[1]) ||
        !LoadMask() || !LoadPicture(m_Effect, kPictures[3]) || m_Effect.m_nFrames <= 0 ||
        !FindSequence(m_Effect.m_SeqTable.data(), m_Effect.m_SeqTable.size(), 0, seq))
        return Fail();
}

// Changes m_Base alone; the caller brings it to the screen. The background is restored first, so
// the old stage does not show through the blended new one, and a stage without a picture leaves
// the place empty. The fifth character stays hidden until the game has ended.
void CStigmaMode::DrawCharacter(int character, int stage) {
    if (character == kFifth && !m_bGameEnd) return;
    const ButtonItem& place = kItems[kCharacters[character].firstItem];
    CopyRect(m_Base.View(), m_Background.m_Buffer.View(), place.x, place.y, place.width, place.height, place.x, place.y);
    const int item = StageItem(character, stage);
    if (item < 0) return;
    const ButtonItem& it = kItems[item];
    BlendAlpha(m_Base.View(), m_Chip.m_Buffer.View(), it.x, it.y, it.width, it.height, it.normalX, it.normalY);
}

void CStigmaMode::DrawStatus() {
    CopyRect(m_Base.View(), m_Background.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    for (int c = 0; c < kCharacterCount; ++c) DrawCharacter(c, m_bShownCurrent[c] ? m_nStage[c] : m_nPrevious[c]);
    const ButtonItem& close = kItems[kClose];
    BlendAlpha(m_Base.View(), m_Chip.m_Buffer.View(), close.x, close.y, close.width, close.height, close.normalX,
               close.normalY);
}

void CStigmaMode::ShowBase() {
    CopyRect(m_Back.View(), m_Base.View(), 0, 0, 1280, 720, 0, 0);
    PaintAll();
}

// Called for each pass, it does at most one animation step, and handles the pointer only once the
// counter has reached kCounterDone.
void CStigmaMode::Update() {
    switch (m_nPhase) {
    case kPhaseFirstDraw:
        DrawStatus();
        if (m_nMode == 0) ShowBase();
        else Fade(m_Base, 32, 32, 7, kStepMs);
        m_nPhase = kPhaseAnimating;
        m_nCounter = 0;
        // Taken after the fade, so the time the fade took does not count toward the first step.
        m_dwLastStep = m_pHost->Now();
        break;
    case kPhaseAnimating:
        if (m_nCounter >= kCounterDone) return Hover();
        // The unsigned difference stays right when the 32-bit clock wraps around.
        if (m_pHost->Now() - m_dwLastStep < kStepMs) return;
        m_dwLastStep = m_pHost->Now();
        Step();
        break;
    case kPhaseLeaving:
        if (m_nMode == 0) {
            ShowBase();
        } else {
            // Fades from what is on screen now, which may be a half-played effect if the player
            // cancelled. The values run the opening fade backwards: 32 + 6 * 32 = 224.
            CopyRect(m_Old.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
            Fade(m_Old, 224, -32, 7, kStepMs);
        }
        m_nRunning = 0;
        break;
    }
}

// Counts 0 to 9 are a short pause. Then each heroine has 30 counts, followed by 30 for the fourth
// character and 30 for the fifth; a character without a change is passed over in a single step.
void CStigmaMode::Step() {
    const int c = m_nCounter;
    if (c < 10) {
        ++m_nCounter;
    } else if (c < 100) {
        // At 45, for example, h is 1 and start is 40.
        const int h = (c - 10) / 30;
        const int start = 10 + 30 * h;
        // The counter waits at start + 29 for a burst longer than its 30 counts and moves on when
        // BurstStep returns false. For the second heroine it holds at 69, then goes to 70.
        if (m_nPrevious[h] != m_nStage[h] && BurstStep(h)) m_nCounter = std::min(c + 1, start + 29);
        else m_nCounter = start + 30;
    } else if (c < 130) {
        if (m_nPrevious[kFourth] != m_nStage[kFourth]) WipeStep(kFourth, 100);
        else m_nCounter = 130;
    } else if (c < kCounterDone) {
        if (m_bGameEnd && m_nPrevious[kFifth] != m_nStage[kFifth]) WipeStep(kFifth, 130);
        else m_nCounter = kCounterDone;
    }
}

bool CStigmaMode::BurstStep(int h) {
    SequenceView seq;
    FindSequence(m_Effect.m_SeqTable.data(), m_Effect.m_SeqTable.size(), 0, seq);
    // The second test covers a sequence shorter than kSwitchAt, whose heroine would otherwise
    // never change.
    if (!m_bSwitched && (m_nSeqPos >= kSwitchAt || m_nSeqPos >= seq.count)) {
        m_bSwitched = true;
        m_bShownCurrent[h] = true;
        DrawCharacter(h, m_nStage[h]);
    }
    // Starts from the clean base each time, because the light is added and would pile up over the
    // last frame.
    CopyRect(m_Back.View(), m_Base.View(), 0, 0, 1280, 720, 0, 0);
    if (m_nSeqPos >= seq.count) {
        // The burst is over: the heroine stands at her new stage.
        m_nSeqPos = 0;
        m_bSwitched = false;
        PaintAll();
        return false;
    }
    const int fh = m_Effect.FrameHeight();
    const CharacterInfo& info = kCharacters[h];
    // Frames are stacked downward in the effect picture, so entry 3 is read from row 3 * fh.
    BlendAdd(m_Back.View(), m_Effect.m_Buffer.View(), info.effectX, info.effectY, m_Effect.m_Buffer.Width(), fh, 0,
             seq.Entry(m_nSeqPos) * fh);
    // Uses every second entry, so the heroine changes on the eleventh step, at position 20.
    m_nSeqPos += 2;
    PaintAll();
    return true;
}

void CStigmaMode::WipeStep(int character, int start) {
    const int step = m_nCounter - start;
    // The first step keeps the old status in m_Old and draws the new stage into m_Base; the later
    // steps mix these two, so neither may change until the last.
    if (step == 0) {
        CopyRect(m_Old.View(), m_Base.View(), 0, 0, 1280, 720, 0, 0);
        m_bShownCurrent[character] = true;
        DrawCharacter(character, m_nStage[character]);
    }
    const ButtonItem& place = kItems[kCharacters[character].firstItem];
    if (character == kFourth) {
        // The factor rises twice as fast as the counter and holds at 1.
        const int f = std::clamp(2 * (step * 512 / 30), 1, 512);
        const PixelView rule{m_pMask.get(), 1280, 720, 1280, 1, nullptr};
        RuleWipe(m_Back.View(), m_Old.View(), m_Base.View(), rule, f / 512.0);
    } else {
        const int f = std::clamp(2 * (step * 256 / 30), 1, 256);
        CopyRect(m_Back.View(), m_Old.View(), place.x, place.y, place.width, place.height, place.x, place.y);
        // Step 14 still blends with 238; step 15 reaches 256 and copies the new picture outright.
        if (f >= 255) CopyRect(m_Back.View(), m_Base.View(), place.x, place.y, place.width, place.height, place.x, place.y);
        else BlendConst(m_Back.View(), m_Base.View(), place.x, place.y, place.width, place.height, place.x, place.y, f);
    }
    PaintAll();
    ++m_nCounter;
    // The last step puts the finished base on screen.
    if (m_nCounter == start + 30) ShowBase();
}

void CStigmaMode::Hover() {
    const int hit = ItemHit(kItems[kClose], m_nInputX, m_nInputY) ? kClose : kNoItem;
    // Redraws only when the pointer enters or leaves the button, not on every pass.
    if (hit == m_nHover) return;
    m_nHover = hit;
    DrawItem(kItems[kClose], hit == kClose ? ItemLook::Hover : ItemLook::Normal, m_Base, m_Chip.m_Buffer.View());
    PaintAll();
}

void CStigmaMode::OnDecide() {
    // A decision counts only when the animation is over and the pointer is on the close button.
    if (m_nPhase != kPhaseAnimating || m_nCounter < kCounterDone || m_nHover != kClose) return;
    DrawItem(kItems[kClose], ItemLook::Pressed, m_Base, m_Chip.m_Buffer.View());
    PaintAll();
    WaitRelease(kScreenInputDecide);
    // The wait may outlast the run, so leaving begins only if the screen is still running.
    if (m_nRunning) m_nPhase = kPhaseLeaving;
}

// Works in any phase, so it also cuts the animation short; RunMode still records the new stages.
void CStigmaMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    if (m_nRunning) m_nPhase = kPhaseLeaving;
}
