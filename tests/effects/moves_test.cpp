// The timed sprite effects of "ef" and the parallel moves of "efex", seen
// in frames dumped at the start, the middle and after the end of a
// 4000 ms effect that starts between 1000 and 1100 ms.
#include "effects/effects_fixture.h"

namespace effects {
namespace {

constexpr uint32_t kStartMs = 1150;
constexpr uint32_t kMiddleMs = 3050;
constexpr uint32_t kEndMs = 5300;

// Where the red square is seen in a frame, and how strongly.
struct Seen {
    bool shown = false;
    int x = 0, y = 0;
    int red = -1;  // -1: not checked
};

void ExpectSeen(const Frame& f, const Seen& want, int tolerance, const char* phase) {
    SCOPED_TRACE(phase);
    const Box b = RedBox(f);
    ASSERT_EQ(b.Seen(), want.shown) << "box " << b.x0 << "," << b.y0;
    if (!want.shown) return;
    EXPECT_NEAR(b.x0, want.x, tolerance);
    EXPECT_NEAR(b.y0, want.y, tolerance);
    if (want.red >= 0) {
        EXPECT_NEAR(b.red, want.red, 25);
    }
}

TEST_F(EffectRun, EachMoveKindIsAtItsPlaceAtTheStartTheMiddleAndTheEnd) {
    struct Case {
        const char* name;
        const char* setup;
        const char* effect;
        Seen start, middle, end;
    };
    const char* shown = "chon(1,\"red\",200,300,0,0)\n";
    const Case cases[] = {
        {"slide right", shown, "ef(1,EF_L2R,200,300,400,4000)", {true, 200, 300, 255}, {true, 400, 300, 255},
         {true, 600, 300, 255}},
        {"slide left", shown, "ef(1,EF_R2L,800,300,400,4000)", {true, 800, 300, 255}, {true, 600, 300, 255},
         {true, 400, 300, 255}},
        {"slide down", shown, "ef(1,EF_T2B,200,100,400,4000)", {true, 200, 100, 255}, {true, 200, 300, 255},
         {true, 200, 500, 255}},
        {"slide up", shown, "ef(1,EF_B2T,200,500,400,4000)", {true, 200, 500, 255}, {true, 200, 300, 255},
         {true, 200, 100, 255}},
        {"move", shown, "ef(1,5,600,100,0,4000)", {true, 200, 300, 255}, {true, 400, 200, 255},
         {true, 600, 100, 255}},
        {"show and fade in", "", "ef(1,6,600,300,\"red\",4000,200,300)", {false}, {true, 400, 300, 128},
         {true, 600, 300, 255}},
        {"fade out and hide", shown, "ef(1,7,600,300,0,4000)", {true, 200, 300, 250}, {true, 400, 300, 128},
         {false}},
        // A centred sprite's target is corrected as "chon" corrects it:
        // RIGHT (959) less half the width.
        {"anchored target", "ch(1,6,1)\nchon(1,\"red\",CENTER,300,0,0)\n", "ef(1,5,RIGHT,300,0,4000)",
         {true, 590, 300, 255}, {true, 749, 300, 255}, {true, 909, 300, 255}},
        {"32-bit picture", "chon(1,\"red32\",200,300,0,0)\n", "ef(1,EF_L2R,200,300,400,4000)",
         {true, 200, 300, 255}, {true, 400, 300, 255}, {true, 600, 300, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect(c.setup, c.effect);
        const nlohmann::json s = RunDumping({kStartMs, kMiddleMs, kEndMs});
        EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
        ExpectSeen(FrameAt(kStartMs), c.start, 20, "start");
        ExpectSeen(FrameAt(kMiddleMs), c.middle, 20, "middle");
        ExpectSeen(FrameAt(kEndMs), c.end, 0, "end");
    }
}

// The ghost images: two copies at X + d and X - d, converging while they
// fade in (kind 8) or parting while they fade out (kind 9).
TEST_F(EffectRun, GhostImagesConvergeAndPart) {
    struct Case {
        const char* name;
        const char* setup;
        const char* effect;
        std::vector<int> middle, end;  // left edges along row 350
    };
    const Case cases[] = {
        {"converge", "", "ef(1,8,400,300,\"red\",4000,200)", {300, 500}, {400}},
        {"part", "chon(1,\"red\",400,300,0,0)\n", "ef(1,9,0,0,0,4000,200)", {300, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect(c.setup, c.effect);
        RunDumping({kMiddleMs, kEndMs});
        const std::vector<int> middle = RedRuns(FrameAt(kMiddleMs), 350);
        ASSERT_EQ(middle.size(), c.middle.size());
        for (size_t i = 0; i < middle.size(); ++i) EXPECT_NEAR(middle[i], c.middle[i], 20) << i;
        EXPECT_NEAR(RedBox(FrameAt(kMiddleMs)).red, 128, 25);
        EXPECT_EQ(RedRuns(FrameAt(kEndMs), 350), c.end);
    }
}

// Kind 30 turns a 200 x 50 bar about its centre: upright at the middle
// (about 90 degrees), hidden at the end.
TEST_F(EffectRun, RotationTurnsTheSpriteAboutTheCentreAndHidesIt) {
    Picture("bar.bmp", texttest::Solid(200, 50, kRed));
    Effect("chon(1,\"bar\",350,325,0,0)\n", "ef(1,30,450,350,1,4000)");
    RunDumping({kStartMs, kMiddleMs, kEndMs});
    const Box start = RedBox(FrameAt(kStartMs));
    EXPECT_NEAR(start.x1 - start.x0, 200, 8);
    EXPECT_NEAR(start.y1 - start.y0, 50, 16);
    const Box middle = RedBox(FrameAt(kMiddleMs));
    EXPECT_NEAR(middle.x1 - middle.x0, 50, 12);
    EXPECT_NEAR(middle.y1 - middle.y0, 200, 8);
    EXPECT_NEAR((middle.x0 + middle.x1) / 2, 450, 3);
    EXPECT_NEAR((middle.y0 + middle.y1) / 2, 350, 3);
    EXPECT_FALSE(RedBox(FrameAt(kEndMs)).Seen());
}

// Three sprites registered with "efex" move together when played; the
// script goes on only after the moves end (sprite 4 shows then).
TEST_F(EffectRun, EfexMovesSeveralSpritesTogetherAndWaitsForTheLast) {
    Effect("chon(1,\"red\",100,100,0,0)\nchon(2,\"red\",100,300,0,0)\nchon(3,\"red\",100,500,0,0)\n",
           "efex(1,11,500,100)\nefex(2,11,300,300)\nefex(3,13,900,500)\nefex(0,1,4000)\n"
           "chon(4,\"red\",1100,600,0,0)\nud(OL_CUTIN)");
    const nlohmann::json s = RunDumping({kStartMs, kMiddleMs, kEndMs});
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    const struct {
        uint32_t ms;
        std::vector<int> rows[3];  // left edges along rows 150, 350, 550
        bool fourth;
    } expected[] = {
        {kStartMs, {{100}, {100}, {100}}, false},
        {kMiddleMs, {{300}, {200}, {500}}, false},
        {kEndMs, {{500}, {300}, {}}, true},  // the third was marked to vanish
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ms);
        const Frame f = FrameAt(e.ms);
        for (int i = 0; i < 3; ++i) {
            const std::vector<int> runs = RedRuns(f, 150 + 200 * i);
            ASSERT_EQ(runs.size(), e.rows[i].size()) << "sprite " << i + 1;
            for (size_t k = 0; k < runs.size(); ++k) EXPECT_NEAR(runs[k], e.rows[i][k], 20) << "sprite " << i + 1;
        }
        EXPECT_EQ(f.At(1150, 650).r == 255, e.fourth);
    }
}

// "efex" 12 shows its picture first and plays with the fade in; "efex" 3
// fades the moving sprites out.
TEST_F(EffectRun, EfexShowsAndFades) {
    struct Case {
        const char* name;
        const char* setup;
        const char* effect;
        int middleRed;
        bool endShown;
    };
    const Case cases[] = {
        {"show and fade in", "", "efex(1,12,500,300,\"red\",100,300)\nefex(0,2,4000)", 128, true},
        {"fade out and vanish", "chon(1,\"red\",100,300,0,0)\n", "efex(1,13,500,300)\nefex(0,3,4000)", 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect(c.setup, c.effect);
        RunDumping({kMiddleMs, kEndMs});
        const Box middle = RedBox(FrameAt(kMiddleMs));
        ASSERT_TRUE(middle.Seen());
        EXPECT_NEAR(middle.x0, 300, 20);
        EXPECT_NEAR(middle.red, c.middleRed, 25);
        const Box end = RedBox(FrameAt(kEndMs));
        ASSERT_EQ(end.Seen(), c.endShown);
        if (c.endShown) {
            EXPECT_EQ(end.x0, 500);
        }
    }
}

}  // namespace
}  // namespace effects
