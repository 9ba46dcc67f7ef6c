// Composition in layer order, the screen filter, the scene tick's idle
// redraw, the per-frame update and the queue kinds that are not pictures.
#include <algorithm>
#include <cstdio>

#include "compose_fixture.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/transition/screenwave.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"

namespace ctest {
namespace {

// Does not clip, unlike the layer double's painting, so the block must lie wholly inside the
// picture.
void Paint(Picture& p, const Block& b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) p.At(x, y) = b.colour;
}

// The normal sprite belongs to the work screen, and the scene screen is that result with the
// system sprite and then the button on top.
TEST_F(ComposeTest, LayersGoToTheWorkAndSceneScreensInOrder) {
    Picture bg = Pattern(1);
    layers.background = &bg;
    // The blocks overlap in columns and rows 50 to 109. There the work screen must stay red while
    // the scene screen turns blue, which shows that the system layer never reaches the work
    // screen.
    const Block normal{10, 10, 100, 100, 0xFFFF0000u}, system{50, 50, 100, 100, 0xFF0000FFu};
    layers.normal.push_back(normal);
    layers.system.push_back(system);
    Composer().ComposeScene(false);
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"bg", "normal", "system"}));
    EXPECT_EQ(layers.orderChecks, 1);
    EXPECT_EQ(buttons.calls, (std::vector<std::string>{"draw"}));

    Picture work = bg;
    Paint(work, normal);
    ExpectScreen(Work(), work, "layers_work");
    Picture scene = work;
    Paint(scene, system);
    Paint(scene, buttons.button);
    ExpectScreen(SceneScreen(), scene, "layers_scene");

    // Without sprite 0 both screens start from the background colour.
    layers.background = nullptr;
    layers.normal.clear();
    layers.fillColour = 0x00336699;  // colour reference: red 0x99, green 0x66, blue 0x33
    Composer().ComposeScene(false);
    // A colour reference keeps red in its lowest byte and a pixel word keeps blue there, so the
    // outer bytes swap: 0x00336699 becomes 0x00996633. The point (600, 300) lies outside the
    // system block and the button.
    EXPECT_EQ(ScreenCopy(Work()).At(600, 300), 0x00996633u);
    EXPECT_EQ(ScreenCopy(SceneScreen()).At(600, 300), 0x00996633u);
    EXPECT_EQ(ScreenCopy(SceneScreen()).At(60, 60), system.colour);
}

TEST_F(ComposeTest, ScreenFilterPassesTheWorkScreenThroughItsWave) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        Picture bg = Pattern(2);
        layers.background = &bg;
        Run(variant == 0 ? "raster(1)" : "raster(2)");
        EXPECT_EQ(Composer().Filter().State(), kScreenFilterStarting);
        // A second wave is stepped beside the composer's own. It has to receive the same modes and
        // advances in the same order, or the two drift apart and the later comparisons fail.
        CScreenWave wave;
        auto expect = [&](int mode, bool advance, const char* name) {
            // Taken before ComposeScene, so the expected wave is drawn over the same earlier scene
            // contents that the composer starts from.
            Picture want = ScreenCopy(SceneScreen());
            if (variant == 0) wave.ScreenWaveRows(want.View(), bg.View(), mode, advance);
            else wave.ScreenWaveBands(want.View(), bg.View(), mode, advance);
            // The button goes on after the wave and is therefore not distorted. The work screen,
            // checked below, keeps the plain background.
            Paint(want, buttons.button);
            Composer().ComposeScene(advance);
            ExpectScreen(SceneScreen(), want, name);
            ExpectScreen(Work(), bg, std::string(name) + "_work");
        };
        // The first composition after the command uses the start mode and moves the filter from
        // starting to running; the later ones use the run mode.
        expect(kWaveStart, false, "filter_start");
        EXPECT_EQ(Composer().Filter().State(), kScreenFilterRunning);
        for (int i = 0; i < 5; ++i) expect(kWaveRun, true, "filter_run");
        // A redraw that does not advance shows the step as it is.
        expect(kWaveRun, false, "filter_redraw");
        // The next variant must begin with the filter off, since its fresh wave starts from the
        // beginning too.
        Composer().Reset();
    }
}

