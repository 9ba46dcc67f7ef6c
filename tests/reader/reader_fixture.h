// The reader's actions through the whole engine: a game folder with a
// message window that has a frame and buttons, a text-log page, held keys
// and clicks of the headless input, a sound side that records what the
// scene asks of it, and a screen that records being opened.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/soundcue.h"
#include "engine/screens/progmode.h"
#include "text/text_fixture.h"

namespace readertest {

using texttest::Rgb;

// The window of WindowScript: at (100, 500), 600 x 150, text from (20, 20).
constexpr int kWindowX = 100, kWindowY = 500;
// The window buttons: 32 x 32 cells (normal, hover, pressed) at window
// (400 + 40 i, 110), for the actions in this order.
constexpr const char* kButtonActions[] = {"calllog", "startskip", "automode", "savemenu", "quickload"};
constexpr Rgb kButtonNormal{0, 0, 200}, kButtonHover{0, 200, 0}, kButtonPressed{200, 0, 0};
inline int ButtonX(int i) { return kWindowX + 400 + 40 * i + 16; }
constexpr int kButtonY = kWindowY + 110 + 16;

// Colours of blended pictures may be a little off.
inline bool Near(Rgb a, Rgb b) {
    auto d = [](uint8_t x, uint8_t y) { return x > y ? x - y : y - x; };
    return d(a.b, b.b) <= 3 && d(a.g, b.g) <= 3 && d(a.r, b.r) <= 3;
}

class RecordingSound final : public ISoundCue {
public:
    void PlayVoiceCue(std::string_view name) override { played.emplace_back(name); }
    void ReplayVoice(std::string_view name) override { replayed.emplace_back(name); }
    void StopForSkip() override { ++stops; }
    bool VoicePlaying() const override { return voicePlaying; }

    std::vector<std::string> played, replayed;
    int stops = 0;
    bool voicePlaying = false;
};

// A game screen that returns at once.
class CountingScreen final : public IProgMode {
public:
    int RunMode() override {
        ++runs;
        return 0;
    }
    const char* DumpKind() const override { return "counting"; }
    int runs = 0;
};

class ReaderTest : public texttest::TextTest {
protected:
    void SetUp() override;

    // The window of WindowScript with its frame and buttons, the log page
    // (wbl) and the "cv" prefix "v_", then `body`.
    std::string Game(const std::string& body, const std::string& setup = "");
    // GRP/<file> as a 24-bit bitmap of `cells` stacked vertically, each
    // `w` x `h` in its own colour; `w` a multiple of 4, so that the rows
    // need no padding.
    void Bitmap(const std::string& file, int w, int h, const std::vector<Rgb>& cells);
    // Boots at `speed` and gives the scene the recording sound side.
    void BootWithSound(int speed = 3);

    // Holds `key` (a plat key code or button) from now for `holdMs`, then
    // lets it go, and runs on until it has been handled.
    void Tap(int key, uint32_t holdMs = 40);
    // The pointer to a logical position, then a left click there.
    void ClickAt(int x, int y);
    void Point(int x, int y) { window->MovePointerLogical(x, y); }
    // One wheel notch (+1 away from the reader), handled by the next frame.
    void WheelTurn(int notches);
    // One turn of the main loop.
    void Turn();

    // Presses decide at each prompt until SceneWait is `wait`.
    bool ClickUntilWait(uint32_t wait, int clicks = 20);

    MessageWindow& Window() { return *Messages().CurrentWindow(); }
    CTextLog& Log() { return Scene().TextLog(); }
    uint64_t WindowArea() { return Checksum(kWindowX, kWindowY, 600, 150); }

    RecordingSound sound;
};

}  // namespace readertest
