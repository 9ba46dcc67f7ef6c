// Plays the built demo game headless to each of its endings and checks,
// from the runner's state dump, that the ending the choices lead to was
// reached and that no message box came up on the way. The run starts the
// game from the title's button, answers both questions by pointing at the
// choice and clicking, and ends back at the title's button wait, which must
// look as it did at the first boot.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_folder.h"
#include "engine/shell/runner.h"

namespace {

namespace fs = std::filesystem;

using demotest::kGame;

struct Route {
    const char* name;
    const char* choose;  // the runner's --choose answers (1-based)
    int ans1, ans2;      // the answers as the script stores them (0-based)
    int ending;          // 1 灯のともる港, 2 潮の彼方
    const char* flag;    // the global variable the ending sets
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name << " (choices " << r.choose << ")"; }

class DemoEnding : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / "SCR.AOS")) GTEST_SKIP() << "the demo game was not built (" << kGame << ")";
        work = demotest::MakeDemoFolder(std::string("demo_") + GetParam().name);
        // Press the title's start button (centre 1070, 320) now and then
        // while the brand logo and the title come up; later presses only
        // advance the opening text.
        std::ofstream in(work / "input.txt");
        for (int ms = 500; ms <= 40000; ms += 500) in << ms << " move 1070 320\n" << ms + 10 << " press lbutton\n";
    }
    void TearDown() override {
        std::error_code ec;
        if (!work.empty()) fs::remove_all(work, ec);
    }

    static void Run(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
    }
    nlohmann::json Play(const Route& r) {
        const std::string state = (work / "state.json").string();
        Run({"tav28", "--headless", "--game", (work / "game").string(), "--input", (work / "input.txt").string(),
             "--auto-click", "--choose", r.choose, "--until-idle", "--max-frames", "400000", "--dump-state", state,
             "--dump-frame", (work / "title_again.png").string()});
        std::ifstream f(state);
        return nlohmann::json::parse(f);
    }
    // The title as the first boot shows it when it comes to rest.
    void FirstTitle() {
        Run({"tav28", "--headless", "--game", (work / "game").string(), "--until-idle", "--dump-frame",
             (work / "title_first.png").string()});
    }

    fs::path work;
};

// The RGB pixels of a frame dump.
std::vector<uint8_t> ReadFrame(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
    return rgb;
}

// The pixels of the frames that differ inside the title's still part (the
// logo, the moon and the sky; the lanterns and the lighthouse move, and a
// button shows where the pointer was left): the first differing one, or
// none.
std::string StillPartDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.size() != 1280u * 720 * 3) return "the frames could not be read";
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 900; ++x)
            for (int k = 0; k < 3; ++k)
                if (a[(y * 1280 + x) * 3 + k] != b[(y * 1280 + x) * 3 + k])
                    return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

int Integer(const nlohmann::json& list, const std::string& name, int missing) {
    for (const auto& v : list)
        if (v["name"] == name && v["type"] == "%") return std::stoi(v["value"].get<std::string>());
    return missing;
}

TEST_P(DemoEnding, ReachesItsEndingWithoutAMessageBox) {
    const Route& r = GetParam();
    const nlohmann::json s = Play(r);
    for (const auto& box : s["message_boxes"]) ADD_FAILURE() << "message box [" << box["title"] << "] " << box["text"];

    EXPECT_EQ(s["file"], "TITLE") << "the run did not come back to the title";
    EXPECT_EQ(s["scene_wait"], 64);
    EXPECT_EQ(Integer(s["variables"], "ans1", -9), r.ans1);
    EXPECT_EQ(Integer(s["variables"], "ans2", -9), r.ans2);
    EXPECT_EQ(Integer(s["variables"], "ending", 0), r.ending);
    EXPECT_EQ(Integer(s["globals"], r.flag, 0), 1);

    // Nothing of the play-through survives the title return.
    FirstTitle();
    EXPECT_EQ(StillPartDifference(ReadFrame(work / "title_first.png"), ReadFrame(work / "title_again.png")), "");
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoEnding,
                         ::testing::Values(Route{"Akari", "1,1", 0, 0, 1, "end01"},
                                           Route{"Mio", "2,2", 1, 1, 2, "end02"}),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace
