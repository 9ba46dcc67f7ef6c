// The effect commands through a real script engine: what each queues, and
// the rules every effect start and end shares.
#include "compose_fixture.h"
#include "engine/graphics/weather/overlay.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/weather/effect.h"
#include "engine/scene/compose/commands.h"
#include "engine/core/clock.h"

namespace ctest {
namespace {

TEST_F(ComposeTest, UdKindsQueueTheirRequestWithDefaults) {
    struct Case {
        const char* args;
        int32_t kind, parameter;
    };
    // A parameter of 0 or below selects the default of the kind: 1000 for the fade, mask and zoom,
    // 12 for blinds and stripes. Numbers without an effect, such as 3, become a plain cut and lose
    // their parameter.
    const Case cases[] = {
        {"1, 0", kEffectCrossFade, 1000},      {"1, 250", kEffectCrossFade, 250},
        {"2, \"m\", 0", kEffectMask, 1000},    {"2, \"m\", 80", kEffectMask, 80},
        {"10, 0", kEffectBlindsLeft, 12},      {"13, 7", kEffectBlindsBottom, 7},
        {"15, 0", kEffectStripesLeft, 12},     {"18, 3", kEffectStripesBottom, 3},
        {"19, 0", kEffectZoomOld, 1000},       {"30, 600", kEffectEdgeMixHorizontal, 600},
        {"39, 40", kEffectSmallIrises, 40},    {"1, -5", kEffectCrossFade, 1000},
        {"0", kEffectCut, 0},                  {"3, 500", kEffectCut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The previous case ended with the effect wait set, so each one begins from no wait.
        host.sceneWait = 0;
        Run(std::string("ud(") + c.args + ")");
        const EffectRequest& r = Composer().Queue().Running();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.Duration(), c.parameter);
        // ud covers the whole screen, so the first four parameters are always the rectangle 0, 0,
        // 1280, 720 in these cases.
        EXPECT_EQ((std::vector<int32_t>{r.p[0], r.p[1], r.p[2], r.p[3]}), (std::vector<int32_t>{0, 0, 1280, 720}));
        // Holds only while the test clock stands still between the command and this check.
        EXPECT_EQ(r.Start(), CurrentTime());
        EXPECT_EQ(host.sceneWait, uint32_t(kWaitEffect));
        Composer().Reset();
    }
}

TEST_F(ComposeTest, CrossFadeWithParameterZeroTakesOneSecond) {
    Run("ud(1, 0)");
    // One millisecond before the default duration the fade must still be running; the next one
    // ends it.
    TickAfter(999);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectCrossFade);
    TickAfter(1);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
}

TEST_F(ComposeTest, EveryEffectStartAndEndFollowsTheSharedRules) {
    struct Case {
        const char* line;
        uint32_t waitBefore, waitDuring;
        int32_t textMode;
        std::vector<std::string> windowCalls;  // at the start
        bool fullRedraw;
    };
    // An effect started while one is pending waits on kWaitEffectPending2 instead of kWaitEffect.
    // ud only turns the windows off, while bout and win also ask for them to be restored.
    const Case cases[] = {
        {"ud(1, 100)", 0, kWaitEffect, 0, {"off"}, false},
        {"ud(1, 100)", kWaitEffectPending, kWaitEffectPending2, 0, {"off"}, false},
        {"bout(100)", 0, kWaitEffect, 1, {"off+restore"}, false},
        {"win(100)", kWaitEffectPending, kWaitEffectPending2, 2, {"off+restore"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host.sceneWait = c.waitBefore;
        host.textMode = c.textMode;
        host.saveLoad.clear();
        windows.calls.clear();
        // Cleared by hand so that a redraw left over from an earlier case cannot be taken for one
        // requested by this start.
        Composer().ClearFullRedraw();
        Run(c.line, c.waitBefore);
        EXPECT_EQ(host.sceneWait, c.waitDuring);
        EXPECT_EQ(windows.calls, c.windowCalls);
        EXPECT_EQ(Composer().FullRedrawPending(), c.fullRedraw);
        // Only text mode 0 switches saving and loading: 0 is recorded at the start and 1 at the
        // end. The other modes leave it alone throughout.
        EXPECT_EQ(host.saveLoad, c.textMode == 0 ? std::vector<int>{0} : std::vector<int>{});
        TickUntilDone();
        // The end keeps the 0x20000 bit of an effect started while one was
        // pending and clears every other wait.
        EXPECT_EQ(host.sceneWait, c.waitDuring & kWaitEffectPending2);
        EXPECT_EQ(host.saveLoad, c.textMode == 0 ? (std::vector<int>{0, 1}) : std::vector<int>{});
        Composer().Reset();
    }
}

TEST(SpriteEffectKinds, EfKindsMapToTheirRequests) {
    // The numbers run in three blocks with gaps between them: 1 to 9 add 38, 11 and 12 add 37, and
    // those from 16 to 30 add 34, so 28 gives 62. Numbers in the gaps or out of range give 0, no
    // request.
    const std::pair<int32_t, int32_t> cases[] = {{1, 39},  {4, 42},  {9, 47},  {11, 48}, {12, 49}, {16, 50},
                                                 {17, 51}, {18, 52}, {28, 62}, {30, 64}, {0, 0},   {10, 0},
                                                 {13, 0},  {15, 0},  {31, 0},  {-1, 0}};
    for (const auto& [ef, kind] : cases) EXPECT_EQ(SpriteEffectKind(ef), kind) << ef;
    // Covers the gaps too: 13 has no request but still counts as keeping the windows.
    for (int ef = 0; ef <= 31; ++ef)
        EXPECT_EQ(SpriteEffectKeepsWindows(ef), (ef >= 11 && ef <= 19) || ef == 29) << ef;
}

TEST_F(ComposeTest, SpriteEffectsWithoutTheirServiceAreDroppedAndReleaseTheWait) {
    Composer().StartSpriteEffect(39, false, {1, 0, 0, 200, 0, 400, int32_t(CurrentTime())});
    EXPECT_EQ(Composer().Queue().RunningKind(), 39);
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitEffect));
    // Unlike the commands in the table above, a sprite effect also asks for a full redraw.
    EXPECT_TRUE(Composer().FullRedrawPending());
    TickAfter(33);
    // With nothing registered to carry it out, the effect is dropped on the next tick. If the wait
    // were not released with it, the script would hang.
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(host.sceneWait, 0u);
}

TEST_F(ComposeTest, MovesRegisterSideBySideAndPlayingKeepsThem) {
    // The expression cycles through the move kinds: i = 1 gives 69, i = 2 gives 70 and i = 3 gives
    // 68. Slots are filled in order from 1, so slot 7 holds the seventh move.
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Composer().RegisterSpriteMove(67 + (i % 3) + 1, {i, 0, 0, 10, 20}));
    EXPECT_EQ(host.sceneWait, 0u);  // registering does not wait
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(Composer().Queue().Slot(7).p[0], 7);
    // Seven moves at most: the eighth finds no free slot.
    EXPECT_FALSE(Composer().RegisterSpriteMove(68, {9}));
    EXPECT_FALSE(Composer().RegisterSpriteMove(65, {9}));  // not a move

