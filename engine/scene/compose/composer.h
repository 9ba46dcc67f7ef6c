// CSceneComposer: frame composition and the timed changes of the scene's
// picture. It composes the sprites, the screen filter, the weather and
// overlay, the system sprites and the script buttons in layer order into
// the four screens; runs the per-frame update and the 32 ms scene tick,
// which services the effect queue (screen transitions, fades, window text
// clears, and the kinds other parts install) or, with nothing queued,
// redraws a living scene; and owns the transition mask, the screen filter
// and the pending-full-redraw and black/white markers.
//
// Screens: `work` holds the background and normal sprites (the new picture
// of a transition), `scene` the whole composed scene, `base` the previous
// finished picture (the old picture of a transition) and `display` what is
// shown. Every present here is of the whole display screen.
//
// Call order: the core's frame step calls FrameUpdate before the script
// runs and Tick after it when more than 32 ms have passed since the last
// tick; the scene reset calls Reset. Main thread only; the screens, the
// loader, the host and every attached object outlive the composer.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/screen/drawrect.h"
#include "engine/scene/compose/filter.h"
#include "engine/scene/compose/host.h"
#include "engine/scene/compose/transition.h"
#include "engine/scene/compose/effectqueue.h"
#include "engine/scene/scenecontext.h"

class CPictureLoader;
class CSceneCommandTable;
class CWeather;
class COverlay;

// What the screen was left as by the last "bout" or "wout".
enum ScreenMarker : int { kMarkerNone = 0, kMarkerBlack = 1, kMarkerWhite = 2 };

// Defaults of the effect commands.
constexpr int32_t kDefaultEffectMs = 1000;
constexpr int32_t kDefaultSteps = 12;
constexpr int32_t kLoadFadeMs = 500;

class CSceneComposer {
public:
    CSceneComposer(const SceneScreens& screens, CPictureLoader& pictures, IComposerHost& host);
    ~CSceneComposer();
    CSceneComposer(const CSceneComposer&) = delete;
    CSceneComposer& operator=(const CSceneComposer&) = delete;

    // --- The parts composition draws and calls; each may stay null (its
    // layer or action is then left out).
    void SetLayers(ISceneLayers* layers) {
        m_pLayers = layers;
        ForgetComposition();
    }
    void SetButtons(ISceneButtons* buttons) {
        m_pButtons = buttons;
        ForgetComposition();
    }
    void SetWindows(ISceneWindows* windows) { m_pWindows = windows; }
    // The weather and the scrolling overlay: drawn over the scene screen,
    // and started and stopped by "fall" and "filter". Give them SkipFlag()
    // at their Init.
    void SetWeather(CWeather* weather, COverlay* overlay) {
        m_pWeather = weather;
        m_pOverlay = overlay;
    }
    // Request kinds first..last are run by `service` (null: the built-in
    // handling again). Sprite effects (39-70) have no built-in handling:
    // without a service they are dropped, as is any other unknown kind.
    void SetService(int32_t firstKind, int32_t lastKind, IEffectService* service);
    // 1 while a skip mode (DisplayMode 4 or 8) runs, refreshed every frame
    // and tick: the weather and overlay neither move nor draw then.
    const int* SkipFlag() const { return &m_nSkipping; }

    // --- Entry points of the core.
    // Handlers of ud, bout, bin, wout, win, raster, fall and filter ("ef"
    // and "efex" belong to the sprite effects).
    void RegisterCommands(CSceneCommandTable& table);
    // The per-frame update: the full-screen menu bar and, by SceneWait, the
    // window buttons' hover cells (8, 16, 32), the choice highlight (32),
    // the script buttons' hover (64) or the text log (log open). Nothing
    // while the main window is not active.
    void FrameUpdate();
    // The scene tick: services the running effect and presents the screen
    // when it changed, or with nothing queued redraws a scene that lives
    // (animation, filter, weather, overlay) unless the screen was left
    // black or white; then animates the prompt icon.
    void Tick();
    // The scene reset: no effects, filter off, no markers, the four
    // screens black.
    void Reset();

    // --- Composition.
    // Composes the scene into the work and scene screens. `advance` moves
    // the screen filter, the weather and the overlay on one step (the tick
    // and the waits that redraw); redraws elsewhere show them as they are.
    // While the filter, weather and overlay are off and nothing else drew
    // into the two screens since the last composition, only the rectangle
    // around the old and new areas of the layers and buttons whose
    // composition keys changed is drawn again (none: the screens are left
    // as they are).
    void ComposeScene(bool advance);
    // Something else drew into the work or scene screen (an effect, a game
    // screen using the work screen as scratch): the next composition draws
    // everything.
    void ForgetComposition() { m_bComposed = false; }
    // The scene screen to the display screen, the window and its text over
    // it, then the whole screen presented.
    void ShowScene();
    // The scene screen to the base screen (the frame an animated picture
    // shows is kept when it is replaced or hidden).
    void KeepScenePicture();
    // For effects that draw the shown frame themselves from the work
    // screen: the weather and overlay as they are, the system sprites and
    // the script buttons, into `target`.
    void DrawLayersAbove(const PixelView& target);
    // The current window, its text and prompt (or the open log page) over
    // the display screen; nothing is presented.
    void DrawWindowsOver() {
        if (m_pWindows) m_pWindows->DrawOverScene();
    }

