/*
 * Asks a yes/no question over a copy of the window. Enter keeps that copy, a second one with the
 * panel and a third with the buttons too, then fades from the first to the third. Update follows
 * the pointer and redraws buttons from the panel copy. Deciding or cancelling sets m_nResult and
 * goes through Leave, which fades back, may wait for a clip and then ends the loop; a missing
 * picture ends it with -1 instead.
 */
#include "engine/screens/msgmode.h"

#include "engine/graphics/screen/virtualscreen.h"

namespace {

// Indexed by Item, so the order is panel, yes, no.
constexpr ButtonItem kItems[] = {
    {453, 230, 374, 194, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {489, 375, 118, 39, 0, 194, 0, 233, 0, 272, 0, 0, 0, 0},
    {668, 375, 118, 39, 118, 194, 118, 233, 118, 272, 0, 0, 0, 0},
};

// The clip each kind speaks as it opens (none for quitting and the reset).
constexpr int kNoClip = -1;
// Indexed by prompt kind: loading speaks clip 7 and the return to the title clip 4.
constexpr int kOpeningClip[] = {7, kNoClip, 4, kNoClip};
// The farewell of a confirmed quit.
constexpr int kQuitClip = 3;
// The pause after the last clip before the caller goes on.
constexpr uint32_t kAfterClipMs = 100;

}  // namespace

const char* CMsgMode::FallbackText(int kind) {
    static const char* const kTexts[] = {"ロードします。よろしいですか？", "終了してもよろしいですか？",
                                         "タイトルに戻ります。よろしいですか？", "初期化してもよろしいですか？"};
    return kTexts[kind < 0 ? 0 : kind > 3 ? 3 : kind];
}

bool CMsgMode::CreateSurfaces() {
    const int* mmx = m_Surfaces.mmxAvailable;
    if (m_SecondaryDIB.CreateBuffer(kBufferSection, 1280, 720, mmx) != kBufferOk)
        return SurfaceFailed("m_SecondaryDIB の作成に失敗しました。");
    if (m_SecondaryDIB2.CreateBuffer(kBufferSection, 1280, 720, mmx) != kBufferOk)
        return SurfaceFailed("Back DIB の作成に失敗しました。");
    if (m_SecondaryDIBTmp.CreateBuffer(kBufferSection, 1280, 720, mmx) != kBufferOk)
        return SurfaceFailed("m_SecondaryDIB_tmp DIB の作成に失敗しました。");
    return CreateSurface(m_Back, "Back");
}

void CMsgMode::ReleaseSurfaces() {
    m_SecondaryDIB.ReleaseBuffer();
    m_SecondaryDIB2.ReleaseBuffer();
    m_SecondaryDIBTmp.ReleaseBuffer();
    m_YesNo.m_Buffer.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

void CMsgMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nHover = kNoItem;
    PickSpeaker();
    // The prompt stands over whatever the window shows now: the scene, or
    // the screen that asks.
    if (m_Surfaces.display) CopyRect(m_SecondaryDIB.View(), m_Surfaces.display->View(), 0, 0, 1280, 720, 0, 0);
    // Painting reads m_Back, which has to show the old picture until the fade starts.
    CopyRect(m_Back.View(), m_SecondaryDIB.View(), 0, 0, 1280, 720, 0, 0);
    // Without its picture the caller asks with a message box instead.
    if (!LoadPicture(m_YesNo, kPictures[m_nKind])) {
        // Paint does nothing at -1, so the window keeps its picture.
        m_nResult = -1;
        m_nRunning = 0;
        return;
    }
    if (kOpeningClip[m_nKind] != kNoClip) PlayClip(kOpeningClip[m_nKind]);
    const PixelView sheet = m_YesNo.m_Buffer.View();
    // The copy with just the panel stays free of buttons: DrawItem restores from it before
    // blending a new look.
    CopyRect(m_SecondaryDIB2.View(), m_SecondaryDIB.View(), 0, 0, 1280, 720, 0, 0);
    const ButtonItem& panel = kItems[kPanel];
    BlendAlpha(m_SecondaryDIB2.View(), sheet, panel.x, panel.y, panel.width, panel.height, 0, 0);
    CopyRect(m_SecondaryDIBTmp.View(), m_SecondaryDIB2.View(), 0, 0, 1280, 720, 0, 0);
    for (int item : {kYes, kNo}) {
        const ButtonItem& b = kItems[item];
        BlendAlpha(m_SecondaryDIBTmp.View(), sheet, b.x, b.y, b.width, b.height, b.normalX, b.normalY);
    }
    CrossFade(m_SecondaryDIB, m_SecondaryDIBTmp);
    // The pointer goes to the middle of yes, (548, 394); the next Update then finds it there and
    // shows the hover.
    PointAt(kItems[kYes]);
}

void CMsgMode::DrawButton(int item, ItemLook look) {
    if (item != kYes && item != kNo) return;
    DrawItem(kItems[item], look, m_SecondaryDIB2, m_YesNo.m_Buffer.View());
}

void CMsgMode::Update() {
    // The range starts at kYes, as the panel lies under both buttons and is no target.
    int hit = HitTestItems(kItems, kYes, kNo, m_nInputX, m_nInputY);
    if (hit == m_nHover) return;
    DrawButton(m_nHover, ItemLook::Normal);
    DrawButton(hit, ItemLook::Hover);
    m_nHover = hit;
    PaintAll();
}

void CMsgMode::Leave(bool letClipEnd) {
    CrossFade(m_Back, m_SecondaryDIB);
    // The answer's clip ends, and a moment after it, before the caller goes
    // on; cancel, Ctrl or (quitting) decide end the wait.
    uint32_t quietSince = m_pHost->Now();
    while (letClipEnd) {
        // The time starts again on every pass with the clip playing, so the pause counts from its
        // end. Without a clip it counts from the end of the fade.
        if (ClipPlaying()) quietSince = m_pHost->Now();
        else if (m_pHost->Now() - quietSince >= kAfterClipMs) break;
        if (Held(kScreenInputCancel) || Held(kScreenInputCtrl) || (m_nKind == kPromptQuit && Held(kScreenInputDecide)))
            break;
        if (!m_pHost->Pump()) break;
        m_pHost->AfterPass();
    }
    m_nRunning = 0;
}

void CMsgMode::OnDecide() {
    const int item = m_nHover;
    if (item != kYes && item != kNo) {
        WaitRelease(kScreenInputDecide);
        return;
    }
    DrawButton(item, ItemLook::Pressed);
    PaintAll();
    WaitRelease(kScreenInputDecide);
    // A window closed during the wait has set -1, which the answer must not replace.
    if (!m_nRunning) return;
    m_nResult = item == kYes ? 1 : 2;
    if (item == kYes && m_nKind == kPromptQuit) PlayClip(kQuitClip);
    else StopClip();
    Leave(true);
}

void CMsgMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    if (!m_nRunning) return;
    // Cancelling counts as no, and does not wait for a clip.
    m_nResult = 2;
    Leave(false);
}

void CMsgMode::MoveTo(int input, int item) {
    WaitRelease(input);
    PointAt(kItems[item]);
    WaitRelease(input);
}

// Yes and no stand side by side, so on a button Up and Down do nothing but use up the press.
void CMsgMode::OnUp() {
    if (m_nHover == kNoItem) MoveTo(kScreenInputUp, kNo);
    else WaitRelease(kScreenInputUp);
}

void CMsgMode::OnDown() {
    if (m_nHover == kNoItem) MoveTo(kScreenInputDown, kNo);
    else WaitRelease(kScreenInputDown);
}

void CMsgMode::OnLeft() {
    if (m_nHover == kNo) MoveTo(kScreenInputLeft, kYes);
    else if (m_nHover == kNoItem) MoveTo(kScreenInputLeft, kNo);
    else WaitRelease(kScreenInputLeft);
}

void CMsgMode::OnRight() {
    if (m_nHover != kNo) MoveTo(kScreenInputRight, kNo);
    else WaitRelease(kScreenInputRight);
}
