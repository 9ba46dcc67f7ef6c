// Composition in layer order, the per-frame update, the scene tick's idle
// redraw, and the weather and overlay the scene draws over itself.
#include "engine/scene/compose/composer.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/graphics/weather/overlay.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/graphics/weather/effect.h"
#include "engine/scene/scene.h"
#include "engine/core/clock.h"

CSceneComposer::CSceneComposer(const SceneScreens& screens, CPictureLoader& pictures, IComposerHost& host)
    : m_Screens(screens), m_Loader(pictures), m_Host(host) {
    m_Painter.Begin();
}

CSceneComposer::~CSceneComposer() { FreeImageSlot(m_Mask); }

void CSceneComposer::SetService(int32_t firstKind, int32_t lastKind, IEffectService* service) {
    for (int32_t k = firstKind < 0 ? 0 : firstKind; k <= lastKind && k < kEffectKindCount; ++k) m_Services[k] = service;
}

bool CSceneComposer::SkipMode() const {
    const int32_t mode = m_Host.DisplayMode();
    return mode == kDisplaySkipHeld || mode == kDisplaySkipToggled;
}

void CSceneComposer::PresentWhole() const { PresentRegion(0, 0, kScreenWidth, kScreenHeight, 0, 0); }

void CSceneComposer::Reset() {
    ForgetComposition();
    m_Queue.Clear();
    m_Painter.Begin();
    m_Filter.Stop();
    *m_pFullRedraw = false;
    m_nMarker = kMarkerNone;
    FillScreen(m_Screens.display, 0);
    FillScreen(m_Screens.base, 0);
    FillScreen(m_Screens.scene, 0);
    FillScreen(m_Screens.work, 0);
}

