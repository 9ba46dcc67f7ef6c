// The effects of the scene: their common start and end, the start of each
// command's request, and the service of the running request on the scene
// tick.
#include <string>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/scene.h"
#include "engine/core/clock.h"

namespace {

// SceneWait bits an effect's end leaves alone.
constexpr uint32_t kKeptWaitBits = kWaitTextLog | kWaitEffectPending2;
constexpr uint32_t kWhite = 0xFFFFFF;
// The distortion winds down over at most this many redraws, this far apart.
constexpr int kWindDownFrames = 150;
constexpr uint32_t kWindDownFrameMs = 33;

// Request parameters are int32_t, so the clock is stored by cast and read back as uint32_t. The
// unsigned difference survives a wrap: a start of 0xFFFFFF00 and a now of 0x64 give 356 ms.
int32_t Now() { return int32_t(CurrentTime()); }

}  // namespace

bool CSceneComposer::Instant() const { return SkipMode() || m_Host.TransitionsOff(); }

void CSceneComposer::EndWait() { m_Host.SetSceneWait(m_Host.SceneWait() & kKeptWaitBits); }

void CSceneComposer::BeginEffect(bool keepWindows, bool fullRedraw) {
    ForgetComposition();
    if (!keepWindows && m_pWindows) m_pWindows->SwitchWindowsOff(false);
    if (fullRedraw) *m_pFullRedraw = true;
    // The whole wait value is replaced, and the comparison is exact: a wait of kWaitEffectPending
    // with no other bit becomes kWaitEffectPending2, which EndWait keeps. Any other value becomes
    // kWaitEffect.
    m_Host.SetSceneWait(m_Host.SceneWait() == kWaitEffectPending ? kWaitEffectPending2 : kWaitEffect);
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetSaveLoadEnabled(0);
    m_Painter.Begin();
}

