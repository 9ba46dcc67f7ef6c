#include "reader_fixture.h"

#include <filesystem>
#include <fstream>

#include "support/bitmap.h"

namespace readertest {

void ReaderTest::SetUp() {
    TextTest::SetUp();
    Bitmap("frame.bmp", 600, 150, {{0x80, 0x80, 0x80}});
    Bitmap("wbutton.bmp", 32, 32, {kButtonNormal, kButtonHover, kButtonPressed});
}

void ReaderTest::Bitmap(const std::string& file, int w, int h, const std::vector<Rgb>& cells) {
    std::vector<uint32_t> colours;
    for (const Rgb& c : cells) colours.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    testsupport::WriteCellBitmap(game / "GRP" / file, w, h, colours);
}

std::string ReaderTest::Game(const std::string& body, const std::string& setup) {
    std::string s = "wnd(0,FRM,\"frame\",0,0)\n";
    for (int i = 0; i < int(std::size(kButtonActions)); ++i)
        s += "wnd(0,BTN,\"wbutton\",\"" + std::string(kButtonActions[i]) + "\"," + std::to_string(400 + 40 * i) +
             ",110,0,0,0)\n";
    // The log page: at (40, 20), 600 x 190, text from (20, 10), ten
    // characters a line.
    s += "wbl(1,600,190)\nwbl(2,40,20)\nwbl(4,20,10,6,0,99,10)\nvar$cv\n$cv=\"v_\"\n";
    return texttest::WindowScript(body, s + setup);
}

void ReaderTest::BootWithSound(int speed) {
    Boot(speed);
    SceneContext context = Scene().Context();
    context.sound = &sound;
    Scene().Attach(context);
}

void ReaderTest::Turn() {
    Pump(*process);
    Core().InputStep();
    Core().FrameStep();
}

void ReaderTest::Tap(int key, uint32_t holdMs) {
    plat::InputEvent down;
    down.timeMs = clock.NowMs();
    down.kind = plat::InputEvent::Down;
    down.key = key;
    plat::InputEvent up = down;
    up.timeMs += holdMs;
    up.kind = plat::InputEvent::Up;
    window->SetInputEvents({down, up});
    RunFor(holdMs + 2);
}

void ReaderTest::ClickAt(int x, int y) {
    Point(x, y);
    Turn();
    Tap(plat::kButtonLeft);
}

void ReaderTest::WheelTurn(int notches) {
    plat::InputEvent e;
    e.timeMs = clock.NowMs();
    e.kind = plat::InputEvent::Wheel;
    e.wheel = notches;
    window->SetInputEvents({e});
    Turn();
}

bool ReaderTest::ClickUntilWait(uint32_t wait, int clicks) {
    for (int i = 0; i < clicks; ++i) {
        RunFor(2);
        if (Wait() == wait) return true;
        if (Wait() == kWaitLinePrompt || Wait() == kWaitPagePrompt) Press();
    }
    return Wait() == wait;
}

}  // namespace readertest
