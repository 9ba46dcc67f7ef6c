/*
 * Runs screens in a headless engine against a clock the test can predict. Input rebases a script's
 * times onto the current clock, and Open and Prompt install a per-frame callback through Guard
 * before they hand control to the core. That callback runs the probes that are due and, past the
 * limit, records a failure and sets the loop's quit flag, so a screen left open cannot hang the
 * test. Queue input and probes right before opening, because their times count from the clock at
 * each call.
 */
#include "screens/screen_fixture.h"

#include "engine/shell/pointermap.h"
#include "engine/shell/tavbase.h"

namespace screentest {

void ScreenTest::SetUp() {
    TextTest::SetUp();
    PlatePictures();
    Script("::START\nnop\n:again\nwait(1000)\n^jp(again)\n::END\n");
}

void ScreenTest::ConfigPictures() {
    Picture("cfm_bk0.bmp", Solid(1280, 720, kConfigPage0));
    Picture("cfm_bk1.bmp", Solid(1280, 720, kConfigPage1));
    Picture("cfm_cp.abm", Solid(530, 358, kSheet));
    Picture("msgwnd1.abm", Solid(1040, 213, kWindowSample));
}

void ScreenTest::PromptPictures() {
    for (const char* name : {"qload_yn.abm", "end_yn.abm", "title_yn.abm", "cfini_yn.abm"})
        Picture(name, Solid(374, 311, kPromptPanel));
}

void ScreenTest::BootGame() {
    Boot();
    window->SetLogicalToClient([this](plat::Point p) {
        LogicalPoint c = LogicalToClient(process->m_Display, p.x, p.y);
        return plat::Point{c.x, c.y};
    });
}

void ScreenTest::Input(const std::string& lines) {
    std::string shifted, line;
    const uint32_t now = clock.NowMs();
    // The loop runs one step past the end so that a last line without a newline is still flushed.
    // With the clock at 1000, "250 press space" becomes "1250 press space". A non-empty line needs
    // a leading number and a space, otherwise stoul or substr throws.
    for (size_t at = 0; at <= lines.size(); ++at) {
        if (at < lines.size() && lines[at] != '\n') {
            line += lines[at];
            continue;
        }
        if (!line.empty()) {
            const size_t space = line.find(' ');
            shifted += std::to_string(now + std::stoul(line.substr(0, space))) + line.substr(space) + "\n";
        }
        line.clear();
    }
    std::vector<plat::InputEvent> events;
    std::string error;
    ASSERT_TRUE(plat::ParseInputScript(shifted, events, error)) << error;
    window->SetInputEvents(std::move(events));
}

void ScreenTest::Guard(uint32_t limitMs) {
    const uint32_t end = clock.NowMs() + limitMs;
    // The deadline is captured by value because the callback outlives this call.
    Core().m_AfterFrame = [this, end] {
        for (auto& probe : m_Probes) {
            if (probe.second && clock.NowMs() >= probe.first) {
                // The slot is emptied before the call, so a probe runs once even if it pumps
                // frames itself.
                auto look = std::move(probe.second);
                probe.second = nullptr;
                look();
            }
        }
        if (clock.NowMs() >= end) {
            ADD_FAILURE() << "the screen was still open after the input";
            Core().m_Loop.m_QuitFlag = 1;
        }
    };
}

ScreenTest::Seen ScreenTest::Showing() {
    const IProgMode* s = Core().ActiveScreen();
    return s ? Seen{s->DumpKind(), s->DumpPage(), s->DumpHover()} : Seen{};
}

int ScreenTest::Open(int kind, uint32_t limitMs) {
    Guard(limitMs);
    return Core().OpenScreen(kind) ? 1 : 0;
}

int ScreenTest::Prompt(int kind, uint32_t limitMs) {
    Guard(limitMs);
    return Core().RunPrompt(kind);
}

}  // namespace screentest