void CSceneComposer::PassWorkToScene(bool advance) {
    const PixelView scene = m_Screens.scene->View();
    const PixelView work = m_Screens.work->View();
    if (!m_Filter.Pass(scene, work, advance)) CopyRect(scene, work, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
}

void CSceneComposer::DrawWeatherLayers(const PixelView& target, bool advance) {
    if (m_pWeather) {
        m_pWeather->Update(advance ? 1 : 0);
        m_pWeather->Draw(target);
    }
    if (m_pOverlay) {
        m_pOverlay->Update(advance ? 1 : 0);
        m_pOverlay->Draw(target);
    }
}

void CSceneComposer::DrawTopLayers(const PixelView& target) {
    if (m_pLayers) m_pLayers->DrawSystemSprites(target);
    if (m_pButtons) m_pButtons->DrawButtons(target);
}

void CSceneComposer::DrawLayersAbove(const PixelView& target) {
    DrawWeatherLayers(target, false);
    DrawTopLayers(target);
}

bool CSceneComposer::TakeKeys(KeySet& keys) const {
    // The filter, the weather and the overlay move on their own.
    if (m_Filter.On() || (m_pWeather && m_pWeather->State() != kWeatherOff) ||
        (m_pOverlay && m_pOverlay->State() != kOverlayOff))
        return false;
    keys.layers.Reset(0);
    keys.buttons.Reset(0);
    if (m_pLayers && !m_pLayers->CompositionKeys(keys.layers)) return false;
    if (m_pButtons && !m_pButtons->CompositionKeys(keys.buttons)) return false;
    return true;
}

namespace {

// Widens `area` by every layer whose key or place changed, old and new place
// alike; false when the layers are not the same list.
bool AddChangedArea(const CLayerKeys& was, const CLayerKeys& now, ScreenRect& area) {
    if (was.Common() != now.Common() || was.Count() != now.Count()) return false;
    for (int i = 0; i < now.Count(); ++i) {
        const CLayerKeys::Layer& a = was.At(i);
        const CLayerKeys::Layer& b = now.At(i);
        if (a.key == b.key && a.area.left == b.area.left && a.area.top == b.area.top &&
            a.area.right == b.area.right && a.area.bottom == b.area.bottom)
            continue;
        for (const CLayerKeys::Layer* l : {&a, &b})
            if (!l->area.Empty()) Unite(area, l->area);
    }
    return true;
}

// A rectangle of a screen as a picture of its own; one narrower than the
// screen is marked as cut from it, so that every blit through it keeps the
// law it has on the whole screen.
PixelView Cut(const VirtualScreen* screen, const ScreenRect& r) {
    PixelView v = screen->View();
    v.pixels += size_t(r.top) * size_t(v.pitch) + size_t(r.left) * 4;
    if (r.right - r.left < v.width) {
        v.surfaceLeft = r.left;
        v.surfaceWidth = v.width;
    }
    v.width = r.right - r.left;
    v.height = r.bottom - r.top;
    return v;
}

}  // namespace

void CSceneComposer::ComposeScene(bool advance) {
    if (m_pLayers) m_pLayers->CheckLayerOrder();
    const KeySet& was = m_Keys[m_nComposedKeys];
    KeySet& now = m_Keys[m_nComposedKeys ^ 1];
    const bool keyed = TakeKeys(now);
    ScreenRect changed{kScreenWidth, kScreenHeight, 0, 0};
    const bool same = keyed && m_bComposed && AddChangedArea(was.layers, now.layers, changed) &&
                      AddChangedArea(was.buttons, now.buttons, changed);
    m_bComposed = keyed;
    if (keyed) m_nComposedKeys ^= 1;
    // The work and scene screens still hold this very scene but for the
    // changed area (if any); an area of most of the screen is drawn whole.
    if (same && changed.Empty()) return;
    const int64_t area = int64_t(changed.right - changed.left) * (changed.bottom - changed.top);
    if (same && area * 4 < int64_t(kScreenWidth) * kScreenHeight * 3) return ComposeArea(changed, advance);
    ComposeArea({0, 0, kScreenWidth, kScreenHeight}, advance);
}

void CSceneComposer::ComposeArea(const ScreenRect& r, bool advance) {
    // Every pixel of the area is drawn as the whole screen would draw it:
    // the blits are cut to the area but keep their law (see Cut).
    const PixelView work = Cut(m_Screens.work, r);
    const PixelView scene = Cut(m_Screens.scene, r);
    if (m_pLayers) m_pLayers->SetDrawOrigin(r.left, r.top);
    if (m_pButtons) m_pButtons->SetDrawOrigin(r.left, r.top);
    const bool pictures = m_pLayers && m_pLayers->AnyNormalShown();
    if (m_pLayers && m_pLayers->BackgroundShown()) {
        m_pLayers->DrawBackground(work);
    } else {
        const uint32_t colour = m_pLayers ? m_pLayers->BackgroundColour() : 0;
        FillRect(scene, 0, 0, scene.width, scene.height, colour);
        FillRect(work, 0, 0, work.width, work.height, colour);
    }
    if (m_pLayers) m_pLayers->DrawNormalSprites(work);
    // Without any picture the scene screen keeps the plain fill.
    if (pictures && !m_Filter.Pass(scene, work, advance)) CopyRect(scene, work, 0, 0, work.width, work.height, 0, 0);
    DrawWeatherLayers(scene, advance);
    DrawTopLayers(scene);
    if (m_pLayers) m_pLayers->SetDrawOrigin(0, 0);
    if (m_pButtons) m_pButtons->SetDrawOrigin(0, 0);
}

void CSceneComposer::ShowScene() {
    CopyScreen(m_Screens.scene, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    if (m_pWindows) m_pWindows->DrawOverScene();
    PresentWhole();
}

void CSceneComposer::KeepScenePicture() {
    CopyScreen(m_Screens.scene, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
}

void CSceneComposer::FrameUpdate() {
    RefreshSkipFlag();
    int x = 0, y = 0;
    if (!m_Host.PointerPosition(x, y)) return;
    if (m_Host.ScreenMode() != kWindowed) {
        const bool wanted = y <= m_Host.MenuBarHeight() / 2;
        if (wanted != m_Host.MenuShown()) m_Host.SetMenuShown(wanted);
    }
    const uint32_t wait = m_Host.SceneWait();
    switch (wait) {
    case kWaitLinePrompt:
    case kWaitPagePrompt:
        if (m_pWindows) m_pWindows->UpdateWindowButtons();
        break;
    case kWaitSelection:
        if (m_pWindows) m_pWindows->UpdateWindowButtons();
        if (m_pButtons) m_pButtons->FollowChoiceHighlight();
        break;
    case kWaitButton:
        if (m_pButtons) m_pButtons->UpdateButtonHover();
        break;
    default:
        break;
    }
    if ((wait & kWaitTextLog) && m_pWindows) m_pWindows->UpdateLog();
}

bool CSceneComposer::SceneLives() const {
    return (m_pLayers && m_pLayers->AnyAnimated()) || m_Filter.On() ||
           (m_pWeather && m_pWeather->State() != kWeatherOff) || (m_pOverlay && m_pOverlay->State() != kOverlayOff);
}

void CSceneComposer::IdleRedraw(uint32_t now) {
    // A screen left black or white stays so until the next effect; a clip
    // owns the window while it plays.
    if (m_nMarker != kMarkerNone || (m_Host.SceneWait() & kWaitClip) || !SceneLives()) return;
    if (m_pLayers && m_pLayers->AnyAnimated()) {
        // Draw, then advance: a blink seeds its wait at the draw that shows
        // the frame it waits on.
        ComposeScene(true);
        m_pLayers->StepAnimations(now);
    } else {
        // Nothing moves in the sprites: only what lies over them changes.
        ForgetComposition();
        if (m_pLayers && m_pLayers->AnyNormalShown()) PassWorkToScene(true);
        else FillScreen(m_Screens.scene, m_pLayers ? m_pLayers->BackgroundColour() : 0);
        DrawWeatherLayers(m_Screens.scene->View(), true);
        DrawTopLayers(m_Screens.scene->View());
    }
    ShowScene();
}

void CSceneComposer::Tick() {
    RefreshSkipFlag();
    const uint32_t now = CurrentTime();
    if (m_Queue.RunningKind() != kEffectNone) {
        // Effects draw over the screens in their own ways.
        ForgetComposition();
        if (Service(now)) PresentWhole();
    } else {
        IdleRedraw(now);
    }
    if (m_pWindows) m_pWindows->AnimatePrompt(now);
}

void CSceneComposer::StartWeather(int kind) {
    if (m_pWeather) m_pWeather->Start(kind);
}

void CSceneComposer::StopWeather() {
    if (m_pWeather) m_pWeather->Stop();
}

void CSceneComposer::StartOverlay(std::string_view name, int dx, int dy) {
    if (!m_pOverlay) return;
    m_pOverlay->Start(m_Loader, name);
    m_pOverlay->SetDrift(dx, dy);
}

void CSceneComposer::StopOverlay() {
    if (m_pOverlay) m_pOverlay->Stop();
}
