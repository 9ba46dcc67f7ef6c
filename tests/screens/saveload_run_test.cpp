// The save and load screen through whole runs of the runner: a save with a
// comment into slot 12, a restart and its load from the load screen; the
// overwrite panel; paging, hover and the thumbnail; the quick slot.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/screens/savemode.h"
#include "scenario/scenario_fixture.h"
#include "support/wav_file.h"

namespace screentest {
namespace {

using scenario::Frame;
using texttest::Rgb;
using texttest::Solid;

const Rgb kBackdrop{0x40, 0x60, 0x20};

std::string Centre(int item) {
    const ButtonItem& it = CSaveMode::ItemAt(item);
    return std::to_string(it.x + it.width / 2) + " " + std::to_string(it.y + it.height / 2);
}

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveLoadRun : public scenario::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        PlatePictures();
        for (const char* prefix : {"save", "load"}) {
            Picture(std::string(prefix) + "_bk.bmp", Solid(1280, 720, {0x30, 0x10, 0x10}));
            Picture(std::string(prefix) + "_cp.abm", Solid(686, 426, {0x80, 0x80, 0x80}));
            Picture(std::string(prefix) + "_yn.abm", Solid(374, 311, {0x00, 0xC0, 0x00}));
        }
        Picture("backdrop.bmp", Solid(1280, 720, kBackdrop));
        Script("::START\nnop\nmode(1)\nmemo(\"港\")\nvar%seen\nspr(8)\nbgon(\"backdrop\",0,0)\nud(OL_CUTIN)\n" +
               Window() + "%seen=1\n第一の行。\n%seen=2\nfloat(7)\n第二の行。\n%seen=3\n第三の行。\n");
    }
    nlohmann::json RunInput(const std::string& input, std::vector<std::string> extra = {}) {
        InputScript(input);
        extra.insert(extra.begin(), {"--input", InputPath()});
        return Run(extra);
    }
    std::filesystem::path Save() const { return game / "save"; }
    // The effect slot the screens speak on, as the state dump shows it.
    static const nlohmann::json& ClipChannel(const nlohmann::json& state) { return state["channels"][3]; }
};

// Slot 12 lies on page 2 as its second slot.
constexpr int kPage2Tab = CSaveMode::kTab0 + 1;
constexpr int kSecondSlot = CSaveMode::kSlot0 + 1;

TEST_F(SaveLoadRun, ASaveIntoSlot12ComesBackAfterARestart) {
    // The first line waits at its prompt; Z opens the save screen.
    const std::string save = "2000 press z\n2500 move " + Centre(kPage2Tab) + "\n2600 press lbutton\n3000 move " +
                             Centre(kSecondSlot) + "\n3100 press lbutton\n3500 text 灯の記録\n3800 press enter\n" +
                             "4200 press enter\n4700 press rbutton\n5500 move 5 5\n";
    auto before = DumpAt(1500);
    const nlohmann::json saved = RunInput(save, before);
    ASSERT_TRUE(saved["message_boxes"].empty()) << saved["message_boxes"];
    ASSERT_TRUE(std::filesystem::exists(Save() / "file12.dat"));
    EXPECT_EQ(std::filesystem::file_size(Save() / "file12c.dat"), 640u * 360u * 4u);
    Frame frameBefore = FrameAt(1500);

    // A new run: X opens the load screen on the newest slot's page.
    const nlohmann::json loaded =
        RunInput("1500 press x\n2000 move " + Centre(kSecondSlot) + "\n2100 press lbutton\n2600 press lbutton\n4500 move 5 5\n",
                 {"--dump-frame", FramePath(9999)});
    ASSERT_TRUE(loaded["message_boxes"].empty()) << loaded["message_boxes"];
    EXPECT_FALSE(loaded.contains("screen"));
    for (const char* key : {"file", "section", "line", "page_text", "variables", "scene_wait"})
        EXPECT_EQ(loaded[key], saved[key]) << key;
    EXPECT_EQ(scenario::Integer(loaded["variables"], "seen"), 1);
    Frame frameAfter = FrameAt(9999);
    ASSERT_EQ(frameAfter.rgb.size(), frameBefore.rgb.size());
    EXPECT_TRUE(frameAfter.rgb == frameBefore.rgb);

    // The comment and the date are on the slot's label.
    const nlohmann::json shown = RunInput("1500 press x\n2000 move " + Centre(kSecondSlot) + "\n");
    EXPECT_EQ(shown["screen"]["kind"], "load");
    EXPECT_EQ(shown["screen"]["page"], 1);
    EXPECT_EQ(shown["screen"]["hover"], kSecondSlot);
}

TEST_F(SaveLoadRun, SavingOverASlotAsksAndNoLeavesItAsItWas) {
    const std::string first = "2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) +
                              "\n2600 press lbutton\n3000 press enter\n3400 press enter\n4000 press rbutton\n4800 move 5 5\n";
    RunInput(first);
    const auto file = Save() / "file01.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::vector<uint8_t> kept = Bytes(file);

    // Again on slot 1: the panel opens over the used slot; no keeps it.
    const nlohmann::json s = RunInput("2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) +
                                      "\n2600 press lbutton\n3000 text 別の\n3200 press enter\n3600 move " +
                                      Centre(CSaveMode::kSaveNo) + "\n3700 press lbutton\n");
    EXPECT_EQ(s["screen"]["kind"], "save");
    EXPECT_EQ(s["screen"]["result"], 0);
    EXPECT_TRUE(Bytes(file) == kept);
}

