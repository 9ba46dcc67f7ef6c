// A headless engine over a small game folder for the message-window tests:
// the start script, window pictures in GRP, the frame loop with presses of
// decide, and looks at the display screen.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptengine.h"
#include "platform/encoding.h"
#include "platform/headless/inputscript.h"
#include "platform/input.h"
#include "shell/engine_fixture.h"
#include "tools/common/picwriter.h"

namespace texttest {

// The background the tests lay into the base, scene and display screens.
constexpr uint32_t kBackground = 0x00604020;  // pixel bytes 0x60, 0x40, 0x20

struct Rgb {
    uint8_t b, g, r;
    bool operator==(const Rgb&) const = default;
};

// A picture of one colour (bytes blue, green, red, alpha).
inline BgraPicture Solid(int width, int height, Rgb c, uint8_t alpha = 255) {
    BgraPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) p.pixels.insert(p.pixels.end(), {c.b, c.g, c.r, alpha});
    return p;
}

// Cells stacked vertically, each `size` x `size` in its own colour.
inline BgraPicture Cells(int size, const std::vector<Rgb>& colours) {
    BgraPicture p;
    p.width = size;
    p.height = size * static_cast<int>(colours.size());
    for (const Rgb& c : colours)
        for (int i = 0; i < size * size; ++i) p.pixels.insert(p.pixels.end(), {c.b, c.g, c.r, 255});
    return p;
}

class TextTest : public EngineTest {
protected:
    // The start script, from UTF-8 with LF lines.
    void Script(const std::string& utf8) {
        std::string crlf;
        for (char c : plat::Cp932(utf8)) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        std::ofstream(game / "txt" / "START.TXT", std::ios::binary | std::ios::trunc) << crlf;
    }
    void Picture(const std::string& file, const BgraPicture& p) {
        std::vector<uint8_t> bytes;
        std::string error;
        const bool ok = file.ends_with(".bmp") ? WritePicture24(p, bytes, error) : WritePicture32(p, bytes, error);
        ASSERT_TRUE(ok) << error;
        std::filesystem::create_directories(game / "GRP");
        std::ofstream(game / "GRP" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The name plate and cell pictures every game carries.
    void PlatePictures() {
        Picture("namewnd1.abm", Solid(200, 40, {0x00, 0x00, 0xC0}));
        Picture("namecell1.bmp", Solid(200, 40, {0, 0, 0}));
        Picture("msgcell1.bmp", Solid(8, 8, {0, 0, 0}));
    }
    // Starts the engine at `speed`, runs the pre-loop and the scene reset
    // (which blacks the screens), then lays the background into the screens.
    void Boot(int speed = 3) {
        ASSERT_TRUE(Start());
        Core().Settings().Current().messageSpeed = speed;
        Core().PreLoop();
        for (int turn = 0; turn < 4 && Core().StepProcedure() == CTavBase::kStepSceneReset; ++turn) Core().FrameStep();
        ASSERT_EQ(Core().StepProcedure(), CTavBase::kStepExecute);
        for (int i = 0; i < 4; ++i) FillScreen(Core().Screen(i), kBackground);
    }
    CSceneRuntime& Scene() { return *Core().Scene(); }
    CMessageDisplay& Messages() { return Scene().Messages(); }
    uint32_t Wait() { return Scene().SceneWait(); }

    // Whole turns of the main loop (input step and frame step).
    void RunFor(uint32_t ms) {
        const uint32_t end = clock.NowMs() + ms;
        while (clock.NowMs() < end && Pump(*process)) {
            Core().InputStep();
            Core().FrameStep();
        }
    }
    // Runs until SceneWait is `wait`; false after `limitMs`.
    bool RunUntilWait(uint32_t wait, uint32_t limitMs = 5000) {
        const uint32_t end = clock.NowMs() + limitMs;
        while (Wait() != wait) {
            if (clock.NowMs() >= end || !Pump(*process)) return false;
            Core().InputStep();
            Core().FrameStep();
        }
        return true;
    }
    // Presses decide and lets it go 40 ms later, as the runner's automatic
    // click does (the input step waits for the release, then clicks).
    void Press() {
        plat::InputEvent down;
        down.timeMs = clock.NowMs();
        down.kind = plat::InputEvent::Down;
        down.key = plat::kKeyEnter;
        plat::InputEvent up = down;
        up.timeMs += 40;
        up.kind = plat::InputEvent::Up;
        window->SetInputEvents({down, up});
        RunFor(42);
    }

    std::string PageText() { return plat::Cp932ToUtf8(Messages().PageText()); }
    std::string Name() { return plat::Cp932ToUtf8(Messages().Name()); }

    const uint8_t* Pixel(int x, int y) { return Core().Screen(3)->m_pBits + (y * 1280 + x) * 4; }
    Rgb Colour(int x, int y) {
        const uint8_t* p = Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // FNV-1a over the colour bytes of a rectangle of the display screen.
    uint64_t Checksum(int x, int y, int w, int h) {
        uint64_t sum = 1469598103934665603ull;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                for (int k = 0; k < 3; ++k) sum = (sum ^ Pixel(c, r)[k]) * 1099511628211ull;
        return sum;
    }
    // The largest colour byte in a rectangle: text shows as bright pixels
    // over the dark background.
    int Brightest(int x, int y, int w, int h) {
        int m = 0;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                for (int k = 0; k < 3; ++k) m = std::max<int>(m, Pixel(c, r)[k]);
        return m;
    }
};

// A window at (100, 500), 600 x 150, text from (20, 20), 20 characters a
// line, 4 lines, its frame, prompts and shown; `extra` lines follow.
inline std::string WindowScript(const std::string& body, const std::string& setup = "") {
    return "::START\nnop\nwnd(1,NUM)\nwnd(0,POS,100,500)\nwnd(0,SIZE,600,150)\nwnd(0,SYS,20,20,4,0,4,20)\n" + setup +
           "wndon\n" + body + "wait(100000)\n::END\n";
}

}  // namespace texttest
