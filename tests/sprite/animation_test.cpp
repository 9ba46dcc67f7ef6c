// Frame strips, part animations with blinking and voice groups, and the
// sequence switch of "anmnum" with its wait.
#include <map>

#include "engine/scene/sprite/frames.h"
#include "engine/core/clock.h"
#include "platform/clock.h"
#include "sprite_fixture.h"

namespace {

uint32_t Colour(int k) { return 0xFF000000u | uint32_t(0x10 * (k + 1)) * 0x010101u; }

// Three 4 x 2 frames of colours 0x10.., 0x20.., 0x30...
Bytes Strip(const std::vector<PictureSequence>& seqs) {
    return FileStrip(3, {Solid(4, 2, Colour(0)), Solid(4, 2, Colour(1)), Solid(4, 2, Colour(2))}, seqs);
}

// An 8 x 6 figure: the base (frame 0), eyes of group 1 (frames 1, 2 at
// (2, 1), 3 x 2) that blink, and a mouth of group 2 (frame 3 at (2, 4),
// 3 x 1) that follows the voice.
constexpr uint32_t kBase = 0xFF204060, kEye1 = 0xFF0000FF, kEye2 = 0xFF00FF00, kMouth = 0xFFFF0000;
Bytes Figure() {
    std::vector<PartFrameSource> frames = {
        {0, 0, 0, Solid(8, 6, kBase)},
        {2, 1, 1, Solid(3, 2, kEye1)},
        {2, 1, 1, Solid(3, 2, kEye2)},
        {2, 4, 2, Solid(3, 1, kMouth)},
    };
    return FileParts(8, 6, frames, {{0, {0}}, {1, {0, 1, 2}}, {2, {0, 3}}});
}

// The script's generator as the blink seeds it (an independent copy).
int BlinkWait(uint32_t now) {
    uint32_t state = (now % 32767u) * 214013u + 2531011u;
    return int(((state >> 16) & 0x7FFFu) % 127u) + 1;
}

// An opaque colour blended over d (black by default): the blend law weighs
// by 255/256.
uint32_t Over(uint32_t bgra, uint32_t d = 0xFF000000u) {
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const int dc = int(d >> (8 * c)) & 0xFF, sc = int(bgra >> (8 * c)) & 0xFF;
        out |= uint32_t(dc + ((sc - dc) * 255 >> 8)) << (8 * c);
    }
    return out;
}

class SpriteAnimation : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        SetEngineClock(&clock);
    }
    void TearDown() override {
        SetEngineClock(nullptr);
        SpriteTest::TearDown();
    }
    SceneSprite& S(int i) { return Sprites().Sprite(i); }
    uint32_t DrawnAt(int index, int x, int y) {
        Target t(8, 6, 0xFF000000);
        Sprites().DrawSprite(index, t.View(), 0, 0, 0, 1, 255);
        return t.At(x, y);
    }
    plat::VirtualClock clock;
};

}  // namespace

TEST_F(SpriteAnimation, StripAdvancesOneEntryPerTickAndDrawingDoesNot) {
    WritePicture("anim.abm", Strip({{0, {0, 1, 2}}, {0, {2, 0}}}));
    Sprites().CreateList(2);
    Sprites().ShowSprite(1, "anim", 0, 0, 0, 0);
    EXPECT_TRUE(Sprites().AnyAnimatedShown());
    const uint32_t want[] = {Colour(0), Colour(1), Colour(2), Colour(0), Colour(1)};
    for (uint32_t colour : want) {
        EXPECT_EQ(DrawnAt(1, 0, 0), Over(colour));
        EXPECT_EQ(DrawnAt(1, 3, 1), Over(colour));  // drawing twice shows the same frame
        Sprites().Step(0);
    }
    // A hidden sprite does not advance.
    Run("choff(1)");
    const uint16_t pos = S(1).m_Slot.m_wSeqPos;
    Sprites().Step(0);
    EXPECT_EQ(S(1).m_Slot.m_wSeqPos, pos);
    EXPECT_FALSE(Sprites().AnyAnimatedShown());
}