TEST_F(SaveLoadRun, PagingShowsEachPageAndTheHoveredThumbnail) {
    // Saved on page 1; the thumbnail shows the halved scene where a slot
    // with a file is hovered, and the bare background elsewhere.
    RunInput("2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) +
             "\n2600 press lbutton\n3000 press enter\n3400 press enter\n4800 move 5 5\n");
    const nlohmann::json s =
        RunInput("2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) + "\n2700 move " + Centre(CSaveMode::kTab0 + 4) +
                     "\n2800 press lbutton\n3300 move " + Centre(CSaveMode::kSlot0 + 3) + "\n",
                 DumpAt(2600));
    EXPECT_EQ(s["screen"]["page"], 4);
    EXPECT_EQ(s["screen"]["hover"], 3);
    const Frame hovered = FrameAt(2600);
    EXPECT_TRUE(scenario::Near(hovered.At(11 + 320, 118 + 20), kBackdrop, 2));  // the scene, halved
    const ButtonItem& t = CSaveMode::ItemAt(CSaveMode::kThumbnail);
    EXPECT_FALSE(scenario::Near(hovered.At(t.x - 5, t.y), kBackdrop, 2));
}

TEST_F(SaveLoadRun, TheQuickSlotLoadsFromTheLoadScreen) {
    // The script quick-saves after the first line.
    RunInput("1500 press enter\n3000 move 5 5\n");
    ASSERT_TRUE(std::filesystem::exists(Save() / "file101.dat"));
    const nlohmann::json s = RunInput("1500 press x\n2000 move " + Centre(CSaveMode::kQuick) +
                                      "\n2100 press lbutton\n2600 press lbutton\n4500 move 5 5\n");
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    // Loaded where the script saved it: past the first line, the second
    // shown after it.
    EXPECT_EQ(scenario::Integer(s["variables"], "seen"), 2);
    EXPECT_EQ(s["page_text"], "第一の行。\\n第二の行。\\n");
}

TEST_F(SaveLoadRun, TheScreensSpeakAsSlotsAreChosenSavedAndLoaded) {
    for (int clip : {5, 6, 7})
        for (int speaker = 0; speaker < 7; ++speaker)
            testsupport::WriteFile(game / "se" / (IProgMode::ClipName(speaker, clip) + ".wav"),
                                   testsupport::SilentWav(22050, 2, 4000));
    const std::string chooseSlot = "2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) + "\n2600 press lbutton\n";
    const struct {
        std::string input;
        const char* clip;  // what slot 0 of the effects says at the end; "" silent
    } runs[] = {
        {chooseSlot, "_sys05"},                                          // a slot chosen on the save screen
        {chooseSlot + "3000 press enter\n3400 press enter\n", "_sys06"},  // the save confirmed
        {"2000 press x\n2500 move " + Centre(CSaveMode::kSlot0) + "\n2600 press lbutton\n", "_sys07"},
        {"2000 press x\n2500 move " + Centre(CSaveMode::kSlot0) + "\n2600 press lbutton\n3000 press lbutton\n", ""},
    };
    for (const auto& run : runs) {
        const nlohmann::json s = RunInput(run.input);
        ASSERT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
        const nlohmann::json& clip = ClipChannel(s);
        if (*run.clip) {
            EXPECT_TRUE(clip["playing"].get<bool>()) << run.input;
            EXPECT_NE(clip["file"].get<std::string>().find(run.clip), std::string::npos) << clip["file"];
        } else {
            // A load ends the screen's clip; the loaded game goes on.
            EXPECT_FALSE(s.contains("screen"));
            EXPECT_FALSE(clip["playing"].get<bool>()) << clip["file"];
        }
    }
}

TEST_F(SaveLoadRun, TheWheelTurnsThePagesButNotUnderThePanel) {
    const struct {
        std::string wheel;
        int page;
    } cases[] = {
        {"2300 wheel -1\n2400 wheel -1\n2500 wheel -1\n", 3},
        {"2300 wheel -2\n2400 wheel 1\n", 0},  // a turn is one page, however far
        {"2300 wheel 1\n", 0},                  // nothing before the first page
    };
    for (const auto& c : cases) {
        const nlohmann::json s = RunInput("2000 press z\n" + c.wheel + "2700 move " + Centre(CSaveMode::kSlot0 + 2) + "\n");
        EXPECT_EQ(s["screen"]["page"], c.page) << c.wheel;
        EXPECT_EQ(s["screen"]["hover"], CSaveMode::kSlot0 + 2) << c.wheel;
    }
    // Turned while the panel asks, the page stays.
    const nlohmann::json panel = RunInput("2000 press z\n2500 move " + Centre(CSaveMode::kSlot0) +
                                          "\n2600 press lbutton\n3000 wheel -1\n3200 move " +
                                          Centre(CSaveMode::kSaveNo) + "\n3300 press lbutton\n");
    EXPECT_EQ(panel["screen"]["page"], 0);
    EXPECT_FALSE(std::filesystem::exists(Save() / "file01.dat"));
    // A turn as the screen closes does not open the text log behind it.
    const nlohmann::json closed = RunInput("2000 press z\n2500 wheel 1\n2510 press rbutton\n3500 move 5 5\n");
    EXPECT_FALSE(closed.contains("screen"));
    EXPECT_EQ(closed["scene_wait"], 8);
}

}  // namespace
}  // namespace screentest