    Composer().StartSpriteEffect(66, false, {400, int32_t(CurrentTime())});
    EXPECT_EQ(Composer().Queue().RunningKind(), 66);
    EXPECT_EQ(Composer().Queue().Slot(1).kind, 69);  // playing keeps them
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitEffect));
    // Registering left the windows alone; only playing the moves turns them off.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"off"});
}

TEST_F(ComposeTest, FallAndFilterDriveTheWeatherAndTheOverlay) {
    CWeather weather;
    COverlay overlay;
    // Weather and overlay get the composer's own skip flag, through which a skip mode reaches
    // them.
    ASSERT_EQ(weather.Init(Composer().SkipFlag()), 1);
    overlay.Init(Composer().SkipFlag());
    Composer().SetWeather(&weather, &overlay);

    const std::pair<const char*, int> starts[] = {{"fall(1)", kWeatherSnow},
                                                  {"fall(3)", kWeatherPetals},
                                                  {"fall(7)", kWeatherSnow},
                                                  {"fall(-2)", kWeatherPetals}};
    for (const auto& [line, kind] : starts) {
        // Resets the weather so that the state and kind checked below come from this line and not
        // from the one before.
        weather.Reset();
        Run(line);
        EXPECT_EQ(weather.State(), kWeatherOn) << line;
        EXPECT_EQ(weather.Kind(), kind) << line;
    }
    Run("fall(0)");
    // fall(0) lets the weather fade out instead of removing it at once.
    EXPECT_EQ(weather.State(), kWeatherFading);

    // The weather is drawn over the scene screen, not into the work screen.
    weather.Reset();
    Run("fall(1)");
    Composer().SetButtons(nullptr);
    for (int i = 0; i < 80; ++i) Composer().ComposeScene(true);  // let the flakes fall into view
    const Picture work = ScreenCopy(Work()), scene = ScreenCopy(SceneScreen());
    // The buttons were detached above, so they cannot account for the difference between the two
    // screens.
    EXPECT_NE(work.pixels, scene.pixels);
    // In a skip mode the flakes neither move nor draw.
    host.displayMode = kDisplaySkipToggled;
    TickAfter(33);
    // The composer takes the skip mode over from the host during the tick, which is why one has to
    // pass before this check.
    EXPECT_EQ(*Composer().SkipFlag(), 1);
    Composer().ComposeScene(true);
    ExpectScreen(SceneScreen(), work, "weather_skipped");

    Run("filter(1, \"mist\", 2, -3)");
    ASSERT_EQ(boxLog.boxes.size(), 1u);
    EXPECT_EQ(boxLog.boxes[0].Line(), "ファイルオープンエラー|不正なグラフィック指定：mist");
    // The picture does not exist, so the overlay stays off, but the drift from the same command is
    // stored all the same.
    EXPECT_EQ(overlay.State(), kOverlayOff);
    EXPECT_EQ(overlay.DriftX(), 2);
    EXPECT_EQ(overlay.DriftY(), -3);
}

