// The character status screen through the core: the stages it reads in each
// mode, which changes it animates, and the previous stages it writes back
// however it was left.
#include <sstream>

#include "engine/screens/stigmamode.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"
#include "scenario/scenario_fixture.h"
#include "extras/extra_fixture.h"
#include "tools/common/picwriter.h"

namespace extrastest {
namespace {

constexpr Rgb kBackdrop{0x10, 0x20, 0x30};
constexpr Rgb kSheet{0xF0, 0x40, 0x20};

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.b - b.b) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.r - b.r) <= tolerance;
}
std::string Text(Rgb c) { return std::to_string(c.b) + "," + std::to_string(c.g) + "," + std::to_string(c.r); }

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The status screen's pictures, plainly painted, into a game's GRP folder.
void WriteStatusPictures(const std::filesystem::path& grp) {
    std::filesystem::create_directories(grp);
    std::vector<uint8_t> bytes;
    std::string error;
    for (auto [name, colour] : {std::pair{"sti_bk00.bmp", kBackdrop}, {"sti_bk01.bmp", Rgb{0x30, 0x20, 0x10}}}) {
        ASSERT_TRUE(WritePicture24(Solid(1280, 720, colour), bytes, error)) << error;
        WriteFile(grp / name, bytes);
    }
    ASSERT_TRUE(WritePicture32(Solid(1664, 456, kSheet), bytes, error)) << error;
    WriteFile(grp / "sti_cp.abm", bytes);
    // The wipe's rule: raw bytes after a bitmap header's 54 bytes.
    std::vector<uint8_t> mask(54 + 1280 * 720);
    for (size_t i = 54; i < mask.size(); ++i) mask[i] = uint8_t((i - 54) / 1280 * 255 / 719);
    WriteFile(grp / "k_dwn00.msk", mask);
    // Twelve frames of a burst, each shown for two entries.
    std::vector<BgraPicture> frames(12, Solid(64, 64, {0x40, 0x40, 0x40}));
    PictureSequence seq;
    for (uint16_t f = 0; f < 12; ++f) seq.frames.insert(seq.frames.end(), {f, f});
    ASSERT_TRUE(WriteFrameStrip(1, frames, {seq}, bytes, error)) << error;
    WriteFile(grp / "eff101a.abm", bytes);
}

class Status : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        WriteStatusPictures(game / "GRP");
    }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) { WriteFile(game / "GRP" / file, bytes); }

    // What one opening showed.
    struct Showing {
        bool opened = false;
        bool burst = false;  // a counter only a heroine's burst passes through
        int last = -1;       // the last counter seen
        bool done = false;
        Rgb firstHeroine{};  // her place once the animation is over
    };
    // Opens the screen in `mode`; `input` (an input script, times from the
    // opening) drives it, else the game ends under it after the animation.
    Showing Show(int mode, const std::string& input = "") {
        Showing s;
        const uint32_t t0 = clock.NowMs();
        std::vector<plat::InputEvent> events;
        std::string error;
        std::string lines;
        std::istringstream in(input);
        for (std::string line; std::getline(in, line);) {
            const size_t space = line.find(' ');
            lines += std::to_string(t0 + std::stoul(line.substr(0, space))) + line.substr(space) + "\n";
        }
        EXPECT_TRUE(plat::ParseInputScript(lines, events, error)) << error;
        window->SetInputEvents(std::move(events));
        Core().m_AfterFrame = [&] {
            const IProgMode* screen = Core().ActiveScreen();
            if (!screen) return;
            s.last = screen->DumpPage();
            if (s.last > 10 && s.last < 40) s.burst = true;
            // As the animation has left her (the leaving fade dims it later).
            if (s.last == CStigmaMode::kCounterDone && !s.done) {
                s.done = true;
                s.firstHeroine = Colour(120, 420);
            }
            if (clock.NowMs() - t0 > 8000) Core().m_Loop.m_QuitFlag = 1;
        };
        s.opened = Core().OpenScreen(kScreenStatus, mode);
        Core().m_AfterFrame = nullptr;
        Core().m_Loop.m_QuitFlag = 0;
        return s;
    }
    int Int(const char* name) {
        const NamedItem* v = Core().Script()->FindVariable(name);
        return v && v->type == kTypeInt ? v->Int() : -99;
    }
    static std::string CloseClick(int at) {
        const ButtonItem& close = CStigmaMode::ItemAt(CStigmaMode::kClose);
        return std::to_string(at) + " move " + std::to_string(close.x + 48) + " " + std::to_string(close.y + 16) + "\n" +
               std::to_string(at + 50) + " press lbutton\n";
    }
};

