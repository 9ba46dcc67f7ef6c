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
        // A dump that cannot be written fails the run, with its reason.
        auto written = [&status](bool ok, const std::string& path, const std::string& why) {
            if (ok) return;
            std::fprintf(stderr, "tav28: cannot write '%s': %s\n", path.c_str(), why.c_str());
            status = 1;
        };
        std::string why;
        if (InitApplication(process, start)) {
            CTavBase& core = *process.m_pCore;
            core.m_AfterFrame = [&] {
                while (nextDump < dumps.size() && clock.NowMs() >= dumps[nextDump].first) {
                    written(DumpFrame(dumps[nextDump].second, &why), dumps[nextDump].second, why);
                    ++nextDump;
                }
                player.AfterFrame(core);
                if (core.m_Loop.m_FrameCount >= o.maxFrames) core.m_Loop.m_QuitFlag = 1;
                if (o.untilIdle && !player.Busy() && !window.HasPendingInput() && EngineIdle(core, o.autoClick, player.ChoicesLeft()))
                    core.m_Loop.m_QuitFlag = 1;
            };
            RunMainLoop(process, [&] {
                if (!o.dumpFrame.empty()) written(DumpFrame(o.dumpFrame, &why), o.dumpFrame, why);
                if (!o.dumpState.empty())
                    written(DumpState(o.dumpState, process, boxes, clock.NowMs(), &why), o.dumpState, why);
            });
        } else {
            status = ReportStartupFailure(process);
            if (!o.dumpState.empty())
                written(DumpState(o.dumpState, process, boxes, clock.NowMs(), &why), o.dumpState, why);
        }
        if (process.m_Failure == StartupFailure::None)
            std::fprintf(stderr, "tav28: headless run ended at %u ms after %llu frames, %zu message boxes\n",
                     clock.NowMs(),
                     static_cast<unsigned long long>(process.m_pCore ? process.m_pCore->m_Loop.m_FrameCount : 0),
                     static_cast<size_t>(boxes.Shown()));
        ShutdownApplication(process);
    }
    plat::SetMessageBoxes(nullptr);
    SetEngineClock(nullptr);
    return status;
}
