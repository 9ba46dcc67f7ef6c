#include "engine/shell/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/shell/autoplayer.h"
#include "engine/core/clock.h"
#include "engine/shell/pointermap.h"
#include "engine/shell/process.h"
#include "engine/shell/statedump.h"
#include "engine/shell/tavbase.h"
#include "platform/file.h"
#include "platform/headless/window.h"

namespace {

constexpr uint32_t kScreenSettleMs = 300;

int AnswerCode(const std::string& a) {
    if (a == "ok") return plat::kMsgOk;
    if (a == "cancel") return plat::kMsgCancel;
    if (a == "yes") return plat::kMsgYes;
    return plat::kMsgNo;
}

}  // namespace

int RunHeadless(const RunnerOptions& o) {
    plat::VirtualClock clock;
    SetEngineClock(&clock);
    plat::HeadlessMessageBoxes boxes;
    for (const std::string& a : o.answers) boxes.QueueAnswer(AnswerCode(a));
    plat::SetMessageBoxes(&boxes);
    plat::HeadlessWindow window(clock);

    int status = 0;
    if (!o.input.empty()) {
        std::vector<uint8_t> bytes;
        if (!plat::ReadWholeFile(o.input, bytes)) {
            std::fprintf(stderr, "tav28: cannot read input file '%s'\n", o.input.c_str());
            status = 1;
        } else {
            std::vector<plat::InputEvent> events;
            std::string error;
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (!plat::ParseInputScript(text, events, error)) {
                std::fprintf(stderr, "tav28: %s: %s\n", o.input.c_str(), error.c_str());
                status = 1;
            }
            window.SetInputEvents(std::move(events));
        }
    }
    if (status == 0) {
        CProcess process(&window);
        window.SetLogicalToClient([&process](plat::Point p) {
            LogicalPoint c = LogicalToClient(process.m_Display, p.x, p.y);
            return plat::Point{c.x, c.y};
        });
        StartupOptions start;
        start.commandLine = o.positional;
        start.gameFolder = o.game;
        CAutoPlayer player(o.autoClick, o.choose, window, clock);
        size_t nextDump = 0;
        std::vector<std::pair<uint32_t, std::string>> dumps = o.dumpAt;
        std::stable_sort(dumps.begin(), dumps.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // A dump that cannot be written fails the run, but the run goes on
        // so the later dumps still land.
        auto dumpFailed = [&status](const std::string& path) {
            std::fprintf(stderr, "tav28: cannot write '%s'\n", path.c_str());
            status = 1;
        };
        if (InitApplication(process, start)) {
            CTavBase& core = *process.m_pCore;
            bool dumped = false;
            uint32_t lastInputMs = 0;
            auto dumpAtExit = [&] {
                if (dumped) return;
                dumped = true;
                if (!o.dumpFrame.empty() && !DumpFrame(o.dumpFrame)) dumpFailed(o.dumpFrame);
                if (!o.dumpState.empty() && !DumpState(o.dumpState, process, boxes, clock.NowMs()))
                    dumpFailed(o.dumpState);
            };
            core.m_AfterFrame = [&] {
                while (nextDump < dumps.size() && clock.NowMs() >= dumps[nextDump].first) {
                    if (!DumpFrame(dumps[nextDump].second)) dumpFailed(dumps[nextDump].second);
                    ++nextDump;
                }
                player.AfterFrame(core);
                if (core.m_Loop.m_FrameCount >= o.maxFrames) core.m_Loop.m_QuitFlag = 1;
                // A game screen acts on the last input over a few passes (a
                // press waits for its release, a fade runs): it counts as idle
                // only a while after that input.
                if (window.HasPendingInput()) lastInputMs = clock.NowMs();
                const bool screenSettling = core.ActiveScreen() && clock.NowMs() - lastInputMs < kScreenSettleMs;
                if (o.untilIdle && !player.Busy() && !window.HasPendingInput() && !screenSettling &&
                    EngineIdle(core, o.autoClick, player.ChoicesLeft()))
                    core.m_Loop.m_QuitFlag = 1;
                // A run that ends inside a game screen is dumped there, with
                // the screen still on show.
                if (core.m_Loop.m_QuitFlag == 1 && core.ActiveScreen()) dumpAtExit();
            };
            RunMainLoop(process, dumpAtExit);
        } else {
            status = ReportStartupFailure(process);
            if (!o.dumpState.empty() && !DumpState(o.dumpState, process, boxes, clock.NowMs())) dumpFailed(o.dumpState);
        }
        std::fprintf(stderr, "tav28: headless run ended at %u ms after %llu frames, %zu message boxes\n",
                     clock.NowMs(),
                     static_cast<unsigned long long>(process.m_pCore ? process.m_pCore->m_Loop.m_FrameCount : 0),
                     boxes.Records().size());
        ShutdownApplication(process);
    }
    plat::SetMessageBoxes(nullptr);
    SetEngineClock(nullptr);
    return status;
}
