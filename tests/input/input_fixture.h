// An engine on the headless backend, with helpers to feed the input script
// and to turn the main loop while recording what the input step did.
#pragma once
#include <string>
#include <vector>

#include "engine/shell/keymanager.h"
#include "platform/headless/inputscript.h"
#include "shell/engine_fixture.h"

class InputTest : public EngineTest {
protected:
    // An input step that handled an input kept the loop turning until the
    // input was released; its start and end in virtual time.
    struct Handled {
        uint32_t start, end;
    };
    // What each frame saw of the cursor.
    struct Frame {
        uint32_t at;
        bool frozen;
        int clientX;
    };

    bool StartEngine() {
        if (!Start()) return false;
        Core().m_AfterFrame = [this] {
            frames.push_back(Frame{clock.NowMs(), Keys().CursorFrozen(), Keys().CursorClient().x});
        };
        return true;
    }
    CKeyManager& Keys() { return *process->m_pKeys; }
    // Input script lines whose times count from now.
    void Script(const std::string& text) {
        std::vector<plat::InputEvent> events;
        std::string error;
        ASSERT_TRUE(plat::ParseInputScript(text, events, error)) << error;
        for (plat::InputEvent& e : events) e.timeMs += clock.NowMs();
        window->SetInputEvents(std::move(events));
    }
    // The main loop's turns until the virtual clock reaches `ms`.
    void RunUntil(uint32_t ms) {
        while (clock.NowMs() < ms && Pump(*process)) {
            uint64_t before = Core().m_Loop.m_FrameCount;
            uint32_t start = clock.NowMs();
            Core().InputStep();
            if (Core().m_Loop.m_FrameCount != before) handled.push_back(Handled{start, clock.NowMs()});
            Core().FrameStep();
        }
    }

    std::vector<Handled> handled;
    std::vector<Frame> frames;
};
