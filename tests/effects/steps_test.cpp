// The stepped sprite effects (shakes, quakes, squash and stretch, the
// tear) one scene tick at a time in an engine run in-process, and the
// rules every sprite effect shares: skipping ends it at once, and only the
// shakes and quakes keep the window shown.
#include <utility>

#include "effects/effects_fixture.h"
#include "engine/scene/effects/spriteeffects.h"
#include "text/text_fixture.h"

namespace effects {
namespace {

class EffectSteps : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        PlatePictures();
        Picture("bg.bmp", texttest::Solid(1280, 720, kBlue));
        Picture("red.bmp", texttest::Solid(kSquare, kSquare, kRed));
    }
    // The blue background and a red square at (200, 300), then `effect`
    // once the cut has been shown; returns when the effect has started.
    void Start(const std::string& effect, const std::string& window = "") {
        Script("::START\nnop\nspr(8)\nbgon(\"bg\",0,0)\nchon(1,\"red\",200,300,0,0)\nud(OL_CUTIN)\n" + window +
               "wait(100)\n" + effect + "\nwait(100000)\n::END\n");
        Boot();
        ASSERT_TRUE(RunUntilWait(kWaitTimer));
        ASSERT_TRUE(RunUntilWait(kWaitEffect));
    }
    const EffectRequest& Running() { return Scene().Composer()->Queue().Running(); }
    // Runs until the running effect has drawn its next step; false once
    // it has ended instead.
    bool NextStep() {
        const int32_t step = Running().p[efword::kStep];
        for (int turn = 0; turn < 100; ++turn) {
            RunFor(1);
            if (Running().kind == kEffectNone) return false;
            if (Running().p[efword::kStep] != step) return true;
        }
        ADD_FAILURE() << "no step";
        return false;
    }
    Frame Display() {
        Frame f;
        f.width = 1280;
        f.height = 720;
        f.rgb.resize(size_t(f.width) * f.height * 3);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const uint8_t* p = Pixel(x, y);
                uint8_t* o = &f.rgb[(size_t(y) * f.width + x) * 3];
                o[0] = p[2];
                o[1] = p[1];
                o[2] = p[0];
            }
        return f;
    }
    // Every step's offset: of the whole scene, or of the red square.
    std::vector<std::pair<int, int>> StepOffsets(bool scene) {
        std::vector<std::pair<int, int>> seen;
        while (NextStep()) {
            const Frame f = Display();
            if (scene) {
                seen.push_back(SceneShift(f));
            } else {
                const Box b = RedBox(f);
                seen.push_back({b.x0 - 200, b.y0 - 300});
            }
        }
        return seen;
    }
    // After the end: the scene whole and unshifted, the script going on.
    void ExpectEndedInPlace() {
        EXPECT_EQ(Running().kind, kEffectNone);
        const Frame f = Display();
        EXPECT_EQ(SceneShift(f), (std::pair<int, int>{0, 0}));
        const Box b = RedBox(f);
        EXPECT_EQ(b.x0, 200);
        EXPECT_EQ(b.y0, 300);
        EXPECT_NE(Wait(), uint32_t(kWaitEffect));
    }
};

using OffsetList = std::vector<std::pair<int, int>>;