// Finish shifts the slots, so a reference to slot 0 names the next request once this returns;
// callers copy what they still need beforehand. The marker is cleared here too, so a fade to black
// or white has to set it afterwards.
void CSceneComposer::EndEffect(FinalPicture picture) {
    ForgetComposition();
    if (picture == kFinalWork) {
        CopyScreen(m_Screens.work, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        CopyScreen(m_Screens.work, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        // Only the display gets the weather; the base keeps the plain work picture. Nothing is
        // advanced, because the last step of a stepped transition has already moved the weather in
        // this tick.
        DrawWeatherLayers(m_Screens.display->View(), false);
    } else if (picture == kFinalScene) {
        CopyScreen(m_Screens.scene, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        CopyScreen(m_Screens.scene, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    }
    m_nMarker = kMarkerNone;
    EndWait();
    m_Queue.Finish();
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetSaveLoadEnabled(1);
}

// --- Starting.

void CSceneComposer::PrepareOldPicture() {
    // After a black-out or white-out that fill is what the reader sees, so
    // it is what the transition starts from.
    if (m_nMarker == kMarkerBlack || m_nMarker == kMarkerWhite) {
        const uint32_t colour = m_nMarker == kMarkerBlack ? 0 : kWhite;
        FillScreen(m_Screens.base, colour);
        FillScreen(m_Screens.display, colour);
        return;
    }
    // The work screen still holds the previous composition here. Calling this after ComposeScene
    // would make the old picture equal to the new one.
    CopyScreen(m_Screens.work, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    CopyScreen(m_Screens.work, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
}

void CSceneComposer::QueueTransition(int32_t kind, int32_t parameter) {
    BeginEffect(false, false);
    PrepareOldPicture();
    ComposeScene(false);
    // The clock is read after composing, so a slow composition does not eat into the duration. The
    // parameter lands in p[4] and the time in p[5], where Duration() and Start() look for them.
    m_Queue.Set(kind, {0, 0, kScreenWidth, kScreenHeight, parameter, Now(), 0, 0});
}

// Maps the script's numbers onto request kinds by a fixed offset per range: 10-13 become 9-12,
// 15-18 become 13-16 and 19-39 become 17-37. For example, 25 gives 23, kEffectIrisClose. The
// blinds and stripes take the parameter as a step count, the others as milliseconds.
void CSceneComposer::StartTransition(int32_t udKind, int32_t parameter) {
    const int32_t duration = parameter > 0 ? parameter : kDefaultEffectMs;
    const int32_t steps = parameter > 0 ? parameter : kDefaultSteps;
    if (udKind == 1) {
        QueueTransition(kEffectCrossFade, duration);
    } else if (udKind >= 10 && udKind <= 13) {
        QueueTransition(kEffectBlindsLeft + (udKind - 10), steps);
    } else if (udKind >= 15 && udKind <= 18) {
        QueueTransition(kEffectStripesLeft + (udKind - 15), steps);
    } else if (udKind >= 19 && udKind <= 39) {
        QueueTransition(udKind - 2, duration);
    } else {
        // 0, and every kind without a transition of its own, cuts.
        QueueTransition(kEffectCut, 0);
    }
}

void CSceneComposer::StartMaskTransition(std::string_view maskName, int32_t durationMs) {
    // An empty name loads nothing, so the mask already in m_Mask is used again.
    if (!maskName.empty()) {
        const std::string file = std::string(maskName) + ".msk";
        LoadImageSlot(m_Loader, m_Mask, file, kRequestMask, nullptr, false);
    }
    QueueTransition(kEffectMask, durationMs > 0 ? durationMs : kDefaultEffectMs);
}

void CSceneComposer::StartFade(int32_t kind, int32_t durationMs) {
    BeginEffect(true, false);
    ComposeScene(false);
    // The windows are kept through BeginEffect and go off only now, because they are restored from
    // the scene composed just above.
    if (m_pWindows) m_pWindows->SwitchWindowsOff(true);
    // Fades keep their duration in p[0] and start time in p[1], unlike the transitions, so
    // Duration() and Start() do not apply to them.
    m_Queue.Set(kind, {durationMs > 0 ? durationMs : kDefaultEffectMs, Now()});
}

void CSceneComposer::StartSpriteEffect(int32_t kind, bool keepWindows, std::initializer_list<int32_t> params) {
    BeginEffect(keepWindows, true);
    // "ef" replaces what was queued; playing "efex" keeps its registered
    // moves in the parallel slots.
    if (kind <= kEffectLastEf) m_Queue.Set(kind, params);
    else if (kind <= kLastSlotZeroKind) m_Queue.Add(kind, params);
}

bool CSceneComposer::RegisterSpriteMove(int32_t kind, std::initializer_list<int32_t> params) {
    // The kind is tested first so that a lower kind cannot overwrite the running request in slot
    // 0. Add then returns 1 to 7, or -1 when full.
    return kind > kLastSlotZeroKind && m_Queue.Add(kind, params) > 0;
}

void CSceneComposer::StartLoadFade(int32_t displayState, uint32_t promptWait, bool atOnce) {
    BeginEffect(true, false);
    ComposeScene(false);
    // With the base equal to the scene, the fade mixes two identical pictures.
    if (atOnce) {
        CopyScreen(m_Screens.scene, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        CopyScreen(m_Screens.scene, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    }
    m_Queue.Set(kEffectLoadFade,
                {0, 0, kScreenWidth, kScreenHeight, kLoadFadeMs, Now(), displayState, int32_t(promptWait)});
}

void CSceneComposer::WindDownScreenFilter() {
    m_Filter.WindDown();
    if (SkipMode() || !m_pLayers || !m_pLayers->BackgroundShown()) {
        m_Filter.Stop();
        return;
    }
    // Blocks the caller; when each redraw fits its 33 ms, the cap amounts to about 150 * 33 = 4950
    // ms.
    for (int i = 0; i < kWindDownFrames && m_Filter.On(); ++i) {
        const uint32_t began = CurrentTime();
        ComposeScene(true);
        ShowScene();
        const uint32_t spent = CurrentTime() - began;
        // The test also guards the unsigned subtraction, which would wrap to a huge sleep after a
        // slow frame.
        if (spent < kWindDownFrameMs) SleepFor(kWindDownFrameMs - spent);
    }
}

// --- Servicing.

TransitionPictures CSceneComposer::Pictures() const {
    TransitionPictures t;
    t.out = m_Screens.display->View();
    t.from = m_Screens.base->View();
    t.to = m_Screens.work->View();
    // The mask is read as one byte per screen pixel with no row padding, so its kind, size and
    // store must all fit. Otherwise the rule view stays at its default.
    if (m_Mask.m_cKind == kPicture8 && m_Mask.m_pcPix && m_Mask.m_wWidth == kScreenWidth &&
        m_Mask.m_wHeight == kScreenHeight && m_Mask.m_nPixSize >= size_t(kScreenWidth) * kScreenHeight)
        t.rule = PixelView{m_Mask.m_pcPix, kScreenWidth, kScreenHeight, kScreenWidth, 1, nullptr};
    return t;
}

void CSceneComposer::EndTransition(const EffectRequest& r) {
    if (r.kind != kEffectLoadFade) {
        EndEffect(kFinalWork);
        return;
    }
    // A loaded game ends on its whole frame and goes on waiting where it
    // was saved.
    EndEffect(kFinalScene);
    // This has to follow EndEffect, whose EndWait would strip the saved wait to the kept bits. Of
    // the current wait only the text-log bit is carried over.
    m_Host.SetSceneWait(uint32_t(r.p[7]) | (m_Host.SceneWait() & kWaitTextLog));
    if (m_pWindows) m_pWindows->DrawOverScene();
    if (m_pButtons) m_pButtons->DrawGaugesOver();
}

bool CSceneComposer::ServiceTimed(EffectRequest& r, uint32_t now, ProgressScale scale) {
    const int32_t duration = r.Duration() > 0 ? r.Duration() : kDefaultEffectMs;
    const uint32_t elapsed = now - r.Start();
    const bool half = scale == ProgressScale::Scale512;
    const int64_t p = half ? Progress512(elapsed, duration) : Progress256(elapsed, duration);
    if (Instant() || p >= (half ? kProgressEnd512 : kProgressEnd256)) {
        // EndTransition reads the request again after the queue has shifted, so it gets a copy
        // instead of the reference to slot 0.
        const EffectRequest ended = r;
        EndTransition(ended);
        return true;
    }
    if (r.kind == kEffectLoadFade) {
        // Towards the whole composed scene, its weather and overlay in it.
        TransitionPictures t = Pictures();
        t.to = m_Screens.scene->View();
        m_Painter.DrawTimed(r.kind, p, t);
        return true;
    }
    m_Painter.DrawTimed(r.kind, p, Pictures());
    // The work screen is mixed in without weather or overlay, so they are drawn over every frame
    // and moved one step. The load fade returns earlier because its target already contains them.
    DrawWeatherLayers(m_Screens.display->View(), true);
    return true;
}

bool CSceneComposer::ServiceSteps(EffectRequest& r) {
    if (Instant()) {
        EndEffect(kFinalWork);
        return true;
    }
    const int n = r.Duration() > 0 ? r.Duration() : kDefaultSteps;
    // Progress counts calls, not time: the painter's counters, reset in BeginEffect, advance with
    // each serviced tick, and n is the step count.
    const bool last = m_Painter.DrawStep(r.kind, n, Pictures());
    DrawWeatherLayers(m_Screens.display->View(), true);
    if (last) EndEffect(kFinalWork);
    return true;
}

bool CSceneComposer::ServiceFade(EffectRequest& r, uint32_t now) {
    const int32_t duration = r.p[0] > 0 ? r.p[0] : kDefaultEffectMs;
    const int64_t p = Progress256(now - uint32_t(r.p[1]), duration);
    // Copied because r refers to slot 0, which EndEffect overwrites before the kind is tested
    // again for the marker.
    const int32_t kind = r.kind;
    if (Instant() || p >= kProgressEnd256) {
        if (kind == kEffectBlackOut || kind == kEffectWhiteOut) {
            // Filling the scene screen lets kFinalScene carry the flat colour to the base and
            // display screens.
            FillScreen(m_Screens.scene, kind == kEffectBlackOut ? 0 : kWhite);
            EndEffect(kFinalScene);
            m_nMarker = kind == kEffectBlackOut ? kMarkerBlack : kMarkerWhite;
        } else {
            EndEffect(kFinalScene);
        }
        return true;
    }
    const int q = int(p);
    // The shift runs from -256 (black) through 0 (the scene itself) to 256 (white). At q = 64
    // black-out gives -64, black-in -192, white-out 64 and white-in 192.
    int shift = 0;
    switch (kind) {
    case kEffectBlackOut:
        shift = -q;
        break;
    case kEffectBlackIn:
        shift = q - 256;
        break;
    case kEffectWhiteOut:
        shift = q;
        break;
    default:
        shift = 256 - q;
        break;
    }
    ShiftColours(m_Screens.display->View(), m_Screens.scene->View(), shift);
    return true;
}

// Done in a single tick. It finishes the queue itself instead of calling EndEffect, so no screen
// is copied and the marker and the save/load state stay as they are.
bool CSceneComposer::ServiceTextClear(int32_t kind) {
    if (m_pWindows) m_pWindows->ClearWindowText(kind == kEffectTextClearRedraw);
    EndWait();
    m_Queue.Finish();
    return false;
}

bool CSceneComposer::Service(uint32_t now) {
    EffectRequest& r = m_Queue.Running();
    const int32_t kind = r.kind;
    // The range test must come before the lookup, since kind indexes m_Services. An installed
    // service takes precedence over the built-in handling below, and finishing the request is then
    // not done here.
    if (kind > kEffectNone && kind < kEffectKindCount && m_Services[kind])
        return m_Services[kind]->Service(r, now, Instant());
    switch (kind) {
    case kEffectTextClearRedraw:
    case kEffectTextClear:
        return ServiceTextClear(kind);
    case kEffectCut:
        // The cut shows the whole scene at once.
        CopyScreen(m_Screens.scene, m_Screens.base, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        CopyScreen(m_Screens.scene, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        // Both screens already hold the scene, so EndEffect must not copy the work screen over
        // them.
        EndEffect(kFinalInPlace);
        if (m_pWindows) m_pWindows->DrawOverScene();
        return true;
    default:
        break;
    }
    if (kind >= kEffectBlackOut && kind <= kEffectWhiteIn) return ServiceFade(r, now);
    const ProgressScale scale = ScaleOf(kind);
    if (scale == ProgressScale::Steps) return ServiceSteps(r);
    if (scale != ProgressScale::None) return ServiceTimed(r, now, scale);
    // A registered move moved forward into slot 0, or a kind nothing runs
    // (a sprite effect without its service): dropped, releasing an effect
    // wait so the script never hangs on it.
    m_Queue.Finish();
    // The wait is released only if it is an effect wait; any other wait stays untouched.
    if (m_Host.SceneWait() & kWaitEffect) EndWait();
    return false;
}