TEST_F(ComposeTest, RasterZeroWindsTheDistortionDownOrEndsItAtOnce) {
    Picture bg = Pattern(2);
    layers.background = &bg;
    Run("raster(1)");
    for (int i = 0; i < 40; ++i) Composer().ComposeScene(true);  // amplitude at its top
    // The test does not move the clock between this reading and the later one, so the time
    // measured passes inside the raster(0) run itself.
    const uint32_t began = CurrentTime();
    windows.calls.clear();
    Run("raster(0)");
    EXPECT_EQ(Composer().Filter().State(), kScreenFilterOff);
    // 64 down to 0 by 2 each redraw, at least 33 ms apart.
    const size_t frames = windows.calls.size();
    // 64 / 2 gives 32 redraws, and each one makes a single window call, so the length of the call
    // log is the frame count. At 33 ms each they take at least 1056 ms.
    EXPECT_EQ(frames, 32u);
    EXPECT_GE(CurrentTime() - began, 33u * frames);
    ExpectScreen(Display(), ScreenCopy(SceneScreen()), "wound_down");

    struct Case {
        bool background;
        int32_t displayMode;
    };
    // Two conditions skip the winding down: no background to distort, or skipping held. The filter
    // is then off at once and no redraw reaches the windows.
    for (const Case c : {Case{false, kDisplayTyping}, Case{true, kDisplaySkipHeld}}) {
        layers.background = c.background ? &bg : nullptr;
        host.displayMode = c.displayMode;
        Run("raster(2)");
        // One composition takes the filter past its starting state, so raster(0) meets a running
        // distortion.
        Composer().ComposeScene(true);
        windows.calls.clear();
        Run("raster(0)");
        EXPECT_EQ(Composer().Filter().State(), kScreenFilterOff);
        EXPECT_TRUE(windows.calls.empty());
    }
}

TEST_F(ComposeTest, IdleRedrawComposesOnlyALivingScene) {
    struct Case {
        const char* name;
        bool animated, filter;
        uint32_t wait;
        bool queued;
        bool redraws;
        int steps;
    };
    // An animation or the filter is enough to cause a redraw, unless a clip wait or a running
    // effect holds it back. Animations step only in the redraw of the animated case; the filter
    // case redraws with zero steps because nothing is animated.
    const Case cases[] = {
        {"still", false, false, 0, false, false, 0},
        {"animated", true, false, kWaitLinePrompt, false, true, 1},
        {"filter", false, true, 0, false, true, 0},
        {"clip", true, false, kWaitClip, false, false, 0},
        {"effect", true, false, kWaitEffect, true, false, 0},
    };
    Picture bg = Pattern(5);
    layers.background = &bg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset comes before the case's own settings because it also turns off the filter and
        // empties the queue, which would undo them.
        Composer().Reset();
        layers.animated = c.animated;
        layers.steps = 0;
        if (c.filter) Composer().StartScreenFilter(0);
        host.sceneWait = c.wait;
        // The time of 100000 is far beyond the 33 ms of this case's tick, so the cross fade is
        // still running when the idle redraw is decided.
        if (c.queued) Composer().Queue().Set(kEffectCrossFade, {0, 0, 1280, 720, 100000, int32_t(CurrentTime())});
        windows.calls.clear();
        windows.prompts = 0;
        TickAfter(33);
        EXPECT_EQ(windows.calls, c.redraws ? std::vector<std::string>{"draw"} : std::vector<std::string>{});
        EXPECT_EQ(layers.steps, c.steps);
        EXPECT_EQ(windows.prompts, 1);  // the prompt icon animates on every tick
        if (c.redraws) ExpectScreen(Display(), ScreenCopy(SceneScreen()), c.name);
    }
}

