// The gallery lists and the CG gallery: a thumbnail stays locked until a
// global of its picture's name exists, its counter counts the group, and
// the viewer shows the unlocked pictures of a group in turn.
#include <cstring>

#include "engine/screens/cgmode.h"
#include "engine/screens/gallerylist.h"
#include "extras/extra_fixture.h"

namespace extrastest {
namespace {

void Word(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Records of (name, group word at 36, scene word at 44).
std::vector<uint8_t> Records(const std::vector<std::pair<std::string, int>>& records, bool scene) {
    std::vector<uint8_t> out;
    for (const auto& [name, value] : records) {
        uint8_t field[32] = {};
        std::memcpy(field, name.data(), std::min<size_t>(name.size(), 32));
        out.insert(out.end(), field, field + 32);
        Word(out, 0);
        Word(out, scene ? 0 : value);
        Word(out, 0);
        Word(out, scene ? value : 0);
    }
    return out;
}

TEST(GalleryList, CountsAreTrustedOnlyAsFarAsTheRecordsGo) {
    struct Case {
        const char* what;
        int records, countWord, groupWord;
        size_t wantRecords;
        int wantGroups;
    };
    const Case cases[] = {
        {"as written", 3, 3, 2, 3, 2},
        {"a count past the records", 2, 40, 2, 2, 2},
        {"a negative group count", 1, 1, -5, 1, 0},
        {"more groups than ten pages", 1, 1, 500, 1, kGalleryMaxThumbnails},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> recs;
        for (int i = 0; i < c.records; ++i) recs.push_back({"ev0" + std::to_string(i), i / 2});
        std::vector<uint8_t> bytes = Records(recs, false);
        Word(bytes, uint32_t(c.countWord));
        Word(bytes, uint32_t(c.groupWord));
        GalleryList list;
        ASSERT_TRUE(ParseCgList(bytes.data(), bytes.size(), list)) << c.what;
        EXPECT_EQ(list.records.size(), c.wantRecords) << c.what;
        EXPECT_EQ(list.groups, c.wantGroups) << c.what;
    }
    GalleryList list;
    const uint8_t tiny[5] = {};
    EXPECT_FALSE(ParseCgList(tiny, sizeof tiny, list));
}

TEST(GalleryList, ASceneListSeesOnlyTheCountsLowByte) {
    std::vector<std::pair<std::string, int>> recs;
    for (int i = 0; i < 300; ++i) recs.push_back({"hm" + std::to_string(i), i + 1});
    std::vector<uint8_t> bytes = Records(recs, true);
    Word(bytes, 300);
    GalleryList list;
    ASSERT_TRUE(ParseSceneList(bytes.data(), bytes.size(), list));
    EXPECT_EQ(list.records.size(), 44u);
    EXPECT_EQ(list.records[3].group, 4);
    // A 32-byte name without its NUL stays within its field.
    EXPECT_EQ(list.records[0].name, "hm0");
}

constexpr Rgb kThumbs{0x40, 0xA0, 0x40};
constexpr Rgb kLocked{0x50, 0x50, 0x50};

class CGGallery : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        Picture("cgm_bk0.bmp", Solid(1280, 720, {0x30, 0x20, 0x10}));
        Picture("cgm_cp.abm", Solid(870, 444, {0xF0, 0xF0, 0xF0}));
        Picture("cgm000.bmp", Solid(768, 432, kThumbs));
        Picture("cgm_no.abm", Solid(256, 144, kLocked));
        Picture("ev01.bmp", Solid(1280, 720, {0x00, 0x00, 0xFF}));
        Picture("ev02.bmp", Solid(1280, 720, {0x00, 0xFF, 0x00}));
        Picture("ev03.bmp", Solid(1280, 720, {0xFF, 0x00, 0x00}));
        // Group 1: ev01, ev02, ev03; group 2: ev04.
        std::vector<uint8_t> list = Records({{"ev01", 1}, {"ev02", 1}, {"ev03", 1}, {"ev04", 2}}, false);
        Word(list, 4);
        Word(list, 2);
        std::ofstream(game / "cglist00.dat", std::ios::binary).write(reinterpret_cast<const char*>(list.data()), list.size());
    }
    // Opens the gallery and reads slot counts in its third pass.
    struct Slots {
        bool unlocked[2];
        int shown[2], total[2];
    };
    Slots Look() {
        Slots s{};
        Core().m_AfterFrame = [&] {
            const auto* cg = dynamic_cast<const CCGMode*>(Core().ActiveScreen());
            if (!cg) return;
            for (int i = 0; i < 2; ++i) s.unlocked[i] = cg->SlotUnlocked(i), s.shown[i] = cg->UnlockedCount(i), s.total[i] = cg->TotalCount(i);
            Core().m_Loop.m_QuitFlag = 1;
        };
        Core().OpenScreen(kScreenCGGallery);
        Core().m_AfterFrame = nullptr;
        Core().m_Loop.m_QuitFlag = 0;
        return s;
    }
    Rgb At(int x, int y) {
        const uint8_t* p = Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(CGGallery, AThumbnailStaysLockedUntilItsGlobalIsSet) {
    Story("");
    Boot();
    RunFor(100);
    Slots before = Look();
    EXPECT_FALSE(before.unlocked[0]);
    EXPECT_FALSE(before.unlocked[1]);
    EXPECT_EQ(before.total[0], 3);

    // Two of the group's three pictures seen (the name's case is the
    // script's own): the counter reads 2/3.
    Core().Script()->Globals().AddInt("EV01", 1);
    Core().Script()->Globals().AddInt("ev03", 1);
    Slots after = Look();
    EXPECT_TRUE(after.unlocked[0]);
    EXPECT_FALSE(after.unlocked[1]);
    EXPECT_EQ(after.shown[0], 2);
    EXPECT_EQ(after.total[0], 3);
}

TEST_F(CGGallery, TheViewerShowsTheUnlockedPicturesOfTheGroupInTurn) {
    Story("global(%ev01,1)\nglobal(%ev03,1)\n");
    Boot();
    RunFor(200);
    const std::string thumb = std::to_string(346 + 128) + " " + std::to_string(134 + 72);
    std::vector<std::pair<std::string, Rgb>> seen;
    auto input = [&](uint32_t at, const char* line) { return std::to_string(clock.NowMs() + at) + " " + line + "\n"; };
    std::string lines = input(400, ("move " + thumb).c_str()) + input(450, "press lbutton") + input(1200, "press lbutton") +
                        input(2000, "press lbutton");
    std::vector<plat::InputEvent> events;
    std::string error;
    ASSERT_TRUE(plat::ParseInputScript(lines, events, error)) << error;
    window->SetInputEvents(std::move(events));
    const uint32_t start = clock.NowMs();
    Core().m_AfterFrame = [&] {
        const IProgMode* s = Core().ActiveScreen();
        if (!s) return;
        const uint32_t t = clock.NowMs() - start;
        if (s->DumpKind() == std::string("cg_view") && (seen.empty() || seen.back().first != std::to_string(s->DumpHover())))
            seen.push_back({std::to_string(s->DumpHover()), At(640, 360)});
        if (t > 3500) Core().m_Loop.m_QuitFlag = 1;
    };
    Core().OpenScreen(kScreenCGGallery);
    Core().m_AfterFrame = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "0");  // ev01
    EXPECT_EQ(seen[1].first, "2");  // ev03; ev02 is locked and skipped
}

}  // namespace
}  // namespace extrastest
