// Whole runs through the runner: a scene saved at the end of one run and
// loaded into a fresh engine, the globals and the read history carried from
// run to run, the save folder's fallback.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <algorithm>

#include "engine/savedata/slotformat.h"
#include "scenario/scenario_fixture.h"

namespace savedata {
namespace {

using scenario::Frame;
using texttest::Rgb;
using texttest::Solid;

class SaveRun : public scenario::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        PlatePictures();
        Picture("half.abm", Solid(100, 100, {255, 255, 255}, 128));
        Picture("button.abm", texttest::Cells(50, {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}}));
    }
    // The tables every run of the game makes before anything else.
    static std::string Tables() { return Window() + "btn(2,0)\ngg(1,0)\n"; }
    void File(const std::string& name, const std::string& utf8) {
        std::string crlf;
        for (char c : plat::Cp932(utf8)) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        std::ofstream(game / "txt" / (name + ".TXT"), std::ios::binary | std::ios::trunc) << crlf;
    }
    static void ExpectSameScene(const nlohmann::json& a, const nlohmann::json& b) {
        for (const char* key : {"file", "section", "sublabel", "line", "scene_wait", "text_mode", "variables", "globals",
                                "page_text", "name", "message_boxes"})
            EXPECT_EQ(a[key], b[key]) << key;
    }
};

