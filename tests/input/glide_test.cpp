// The cursor glide: the 0.466 step rule, the switch, main-thread turns in
// virtual time, and the real thread.
#include <chrono>
#include <thread>

#include "engine/shell/mouseglide.h"
#include "engine/shell/screenmode.h"
#include "input_fixture.h"

namespace {

using Points = std::vector<plat::Point>;

Points Expected(std::initializer_list<std::pair<int, int>> list) {
    Points out;
    for (auto [x, y] : list) out.push_back(plat::Point{x, y});
    return out;
}

void ExpectPoints(const Points& got, const Points& want) {
    // The lengths must match before the loop indexes both lists; on a mismatch the assertion
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "turn " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "turn " << i;
    }
}

// From (0, 0) to (100, 50): each turn 0.466 of the rest, a coordinate whose
// step would be under a pixel jumps to the target (y at turn 7, x at 8).
const Points kGlideTo100x50 =
    Expected({{47, 23}, {71, 36}, {85, 42}, {92, 46}, {96, 48}, {98, 49}, {99, 50}, {100, 50}});

// The expected points fit a position that keeps its fraction between turns and is rounded only for
// the warp: x runs 46.6, 71.48, 84.77 and is seen as 47, 71, 85. Stepping on from the rounded 47
// would give 71.7, so 72 at the second turn.
TEST_F(InputTest, GlideConvergesByTheStepRule) {
    ASSERT_TRUE(Start());
    Keys().SetGlideEnabled(1);
    window->MovePointerLogical(0, 0);
    window->warps.clear();
    Keys().GlideCursorTo(100, 50);
    ASSERT_TRUE(Keys().Glide().Gliding());
    // Eight turns reach the target; the other four must add no warp, or the length check fails.
    for (int i = 0; i < 12; ++i) Keys().Glide().Turn();
    ExpectPoints(window->warps, kGlideTo100x50);
    EXPECT_FALSE(Keys().Glide().Gliding());
    EXPECT_EQ(Keys().CursorLogical().x, 100);
    EXPECT_EQ(Keys().CursorLogical().y, 50);

    // A target behind the cursor glides back the same way.
    window->warps.clear();
    Keys().GlideCursorTo(0, 0);
    while (Keys().Glide().Gliding()) Keys().Glide().Turn();
    ASSERT_FALSE(window->warps.empty());
    // 100 - 46.6 = 53.4, seen as 53.
    EXPECT_EQ(window->warps.front().x, 53);
    EXPECT_EQ(window->warps.back().x, 0);
    EXPECT_EQ(window->warps.back().y, 0);
}

TEST_F(InputTest, GlideTargetsAreLogical) {
    window->SetDesktop(1920, 1080);
    ASSERT_TRUE(Start());
    SetScreenMode(*process, kFullScreenCentered);
    Keys().SetGlideEnabled(1);
    window->MovePointerLogical(320, 180);  // client: logical (0, 0)
    window->warps.clear();
    Keys().GlideCursorTo(100, 50);
    while (Keys().Glide().Gliding()) Keys().Glide().Turn();
    ASSERT_FALSE(window->warps.empty());
    // Warps are in client coordinates: 100 + 320 and 50 + 180, the centred picture's offset added
    // to the logical target.
    EXPECT_EQ(window->warps.back().x, 420);
    EXPECT_EQ(window->warps.back().y, 230);
}

TEST_F(InputTest, GlideSwitchedOffOrInTheBackgroundDoesNotMoveTheCursor) {
    ASSERT_TRUE(StartEngine());
    window->MovePointerLogical(10, 10);
    window->warps.clear();
    Keys().SetGlideEnabled(0);
    Keys().GlideCursorTo(600, 300);
    EXPECT_FALSE(Keys().Glide().Gliding());
    // Long enough for about fifteen turns of 33 ms, so a glide that had started would show.
    RunUntil(clock.NowMs() + 500);
    EXPECT_TRUE(window->warps.empty());
    EXPECT_EQ(Core().m_Loop.m_CursorX, 10);

    Keys().SetGlideEnabled(1);
    window->SetProcessActive(false);
    Keys().GlideCursorTo(600, 300);
    EXPECT_FALSE(Keys().Glide().Gliding());
    // A glide refused in the background is dropped, not kept until the process is active again.
    window->SetProcessActive(true);
    RunUntil(clock.NowMs() + 500);
    EXPECT_TRUE(window->warps.empty());
}

TEST_F(InputTest, GlideTurnsEvery33VirtualMilliseconds) {
    ASSERT_TRUE(StartEngine());
    Keys().SetGlideEnabled(1);
    window->MovePointerLogical(0, 0);
    RunUntil(clock.NowMs() + 100);
    window->warps.clear();
    uint32_t start = clock.NowMs();
    Keys().GlideCursorTo(100, 50);
    size_t seen = 0;
    std::vector<uint32_t> at;
    // The glide needs about 8 x 33 = 264 ms; the limit ends the loop if it never arrives.
    while (Keys().Glide().Gliding() && clock.NowMs() - start < 2000) {
        // Steps of one millisecond date each warp exactly; two warps within one step would leave a
        // single time and fail the count below.
        RunUntil(clock.NowMs() + 1);
        if (window->warps.size() != seen) {
            seen = window->warps.size();
            at.push_back(clock.NowMs());
        }
    }
    ExpectPoints(window->warps, kGlideTo100x50);
    ASSERT_EQ(at.size(), kGlideTo100x50.size());
    // The request can fall anywhere within a turn period, so only the first gap may be shorter.
    EXPECT_LE(at[0] - start, CMouse::kTurnMs);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], CMouse::kTurnMs) << "turn " << i;
    // The frames see the cursor where the glide put it.
    EXPECT_EQ(Core().m_Loop.m_CursorX, 100);
    EXPECT_EQ(Core().m_Loop.m_CursorY, 50);
}

TEST(GlideThread, TurnsOnItsOwnUntilStopped) {
    plat::VirtualClock unused;
    plat::HeadlessWindow window(unused);
    CMouse mouse;
    mouse.SetWindow(&window);
    ASSERT_EQ(mouse.Start(), 0);
    mouse.Glide(0, 0, 100, 50);
    // Waits in real time, at most 5 seconds, since this glide runs without the virtual clock.
    for (int i = 0; i < 500 && mouse.Gliding(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mouse.Gliding());
    // Stop comes before reading the warps, which the mouse's own thread has been adding.
    mouse.Stop();
    ExpectPoints(window.warps, kGlideTo100x50);
}

}  // namespace
