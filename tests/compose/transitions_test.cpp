// Screen transitions and fades run on the virtual clock: the frame at a
// chosen progress is checked against the pixel law computed here from the
// old and the new picture.
#include <functional>

#include "compose_fixture.h"
#include "engine/graphics/transform/zoom.h"
#include "engine/graphics/transition/blur.h"
#include "engine/graphics/transition/dither.h"
#include "engine/graphics/transition/edgemix.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/transition/iris.h"
#include "engine/graphics/transition/mosaic.h"
#include "engine/graphics/transition/multiiris.h"
#include "engine/graphics/transition/rowwave.h"
#include "engine/graphics/transition/rulewipe.h"
#include "engine/graphics/transition/smear.h"
#include "engine/graphics/transition/squeeze.h"
#include "engine/graphics/transition/sweep.h"

namespace ctest {
namespace {

using Law = std::function<void(Picture& out, Picture& from, Picture& to)>;

// One row of the timed table. The command is always given 1000 ms, so `ms` also fixes the
// progress. A case with `before` makes the composer draw twice, and its checked frame must then
// also repaint whatever the earlier frame left behind.
struct TimedCase {
    const char* name;
    int ud;        // the "ud" kind
    uint32_t ms;   // time of the checked frame after the command (of 1000)
    // Both pictures are passed to every law, and one that ignores a parameter leaves it unnamed.
    // Pixels a law does not write stay as the old picture, which GrowNew relies on for the area
    // around its zoomed picture.
    Law law;       // out starts as the old picture
    uint32_t before = 0;  // an earlier step drawn first, when not 0
};

// p = 128 of 256 at 500 ms; the 512-scale kinds reach p = 128 at 125 ms
// (the old picture going) and p = 384 at 375 ms (the new one coming).
std::vector<TimedCase> TimedCases() {
    // Both constants stand for p = 128, on two scales. The clock and edge-mix kinds divide by 255
    // and get about 0.502, while the kinds using `half` divide by 256 and get exactly 0.5.
    const double half = 128.0 / 256.0, of255 = 128.0 / 255.0;
    return {
        {"CrossFade", 1, 500,
         [=](Picture& o, Picture& f, Picture& t) { FadeBlend(o.View(), f.View(), t.View(), half); }},
        {"ZoomOld", 19, 500,
         [](Picture& o, Picture& f, Picture&) { ZoomAboutCentre(o.View(), f.View(), 255.0 / 128, nullptr, true); }},
        {"ZoomNew", 20, 500,
         [](Picture& o, Picture&, Picture& t) { ZoomAboutCentre(o.View(), t.View(), 255.0 / 128, nullptr, true); }},
        {"ShrinkOld", 21, 500,
         [](Picture& o, Picture& f, Picture& t) {
             o = t;  // the first step shows the whole new picture under it
             // The scale runs down from 255: p = trunc(500 x 256 / 1000) = 128, which leaves 255 -
             // 128 = 127, so the old picture is drawn at 127/255, about half size.
             ZoomAboutCentre(o.View(), f.View(), 127.0 / 255, nullptr, true);
         }},
        {"ShrinkOldTwoSteps", 21, 500,
         [](Picture& o, Picture& f, Picture& t) {
             // At 250 ms p is 64 and the old picture is drawn at 191/255. By 500 ms it has shrunk
             // to 127/255, so the ring between the two sizes has to come from the new picture.
             o = t;  // the area the earlier, larger picture covered is new again
             ZoomAboutCentre(o.View(), f.View(), 127.0 / 255, nullptr, true);
         },
         250},
        {"GrowNew", 22, 500,
         [](Picture& o, Picture&, Picture& t) { ZoomAboutCentre(o.View(), t.View(), 128.0 / 255, nullptr, true); }},
        {"RotateOld", 23, 500,
         [](Picture& o, Picture& f, Picture&) { ZoomRotate(o.View(), f.View(), 255.0 / 128, 128 * 1.4117647); }},
        {"RotateNew", 24, 500,
         [](Picture& o, Picture&, Picture& t) { ZoomRotate(o.View(), t.View(), 255.0 / 128, 128 * 1.4117647); }},
        {"IrisClose", 25, 500,
         [](Picture& o, Picture& f, Picture& t) {
             o = t;  // the circle no longer reaches every row
             // The factor 2.8784313 x 255 is about 734, so the radius shrinks from there as p
             // grows. Here it is int(127 x 2.8784313) = 365.
             IrisWipe(o.View(), f.View(), t.View(), int(127 * 2.8784313));
         }},
        {"IrisCloseTwoSteps", 25, 800,
         [](Picture& o, Picture& f, Picture& t) {
             o = t;  // the rows the earlier, larger circle held are the new picture again
             // At 800 ms p = trunc(204.8) = 204, which leaves 255 - 204 = 51 and a radius of 146.
             // The step at 500 ms had drawn a radius of 365.
             IrisWipe(o.View(), f.View(), t.View(), int(51 * 2.8784313));
         },
         500},
        {"IrisOpen", 26, 500,
         [](Picture& o, Picture& f, Picture& t) { IrisWipe(o.View(), t.View(), f.View(), int(128 * 2.8784313)); }},
        {"Fan", 27, 500, [=](Picture& o, Picture& f, Picture& t) { FanWipe(o.View(), f.View(), t.View(), half); }},
        {"Clock", 28, 500, [=](Picture& o, Picture& f, Picture& t) { ClockWipe(o.View(), f.View(), t.View(), of255); }},
        {"EdgeMixVertical", 29, 500,
         [=](Picture& o, Picture& f, Picture& t) { EdgeMixVertical(o.View(), f.View(), t.View(), of255); }},
        {"EdgeMixHorizontal", 30, 500,
         [=](Picture& o, Picture& f, Picture& t) { EdgeMixHorizontal(o.View(), f.View(), t.View(), of255); }},
        {"MosaicOld", 31, 125, [=](Picture& o, Picture& f, Picture&) { Mosaic(o.View(), f.View(), half); }},
        {"MosaicNew", 31, 375, [=](Picture& o, Picture&, Picture& t) { Mosaic(o.View(), t.View(), half); }},
        {"BlurOld", 32, 125, [=](Picture& o, Picture& f, Picture&) { BlurHorizontal(o.View(), f.View(), half); }},
        {"BlurNew", 32, 375, [=](Picture& o, Picture&, Picture& t) { BlurHorizontal(o.View(), t.View(), half); }},
        {"Dither", 33, 500,
         [=](Picture& o, Picture& f, Picture& t) { DitherDissolve(o.View(), f.View(), t.View(), half); }},
        {"RowWave", 34, 125,
         [=](Picture& o, Picture& f, Picture&) {
             // A new phase is made on each call, so the expected frame does not depend on any case
             // run before it.
             WavePhase phase;
             RowWave(o.View(), f.View(), half, phase);
         }},
        {"SqueezeVertical", 35, 375,
         [=](Picture& o, Picture&, Picture& t) { SqueezeVertical(o.View(), t.View(), half); }},
        {"SqueezeHorizontal", 36, 125,
         [=](Picture& o, Picture& f, Picture&) { SqueezeHorizontal(o.View(), f.View(), half); }},
        {"Smear", 37, 125,
         [=](Picture& o, Picture& f, Picture&) {
             // The expected smear comes from a newly made generator. The frames can match only
             // while the composer's own smear yields the same picture as one starting from that
             // state, so a change to the seeding or to the order of draws shows up here.
             SmearRandom random;
             RandomSmear(o.View(), f.View(), half, random);
         }},
        {"SmearAverage", 38, 375,
         [=](Picture& o, Picture&, Picture& t) {
             SmearRandom random;
             RandomSmearAverage(o.View(), t.View(), half, random);
         }},
        {"SmallIrises", 39, 500,
         [=](Picture& o, Picture& f, Picture& t) {
             // MultiIrisWipe is given the old picture alone, so the new one has to be in `out`
             // before the call.
             o = t;
             MultiIrisWipe(o.View(), f.View(), half);
         }},
    };
}

class TimedTransition : public ComposeTest, public ::testing::WithParamInterface<TimedCase> {};

// Each case shows the old picture, sets the new one and starts the transition from a script line.
// It compares one frame with the law and then runs to the end, so a kind that draws a correct
// middle but never finishes, or finishes on the wrong picture, fails as well.
TEST_P(TimedTransition, FrameFollowsTheLaw) {
    const TimedCase& c = GetParam();
    Picture from = Pattern(1), to = Pattern(2);
    ShowOldThenSet(from, to);
    Run("ud(" + std::to_string(c.ud) + ", 1000)");
    ASSERT_EQ(host.sceneWait, uint32_t(kWaitEffect));
    if (c.before) TickAfter(c.before);
    // TickAfter takes the time since the last tick, not since the command. IrisCloseTwoSteps
    // therefore ticks 500 and then 800 - 500 = 300.
    TickAfter(c.ms - c.before);
    Picture want = from;
    c.law(want, from, to);
    ExpectScreen(Display(), want, c.name);
    // The script must still be held at the checked frame, otherwise the transition has ended too
    // early.
    EXPECT_EQ(host.sceneWait, uint32_t(kWaitEffect));
    // Whatever the law, the end shows the new picture and releases the script.
    TickUntilDone();
    ExpectScreen(Display(), to, std::string(c.name) + "_end");
    ExpectScreen(Base(), to, std::string(c.name) + "_base");
    EXPECT_EQ(host.sceneWait, 0u);
}

// GoogleTest builds test names from `name`, so each one must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Laws, TimedTransition, ::testing::ValuesIn(TimedCases()),
                         [](const ::testing::TestParamInfo<TimedCase>& i) { return std::string(i.param.name); });

// One row for the kinds that advance by a step at each service instead of by elapsed time. For
// kinds 10 to 13 `parameter` is the number of steps, and for 15 to 18 it is the spacing of the
// stripes. In both groups 0 gives 12.
struct StepCase {
    const char* name;
    int ud, parameter;
    int ticks;                          // services until the end
    bool columns;                       // the law picks columns (else rows)
    // Receives x when `columns` is set and y otherwise. The kinds that start at the right or
    // bottom edge count back from it: with a spacing of 100 on 1280 columns the first lines lie at
    // 1180, 1080 and so on, hence x % 100 == 80.
    std::function<bool(int)> newAtStep0;  // lines taken from the new picture at step 0
};

class SteppedTransition : public ComposeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SteppedTransition, StepZeroCopiesItsLinesAndTheRunTakesItsSteps) {
    const StepCase& c = GetParam();
    Picture from = Pattern(1), to = Pattern(2);
    ShowOldThenSet(from, to);
    Run("ud(" + std::to_string(c.ud) + ", " + std::to_string(c.parameter) + ")");
    // This single service draws step 0. It is the 1 added to the tick count below.
    TickAfter(40);
    Picture want = from;
    // Lines not picked by the predicate must still show the old picture, so a step that copies too
    // much fails just like one that copies too little.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (c.newAtStep0(c.columns ? x : y)) want.At(x, y) = to.At(x, y);
    ExpectScreen(Display(), want, c.name);
    // The total includes the service already made. BlindsRight with 8 steps therefore needs 7
    // more, and StripesLeft with a spacing of 100 needs 12 more to reach 13, which is 1280 / 100
    // rounded up.
    EXPECT_EQ(1 + TickUntilDone(), c.ticks);
    ExpectScreen(Display(), to, std::string(c.name) + "_end");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SteppedTransition,
    ::testing::Values(
        // A step count of 0 takes 12: the blinds reveal in 12 frames.
        StepCase{"BlindsLeft", 10, 0, 12, true, [](int x) { return x % 12 == 0; }},
        StepCase{"BlindsRight", 11, 8, 8, true, [](int x) { return x % 8 == 0 && x > 0; }},
        StepCase{"BlindsTop", 12, 5, 5, false, [](int y) { return y % 5 == 0; }},
        StepCase{"BlindsBottom", 13, 0, 12, false, [](int y) { return y % 12 == 0 && y > 0; }},
        // Stripes run until s x n passes the last column or row.
        StepCase{"StripesLeft", 15, 100, 13, true, [](int x) { return x % 100 == 0; }},
        StepCase{"StripesRight", 16, 100, 13, true, [](int x) { return x % 100 == 80; }},
        StepCase{"StripesTop", 17, 0, 60, false, [](int y) { return y % 12 == 0; }},
        StepCase{"StripesBottom", 18, 100, 8, false, [](int y) { return y % 100 == 20; }}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(ComposeTest, MaskTransitionFollowsTheRuleAndEndsAtHalfItsTime) {
    // The values wrap at 256, so the mask holds several bands and not one even ramp. At x = 1279,
    // y = 719 the sum is 255 + 719 = 974, which becomes 206.
    auto rule = [](int x, int y) { return (x / 5 + y) & 0xFF; };
    WriteMask("wipe", kW, kH, rule);
    Picture from = Pattern(1), to = Pattern(2);
    ShowOldThenSet(from, to);
    Run("ud(2, \"wipe\", 0)");
    ASSERT_EQ(Composer().Queue().RunningKind(), kEffectMask);
    // The third argument of the command was 0, which selects the default of 1000 ms.
    EXPECT_EQ(Composer().Queue().Running().Duration(), 1000);
    EXPECT_STREQ(Composer().Mask().m_szName, "wipe.msk");

    // The same rule is laid out as one byte per pixel with rows kW bytes apart, so the law reads
    // the values that were written to the mask file.
    std::vector<uint8_t> bytes(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) bytes[size_t(y) * kW + x] = uint8_t(rule(x, y));
    const PixelView ruleView{bytes.data(), kW, kH, kW, 1, nullptr};
    TickAfter(250);  // p = 2 x trunc(250 x 512 / 1000) = 256
    Picture want = from;
    RuleWipe(want.View(), from.View(), to.View(), ruleView, 256.0 / 512);
    ExpectScreen(Display(), want, "mask_256");

    // trunc(499 x 512 / 1000) = 255, so p = 510, just short of the 512 that ends the run. One
    // millisecond more gives 256 and p = 512.
    TickAfter(249);  // 499 ms: still running
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectMask);
    TickAfter(1);  // 500 ms: p = 512, done
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(host.sceneWait, 0u);
    ExpectScreen(Display(), to, "mask_end");
}

TEST_F(ComposeTest, MissingMaskShowsTheMessageAndKeepsThePreviousMask) {
    WriteMask("first", 64, 36, [](int x, int) { return x * 4; });
    Run("ud(2, \"first\", 100)");
    TickUntilDone();
    // Drops anything logged during the first transition, so that the count below covers the
    // missing mask alone.
    boxLog.boxes.clear();
    Run("ud(2, \"gone\", 100)");
    ASSERT_EQ(boxLog.boxes.size(), 1u);
    EXPECT_EQ(boxLog.boxes[0].Line(), "ファイルオープンエラー|不正なグラフィック指定：gone.msk");
    EXPECT_STREQ(Composer().Mask().m_szName, "first.msk");
    // The failed load does not cancel the command: the transition is running, with the earlier
    // mask still in place.
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectMask);
}