// A blink's wait is seeded at the draw that starts it: each tick draws the
// scene it shows, then advances the animations.
TEST_F(ComposeTest, ATickDrawsTheAnimationsThenAdvancesThem) {
    Picture bg = Pattern(5);
    layers.background = &bg;
    layers.animated = true;
    layers.calls.clear();
    TickAfter(33);
    // A fatal check, because front() and back() below must not be called on an empty list.
    ASSERT_FALSE(layers.calls.empty());
    EXPECT_EQ(layers.calls.front(), "bg");
    EXPECT_EQ(layers.calls.back(), "step");
    EXPECT_EQ(std::count(layers.calls.begin(), layers.calls.end(), "step"), 1);
}

TEST_F(ComposeTest, FrameUpdateFollowsTheSceneWait) {
    struct Case {
        uint32_t wait;
        bool active;
        std::vector<std::string> windowCalls, buttonCalls;
    };
    // The waits are bit flags, and the text log takes precedence: combined with the line prompt it
    // updates the log and leaves the window buttons alone. A selection updates both the window
    // buttons and the highlighted choice. When the pointer position reports inactive, even a line
    // prompt updates nothing.
    const Case cases[] = {
        {kWaitLinePrompt, true, {"buttons"}, {}},
        {kWaitPagePrompt, true, {"buttons"}, {}},
        {kWaitSelection, true, {"buttons"}, {"choice"}},
        {kWaitButton, true, {}, {"hover"}},
        {kWaitTextLog, true, {"log"}, {}},
        {kWaitTextLog | kWaitLinePrompt, true, {"log"}, {}},
        {kWaitRunning, true, {}, {}},
        {kWaitEffect, true, {}, {}},
        {kWaitLinePrompt, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        host.sceneWait = c.wait;
        host.active = c.active;
        windows.calls.clear();
        buttons.calls.clear();
        Composer().FrameUpdate();
        EXPECT_EQ(windows.calls, c.windowCalls);
        EXPECT_EQ(buttons.calls, c.buttonCalls);
    }
}

TEST_F(ComposeTest, FullScreenMenuFollowsThePointerNearTheTop) {
    struct Case {
        int screenMode, pointerY;
        bool shown;
        int changes;
    };
    // Half the menu bar's 20 pixels attaches the menu.
    const Case cases[] = {{1, 10, true, 1}, {1, 5, true, 1}, {2, 11, false, 2}, {2, 0, true, 3}, {0, 300, true, 3}};
    for (const Case& c : cases) {
        host.screenMode = c.screenMode;
        host.pointerY = c.pointerY;
        Composer().FrameUpdate();
        EXPECT_EQ(host.menuShown, c.shown) << c.pointerY;
        EXPECT_EQ(host.menuChanges, c.changes) << c.pointerY;
    }
    // While inactive the menu stays as it was, although height 400 would otherwise detach it.
    host.active = false;
    host.screenMode = 1;
    host.pointerY = 400;
    Composer().FrameUpdate();
    EXPECT_TRUE(host.menuShown);
}

TEST_F(ComposeTest, WindowTextClearsEmptyTheWindowAndReleaseTheWait) {
    struct Case {
        int32_t kind;
        uint32_t waitBefore, waitAfter;
        const char* call;
    };
    // Just the prompt's bit is released. In the last case the text log bit was set as well and
    // must survive the clear.
    const Case cases[] = {{kEffectTextClearRedraw, kWaitPagePrompt, 0, "clear+redraw"},
                          {kEffectTextClear, kWaitPagePrompt, 0, "clear"},
                          {kEffectTextClear, kWaitTextLog | kWaitPagePrompt, kWaitTextLog, "clear"}};
    for (const Case& c : cases) {
        host.sceneWait = c.waitBefore;
        windows.calls.clear();
        // Each case relies on the one before having emptied the queue, which the last check in the
        // loop confirms.
        Composer().Queue().Add(c.kind, {});
        TickAfter(33);
        EXPECT_EQ(windows.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(host.sceneWait, c.waitAfter);
        EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    }
}

TEST_F(ComposeTest, KindsWithoutAServiceAreDroppedWithoutHangingTheScript) {
    // A registered move pulled into slot 0 by a finished effect leaves the
    // line prompt alone; a kind nothing runs releases an effect wait.
    Composer().Queue().Add(kEffectFirstMove, {1, 2, 3, 4, 5});
    Composer().Queue().Finish();
    // Without the move in the running slot the tick below would prove nothing, so this check is
    // fatal.
    ASSERT_EQ(Composer().Queue().RunningKind(), kEffectFirstMove);
    host.sceneWait = kWaitLinePrompt;
    TickAfter(33);
    EXPECT_EQ(Composer().Queue().Slot(1).kind, kEffectNone);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitLinePrompt));

    // Here the wait belongs to the effect. Dropping the request without clearing kWaitEffect would
    // leave the script waiting for an end that never comes.
    Composer().Queue().Set(kEffectGauge, {});
    host.sceneWait = kWaitEffect;
    TickAfter(33);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(host.sceneWait, 0u);
}

