// CConfigMode: opening, page drawing, hover and the decide dispatch. What
// each control does to the settings is in configactions.cpp.
#include "engine/screens/configmode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/graphics/font/fontlist.h"
#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"
#include "platform/fonts.h"

CConfigMode::CConfigMode() {
    // The screen works on its own copy, because the items' state words change while the shared
    // table is constant.
    std::copy(std::begin(kConfigItems), std::end(kConfigItems), m_Items);
    // Full-screen frames show the sliders as they move.
    m_nPresentEachFrame = 1;
}

CConfigMode::~CConfigMode() = default;

// Turns a knob offset in pixels into 0-100, mirrored for a falling slider. A travel of 0 counts as
// 1 to avoid dividing by zero. For the auto slider (travel 251, falling) offset 100 gives 10000 /
// 251 = 39, so the value is 61.
int CConfigMode::SliderValue(const ButtonItem& item, int offset) {
    const int travel = item.fourthX > 0 ? item.fourthX : 1;
    const int v = std::clamp(offset * 100 / travel, 0, 100);
    return item.falling == 1 ? 100 - v : v;
}

// Both directions round down, so they are not exact inverses: for the same slider, value 61 gives
// 39 * 251 / 100 = 97, not 100.
int CConfigMode::SliderOffset(const ButtonItem& item, int value) {
    value = std::clamp(value, 0, 100);
    return (item.falling == 1 ? 100 - value : value) * item.fourthX / 100;
}

bool CConfigMode::CreateSurfaces() { return CreateSurface(m_Back, "Back") && CreateSurface(m_Backup, "Backup"); }

void CConfigMode::ReleaseSurfaces() {
    m_pSampleFont.reset();
    m_PageImage.m_Buffer.ReleaseBuffer();
    m_Chip.m_Buffer.ReleaseBuffer();
    m_WindowSample.m_Buffer.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CConfigMode::RunMode() {
    const CBuffer* scene = m_Surfaces.secondary;
    // The scene has to be saved before the base run draws over it; the display surface serves only
    // when there is no scene frame with pixels.
    if (scene && scene->m_pPixels) CopyRect(m_Backup.View(), scene->View(), 0, 0, 1280, 720, 0, 0);
    else if (m_Surfaces.display) CopyRect(m_Backup.View(), m_Surfaces.display->View(), 0, 0, 1280, 720, 0, 0);
    IProgMode::RunMode();
    // A voice heard while its level was set ends with the screen.
    if (CSoundManager* sound = Sound()) sound->StopChannel(kVoiceChannel);
    ShowPicture(m_Backup);
    // Runs however the screen ended, a failed opening included, so m_Working must hold the
    // settings by then; Enter copies them before it loads any picture.
    ApplyOnLeaving();
    return m_nResult;
}

intptr_t CConfigMode::OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // The screen mode itself is switched by the core's key and window
    // handling; Update shows the mode it left.
    return IProgMode::OnMessage(window, message, wparam, lparam);
}

void CConfigMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nHover = m_nPrevHover = m_nDragging = kNoItem;
    m_Working = m_pHost->Settings();
    m_nPage = 0;
    if (!LoadPicture(m_Chip, kPictures[0]) || !LoadPicture(m_WindowSample, kPictures[1]) || !LoadPage()) {
        m_nResult = -1;
        m_nRunning = 0;
        return;
    }
    DrawPage();
}

bool CConfigMode::LoadPage() {
    return LoadPicture(m_PageImage, kPictures[2], m_nPage);
}

bool CConfigMode::OnPage(int item) const {
    const int page = ConfigItemPage(item);
    return page == -1 || page == m_nPage;
}

