// Plays the built demo game headless to each of its endings and checks,
// from the runner's state dump, that the ending the choices lead to was
// reached and that no message box came up on the way. The run starts the
// game from the title's button, answers both questions by pointing at the
// choice and clicking, and ends back at the title's button wait.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/shell/runner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(TAV_BINARY_DIR) / "demo" / "game";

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
        // A game folder of our own: the built archives linked in, and a
        // fresh save folder, so global variables of earlier runs stay out.
        work = fs::temp_directory_path() / ("tav_demo_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(work);
        fs::create_directories(work / "game");
        fs::create_directories(work / "run");
        for (const char* arc : {"GRP.AOS", "SCR.AOS", "BGM.AOS", "SE.AOS", "CV.AOS", "opening.avi"})
            if (fs::exists(kGame / arc)) fs::create_symlink(kGame / arc, work / "game" / arc);
        setenv("XDG_RUNTIME_DIR", (work / "run").c_str(), 1);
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

    nlohmann::json Play(const Route& r) {
        const std::string state = (work / "state.json").string();
        std::vector<std::string> args{"tav28",         "--headless",   "--game",         (work / "game").string(),
                                      "--input",       (work / "input.txt").string(),   "--auto-click",
                                      "--choose",      r.choose,       "--until-idle",   "--max-frames",
                                      "400000",        "--dump-state", state};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
        std::ifstream f(state);
        return nlohmann::json::parse(f);
    }

    fs::path work;
};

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
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoEnding,
                         ::testing::Values(Route{"Akari", "1,1", 0, 0, 1, "end01"},
                                           Route{"Mio", "2,2", 1, 1, 2, "end02"}),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace
