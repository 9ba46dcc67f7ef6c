/*
 * Drives the command-line runner from end to end: the fixture builds an argument list, calls
 * RunTav28 inside the test process, and the tests read back the exit status, the JSON state dump
 * or the PNG frames the run left on disk. Timed key and mouse events reach a run through small
 * script files in the runtime folder, and tests that need a certain story overwrite START.TXT
 * before they run. Two tests go below the runner: one starts the engine itself and questions
 * EngineIdle, the other parses input scripts in memory.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/cpu.h"
#include "engine/scene/sceneruntime.h"
#include "engine/shell/runner.h"
#include "engine/shell/statedump.h"
#include "engine_fixture.h"
#include "platform/encoding.h"
#include "platform/headless/inputscript.h"
#include "platform/instance.h"

namespace {

class RunnerTest : public EngineTest {
protected:
    // The base set-up has to come first, so that the two resets below are the last word before a
    // run.
    void SetUp() override {
        EngineTest::SetUp();
        // The runner installs its own clock and boxes.
        plat::SetMessageBoxes(nullptr);
        SetEngineClock(nullptr);
    }
    // Argument 0 is the program name, so it is put in front of the list. That must happen before
    // the pointers are gathered, because an insert can move the strings they point into. The list
    // is taken by value and so outlives the call that uses the pointers.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "tav28");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return RunTav28(static_cast<int>(argv.size()), argv.data());
    }
    // Parses the dump of the latest run. A missing or broken file makes the parser throw, which
    // fails the test. Runs share one path, so read the state before starting the next run.
    nlohmann::json State() {
        std::ifstream in(statePath());
        return nlohmann::json::parse(in);
    }
    std::string statePath() { return (runtime / "state.json").string(); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (runtime / name).string();
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before a run opens it. A second call with the same name replaces the
        // content.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(RunnerTest, DumpsTheStateAtExit) {
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--max-frames", "50", "--dump-state", statePath()}), 0);
    nlohmann::json s = State();
    EXPECT_EQ(s["frames"], 50);
    // Virtual time moves on by at least 1 ms a frame on average, so 50 frames cannot end before 50
    // ms.
    EXPECT_GE(s["time_ms"].get<int>(), 50);
    EXPECT_TRUE(s["message_boxes"].is_array());
    EXPECT_TRUE(s["message_boxes"].empty());
}

TEST_F(RunnerTest, RunsRepeatExactly) {
    CpuLevel();  // the probe's one-time pause would only fall into the first run
    std::string input = Write("in.txt", "30 press enter\n60 move 100 100\n");
    // What a run saves is part of what the next one starts from: both start
    // without save files.
    std::filesystem::remove_all(game / "save");
    Run({"--headless", "--game", game.string(), "--input", input, "--max-frames", "200", "--dump-state", statePath()});
    // Kept as text because the second run writes its dump over the same file.
    std::string first = State().dump();
    std::filesystem::remove_all(game / "save");
    Run({"--headless", "--game", game.string(), "--input", input, "--max-frames", "200", "--dump-state", statePath()});
    // Compares the whole dump, so a drift in a single time or variable is enough to fail.
    EXPECT_EQ(State().dump(), first);
}

TEST_F(RunnerTest, ACloseFromTheInputScriptAsksAndEndsTheRun) {
    std::string input = Write("in.txt", "# close the window after a while\n100 close\n");
    // There is no --max-frames here: the close at 100 ms is what has to end the run.
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--input", input, "--dump-state", statePath()}), 0);
    nlohmann::json s = State();
    // An ASSERT, since the lines below index the first box.
    ASSERT_EQ(s["message_boxes"].size(), 1u);
    EXPECT_EQ(s["message_boxes"][0]["title"], "確認");
    EXPECT_EQ(s["message_boxes"][0]["text"], "終了してもよろしいですか？");
    EXPECT_LT(s["frames"].get<int>(), 1000);
}

TEST_F(RunnerTest, AnsweringCancelKeepsTheGameRunning) {
    std::string input = Write("in.txt", "100 close\n");
    Run({"--headless", "--game", game.string(), "--input", input, "--answer", "cancel", "--max-frames", "400",
         "--dump-state", statePath()});
    nlohmann::json s = State();
    // Reaching the full 400 frames shows that the run went on past the declined close at 100 ms.
    EXPECT_EQ(s["frames"], 400);
    EXPECT_EQ(s["message_boxes"].size(), 1u);
}

TEST_F(RunnerTest, WritesFramesAtVirtualTimes) {
    std::string shot = (runtime / "at.png").string();
    std::string last = (runtime / "last.png").string();
    // The option takes a virtual time and a path joined by a colon, here 20 ms. --dump-frame has
    // no time and writes its picture when the run ends.
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--max-frames", "100", "--dump-frame-at", "20:" + shot,
                   "--dump-frame", last}),
              0);
    for (const std::string& p : {shot, last}) {
        std::ifstream f(p, std::ios::binary);
        // Zeroed, so that a missing or short file compares unequal instead of testing stray bytes.
        char sig[8] = {};
        f.read(sig, 8);
        // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset
        // of 1.
        EXPECT_EQ(std::string(sig + 1, 3), "PNG") << p;
    }
}

// Clicks as a touchpad tap or `xdotool click` gives them: press and release
// between two polls of the input, once or twice.
TEST_F(RunnerTest, ClicksWithinOneFrameCount) {
    // The variable n counts the prompts passed: it becomes 1 after the first text line, 2 after
    // the second and 3 after the third. The long wait at the end keeps the script from finishing.
    // The text is stored in code page 932, with CR LF line ends.
    std::ofstream(game / "txt" / "START.TXT")
        << plat::Cp932("::START\r\nnop\r\nwnd(1,NUM)\r\nwnd(0,POS,0,500)\r\nwnd(0,SIZE,1280,220)\r\n"
                       "wnd(0,SYS,20,20,4,0,4,30)\r\nwndon\r\nvar%n\r\nあ\r\n%n=1\r\nい\r\n%n=2\r\nう\r\n"
                       "%n=3\r\nwait(100000)\r\n::END\r\n");
    // Pairs the input with the expected n, as text because the dump holds variable values as
    // strings. Down and up at the same millisecond must still count as one click, and two such
    // pairs as two, even when one is a mouse button and the other a key. The press case is the
    // ordinary click, held for 40 ms.
    struct Case {
        const char* input;
        const char* n;
    } cases[] = {
        {"500 down lbutton\n500 up lbutton\n", "1"},
        {"500 down enter\n500 up enter\n", "1"},
        {"500 down lbutton\n500 up lbutton\n500 down lbutton\n500 up lbutton\n", "2"},
        {"500 down lbutton\n500 up lbutton\n500 down enter\n500 up enter\n", "2"},
        {"500 press lbutton\n", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Puts the pointer inside the 1280 x 720 picture before the first click at 500 ms.
        std::string input = Write("in.txt", std::string("0 move 640 300\n") + c.input);
        Run({"--headless", "--game", game.string(), "--input", input, "--max-frames", "1500", "--dump-state",
             statePath()});
        // Stays in place when the dump has no variable n, so the failure message tells that apart
        // from a wrong count.
        std::string n = "unset";
        const nlohmann::json s = State();
        for (const auto& v : s["variables"])
            if (v["name"] == "n") n = v["value"];
        EXPECT_EQ(n, c.n);
    }
}

// A skip passing a prompt is not a rest: --until-idle waits for its end.
TEST_F(RunnerTest, ASkipPassingAPromptIsNotIdle) {
    // Starts the engine directly rather than through Run, because the test sets the scene's wait
    // and display mode by hand.
    ASSERT_TRUE(Start());
    CSceneRuntime& scene = *Core().Scene();
    // The same line prompt gives both answers: idle while typing, since only the reader can move
    // it on, and not idle under a skip, which will pass it unaided.
    struct Case {
        uint32_t wait;
        int32_t displayMode;
        bool idle;
    } cases[] = {
        {kWaitLinePrompt, kDisplayTyping, true},
        {kWaitLinePrompt, kDisplaySkipToggled, false},
        {kWaitPagePrompt, kDisplaySkipHeld, false},
        {kWaitClickPause, kDisplaySkipToggled, false},
        {kWaitButton, kDisplayTyping, true},
    };
    for (const Case& c : cases) {
        scene.SetSceneWait(c.wait);
        scene.SetDisplayMode(c.displayMode);
        EXPECT_EQ(EngineIdle(Core(), false, false), c.idle) << c.wait << " in display mode " << c.displayMode;
    }
}

// One frame of each wait for the reader, named by its time, and the state
// at the moment a variable is first set.
TEST_F(RunnerTest, DumpsAFrameOfEachWaitAndTheStateWhenAVariableIsSet) {
    // Enter at 300 ms passes the first line and sets ans to 2, at 600 ms the second and sets
    // ending to 1, at 900 ms the third and sets ans back to 0. A dump taken when ending is set
    // therefore holds ans 2 and a time between 600 and 900, while one taken at exit would hold ans
    // 0.
    std::ofstream(game / "txt" / "START.TXT")
        << plat::Cp932("::START\r\nnop\r\nwnd(1,NUM)\r\nwnd(0,POS,0,500)\r\nwnd(0,SIZE,1280,220)\r\n"
                       "wnd(0,SYS,20,20,4,0,4,30)\r\nwndon\r\nvar%ending,%ans\r\nあ\r\n%ans=2\r\nい\r\n"
                       "%ending=1\r\nう\r\n%ans=0\r\nwait(100000)\r\n::END\r\n");
    const std::filesystem::path shots = runtime / "shots";
    std::filesystem::create_directories(shots);
    const std::string ending = (runtime / "ending.json").string();
    std::string input = Write("in.txt", "300 press enter\n600 press enter\n900 press enter\n");
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--input", input, "--max-frames", "1200", "--dump-waits",
                   shots.string(), "--dump-state-when", "ending:" + ending}),
              0);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(shots)) names.push_back(e.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted before the first is taken
    // as the earliest shot.
    std::sort(names.begin(), names.end());
    // The three line prompts, each shot once, a little into its wait.
    ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
    for (const std::string& n : names) EXPECT_TRUE(n.starts_with("wait-") && n.ends_with(".png")) << n;
    // Skips the five characters of "wait-", and stoi stops at the dot: wait-120.png would give
    // 120. The first prompt must be shot before Enter passes it at 300 ms.
    const int first = std::stoi(names[0].substr(5));
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 300);
    std::ifstream in(ending);
    const nlohmann::json s = nlohmann::json::parse(in);
    std::string ans;
    for (const auto& v : s["variables"])
        if (v["name"] == "ans") ans = v["value"];
    EXPECT_EQ(ans, "2");
    EXPECT_GT(s["time_ms"].get<int>(), 600);
    EXPECT_LT(s["time_ms"].get<int>(), 900);

    // Without a colon and a path the option is refused.
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--dump-state-when", "ending"}), 1);
}

TEST_F(RunnerTest, RunnerFailuresGiveStatusOne) {
    EXPECT_EQ(Run({"--headless", "--game", (runtime / "missing").string()}), 1);
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--input", (runtime / "nope.txt").string()}), 1);
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--input", Write("bad.txt", "10 jump\n")}), 1);
    EXPECT_EQ(Run({"--headless", "--game", game.string(), "--dump-frame-at", "nocolon"}), 1);
    // Only a non-zero status is asked for here, unlike the exact 1 of the cases above.
    EXPECT_NE(Run({"--headless", "--no-such-option"}), 0);
}

// A start-up that fails, or a dump that cannot be written, is a failed run:
// status 1 and one line on standard error that says why.
TEST_F(RunnerTest, FailedStartUpsAndDumpsGiveStatusOneWithTheReason) {
    // The parent folder is never created, so opening a file under this path fails.
    std::string unwritable = (runtime / "no-such-folder" / "x").string();
    struct Case {
        const char* what;
        bool holdLock;
        std::vector<std::string> extra;
        const char* line;
    } cases[] = {
        {"another instance", true, {}, "tav28: another instance of the game is running\n"},
        {"frame at exit", false, {"--dump-frame", unwritable + ".png"}, "tav28: cannot write '"},
        {"frame mid-way", false, {"--dump-frame-at", "10:" + unwritable + ".png"}, "tav28: cannot write '"},
        {"state", false, {"--dump-state", unwritable + ".json"}, "tav28: cannot write '"},
    };
    for (const Case& c : cases) {
        // A lock taken by the test itself plays the other running instance. The -1 is a filler and
        // is not released.
        intptr_t lock = c.holdLock ? plat::AcquireInstanceLock(CProcess::kMutexName) : -1;
        std::vector<std::string> args = {"--headless", "--game", game.string(), "--max-frames", "30"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        // Capture surrounds the run alone, so the text searched below is what the run itself
        // printed.
        testing::internal::CaptureStderr();
        int status = Run(args);
        std::string err = testing::internal::GetCapturedStderr();
        // Must be given up before the next case, which would otherwise stop at the instance check
        // and never reach its dump.
        if (c.holdLock) plat::ReleaseInstanceLock(lock);
        EXPECT_EQ(status, 1) << c.what;
        // A search rather than an equality, because the "cannot write" entries hold only the start
        // of the message, up to the quote before the path.
        EXPECT_NE(err.find(c.line), std::string::npos) << c.what << ": " << err;
    }
}

TEST(InputScript, ParsesEveryActionAndRejectsBadLines) {
    std::vector<plat::InputEvent> ev;
    std::string err;
    ASSERT_TRUE(plat::ParseInputScript("# comment\n\n10 press z\n5 move 3 4 # trailing\n7 wheel -2\n8 close\n9 down lbutton\n",
                                       ev, err))
        << err;
    // Five script lines give six events, as a press becomes a down and an up. In time order they
    // are move 5, wheel 7, close 8, down 9, down 10 and up 50.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, plat::InputEvent::Move);  // sorted by time
    EXPECT_EQ(ev[1].kind, plat::InputEvent::Wheel);
    EXPECT_EQ(ev[1].wheel, -2);
    EXPECT_EQ(ev[3].key, plat::kButtonLeft);
    EXPECT_EQ(ev[4].timeMs, 10u);
    EXPECT_EQ(ev[5].kind, plat::InputEvent::Up);
    EXPECT_EQ(ev[5].timeMs, 50u);  // press: up 40 ms later

    for (const char* bad : {"x press z", "10", "10 press", "10 press nokey", "10 move 1", "10 wheel",
                            "-5 press z", "10 close now", "99999999999 close"}) {
        ev.clear();
        EXPECT_FALSE(plat::ParseInputScript(bad, ev, err)) << bad;
        EXPECT_NE(err.find("line 1"), std::string::npos) << bad;
    }
}

}  // namespace