TEST_F(ComposeTest, InstantCompletionEndsALongCrossFadeAtTheNextTick) {
    struct Case {
        int32_t displayMode;
        bool transitionsOff;
        bool instant;
    };
    // Either skip mode or switched-off transitions complete the fade at once. Typing mode and
    // page-at-once mode do not do so by themselves.
    const Case cases[] = {{kDisplaySkipHeld, false, true},
                          {kDisplaySkipToggled, false, true},
                          {kDisplayTyping, true, true},
                          {kDisplayTyping, false, false},
                          {kDisplayPageAtOnce, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayMode);
        Picture from = Pattern(1), to = Pattern(2);
        ShowOldThenSet(from, to);
        host.displayMode = c.displayMode;
        host.transitionsOff = c.transitionsOff;
        // A case that is not instant leaves the script waiting on the effect, so the wait is
        // cleared before the next command is run.
        host.sceneWait = 0;
        Run("ud(1, 3000)");
        // 33 of 3000 ms is about one percent of the fade, so an effect that has ended by now was
        // cut short and did not run out.
        TickAfter(33);
        EXPECT_EQ(Composer().Queue().RunningKind() == kEffectNone, c.instant);
        EXPECT_EQ(host.sceneWait, c.instant ? 0u : uint32_t(kWaitEffect));
        if (c.instant) ExpectScreen(Display(), to, "instant");
        // The cases that are not instant still have most of their 3 seconds to go, and that fade
        // must not run on into the next case.
        Composer().Reset();
    }
}