TEST_F(SpriteAnimation, StripBackgroundOverBlackUnlessItCovers) {
    WritePicture("anim.abm", Strip({{0, {1}}}));
    Sprites().CreateList(1);
    Sprites().ShowBackground("anim", 2, 0);
    Target t(6, 2, 0x12345678);
    Sprites().DrawSprite(0, t.View(), 255);
    EXPECT_EQ(t.At(0, 0), 0u);  // cleared
    EXPECT_EQ(t.At(2, 0), Over(Colour(1)));
    Target covered(4, 2, 0x12345678);
    Sprites().DrawSprite(0, covered.View(), 0, 0, 0, 1, 255);
    EXPECT_EQ(covered.At(3, 1), Over(Colour(1), 0x12345678));  // drawn over what was there
}

TEST_F(SpriteAnimation, AnmnumWaitsForTheFirstFrameOfTheNewSequence) {
    WritePicture("anim.abm", Strip({{0, {0, 1, 2}}, {0, {2, 0}}, {0, {1}}}));
    Run("spr(2)\nchon(1,\"anim\",0,0,0,0)\nanmnum(1,1)");
    // Frames 0 -> 1 -> 2: two scenes shown, 64 ms apart.
    EXPECT_EQ(host.shows, 2);
    EXPECT_EQ(clock.NowMs(), 128u);
    EXPECT_EQ(S(1).m_Slot.m_wSeqNo, 1);
    EXPECT_EQ(S(1).m_Slot.m_wSeqPos, 0);
    EXPECT_EQ(DrawnAt(1, 0, 0), Over(Colour(2)));

    host.shows = 0;
    Run("anmnum(1,1)\nanmnum(1,99)");  // the current one: at once; 99 means the last (2)
    EXPECT_EQ(S(1).m_Slot.m_wSeqNo, 2);
    // Sequence 1 runs 2, 0, 2, ... and never shows frame 1: the wait gives up.
    EXPECT_EQ(host.shows, 150);

    host.shows = 0;
    host.skipWait = true;
    Run("anmnum(1,0)");
    EXPECT_EQ(host.shows, 0);
    EXPECT_EQ(S(1).m_Slot.m_wSeqNo, 0);

    host.skipWait = false;
    Run("anmnum(1,2)");  // frame 0 -> 1
    EXPECT_EQ(host.shows, 1);
    // Sequence 2 stays at frame 1 and never reaches 2: the reader's click ends the wait.
    host.shows = 0;
    host.advanceAtShow = 1;
    Run("anmnum(1,1)");
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(S(1).m_Slot.m_wSeqNo, 1);
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SpriteAnimation, PartsDrawTheBaseWithPatchesAndBlink) {
    WritePicture("face.abm", Figure());
    Sprites().CreateList(2);
    Sprites().ShowSprite(1, "face", 0, 0, 0, 0);
    const ImageSlot& slot = S(1).m_Slot;
    ASSERT_EQ(slot.m_cKind, kPictureParts);
    // At rest every part shows its patch: the whole base.
    for (auto [x, y] : {std::pair{0, 0}, {3, 2}, {3, 4}, {7, 5}})
        EXPECT_EQ(DrawnAt(1, x, y), Over(kBase)) << x << "," << y;

    // Blinking: the closed frame rests for the random wait plus the tick that
    // starts it, then frames 1 and 2 show for one tick each.
    const uint32_t now = 1000;
    const int wait = BlinkWait(now);
    std::vector<int> seen;
    for (int t = 0; t < wait + 4; ++t) {
        seen.push_back(PartFrameIndex(slot, 1, false));
        Sprites().Step(now);
    }
    std::vector<int> want(size_t(wait) + 1, 0);
    want.insert(want.end(), {1, 2, 0});
    EXPECT_EQ(seen, want);
    // Drawn: the eye frame over the base.
    while (PartFrameIndex(slot, 1, false) != 1) Sprites().Step(now);
    EXPECT_EQ(DrawnAt(1, 2, 1), Over(kEye1));
    EXPECT_EQ(DrawnAt(1, 1, 1), Over(kBase));
    // The voice group stays closed while its flag is off.
    EXPECT_EQ(DrawnAt(1, 3, 4), Over(kBase));
}