    // --- Effects.
    // "ud": the work screen becomes the old picture (a screen left black or
    // white stays the old picture instead), the scene is composed and the
    // request of the kind is queued. Parameters of 0 or less take their
    // defaults (1000 ms, 12 steps).
    void StartTransition(int32_t udKind, int32_t parameter);
    // "ud 2": the mask transition with name + ".msk"; a mask that cannot be
    // loaded leaves the previous one.
    void StartMaskTransition(std::string_view maskName, int32_t durationMs);
    // "bout", "bin", "wout", "win" (request kinds 71-74): the scene is
    // composed, every shown window restored from it and switched off.
    void StartFade(int32_t kind, int32_t durationMs);
    // "ef" (kinds 39-64, up to eight parameters; the queue is set) and the
    // "efex" play (65-67, up to five; the registered moves stay): the
    // effect starts as every effect does and a full redraw becomes pending.
    void StartSpriteEffect(int32_t kind, bool keepWindows, std::initializer_list<int32_t> params);
    // "efex" registration (kinds 68-70): no waiting, windows stay; false
    // when the seven parallel slots are taken.
    bool RegisterSpriteMove(int32_t kind, std::initializer_list<int32_t> params);
    // After loading a slot: the scene is composed and fades in over 500 ms
    // from the base screen; at its end the whole scene shows as a frame
    // shows it (the scene screen, the window with its text and prompt, the
    // shown gauges) and SceneWait becomes `promptWait` (the wait the game
    // was saved at). `atOnce` (the quick load) first puts the composed
    // picture on the base and display screens, so nothing older shows.
    // `displayState` is kept with the request for the loader's use.
    void StartLoadFade(int32_t displayState, uint32_t promptWait, bool atOnce);

    // The start every effect shares: windows off (state 2) unless kept, a
    // pending full redraw when asked, SceneWait kWaitEffect (0x20000 when it was
    // 0x10000), saving and loading off in TextMode 0, step counters reset.
    void BeginEffect(bool keepWindows, bool fullRedraw);
    // The end every effect shares: the final picture (work screen with the
    // weather and overlay drawn over it, or scene screen, or none: it is in
    // place) to the base and display screens, SceneWait back to 0 (the
    // text-log and 0x20000 bits kept), slot 0 finished, saving and loading
    // on in TextMode 0, the black/white marker cleared. The caller's tick
    // presents the whole screen.
    enum FinalPicture { kFinalWork, kFinalScene, kFinalInPlace };
    void EndEffect(FinalPicture picture);
    // Every effect jumps to its end: a skip mode, or transitions switched
    // off in the settings.
    bool Instant() const;

    CEffectQueue& Queue() { return m_Queue; }
    const CEffectQueue& Queue() const { return m_Queue; }
    const ImageSlot& Mask() const { return m_Mask; }

    // --- "raster".
    void StartScreenFilter(int variant) { m_Filter.Start(variant); }
    // Winds the distortion down, redrawing and presenting the scene at
    // least 33 ms apart (at most 150 times) until it is off; a skip mode or
    // an empty background ends it at once.
    void WindDownScreenFilter();
    CScreenFilter& Filter() { return m_Filter; }

    // --- "fall" and "filter".
    void StartWeather(int kind);
    void StopWeather();
    void StartOverlay(std::string_view name, int dx, int dy);
    void StopOverlay();

    // --- Markers.
    // Set when a sprite effect starts; the window drawing that finds it
    // shows the whole screen and clears it.
    bool FullRedrawPending() const { return *m_pFullRedraw; }
    void ClearFullRedraw() { *m_pFullRedraw = false; }
    // The window drawing keeps its own copy of the marker: share it (the
    // flag must outlive the composer).
    void ShareFullRedrawFlag(bool* flag) { m_pFullRedraw = flag ? flag : &m_bFullRedraw; }
    int Marker() const { return m_nMarker; }

private:
    struct KeySet {
        CLayerKeys layers, buttons;
    };

    bool SkipMode() const;
    void RefreshSkipFlag() { m_nSkipping = SkipMode() ? 1 : 0; }
    void PresentWhole() const;
    void EndWait();

    // Composition steps.
    void PassWorkToScene(bool advance);
    void DrawWeatherLayers(const PixelView& target, bool advance);
    void DrawTopLayers(const PixelView& target);
    void IdleRedraw(uint32_t now);
    // The keys of the layers and buttons as ComposeScene would draw them;
    // false when they cannot be told or the filter, weather or overlay is on.
    bool TakeKeys(KeySet& keys) const;
    // Composition of the screen area `r` only.
    void ComposeArea(const ScreenRect& r, bool advance);
    bool SceneLives() const;

    // Effect service.
    bool Service(uint32_t now);
    bool ServiceTimed(EffectRequest& r, uint32_t now, ProgressScale scale);
    bool ServiceSteps(EffectRequest& r);
    bool ServiceFade(EffectRequest& r, uint32_t now);
    bool ServiceTextClear(int32_t kind);
    void EndTransition(const EffectRequest& r);
    void PrepareOldPicture();
    void QueueTransition(int32_t kind, int32_t parameter);
    TransitionPictures Pictures() const;

    SceneScreens m_Screens;
    CPictureLoader& m_Loader;
    IComposerHost& m_Host;
    ISceneLayers* m_pLayers = nullptr;
    ISceneButtons* m_pButtons = nullptr;
    ISceneWindows* m_pWindows = nullptr;
    CWeather* m_pWeather = nullptr;
    COverlay* m_pOverlay = nullptr;
    IEffectService* m_Services[kEffectKindCount] = {};

    CEffectQueue m_Queue;
    CTransitionPainter m_Painter;
    CScreenFilter m_Filter;
    ImageSlot m_Mask{};
    bool m_bFullRedraw = false;
    bool* m_pFullRedraw = &m_bFullRedraw;
    int m_nMarker = kMarkerNone;
    int m_nSkipping = 0;
    // The work and scene screens hold the composition of these keys.
    bool m_bComposed = false;
    // Two sets of keys taken in turn: m_Keys[m_nComposedKeys] is the
    // composed one, the other takes the next composition's.
    KeySet m_Keys[2];
    int m_nComposedKeys = 0;
};