TEST_F(ComposeTest, BlackOutLeavesTheScreenBlackAndBlackInFadesTheNewSceneIn) {
    Picture old = Pattern(1), next = Pattern(3);
    layers.background = &old;
    Run("bout(500)");
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectBlackOut);
    // The command has already composed the scene before any tick. A copy is taken because the end
    // of the black-out turns the scene screen itself black.
    Picture scene = ScreenCopy(SceneScreen());
    EXPECT_EQ(scene.At(5, 5), old.At(5, 5));
    TickAfter(250);  // p = 128: every colour channel 128 darker
    Picture want = scene;
    ShiftColours(want.View(), scene.View(), -128);
    ExpectScreen(Display(), want, "bout_half");
    TickAfter(250);
    EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
    EXPECT_EQ(Composer().Marker(), kMarkerBlack);
    // A newly made Picture serves as the all-black one.
    Picture black;
    ExpectScreen(Display(), black, "bout_display");
    ExpectScreen(SceneScreen(), black, "bout_scene");
    ExpectScreen(Base(), black, "bout_base");

    // A living scene does not undo the black-out while the marker is set.
    layers.animated = true;
    TickAfter(40);
    ExpectScreen(Display(), black, "bout_idle");
    layers.animated = false;

    // The background is held by pointer, so the pictures have to outlive the ticks that draw them.
    // Swapping it while the marker is set gives the fade-in a different scene to bring up.
    layers.background = &next;
    host.sceneWait = 0;
    Run("bin(0)");
    scene = ScreenCopy(SceneScreen());
    EXPECT_EQ(scene.At(5, 5), next.At(5, 5));
    TickAfter(500);  // 1000 ms by default: p = 128, shift 128 - 256
    want = scene;
    ShiftColours(want.View(), scene.View(), -128);
    ExpectScreen(Display(), want, "bin_half");
    TickAfter(500);
    EXPECT_EQ(Composer().Marker(), kMarkerNone);
    ExpectScreen(Display(), scene, "bin_end");
    // The finished scene must reach the base screen too, replacing the black that the black-out
    // left there.
    ExpectScreen(Base(), scene, "bin_base");
}