// Rebuilds the whole page. ReadStates comes before the controls are drawn, because their looks and
// knob places depend on the state words.
void CConfigMode::DrawPage() {
    CopyRect(m_Back.View(), m_PageImage.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    ReadStates();
    m_nFontIndex = m_pHost->Fonts().FindFont(m_Working.fontFace);
    for (int item = 0; item < kConfigItemCount; ++item)
        if (OnPage(item)) DrawControl(item);
    PaintAll();
}

void CConfigMode::DrawControl(int item) {
    if (item < 0 || item >= kConfigItemCount || !OnPage(item)) return;
    const ButtonItem& it = m_Items[item];
    const CBuffer& clean = m_PageImage.m_Buffer;
    const PixelView sheet = m_Chip.m_Buffer.View();
    const bool hovered = item == m_nHover;
    // The state word means something different for each kind: for a radio non-zero is selected,
    // for a switch 1 is off, for a slider it is the knob's offset in pixels.
    switch (ConfigItemKind(item)) {
    case ConfigKind::Tab:
        // The tabs' item numbers 0 and 1 are also the page numbers, so the open page's tab is the
        // one equal to m_nPage.
        DrawItem(it, hovered ? ItemLook::Hover : item == m_nPage ? ItemLook::Fourth : ItemLook::Normal, clean, sheet);
        break;
    case ConfigKind::Radio:
        DrawItem(it, hovered ? ItemLook::Hover : it.state ? ItemLook::Pressed : ItemLook::Normal, clean, sheet);
        break;
    case ConfigKind::Switch: {
        const bool off = it.state == 1;
        DrawItem(it, hovered ? (off ? ItemLook::Fourth : ItemLook::Hover) : (off ? ItemLook::Pressed : ItemLook::Normal),
                 clean, sheet);
        break;
    }
    case ConfigKind::Slider: {
        // The whole track is restored, then the knob drawn at its offset.
        CopyRect(m_Back.View(), clean.View(), it.x, it.y, it.fourthX + it.width, it.height, it.x, it.y);
        const ItemLook look = item == m_nDragging ? ItemLook::Pressed : hovered ? ItemLook::Hover : ItemLook::Normal;
        DrawItemAt(it, look, sheet, it.x + it.state, it.y);
        break;
    }
    case ConfigKind::Button: DrawItem(it, hovered ? ItemLook::Hover : ItemLook::Normal, clean, sheet); break;
    case ConfigKind::Sample: DrawSample(); break;
    case ConfigKind::Preview: DrawPreview(); break;
    }
}

void CConfigMode::DrawSample() {
    const ButtonItem& it = m_Items[kCfgFontSample];
    CopyRect(m_Back.View(), m_PageImage.m_Buffer.View(), it.x, it.y, it.width, it.height, it.x, it.y);
    LogFontRecord lf{};
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    std::memcpy(lf.lfFaceName, m_Working.fontFace, sizeof lf.lfFaceName);
    lf.lfFaceName[sizeof lf.lfFaceName - 1] = 0;
    m_pSampleFont = OpenLogFont(lf, 24);
    // If the face cannot be opened, the box stays restored and empty.
    if (!m_pSampleFont) return;
    // The name is drawn inside the sample's box only, however long it is.
    PixelView box = m_Back.View();
    // Moves the view's origin to the box at 4 bytes a pixel, so the text position 2, 2 counts from
    // the box's corner.
    box.pixels += size_t(it.y) * box.pitch + size_t(it.x) * 4;
    box.width = it.width;
    box.height = it.height;
    DrawPlainText(box, m_pSampleFont.get(), 2, 2, m_Working.fontFace, int(strnlen(m_Working.fontFace, kFontFaceSize)),
                  0xFFFFFF);
}

void CConfigMode::DrawPreview() {
    const ButtonItem& it = m_Items[kCfgPreview];
    CopyRect(m_Back.View(), m_PageImage.m_Buffer.View(), it.x, it.y, it.width, it.height, it.x, it.y);
    // Maps percent to 0-255, rounding down: 50 gives 127.
    const int opacity = std::clamp(m_Working.windowOpacity, 0, 100) * 255 / 100;
    BlendAlphaConst(m_Back.View(), m_WindowSample.m_Buffer.View(), it.x, it.y, it.width, it.height, it.normalX,
                    it.normalY, opacity);
}

// Returns the first item in table order under the point. A slider answers only on its knob, at its
// present offset; OnDecide deals with the rest of the track. The sample and the preview cannot be
// hovered.
int CConfigMode::HitTest(int x, int y) const {
    for (int item = 0; item < kConfigItemCount; ++item) {
        if (!OnPage(item)) continue;
        const ConfigKind kind = ConfigItemKind(item);
        if (kind == ConfigKind::Sample || kind == ConfigKind::Preview) continue;
        ButtonItem hit = m_Items[item];
        if (kind == ConfigKind::Slider) hit.x += hit.state;  // the knob
        if (ItemHit(hit, x, y)) return item;
    }
    return kNoItem;
}

void CConfigMode::Hover(int item) {
    if (item == m_nHover) return;
    m_nPrevHover = m_nHover;
    // Has to change before the drawing, as DrawControl reads it: the old item loses its hover look
    // and the new one gains it.
    m_nHover = item;
    DrawControl(m_nPrevHover);
    DrawControl(m_nHover);
    PaintAll();
}

void CConfigMode::Update() {
    // Esc and the maximise command switch the mode outside the screen; the
    // radio follows.
    const int mode = m_pHost->DisplayMode();
    // Only zero against non-zero counts, so a change between two non-zero modes redraws nothing.
    // Storing the new mode below keeps the redraw from repeating on the next turn.
    if ((mode == 0) != (m_Working.displayMode == 0)) {
        m_Working.displayMode = mode;
        ReadStates();
        DrawControl(kCfgDisplayWindow);
        DrawControl(kCfgDisplayFull);
        PaintAll();
    }
    Hover(HitTest(m_nInputX, m_nInputY));
}

// Acts on the hovered item. Radios and switches change on the press and then wait for the release;
// tabs and buttons wait first, and since the screen can end during that wait, they check
// m_nRunning before going on.
void CConfigMode::OnDecide() {
    const int item = m_nHover;
    if (item == kNoItem) {
        // A press on a slider's track moves the knob there.
        for (int s = 0; s < kConfigItemCount; ++s) {
            const ButtonItem& it = m_Items[s];
            if (!OnPage(s) || ConfigItemKind(s) != ConfigKind::Slider) continue;
            ButtonItem track = it;
            track.width = it.fourthX + it.width;
            if (ItemHit(track, m_nInputX, m_nInputY)) {
                Drag(s);
                return;
            }
        }
        WaitRelease(kScreenInputDecide);
        return;
    }
    const ButtonItem& it = m_Items[item];
    switch (ConfigItemKind(item)) {
    case ConfigKind::Tab:
        WaitRelease(kScreenInputDecide);
        if (item != m_nPage && m_nRunning) {
            m_nPage = item;
            // The old page's hover is dropped before the new page is drawn; the next Update finds
            // it again from the input position.
            m_nHover = kNoItem;
            if (!LoadPage()) {
                m_nResult = -1;
                m_nRunning = 0;
                return;
            }
            DrawPage();
        }
        return;
    case ConfigKind::Slider: Drag(item); return;
    case ConfigKind::Button:
        DrawItem(it, ItemLook::Pressed, m_PageImage.m_Buffer, m_Chip.m_Buffer.View());
        PaintAll();
        WaitRelease(kScreenInputDecide);
        if (!m_nRunning) return;
        if (item == kCfgClose0 || item == kCfgClose1) {
            m_nRunning = 0;
            return;
        }
        if (item == kCfgReset0 || item == kCfgReset1) Reset();
        else StepFont(item == kCfgFontPrev ? -1 : 1);
        DrawControl(item);
        PaintAll();
        return;
    case ConfigKind::Radio: Select(item); break;
    case ConfigKind::Switch: Toggle(item); break;
    default: break;
    }
    PaintAll();
    WaitRelease(kScreenInputDecide);
}

// Cancelling undoes nothing: the result is left as it was, and RunMode still calls ApplyOnLeaving,
// as after Close.
void CConfigMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    m_nRunning = 0;
}
