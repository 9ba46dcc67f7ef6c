// A headless engine for the ending list, the logo and the galleries: the
// screens open through the core and a probe looks at them each pass.
#pragma once
#include <functional>
#include <string>

#include "engine/screens/progmode.h"
#include "engine/shell/tavbase.h"
#include "text/text_fixture.h"

namespace extrastest {

using texttest::Rgb;
using texttest::Solid;

class ExtraTest : public texttest::TextTest {
protected:
    // What the innermost screen showed when the probe last saw it.
    struct Seen {
        std::string kind;
        int page = -1;
        int passes = 0;
    };

    // Opens `kind`; every pass records the screen and, once `closeAfter`
    // passes have been seen, ends the game under it.
    Seen Open(int kind, int closeAfter = 3) {
        Seen seen;
        Core().m_AfterFrame = [&] {
            const IProgMode* s = Core().ActiveScreen();
            if (!s) return;
            seen.kind = s->DumpKind();
            seen.page = s->DumpPage();
            if (++seen.passes >= closeAfter) Core().m_Loop.m_QuitFlag = 1;
        };
        Core().OpenScreen(kind);
        Core().m_AfterFrame = nullptr;
        Core().m_Loop.m_QuitFlag = 0;
        return seen;
    }
    // The script's start, then `body`, then a quiet wait.
    void Story(const std::string& body) { Script("::START\nnop\n" + body + ":again\nwait(1000)\n^jp(again)\n::END\n"); }
};

}  // namespace extrastest