TEST_F(ComposeTest, WhiteOutSetsTheWhiteMarkerAndATransitionStartsFromWhite) {
    Picture old = Pattern(1), next = Pattern(2);
    layers.background = &old;
    Run("wout(100)");
    Picture scene = ScreenCopy(SceneScreen());
    TickAfter(50);
    Picture want = scene;
    ShiftColours(want.View(), scene.View(), 128);
    ExpectScreen(Display(), want, "wout_half");
    TickUntilDone();
    // The marker outlives the fade. It is why the cross-fade below has to begin from white,
    // although a scene with the old picture was shown before.
    EXPECT_EQ(Composer().Marker(), kMarkerWhite);

    layers.background = &next;
    host.sceneWait = 0;
    Run("ud(1, 1000)");
    TickAfter(500);
    Picture white;
    FillRect(white.View(), 0, 0, kW, kH, 0xFFFFFF);
    want = white;
    // At 500 of 1000 ms p is 128 of 256, so white and the new picture are mixed in equal parts.
    FadeBlend(want.View(), white.View(), next.View(), 0.5);
    ExpectScreen(Display(), want, "white_to_next");
}

TEST_F(ComposeTest, CutShowsTheWholeSceneAtTheNextTick) {
    Picture from = Pattern(1), to = Pattern(2);
    ShowOldThenSet(from, to);
    // The sprite covers columns and rows 100 to 149, so the pixel read at (120, 120) lies inside
    // it and proves that the system layer was drawn too.
    layers.system.push_back({100, 100, 50, 50, 0xFF0000FFu});
    // None of these numbers belongs to a transition tested above: 0, the gap at 14, one past 39
    // and a negative one. All of them must end up as a plain cut.
    for (const char* line : {"ud(0)", "ud(14)", "ud(40)", "ud(-3)"}) {
        SCOPED_TRACE(line);
        host.sceneWait = 0;
        windows.calls.clear();
        Run(line);
        EXPECT_EQ(Composer().Queue().RunningKind(), kEffectCut);
        TickAfter(33);
        EXPECT_EQ(Composer().Queue().RunningKind(), kEffectNone);
        EXPECT_EQ(host.sceneWait, 0u);
        Picture scene = ScreenCopy(SceneScreen());
        EXPECT_EQ(scene.At(120, 120), 0xFF0000FFu);
        ExpectScreen(Display(), scene, "cut_display");
        ExpectScreen(Base(), scene, "cut_base");
        // The log was emptied at the start of this pass, so the list must match exactly: the
        // windows are switched off once and then drawn once, in that order.
        EXPECT_EQ(windows.calls, (std::vector<std::string>{"off", "draw"}));
    }
}

}  // namespace
}  // namespace ctest
