// Whole runs of the headless runner over a small game folder: the script
// and pictures are written, tav28 runs with the given options, and the
// state dump and dumped frames are read back.
#pragma once
#include <png.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/shell/runner.h"
#include "platform/msgbox.h"
#include "text/text_fixture.h"

namespace texttest {
// Found by argument lookup, so failures print colours.
inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(b " << int(c.b) << ", g " << int(c.g) << ", r " << int(c.r) << ")";
}
}  // namespace texttest

namespace scenario {

using texttest::Rgb;
using texttest::Solid;

// A dumped frame, RGB bytes row by row.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const {
        const uint8_t* p = rgb.data() + (size_t(y) * width + x) * 3;
        return {p[2], p[1], p[0]};
    }
};

inline bool ReadFrame(const std::string& path, Frame& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

class ScenarioTest : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The runner installs its own clock and message boxes.
        plat::SetMessageBoxes(nullptr);
        SetEngineClock(nullptr);
    }

    // A message window 0 at (100, 500), 600 x 150, shown; what the text and
    // selection scenes need.
    static std::string Window() {
        return "wnd(1,NUM)\nwnd(0,POS,100,500)\nwnd(0,SIZE,600,150)\nwnd(0,SYS,20,20,4,0,4,20)\nwndon\n";
    }
    // The start script: `body` after the sprite list and a black screen.
    void Story(const std::string& body) { Script("::START\nnop\nspr(8)\nfill(0,0,0)\nud(OL_CUTIN)\n" + body); }

    // Runs tav28 headless with --until-idle and `extra` options; the state
    // dump is returned.
    nlohmann::json Run(const std::vector<std::string>& extra) {
        const std::string state = (runtime / "state.json").string();
        std::vector<std::string> args{"tav28",        "--headless",    "--game", game.string(), "--until-idle",
                                      "--max-frames", "200000",        "--dump-state", state};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(RunTav28(int(argv.size()), argv.data()), 0);
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // A --dump-frame-at option for `ms` into a file named after it.
    std::vector<std::string> DumpAt(uint32_t ms) {
        return {"--dump-frame-at", std::to_string(ms) + ":" + FramePath(ms)};
    }
    std::string FramePath(uint32_t ms) const { return (runtime / ("frame" + std::to_string(ms) + ".png")).string(); }
    // The frame dumped at `ms` (a black screen when there is none, after
    // a failure).
    Frame FrameAt(uint32_t ms) {
        Frame f;
        if (!ReadFrame(FramePath(ms), f)) {
            ADD_FAILURE() << "no frame " << FramePath(ms);
            f.width = 1280;
            f.height = 720;
            f.rgb.assign(size_t(f.width) * f.height * 3, 0);
        }
        return f;
    }
    void InputScript(const std::string& text) { std::ofstream(runtime / "input.txt") << text; }
    std::string InputPath() const { return (runtime / "input.txt").string(); }
};

// The integer value of a variable of the state dump's list, or `missing`.
inline int Integer(const nlohmann::json& list, const std::string& name, int missing = -999) {
    for (const auto& v : list)
        if (v["name"] == name && v["type"] == "%") return std::stoi(v["value"].get<std::string>());
    return missing;
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.b - b.b) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.r - b.r) <= tolerance;
}

}  // namespace scenario