TEST_F(EffectSteps, ShakesAndQuakesShiftTheSceneOrTheSpriteStepByStep) {
    // Quake 20 x 10 over 340 ms: 10 steps of trunc(20 - 2s), trunc(10 - s),
    // signs by s mod 4 (the larger amplitude first).
    const OffsetList quake = {{-20, -10}, {18, -9}, {-16, 8}, {14, 7}, {-12, -6},
                           {10, -5},   {-8, 4},  {6, 3},   {-4, -2}, {2, -1}};
    const OffsetList tallQuake = {{-10, -20}, {-9, 18}, {8, -16}, {7, 14}, {-6, -12},
                               {-5, 10},   {4, -8},  {3, 6},   {-2, -4}, {-1, 2}};
    const struct Case {
        const char* effect;
        bool scene;
        OffsetList offsets;
    } cases[] = {
        {"ef(-1,EF_SLR)", true, {{-8, 0}, {8, 0}, {-8, 0}, {8, 0}, {-8, 0}, {8, 0}}},
        {"ef(-1,EF_STB)", true, {{0, -8}, {0, 8}, {0, -8}, {0, 8}, {0, -8}, {0, 8}}},
        {"ef(-1,EF_RLR)", true, {{0, 8}, {8, 0}, {0, -8}, {-8, 0}}},
        {"ef(-1,EF_RRL)", true, {{0, 8}, {-8, 0}, {0, -8}, {8, 0}}},
        {"ef(1,EF_SLR)", false, {{-8, 0}, {8, 0}, {-8, 0}, {8, 0}, {-8, 0}, {8, 0}}},
        {"ef(1,EF_RRL)", false, {{0, 8}, {-8, 0}, {0, -8}, {8, 0}}},
        {"ef(-1,18,20,10,340)", true, quake},
        {"ef(-1,18,10,20,340)", true, tallQuake},
        {"ef(1,18,20,10,340)", false, quake},
        {"ef(1,29,20,10,330,2000)", false, quake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Start(c.effect);
        EXPECT_EQ(StepOffsets(c.scene), c.offsets);
        ExpectEndedInPlace();
        TearDown();
        SetUp();
    }
}

// Kind 19 over the scene gives each shown sprite the quake with its own
// signs: the background as computed, the next sprite with Y negated.
TEST_F(EffectSteps, QuakeOfEachSpriteTurnsTheSignsSpriteBySprite) {
    Start("ef(-1,19,20,10,330)");
    ASSERT_TRUE(NextStep());
    const Frame f = Display();
    EXPECT_EQ(SceneShift(f), (std::pair<int, int>{-20, -10}));
    const Box b = RedBox(f);
    EXPECT_EQ(b.x0, 200 - 20);
    EXPECT_EQ(b.y0, 300 + 10);
}

// Kind 29 over the scene crops instead of shifting: at step 0, offset
// (-20, -10), the window (0, 0, 1240, 700) fills the screen.
TEST_F(EffectSteps, CroppingQuakeStretchesAWindowOfTheSceneToTheScreen) {
    Start("ef(-1,29,20,10,330,2000)");
    ASSERT_TRUE(NextStep());
    const Frame f = Display();
    EXPECT_EQ(SceneShift(f), (std::pair<int, int>{0, 0}));
    const Box b = RedBox(f);
    EXPECT_EQ(b.x0, 206);  // the first column sampling x >= 200
    EXPECT_EQ(b.y0, 309);
    EXPECT_EQ(b.x1, 309);
}

TEST_F(EffectSteps, SquashesBlackenTheirBandStepByStep) {
    auto topBlack = [](const Frame& f) {
        int n = 0;
        while (n < 720 && f.At(640, n).b < 40) ++n;
        return n;
    };
    auto rightBlack = [](const Frame& f) {
        int n = 0;
        while (n < 1280 && f.At(1279 - n, 360).b < 40) ++n;
        return n;
    };
    const struct Case {
        const char* effect;
        int (*measure)(const Frame&);
        int unit;  // b = 45 k rows, e = 80 k columns
    } cases[] = {{"ef(-1,20)", topBlack, 45}, {"ef(-1,22)", rightBlack, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Start(c.effect);
        std::vector<int> bands, want;
        while (NextStep()) bands.push_back(c.measure(Display()));
        for (int s = 0; s < 16; ++s) want.push_back(c.unit * (s <= 7 ? s : 16 - s));
        EXPECT_EQ(bands, want);
        ExpectEndedInPlace();
        TearDown();
        SetUp();
    }
}

// At full strength (step 8, k = 8) each kind stretches the 100 x 100
// square at (200, 300) into its rectangle (v = c = 50), or stretches a part
// of the whole scene over the screen, taking the square along.
TEST_F(EffectSteps, SquashesAtFullStrengthFillTheirRectangles) {
    const struct Case {
        const char* effect;
        int x0, y0, x1, y1;
    } cases[] = {
        {"ef(1,20)", 150, 350, 349, 399}, {"ef(1,21)", 150, 300, 349, 349}, {"ef(1,22)", 200, 250, 249, 449},
        {"ef(1,23)", 250, 250, 299, 449}, {"ef(1,24)", 200, 250, 299, 399}, {"ef(1,25)", 200, 300, 299, 449},
        {"ef(1,26)", 200, 300, 349, 399}, {"ef(1,27)", 150, 300, 299, 399},
        // Rows 180-719, rows 0-539 and columns 0-639 of the scene over the
        // whole screen.
        {"ef(-1,24)", 200, 160, 299, 292}, {"ef(-1,25)", 200, 400, 299, 532}, {"ef(-1,26)", 399, 300, 598, 399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Start(c.effect);
        for (int s = 0; s <= 8; ++s) ASSERT_TRUE(NextStep());
        const Box b = RedBox(Display());
        EXPECT_EQ(b.x0, c.x0);
        EXPECT_EQ(b.y0, c.y0);
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        TearDown();
        SetUp();
    }
}

// The tear at step 3 (d = 135): left of x = 1200 - i the scene moved down
// and left by d, black above row d; right of it unchanged.
TEST_F(EffectSteps, TearMovesTheLeftOfTheDiagonal) {
    Start("ef(5,28)");
    for (int s = 0; s <= 3; ++s) ASSERT_TRUE(NextStep());
    const Frame f = Display();
    const Box b = RedBox(f);
    EXPECT_EQ(b.x0, 200 - 135);
    EXPECT_EQ(b.y0, 300 + 135);
    EXPECT_EQ(f.At(100, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(f.At(1250, 50), kBlue);
    int steps = 4;
    while (NextStep()) ++steps;
    EXPECT_EQ(steps, 16);
    ExpectEndedInPlace();
}

// While skipping, every sprite effect is at its end state after the first
// tick: moved, hidden or in place, the script no longer waiting.
TEST_F(EffectSteps, SkipEndsEverySpriteEffectAtOnce) {
    const struct Case {
        const char* effect;
        bool shown;
        int x, y;
    } cases[] = {
        {"ef(1,EF_L2R,200,300,400,4000)", true, 600, 300},
        {"ef(1,5,700,100,0,4000)", true, 700, 100},
        // Places past the 16-bit sprite record stop at its edge, not wrap.
        {"ef(1,5,100000,-100000,0,4000)", true, 32767, -32768},
        {"ef(1,7,700,100,0,4000)", false, 700, 100},
        {"ef(1,9,0,0,0,4000,50)", false, 200, 300},
        {"ef(1,30,250,350,0,4000)", false, 200, 300},
        {"ef(-1,18,20,10,3300)", true, 200, 300},
        {"ef(-1,27)", true, 200, 300},
        {"efex(1,11,900,50)\nefex(0,1,4000)", true, 900, 50},
        {"efex(1,13,900,50)\nefex(0,3,4000)", false, 900, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Start(c.effect);
        Scene().SetDisplayMode(kDisplaySkipToggled);
        RunFor(34);
        EXPECT_EQ(Running().kind, kEffectNone);
        EXPECT_NE(Wait(), uint32_t(kWaitEffect));
        const SceneSprite& s = Scene().Sprites()->Sprite(1);
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(s.m_sX, c.x);
        EXPECT_EQ(s.m_sY, c.y);
        for (int i = 1; i < kEffectSlots; ++i) EXPECT_EQ(Scene().Composer()->Queue().Slot(i).kind, kEffectNone);
        TearDown();
        SetUp();
    }
}

// Shakes and quakes leave the window shown; every other sprite effect
// hides it, and each makes the next window drawing show the whole screen.
TEST_F(EffectSteps, OnlyShakesAndQuakesKeepTheWindow) {
    const struct Case {
        const char* effect;
        bool windowStays;
    } cases[] = {{"ef(-1,EF_SLR)", true}, {"ef(-1,19,5,5,330)", true}, {"ef(-1,29,5,5,330)", true},
                 {"ef(1,EF_L2R,0,0,10,400)", false}, {"ef(-1,20)", false}, {"efex(1,11,0,0)\nefex(0,1,300)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Start(c.effect, "wnd(1,NUM)\nwnd(0,POS,100,500)\nwnd(0,SIZE,600,150)\nwndon\n");
        EXPECT_EQ(Messages().AnyWindowVisible(), c.windowStays);
        EXPECT_TRUE(Scene().Composer()->FullRedrawPending());
        TearDown();
        SetUp();
    }
}

// Seven moves fill the parallel slots; an eighth registration is dropped
// whole, so the picture it would have shown stays unshown.
TEST_F(EffectSteps, AnEighthRegistrationIsDropped) {
    std::string moves;
    for (int i = 0; i < 7; ++i) moves += "efex(1,11," + std::to_string(300 + 10 * i) + ",300)\n";
    Start(moves + "efex(2,12,500,300,\"red\",600,300)\nefex(0,1,400)");
    const CEffectQueue& q = Scene().Composer()->Queue();
    for (int i = 1; i < kEffectSlots; ++i) EXPECT_EQ(q.Slot(i).kind, kEffectFirstMove) << i;
    EXPECT_FALSE(Scene().Sprites()->Sprite(2).Shown());
    EXPECT_EQ(q.Slot(7).p[efexword::kToX], 360);
}

}  // namespace
}  // namespace effects