TEST_F(SaveRun, ASavedSceneComesBackWholeInAFreshEngine) {
    // The first run: variables, a sprite over a background colour, a button
    // and a gauge, a call into a second file, a text waiting at its prompt.
    Story(Tables() +
          "var%count,$name\n%count=7\n$name=\"灯\"\nglobal(%seen,1)\nbtnset(0,\"button\",300,100)\n"
          "gg(0,MAX,10)\ngg(0,VALUE,5)\ngg(0,SIZE,200,10)\ngg(0,POS,50,50)\ngg(0,COLOR,0x00FF00)\n"
          "fill(0,0,255)\nchon(1,\"half\",CENTER,400,0,0)\nud(OL_CUTIN)\nggon(0,0)\n^gsb(STORY)\nwait(10)\n");
    File("STORY", "::START\nnop\n港の灯りが揺れている。\n次の行。\n::END\n");
    const nlohmann::json saved = Run({"--save-slot", "3", "--dump-frame", FramePath(1)});
    ASSERT_TRUE(std::filesystem::exists(game / "save" / "file04.dat"));
    ASSERT_EQ(saved["scene_wait"], 8);

    // The second run starts another scene on the same tables, then loads.
    Story(Tables() + "fill(255,0,0)\nud(OL_CUTIN)\n別の場面です。\nwait(10)\n");
    const nlohmann::json loaded = Run({"--load-slot", "3", "--dump-frame", FramePath(2)});
    ExpectSameScene(saved, loaded);
    EXPECT_EQ(scenario::Integer(loaded["variables"], "count"), 7);
    const Frame a = FrameAt(1), b = FrameAt(2);
    if (a.rgb != b.rgb) {
        // Both pictures are kept beside the test's output for a look.
        const std::filesystem::path out = std::filesystem::path(TAV_BINARY_DIR) / "savedata_frames";
        std::filesystem::create_directories(out);
        std::filesystem::copy_file(FramePath(1), out / "saved.png", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(FramePath(2), out / "loaded.png", std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "the loaded frame differs from the saved one; both are in " << out;
    }
    EXPECT_TRUE(scenario::Near(b.At(640, 450), Rgb{128, 128, 255}, 2)) << b.At(640, 450);  // the sprite over red
    EXPECT_TRUE(scenario::Near(b.At(325, 125), Rgb{200, 0, 0}, 3)) << b.At(325, 125);      // the button
    EXPECT_TRUE(scenario::Near(b.At(60, 55), Rgb{0, 255, 0}, 3)) << b.At(60, 55);          // the gauge

    // The call into STORY returns to START after the load as before it.
    ASSERT_TRUE(loaded["text_log"].size() == 1u);
}

TEST_F(SaveRun, ALoadedSceneSavesTheSameSlotAgain) {
    // Every part of the layout in use: window frame, prompts and a window
    // button, a sprite over a fill, a script button, a gauge, variables and
    // a constant, a call frame, an open selection.
    Picture("frame.abm", Solid(600, 150, {40, 40, 40}, 160));
    Picture("line.abm", texttest::Cells(16, {{255, 0, 0}, {0, 255, 0}}));
    Picture("page.abm", texttest::Cells(16, {{0, 0, 255}, {0, 255, 255}}));
    Story(Tables() +
          "wnd(0,FRM,\"frame\",0,0)\nwnd(0,PP,\"line\")\nwnd(0,FP,\"page\",-1,-1)\n"
          "wnd(0,BTN,\"button\",\"savemenu\",500,10,0,0,0)\n"
          "var%count,$name\n%count=7\n$name=\"灯\"\ndef定数\"値\"\nbtnset(0,\"button\",300,100)\n"
          "gg(0,MAX,10)\ngg(0,VALUE,5)\ngg(0,SIZE,200,10)\ngg(0,POS,50,50)\ngg(0,COLOR,0x00FF00)\n"
          "fill(0,0,255)\nchon(1,\"half\",CENTER,400,0,0)\nud(OL_CUTIN)\nggon(0,0)\n^gsb(STORY)\nwait(10)\n");
    File("STORY", "::START\nnop\n/はい/いいえ//\n::END\n");
    const nlohmann::json saved = Run({"--save-slot", "3"});
    ASSERT_EQ(saved["scene_wait"], 32) << "at the selection";
    const nlohmann::json loaded = Run({"--load-slot", "3", "--save-slot", "4"});
    ExpectSameScene(saved, loaded);
    // A load gives every window the current opacity setting; the rest of
    // the two slots is the same word for word.
    const auto words = [&](const char* name) {
        std::ifstream in(game / "save" / name, std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        SlotData data;
        EXPECT_EQ(DecodeSlot(file.data(), file.size(), data), SlotDecode::Ok) << name;
        for (SlotWindow& w : data.windows) w.words[11] = 0;
        return EncodeSlot(data);
    };
    const std::vector<uint8_t> first = words("file04.dat"), second = words("file05.dat");
    ASSERT_GT(first.size(), 0x100u);
    EXPECT_EQ(first.size(), second.size());
    for (size_t at = 0; at + 4 <= std::min(first.size(), second.size()); at += 4) {
        if (std::memcmp(first.data() + at, second.data() + at, 4) == 0) continue;
        int32_t a = 0, b = 0;
        std::memcpy(&a, first.data() + at, 4);
        std::memcpy(&b, second.data() + at, 4);
        // The nearest tag before it tells the part.
        std::string tag = "the header";
        size_t tagAt = at;
        while (tag == "the header" && tagAt >= 4) {
            tagAt -= 4;
            for (const char* name : {"STK", "VAR", "DEF", "SEL", "WND", "FRM", "FP", "PP", "BTN", "EBT", "SPR", "BUF",
                                     "ANM", "GG"})
                if (std::memcmp(first.data() + tagAt, name, std::strlen(name) + 1) == 0) tag = name;
        }
        ADD_FAILURE() << "the slots differ first at word " << (at - tagAt) / 4 << " after " << tag << ": " << a
                      << " saved, " << b << " after the load";
        break;
    }
}

TEST_F(SaveRun, ASlotSavedOnAFilledScreenLoadsThatFillOnly) {
    Picture("red.abm", Solid(1280, 720, {0, 0, 200}));
    Picture("green.abm", Solid(1280, 720, {0, 200, 0}));
    // Saved while a black fill hides the picture that was shown before.
    Story(Window() + "bgon(\"red\",0,0)\nud(OL_CUTIN)\nwait(100)\nfill(0,0,0)\nud(OL_CUTIN)\n暗転の中。\nwait(10)\n");
    Run({"--save-slot", "2", "--dump-frame", FramePath(1)});
    // Another scene shows a picture when the slot is loaded.
    Story(Window() + "bgon(\"green\",0,0)\nud(OL_CUTIN)\n別の場面。\nwait(10)\n");
    Run({"--load-slot", "2", "--dump-frame", FramePath(2)});
    const Frame saved = FrameAt(1), loaded = FrameAt(2);
    for (const auto& [x, y] : {std::pair{50, 50}, std::pair{640, 300}, std::pair{90, 490}, std::pair{400, 640}})
        EXPECT_TRUE(scenario::Near(loaded.At(x, y), saved.At(x, y), 2))
            << x << "," << y << ": " << loaded.At(x, y) << " saved " << saved.At(x, y);
    EXPECT_TRUE(scenario::Near(loaded.At(50, 50), Rgb{0, 0, 0}, 2)) << loaded.At(50, 50);
}

TEST_F(SaveRun, GlobalsSurviveANewGame) {
    Story("global(%seen,5)\nwait(10)\n");
    Run({});
    Story("var%got\nglobal(%seen,-1)\n%got=%reg\nwait(10)\n");
    const nlohmann::json s = Run({});
    EXPECT_EQ(scenario::Integer(s["variables"], "got"), 5);
    EXPECT_EQ(scenario::Integer(s["globals"], "seen"), 5);
}

TEST_F(SaveRun, TextReadInAnEarlierRunIsGreyAfterARestart) {
    Story(Window() + "readal(1)\n最初の行。\n二行目。\nwait(10)\n");
    auto brightest = [](const Frame& f) {
        int m = 0;
        for (int y = 520; y < 550; ++y)
            for (int x = 120; x < 400; ++x) {
                const Rgb c = f.At(x, y);
                m = std::max({m, int(c.r), int(c.g), int(c.b)});
            }
        return m;
    };
    Run({"--dump-frame", FramePath(1)});
    EXPECT_GT(brightest(FrameAt(1)), 0xE0);  // unread: the text colour
    Run({"--auto-click"});                    // read to the end
    Run({"--dump-frame", FramePath(2)});
    const int grey = brightest(FrameAt(2));
    EXPECT_GE(grey, 0x90);
    EXPECT_LE(grey, 0xB0);
}

TEST_F(SaveRun, AGameFolderThatCannotHoldSavesUsesTheUserDataFolder) {
    // A file where the folder should be stands for a folder that cannot be made.
    std::ofstream(game / "save") << "not a folder";
    const std::filesystem::path data = runtime / "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    Story("global(%seen,1)\nwait(10)\n");
    const nlohmann::json s = Run({"--save-slot", "0"});
    unsetenv("XDG_DATA_HOME");
    const std::filesystem::path fallback = data / "tav28" / "game" / "save";
    EXPECT_EQ(s["save_folder"], fallback.string());
    EXPECT_TRUE(std::filesystem::exists(fallback / "file01.dat"));
    EXPECT_TRUE(std::filesystem::exists(fallback / "global.dat"));
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
}

}  // namespace
}  // namespace savedata
