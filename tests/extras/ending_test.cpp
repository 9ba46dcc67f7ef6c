// The ending list reads its five globals, and the brand logo runs before
// the title and can be skipped.
#include <set>

#include "engine/screens/blandlogo.h"
#include "engine/screens/endmode.h"
#include "extras/extra_fixture.h"

namespace extrastest {
namespace {

class Ending : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        Picture("endm_bk.bmp", Solid(1280, 720, {0xE0, 0xF0, 0xF8}));
    }
};

TEST_F(Ending, OnlyAnIntegerOneCountsAsSeen) {
    // end03 holds 2 and end04 a text: neither counts.
    Story("global(%end01,1)\nglobal(%end03,2)\nglobal($end04,\"1\")\nglobal(%END05,1)\n");
    Boot();
    RunFor(200);
    const Seen seen = Open(kScreenEndingList);
    EXPECT_EQ(seen.kind, "ending");
    EXPECT_EQ(seen.page, 0b10001);
}

TEST_F(Ending, NoEndingSeenShowsFiveUnknownLines) {
    Story("");
    Boot();
    RunFor(100);
    const Seen seen = Open(kScreenEndingList);
    EXPECT_EQ(seen.kind, "ending");
    EXPECT_EQ(seen.page, 0);
}

TEST_F(Ending, AClickThatComesAndGoesBetweenTwoPollsLeavesTheList) {
    Story("");
    Boot();
    RunFor(100);
    const uint32_t at = clock.NowMs() + 800;
    const std::string tap = std::to_string(at) + " down lbutton\n" + std::to_string(at) + " up lbutton\n";
    std::vector<plat::InputEvent> events;
    std::string error;
    ASSERT_TRUE(plat::ParseInputScript(tap, events, error)) << error;
    window->SetInputEvents(std::move(events));
    // Left running, the game is ended under it and the screen fails.
    Core().m_AfterFrame = [&] {
        if (clock.NowMs() > at + 3000) Core().m_Loop.m_QuitFlag = 1;
    };
    EXPECT_TRUE(Core().OpenScreen(kScreenEndingList));
    Core().m_AfterFrame = nullptr;
    EXPECT_LT(clock.NowMs(), at + 3000);
}

TEST_F(Ending, AMissingBackgroundEndsTheScreen) {
    std::filesystem::remove(game / "GRP" / "endm_bk.bmp");
    Story("");
    Boot();
    RunFor(100);
    EXPECT_FALSE(Core().OpenScreen(kScreenEndingList));
}

class Logo : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        Picture("ld_logo.bmp", Solid(1280, 720, {0x20, 0x80, 0xF0}));
        Picture("ld_logo2.bmp", Solid(1280, 720, {0xF0, 0x80, 0x20}));
    }
    // Boots with `events` and records the logos the screen showed.
    int LogosSeen(std::vector<plat::InputEvent> events) {
        int logos = 0;
        if (!Start()) return -1;
        Core().m_AfterFrame = [&] {
            if (const IProgMode* s = Core().ActiveScreen()) logos |= 1 << s->DumpPage();
        };
        window->SetInputEvents(std::move(events));
        Core().PreLoop();
        Core().m_AfterFrame = nullptr;
        return logos;
    }
};

TEST_F(Logo, BothLogosShowAndTheTitleFollows) {
    const uint32_t start = clock.NowMs();
    EXPECT_EQ(LogosSeen({}), 0b110);
    // Two fades in and a second under each logo at the least.
    EXPECT_GE(clock.NowMs() - start, 2000u);
}

TEST_F(Logo, CancelDuringTheFirstFadeSkipsBoth) {
    plat::InputEvent down;
    down.timeMs = clock.NowMs() + 100;
    down.kind = plat::InputEvent::Down;
    down.key = plat::kKeySpace;
    plat::InputEvent up = down;
    up.timeMs += 40;
    up.kind = plat::InputEvent::Up;
    EXPECT_EQ(LogosSeen({down, up}) & 0b100, 0);
}

TEST(LogoGreeting, EverySpeakerCanBeDrawn) {
    std::set<std::string> speakers;
    for (uint32_t seed = 0; seed < 200; ++seed) speakers.insert(CBlandLogo::Greeting(seed));
    EXPECT_EQ(speakers.size(), 7u);
    EXPECT_TRUE(speakers.count("aa_sys00") && speakers.count("bc_sys00"));
}

}  // namespace
}  // namespace extrastest