class CountingService final : public IEffectService {
public:
    // The first call leaves the effect running and the second ends it through the composer. The
    // count is never reset, so every call from the second on ends the effect at once. The kind is
    // noted before EndEffect, as the request may not hold it afterwards.
    bool Service(EffectRequest& r, uint32_t, bool instant) override {
        ++calls;
        lastInstant = instant;
        lastKind = r.kind;
        if (composer && calls >= 2) composer->EndEffect(CSceneComposer::kFinalInPlace);
        return true;
    }
    CSceneComposer* composer = nullptr;
    int calls = 0, lastKind = 0;
    bool lastInstant = false;
};

TEST_F(ComposeTest, InstalledServicesRunTheirKinds) {
    CountingService service;
    service.composer = &Composer();
    // The range covers kind 43, which both halves of the test start.
    Composer().SetService(kEffectFirstSprite, kEffectLastSprite, &service);
    Composer().StartSpriteEffect(43, false, {2, 100, 100, 0, 0, 300, int32_t(CurrentTime())});
    EXPECT_EQ(Composer().Queue().RunningKind(), 43);
    // Skipping held is what makes the service see instant as true. The mode is not put back, so it
    // still applies to the second half of the test.
    host.displayMode = kDisplaySkipHeld;
    TickAfter(33);
    EXPECT_EQ(service.calls, 1);
    EXPECT_TRUE(service.lastInstant);
    // The service's second call ends the effect, which also clears the scene's wait.
    TickAfter(33);
    EXPECT_EQ(service.lastKind, 43);
    EXPECT_EQ(host.sceneWait, 0u);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);

    // Taken away again: the built-in handling ends it at once.
    Composer().SetService(kEffectFirstSprite, kEffectLastSprite, nullptr);
    Composer().StartSpriteEffect(43, false, {2, 100, 100, 0, 0, 300, int32_t(CurrentTime())});
    TickAfter(33);
    // A count still at 2 shows that the removed service was not called for the second effect.
    EXPECT_EQ(service.calls, 2);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
}

