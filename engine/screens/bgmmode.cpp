/*
 * Runs a screen that composes its picture in m_Back over the undecorated copy in m_Clean. Enter
 * notes which music the scene had, fades the scene out and builds the surfaces; OnDecide then
 * changes the mode or the track, while Update follows the pointer and reacts when a track has
 * ended. m_nMode and m_nPlaying decide both how buttons look and what Update does next, so they
 * change before the affected buttons are redrawn. Leave reverses Enter and ends the run.
 */
#include "engine/screens/bgmmode.h"

#include <algorithm>
#include <cstdio>

#include "engine/screens/mixtable.h"
#include "engine/script/namedlist.h"
#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"

namespace {

constexpr int kRowY[7] = {113, 168, 226, 282, 340, 396, 454};
constexpr int kRowR[7] = {0, 55, 113, 169, 227, 283, 341};

// Tracks 0-6 fill the left column and 7-13 the right. Track 9 is column 1, row 2: drawn at (693,
// 226), with its normal look at (544, 113) in the sheet, hover at y 504 and pressed at y 895.
constexpr ButtonItem Track(int t) {
    const int col = t / 7, row = t % 7;
    return {col ? 693 : 53, kRowY[row], 544, 48, 544 * col, kRowR[row], 544 * col, kRowR[row] + 391,
            544 * col, kRowR[row] + 782, 544 * col, kRowR[row] + 782, 0, 0};
}

// The order must match the Item enum, because items index this table directly.
constexpr ButtonItem kItems[CBGMMode::kItemCount] = {
    {311, 536, 184, 64, 0, 0, 0, 64, 0, 128, 0, 128, 0, 0},
    {552, 536, 184, 64, 184, 0, 184, 64, 184, 128, 184, 128, 0, 0},
    {794, 536, 184, 64, 368, 0, 368, 64, 368, 128, 368, 128, 0, 0},
    {499, 628, 266, 84, 552, 0, 552, 84, 552, 168, 552, 0, 0, 0},
    Track(0), Track(1), Track(2), Track(3), Track(4), Track(5), Track(6),
    Track(7), Track(8), Track(9), Track(10), Track(11), Track(12), Track(13),
};

}  // namespace

const ButtonItem& CBGMMode::ItemAt(int item) { return kItems[item]; }

std::string CBGMMode::TrackName(int track) {
    char name[16];
    std::snprintf(name, sizeof name, "bgm%02d", track + 1);
    return name;
}

bool CBGMMode::CreateSurfaces() {
    return CreateSurface(m_Back, "Back") && CreateSurface(m_Clean, "Chip") && CreateSurface(m_Room, "BGMボタン") &&
           CreateSurface(m_Backup, "Backup");
}