TEST_F(Status, AChangedHeroineIsAnimatedOnceAndTheStagesAreWrittenBack) {
    Story("var%iNela_01,%iNela_02,%iNela_00,%iOrsa_03\n%iNela_01=1\n%iNela_02=2\n%iNela_00=4\n%iOrsa_03=1\n");
    Boot();
    RunFor(200);
    const Showing first = Show(2, CloseClick(4000));
    EXPECT_TRUE(first.opened);
    EXPECT_TRUE(first.burst);
    EXPECT_EQ(first.last, CStigmaMode::kCounterDone);
    EXPECT_TRUE(Near(first.firstHeroine, kSheet, 2)) << Text(first.firstHeroine);
    // Sub-value 00 does not count; the fourth sums the heroines.
    for (auto [name, stage] : {std::pair{"iNela", 3}, {"iOrsa", 1}, {"iPemmi", 0}, {"iQuillan", 4}, {"iRaskel", 0}}) {
        EXPECT_EQ(Int((std::string(name) + "_prm").c_str()), stage) << name;
        EXPECT_EQ(Int((std::string(name) + "_prm_o").c_str()), stage) << name;
    }
    // Nothing changed since: the second showing animates nothing.
    const Showing second = Show(2, CloseClick(3000));
    EXPECT_TRUE(second.opened);
    EXPECT_FALSE(second.burst);
}

TEST_F(Status, CancellingTheAnimationStillWritesTheStagesBack) {
    Story("var%iOrsa_05\n%iOrsa_05=2\n");
    Boot();
    RunFor(200);
    const Showing s = Show(2, "400 press space\n");
    EXPECT_LT(s.last, CStigmaMode::kCounterDone);
    EXPECT_EQ(Int("iOrsa_prm_o"), 2);
    EXPECT_EQ(Int("iQuillan_prm_o"), 2);
}

TEST_F(Status, ModeOneOpensOnlyForAFourthOrFifthChange) {
    // The heroine changed but the fourth's previous stage already agrees.
    Story("var%iPemmi_01,%iQuillan_prm_o\n%iPemmi_01=1\n%iQuillan_prm_o=1\n");
    Boot();
    RunFor(200);
    EXPECT_FALSE(Show(1).opened);
    Core().Script()->Variables().AddInt("iRaskel_00", 3);
    EXPECT_TRUE(Show(1, CloseClick(3000)).opened);
    EXPECT_EQ(Int("iRaskel_prm_o"), 3);
}

TEST_F(Status, ModeZeroTakesTheStageVariablesAndAStageOfSixShowsNothing) {
    Story("var%iNela_prm,%iNela_prm_o,%iNela_03\n%iNela_prm=6\n%iNela_prm_o=6\n%iNela_03=1\n");
    Boot();
    RunFor(200);
    const Showing s = Show(0, CloseClick(2000));
    EXPECT_TRUE(s.opened);
    EXPECT_TRUE(Near(s.firstHeroine, kBackdrop, 2)) << Text(s.firstHeroine);
    EXPECT_EQ(Int("iNela_prm_o"), 6);
}

TEST_F(Status, AShortMaskEndsTheScreen) {
    Write("k_dwn00.msk", std::vector<uint8_t>(54 + 1000));
    Story("");
    Boot();
    RunFor(200);
    EXPECT_FALSE(Show(2).opened);
}

// A whole headless run rests in the screen only once the changes have
// played: its dump shows the finished animation.
class StatusRun : public scenario::ScenarioTest {};

TEST_F(StatusRun, ARunThatOpensTheScreenRestsOnceTheChangesHavePlayed) {
    WriteStatusPictures(game / "GRP");
    Story("var%iNela_01,%iRaskel_00,%iGameEnd\n%iNela_01=2\n%iRaskel_00=3\n%iGameEnd=1\nfloat(10,2)\n");
    const nlohmann::json s = Run({});
    ASSERT_TRUE(s.contains("screen")) << s.dump();
    EXPECT_EQ(s["screen"]["kind"], "status");
    EXPECT_EQ(s["screen"]["page"], CStigmaMode::kCounterDone);
}

}  // namespace
}  // namespace extrastest