TEST_F(ComposeTest, LoadFadeCrossFadesToTheWholeSceneAndReturnsToTheSavedWait) {
    Picture old = Pattern(1), loaded = Pattern(2);
    ShowOldThenSet(old, loaded);
    Composer().KeepScenePicture();  // the picture before the load
    // The base screen holds the picture the fade starts from, so it is copied before the fade
    // replaces it.
    const Picture before = ScreenCopy(Base());
    host.textMode = 0;
    Composer().StartLoadFade(1, kWaitLinePrompt, false);
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitEffect));
    EXPECT_EQ(Composer().Queue().Running().Duration(), 500);
    EXPECT_EQ(Composer().Queue().Running().p[6], 1);
    // The scene with its top layer (the script button), not the work screen.
    const Picture scene = ScreenCopy(SceneScreen());
    // If the two screens were equal, the test could not tell a fade to the whole scene from a fade
    // to the work screen.
    ASSERT_FALSE(scene.pixels == ScreenCopy(Work()).pixels);
    // 250 of 500 ms gives the blend factor 0.5 used below.
    TickAfter(250);
    Picture want = ScreenCopy(Display());
    Picture from = before, to = scene;
    FadeBlend(want.View(), from.View(), to.View(), 0.5);
    ExpectScreen(Display(), want, "load_half");
    windows.calls.clear();
    buttons.calls.clear();
    TickAfter(250);
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitLinePrompt));
    ExpectScreen(Display(), scene, "load_end");
    // The base screen receives the finished scene too, so it no longer holds the picture from
    // before the load.
    ExpectScreen(Base(), scene, "load_end_base");
    EXPECT_EQ(windows.calls, std::vector<std::string>{"draw"});
    EXPECT_EQ(buttons.calls, std::vector<std::string>{"gauges"});
    // Saving and loading are switched off when the fade starts and on again when it ends. The list
    // is never cleared, so this has to be checked before the second fade adds to it.
    EXPECT_EQ(host.saveLoad, (std::vector<int>{0, 1}));

    // The quick load has the loaded picture on every screen from the start.
    ShowOldThenSet(old, loaded);
    Composer().KeepScenePicture();
    Composer().StartLoadFade(1, kWaitPagePrompt, true);
    // Checked before any tick. The scene copied during the first fade still serves as the expected
    // picture, because the background and the button are the same.
    ExpectScreen(Display(), scene, "quick_start");
    ExpectScreen(Base(), scene, "quick_start_base");
    TickAfter(500);
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitPagePrompt));
}

TEST_F(ComposeTest, ResetClearsEffectsMarkersAndScreens) {
    Picture bg = Pattern(1);
    layers.background = &bg;
    Run("bout(10)");
    // Run executes no line while the scene waits, so the first effect has to finish before the
    // next script can start.
    TickUntilDone();
    Run("raster(1)\nud(1, 100)");
    Composer().Reset();
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(Composer().Marker(), kMarkerNone);
    EXPECT_FALSE(Composer().FullRedrawPending());
    EXPECT_FALSE(Composer().Filter().On());
    // A new picture is all zero words, so the alpha bytes of the cleared screens must be zero as
    // well.
    const Picture black;
    for (VirtualScreen* s : {Display(), Base(), SceneScreen(), Work()}) ExpectScreen(s, black, "reset");
}

// The real sprite list behind the layer interface.
class SpriteHostStub final : public ISpriteHost {
public:
    int WindowOpacity() const override { return 100; }
    bool SkipsAnimationWait() const override { return true; }
    void KeepScenePicture() override {}
    void ShowScene() override {}
    bool ReaderAdvanced() override { return false; }
    void SaveGlobals(const NamedList&) override {}
};

// Fills the slot directly in place of loading a file. A buffer already in the slot is not
// released, so the slot must be empty on entry.
void FillSlot(ImageSlot& slot, int8_t kind, int w, int h, uint32_t pixel, const char* name) {
    slot.m_cKind = kind;
    slot.m_wWidth = uint16_t(w);
    slot.m_wHeight = uint16_t(h);
    slot.m_nPixSize = size_t(w) * h * 4;
    slot.m_pcPix = static_cast<uint8_t*>(EngineAlloc(slot.m_nPixSize));
    // Four bytes are written per pixel whatever the kind, so the 24-bit background is stored as
    // 32-bit words as well.
    for (size_t i = 0; i < size_t(w) * h; ++i) std::memcpy(slot.m_pcPix + i * 4, &pixel, 4);
    std::snprintf(slot.m_szName, sizeof slot.m_szName, "%s", name);
}