void CBGMMode::ReleaseSurfaces() {
    for (ScreenImage* image : {&m_Background, &m_Chip, &m_Tracks}) image->m_Buffer.ReleaseBuffer();
    m_Clean.ReleaseBuffer();
    m_Room.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CBGMMode::RunMode() { return RunOverScene(m_Backup, true); }

void CBGMMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nHover = kNone;
    m_nMode = kModeNone;
    m_nPlaying = kNone;
    m_bShownPlaying = false;
    if (!LoadPicture(m_Background, kPictures[0]) || !LoadPicture(m_Chip, kPictures[1]) ||
        !LoadPicture(m_Tracks, kPictures[2]))
        return Fail();
    // Stays empty when the variable is missing or is an integer of 1 or less; Leave then starts no
    // music.
    m_SceneMusic.clear();
    if (const NamedItem* bgm = Variable("bgm")) {
        if (bgm->type == kTypeString) m_SceneMusic = bgm->Str();
        else if (bgm->type == kTypeInt && bgm->Int() > 1) m_SceneMusic = std::to_string(bgm->Int());
    }
    FadeOutWithMusic(m_Backup);
    CopyRect(m_Clean.View(), m_Background.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    for (int t = 0; t < 14; ++t) {
        const ButtonItem& it = kItems[kTrack0 + t];
        // The plates become part of m_Clean in their normal look, so only the four buttons still
        // need drawing below.
        BlendAlpha(m_Clean.View(), m_Tracks.m_Buffer.View(), it.x, it.y, it.width, it.height, it.normalX, it.normalY);
    }
    CopyRect(m_Back.View(), m_Clean.View(), 0, 0, 1280, 720, 0, 0);
    for (int item = kContinuous; item <= kBack; ++item) DrawButton(item);
    CopyRect(m_Room.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
    FadeIn(m_Room);
}

void CBGMMode::FadeOutWithMusic(const CBuffer& picture) {
    CSoundManager* sound = Sound();
    const int32_t level = m_pHost->Settings().musicLevel;
    // Seven steps darken the picture from 224 to 32 while the channel level climbs towards 100:
    // from a music level of 40 it goes to 47 in the first step and 92 in the last.
    if (!m_pHost->Settings().transitionsOff && m_Surfaces.mixProduct) {
        for (int i = 0; i < 7; ++i) {
            const uint32_t start = m_pHost->Now();
            BrightnessStep(m_Back.View(), picture.View(), 224 - 32 * i, m_Surfaces.mixProduct);
            if (sound) sound->SetChannelLevel(std::min(100, level + (100 - level) * (31 + 32 * i) / 255), kMusicChannel);
            PaintAll();
            // The time already spent is taken off the 15 ms; capping it at 15 keeps the unsigned
            // subtraction from wrapping.
            if (!Wait(15 - std::min<uint32_t>(15, m_pHost->Now() - start), false) || Held(kScreenInputCtrl)) break;
        }
    }
    // Reached after a full, a shortened or a skipped fade alike, so the screen ends black and the
    // music stopped in each case.
    FillRect(m_Back.View(), 0, 0, 1280, 720, 0);
    PaintAll();
    if (sound) sound->StopChannel(kMusicChannel);
}

void CBGMMode::DrawButton(int item) {
    // kNone is 255 and would index far past kItems.
    if (item == kNone) return;
    // Later tests override earlier ones: the playing track looks pressed even under the pointer,
    // and an active mode button keeps its fourth look.
    ItemLook look = item == m_nHover ? ItemLook::Hover : ItemLook::Normal;
    if (item >= kTrack0 && item - kTrack0 == m_nPlaying) look = ItemLook::Pressed;
    if ((item == kContinuous && m_nMode == kModeContinuous) || (item == kRepeat && m_nMode == kModeRepeat))
        look = ItemLook::Fourth;
    const PixelView sheet = item >= kTrack0 ? m_Tracks.m_Buffer.View() : m_Chip.m_Buffer.View();
    DrawItem(kItems[item], look, m_Clean, sheet);
}

void CBGMMode::DrawAll() {
    for (int item = 0; item < kItemCount; ++item) DrawButton(item);
    PaintAll();
}

void CBGMMode::Play(int track) {
    const int previous = m_nPlaying;
    m_nPlaying = track;
    m_bShownPlaying = false;
    if (CSoundManager* sound = Sound()) sound->PlaySound(m_nMode == kModeRepeat ? 0 : 1, TrackName(track), "bgm", 0);
    // m_nPlaying already names the new track, so this redraw takes the pressed look off the old
    // one.
    if (previous != kNone) DrawButton(kTrack0 + previous);
    DrawButton(kTrack0 + track);
    m_bShownPlaying = true;
    PaintAll();
}

void CBGMMode::StopTrack() {
    if (CSoundManager* sound = Sound()) sound->StopChannel(kMusicChannel);
    m_nPlaying = kNone;
    DrawAll();
}

void CBGMMode::Update() {
    int hit = HitTestItems(kItems, 0, kItemCount - 1, m_nInputX, m_nInputY);
    if (hit == kNoItem) hit = kNone;
    if (hit != m_nHover) {
        const int previous = m_nHover;
        m_nHover = hit;
        DrawButton(previous);
        DrawButton(hit);
        PaintAll();
    }
    if (m_nPlaying == kNone) return;
    // Music switched off in the settings ends playback and also clears the mode, so no next track
    // is started.
    if (!m_pHost->Settings().musicOn) {
        m_nMode = kModeNone;
        return StopTrack();
    }
    CSoundManager* sound = Sound();
    // The channel loops the track exactly while repeat is on.
    if (sound) {
        // Done on each pass while a track is set, so toggling repeat takes effect without
        // restarting the track.
        if (m_nMode == kModeRepeat) sound->SwitchMusicMode(kModeOnce, kModeLoop);
        else sound->SwitchMusicMode(kModeLoop, kModeOnce);
    }
    // Without a sound manager a shown track counts as ended at once.
    const bool ended = m_bShownPlaying && (!sound || !sound->HoldsFile(kMusicChannel));
    if (!ended || m_nMode == kModeRepeat) return;
    // After track 13 this wraps to track 0.
    if (m_nMode == kModeContinuous) Play((m_nPlaying + 1) % 14);
    else StopTrack();
}

void CBGMMode::OnDecide() {
    // Read once, so the pressed look and the action concern the same item even if the hover
    // changes during the wait.
    const int item = m_nHover;
    if (item == kNone) return WaitRelease(kScreenInputDecide);
    DrawItem(kItems[item], ItemLook::Pressed, m_Clean, item >= kTrack0 ? m_Tracks.m_Buffer.View() : m_Chip.m_Buffer.View());
    PaintAll();
    WaitRelease(kScreenInputDecide);
    if (!m_nRunning) return;
    switch (item) {
    case kContinuous:
    case kRepeat: {
        const int mode = item == kContinuous ? kModeContinuous : kModeRepeat;
        // Choosing the active mode again turns it off. The modes exclude each other, so both
        // buttons are redrawn.
        m_nMode = m_nMode == mode ? kModeNone : mode;
        DrawButton(kContinuous);
        DrawButton(kRepeat);
        PaintAll();
        break;
    }
    case kStop: StopTrack(); break;
    case kBack: Leave(); break;
    default: Play(item - kTrack0); break;
    }
}

void CBGMMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    if (m_nRunning) Leave();
}

void CBGMMode::Leave() {
    // The fade writes its steps into m_Back, so it needs the current room as a separate source
    // picture.
    CopyRect(m_Room.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
    FadeOutWithMusic(m_Room);
    m_nPlaying = kNone;
    CSoundManager* sound = Sound();
    // The fade left the channel near its end level; the base level has to be back before the
    // scene's music starts.
    if (sound) sound->SetChannelLevel(sound->BaseLevel(kMusicChannel), kMusicChannel);
    if (sound && !m_SceneMusic.empty()) sound->PlaySound(0, m_SceneMusic, "bgm", 0);
    FadeIn(m_Backup);
    m_nRunning = 0;
}

// Items 4-10 are the left column and 11-17 the right, so a sideways move adds or subtracts 7: left
// from 13 gives 6. The mode buttons sit below both columns and the back button below them. kNone
// means there is no item that way.
int CBGMMode::Neighbour(int input) const {
    const int h = m_nHover;
    if (h == kNone) return kTrack0;
    const bool mode = h <= kStop, left = h >= kTrack0 && h < kTrack0 + 7;
    switch (input) {
    case kScreenInputUp:
        if (mode) return kTrack0 + 6;
        if (h == kBack) return kContinuous;
        return h == kTrack0 || h == kTrack0 + 7 ? kNone : h - 1;
    case kScreenInputDown:
        if (mode) return kBack;
        if (h == kBack) return kNone;
        return h == kTrack0 + 6 || h == kTrack0 + 13 ? kContinuous : h + 1;
    case kScreenInputLeft:
        if (h == kRepeat || h == kStop) return h - 1;
        return h >= kTrack0 + 7 ? h - 7 : kNone;
    default:
        if (h == kContinuous || h == kRepeat) return h + 1;
        return left ? h + 7 : kNone;
    }
}
