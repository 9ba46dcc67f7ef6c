// A headless engine over a small game folder with the pictures the game
// screens name, screens opened by the core and driven by input scripts
// whose times count from the moment the screen opens.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/screens/progmode.h"
#include "platform/headless/inputscript.h"
#include "text/text_fixture.h"

namespace screentest {

using texttest::Rgb;
using texttest::Solid;

// Colours of the screens' pictures, told apart in the display screen.
constexpr Rgb kConfigPage0{0x30, 0x10, 0x10};
constexpr Rgb kConfigPage1{0x10, 0x30, 0x10};
constexpr Rgb kSheet{0xF0, 0xF0, 0xF0};
constexpr Rgb kWindowSample{0x00, 0x00, 0xFF};
constexpr Rgb kPromptPanel{0x00, 0xC0, 0x00};

class ScreenTest : public texttest::TextTest {
protected:
    void SetUp() override;

    // The configuration pictures and the four prompt pictures.
    void ConfigPictures();
    void PromptPictures();
    // Boots the game (its start script waits) with the pointer mapping of
    // the runner.
    void BootGame();

    // Input from now: lines "MS ACTION ARGS" with MS counted from now.
    void Input(const std::string& lines);
    // Opens a screen through the core; the run is closed after `limitMs`
    // should the input leave the screen open.
    int Open(int kind, uint32_t limitMs = 20000);
    int Prompt(int kind, uint32_t limitMs = 20000);
    // Runs `look` in the first pass at or after `ms` from now (while the
    // screen runs).
    void At(uint32_t ms, std::function<void()> look) { m_Probes.push_back({clock.NowMs() + ms, std::move(look)}); }
    // What the innermost screen shows: kind, page, hover.
    struct Seen {
        std::string kind;
        int page = -1, hover = -1;
    };
    Seen Showing();

    SettingsRecord& Current() { return Core().Settings().Current(); }

private:
    void Guard(uint32_t limitMs);
    std::vector<std::pair<uint32_t, std::function<void()>>> m_Probes;
};

// The centre of an item.
inline std::string Centre(const ButtonItem& item) {
    return std::to_string(item.x + item.width / 2) + " " + std::to_string(item.y + item.height / 2);
}

}  // namespace screentest