TEST_F(SpriteAnimation, BlinkWaitsBetween1And127Ticks) {
    WritePicture("face.abm", Figure());
    Sprites().CreateList(2);
    Sprites().ShowSprite(1, "face", 0, 0, 0, 0);
    const ImageSlot& slot = S(1).m_Slot;
    std::map<int, int> runs;  // length of each rest at frame 0
    int run = 0;
    for (uint32_t now = 0; now < 200000; now += 33) {
        if (PartFrameIndex(slot, 1, false) == 0) {
            ++run;
        } else if (run > 0) {
            ++runs[run];
            run = 0;
        }
        Sprites().Step(now);
    }
    ASSERT_GT(runs.size(), 20u);
    // The tick that starts a wait plus 1 to 127 waiting ticks.
    EXPECT_GE(runs.begin()->first, 2);
    EXPECT_LE(runs.rbegin()->first, 128);
}

TEST_F(SpriteAnimation, VoiceGroupsFollowTheLipSync) {
    WritePicture("T1face.abm", Figure());
    WritePicture("other.abm", Figure());
    Sprites().CreateList(3);
    Sprites().ShowSprite(1, "T1face", 0, 0, 0, 0);
    Sprites().ShowSprite(2, "other", 0, 0, 0, 0);
    EXPECT_TRUE(Sprites().ShowsLipSyncLayer());
    const uint8_t block[] = {0xE8, 3, 0, 0, 1, 0, 0, 0, 200, 0, 0, 0, 0x90, 1, 0, 0};  // 1000 ms, pause 200-400
    ASSERT_EQ(Sprites().LipSync().Load(block, sizeof block), 1);
    Sprites().LipSync().Start(5000);
    Sprites().SetMouthAnimation("t1", true);
    EXPECT_EQ(S(1).m_Slot.m_Parts.pGroups[2].bFree, 1);
    EXPECT_EQ(S(2).m_Slot.m_Parts.pGroups[2].bFree, 0);

    struct Case {
        uint32_t now;
        uint32_t mouth;
    } cases[] = {{5100, kMouth}, {5300, kBase}, {5500, kMouth}, {6000, kBase}, {4000, kBase}};
    for (const Case& c : cases) {
        // Step twice so that the mouth's sequence stands at frame 3 (it runs 0, 3, 0, ...).
        Sprites().Step(c.now);
        if (S(1).m_Slot.m_Parts.pGroups[2].nPos != 1) Sprites().Step(c.now);
        EXPECT_EQ(DrawnAt(1, 3, 4), Over(c.mouth)) << c.now;
        EXPECT_EQ(DrawnAt(2, 3, 4), Over(kBase)) << c.now;
    }
    Sprites().SetMouthAnimation("T1", false);
    Sprites().Step(5100);
    if (S(1).m_Slot.m_Parts.pGroups[2].nPos != 1) Sprites().Step(5100);
    EXPECT_EQ(DrawnAt(1, 3, 4), Over(kBase));
    Run("choff(-1)");
    EXPECT_FALSE(Sprites().ShowsLipSyncLayer());
}

TEST_F(SpriteAnimation, HidingOrReplacingAnimationsKeepsTheSceneFirst) {
    WritePicture("anim.abm", Strip({{0, {0, 1}}}));
    WritePicture("face.abm", Figure());
    WritePicture("still.abm", File32(Solid(2, 2, 0xFFFFFFFF)));
    Run("spr(3)\nchon(1,\"still\",0,0,0,0)\nchoff(1)");
    EXPECT_EQ(host.keeps, 0);
    Run("chon(1,\"anim\",0,0,0,0)\nchon(1,\"still\",0,0,0,0)");  // replacing a strip
    EXPECT_EQ(host.keeps, 1);
    Run("chon(2,\"face\",0,0,0,0)\nchoff(2)");  // a hide keeps only for frame strips
    EXPECT_EQ(host.keeps, 1);
    Run("chon(2,\"face\",0,0,0,0)\nchon(2,\"still\",0,0,0,0)");  // replacing any animation
    EXPECT_EQ(host.keeps, 2);
    Run("chon(1,\"anim\",0,0,0,0)\nbgoff\ncgoff\nchoff(2)");
    EXPECT_EQ(host.keeps, 5);
}