TEST_F(ComposeTest, WeatherIsDrawnOverEveryTransitionStepAndTheEnd) {
    // The weather reads no clock: a twin stepped alike gives the expected flakes.
    CWeather weather, twin;
    ASSERT_EQ(weather.Init(Composer().SkipFlag()), 1);
    // The twin gets no skip flag and is not known to the composer, so it moves only when the test
    // steps it.
    ASSERT_EQ(twin.Init(nullptr), 1);
    Composer().SetWeather(&weather, nullptr);
    Picture from = Pattern(1), to = Pattern(2);
    ShowOldThenSet(from, to);
    Run("fall(1)");
    twin.Start(0);
    // Both are stepped directly and equally often to bring flakes into view. One step more on
    // either side would shift the flakes and fail the comparisons below.
    for (int i = 0; i < 60; ++i) {
        weather.Update(1);
        twin.Update(1);
    }
    Run("ud(1, 1000)");
    TickAfter(500);
    Picture want = ScreenCopy(Display());
    // Half of the 1000 ms have passed, so the pictures mix at 0.5. The flakes go on after the
    // blend, since they lie over the transition and do not fade with it.
    FadeBlend(want.View(), from.View(), to.View(), 0.5);
    // Matches the single weather step the composer made during TickAfter(500).
    twin.Update(1);
    twin.Draw(want.View());
    ExpectScreen(Display(), want, "weather_step");
    Composer().Queue().Running().p[4] = 1;  // due now
    TickAfter(33);
    want = to;
    // The twin is drawn without another step: the tick that ends the transition shows the flakes
    // where they already were.
    twin.Draw(want.View());
    ExpectScreen(Display(), want, "weather_end");
}

}  // namespace
}  // namespace ctest