// The colours of BlendAlpha: d + ((s - d) x a >> 8) per channel.
uint32_t Over(uint32_t d, uint32_t s) {
    // Alpha 255 falls just short of opaque because of the shift by 8: 0x20 under 0xFF gives 32 +
    // (223 x 255 >> 8) = 32 + 222 = 254. Negative differences round down, so 0x20 under 0 gives 32
    // - 32 = 0. The result's top byte stays zero, which is why the test masks the screen's pixels
    // to 24 bits.
    const int a = int(s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int dc = int(d >> shift) & 0xFF, sc = int(s >> shift) & 0xFF;
        out |= uint32_t(dc + (((sc - dc) * a) >> 8)) << shift;
    }
    return out;
}

TEST_F(ComposeTest, SpriteLayersDrawTheSpriteListByLayerClass) {
    // The loader gets no buffers and no open archive, since the slots are filled by hand and no
    // picture is read.
    ReadBuffers buffers{};
    CArc archive;
    CPictureLoader loader(buffers, archive, "");
    SpriteHostStub spriteHost;
    CSceneSprites sprites(loader, "", spriteHost);
    sprites.CreateList(4);
    FillSlot(sprites.Sprite(0).m_Slot, kPicture24, kW, kH, 0xFF202020u, "bg");
    FillSlot(sprites.Sprite(1).m_Slot, kPicture32, 100, 100, 0xFF0000FFu, "ch");
    sprites.Sprite(1).m_sX = 200;
    FillSlot(sprites.Sprite(2).m_Slot, kPicture32, 50, 50, 0xFF00FF00u, "sys");
    sprites.Sprite(2).m_sX = 220;
    sprites.Sprite(2).m_cLayer = kLayerSystem;
    // Sprite 3 has no picture yet. As a system sprite it follows sprite 2 without breaking the
    // layer order, so the first composition raises no box.
    sprites.Sprite(3).m_cLayer = kLayerSystem;
    CSpriteLayers real(sprites);
    Composer().SetLayers(&real);
    Composer().SetButtons(nullptr);
    EXPECT_TRUE(real.BackgroundShown());
    EXPECT_TRUE(real.AnyNormalShown());
    EXPECT_FALSE(real.AnyAnimated());

    Composer().ComposeScene(false);
    const Picture work = ScreenCopy(Work()), scene = ScreenCopy(SceneScreen());
    // Sprite 1 covers columns 200 to 299 and sprite 2 covers 220 to 269. Column 230 therefore
    // shows both and column 290 just the character, which blends to 0x0000FE over the grey.
    const uint32_t character = Over(0xFF202020u, 0xFF0000FFu);
    EXPECT_EQ(work.At(5, 5), 0xFF202020u);
    EXPECT_EQ(work.At(230, 10) & 0xFFFFFF, character);
    EXPECT_EQ(scene.At(230, 10) & 0xFFFFFF, Over(character, 0xFF00FF00u));  // the system sprite over it
    EXPECT_EQ(scene.At(290, 10) & 0xFFFFFF, character);
    EXPECT_TRUE(boxLog.boxes.empty());

    // A normal sprite after a system sprite breaks the rule and is named.
    sprites.Sprite(3).m_cLayer = kLayerNormal;
    FillSlot(sprites.Sprite(3).m_Slot, kPicture32, 10, 10, 0xFFFFFFFFu, "late");
    Composer().ComposeScene(false);
    // One composition reports the order once, and the fatal check protects the access to the first
    // box. The text must name index 3, the late normal sprite, and not the system sprite before
    // it.
    ASSERT_EQ(boxLog.boxes.size(), 1u);
    EXPECT_NE(boxLog.boxes[0].Line().find("スプライトナンバー 3"), std::string::npos);
}

}  // namespace
}  // namespace ctest
