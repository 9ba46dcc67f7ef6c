#include "engine/shell/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/scene.h"
#include "engine/script/scriptengine.h"
#include "engine/shell/autoplayer.h"
#include "engine/core/clock.h"
#include "engine/shell/pointermap.h"
#include "engine/shell/process.h"
#include "engine/shell/statedump.h"
#include "engine/shell/tavbase.h"
#include "platform/file.h"
#include "platform/headless/window.h"
#include "platform/path.h"
#include "platform/spawn.h"

namespace {

// A wait is shot, and a run at rest ended, once it has lasted this long:
// the scene tick that follows its start has drawn what it waits with (the
// title's buttons come with the tick after its transition).
constexpr uint32_t kSettleMs = 35;

bool ReaderWait(uint32_t w) {
    // Compares the whole word, so a value that combines one of these waits with another flag does
    // not count.
    return w == kWaitClickPause || w == kWaitLinePrompt || w == kWaitPagePrompt || w == kWaitSelection ||
           w == kWaitButton;
}

// Writes a frame of each wait for the reader, once, named by its time.
class CWaitShots {
public:
    explicit CWaitShots(std::string folder) : m_Folder(std::move(folder)) {}
    // `line`: the script line the wait belongs to; two prompts in a row may
    // come one frame apart with no frame between them that is not waiting.
    void AfterFrame(uint32_t wait, int line, uint32_t now) {
        if (m_Folder.empty()) return;
        if (!ReaderWait(wait)) {
            // Forgetting the wait lets the same kind at the same line be shot again after a frame
            // without one.
            m_nWait = 0;
            return;
        }
        if (wait != m_nWait || line != m_nLine) {
            m_nWait = wait;
            m_nLine = line;
            m_nSince = now;
            m_bShot = false;
        }
        // A wait first seen at 1000 ms is shot by the first frame at or after 1035 ms. The
        // unsigned difference stays right if the clock wraps.
        if (m_bShot || now - m_nSince < kSettleMs) return;
        // Set before the write, so a failing folder gives one message per wait and not one per
        // frame.
        m_bShot = true;
        char name[32];
        // Padding to seven digits makes the names sort by time: 1035 ms gives wait-0001035.png.
        std::snprintf(name, sizeof name, "/wait-%07u.png", now);
        if (DumpFrame(m_Folder + name)) return;
        std::fprintf(stderr, "tav28: cannot write '%s%s'\n", m_Folder.c_str(), name);
        m_bFailed = true;
    }
    bool Failed() const { return m_bFailed; }

private:
    std::string m_Folder;
    uint32_t m_nWait = 0, m_nSince = 0;
    int m_nLine = -1;
    bool m_bShot = false;
    bool m_bFailed = false;
};

// The state dump the first time an integer variable turns non-zero.
bool VariableSet(CTavBase& core, const std::string& name) {
    CScriptEngine* script = core.Script();
    const NamedItem* v = script ? script->FindVariable(name) : nullptr;
    // A missing script, an unknown name or a variable of another type counts as not set.
    return v && v->type == kTypeInt && v->Int() != 0;
}

int AnswerCode(const std::string& a) {
    if (a == "ok") return plat::kMsgOk;
    if (a == "cancel") return plat::kMsgCancel;
    if (a == "yes") return plat::kMsgYes;
    // Any other word is taken as "no".
    return plat::kMsgNo;
}

}  // namespace

void HandOver(const CProcess& process, const RunnerOptions& o) {
    const std::string& program = process.m_RelaunchProgram;
    if (program.empty()) return;
    // On success the new program takes this process's place, so the message below is reached just
    // when the start failed.
    plat::ReplaceProcess(program, o.arguments);
    std::fprintf(stderr, "tav28: the installed program '%s' could not be started\n", program.c_str());
}

int RunHeadless(const RunnerOptions& o) {
    plat::VirtualClock clock;
    SetEngineClock(&clock);
    plat::HeadlessMessageBoxes boxes;
    // Queued before start-up, which may already show message boxes.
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
        // Reads the display state at the time of the call, so scripted positions follow a change
        // of screen mode.
        window.SetLogicalToClient([&process](plat::Point p) {
            LogicalPoint c = LogicalToClient(process.m_Display, p.x, p.y);
            return plat::Point{c.x, c.y};
        });
        StartupOptions start;
        start.commandLine = o.positional;
        start.gameFolder = o.game;
        CAutoPlayer player(o.autoClick, o.choose, window, clock);
        size_t nextDump = 0;
        CWaitShots waitShots(o.dumpWaits);
        // Without a variable name the dump counts as done, and the test in the callback is
        // skipped.
        bool dumpedWhen = o.dumpWhenVariable.empty();
        bool resting = false;
        uint32_t restingSince = 0;
        std::vector<std::pair<uint32_t, std::string>> dumps = o.dumpAt;
        // nextDump moves forward through the list, which therefore has to ascend by time; the
        // stable sort keeps requests for the same moment in the order given.
        std::stable_sort(dumps.begin(), dumps.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // A dump that cannot be written fails the run, with its reason.
        auto written = [&status](bool ok, const std::string& path, const std::string& why) {
            if (ok) return;
            std::fprintf(stderr, "tav28: cannot write '%s': %s\n", path.c_str(), why.c_str());
            status = 1;
        };
        std::string why;
        if (InitApplication(process, start)) {
            // The core is used from here on, inside the branch where start-up has succeeded.
            CTavBase& core = *process.m_pCore;
            bool loadPending = o.loadSlot >= 0;
            core.m_AfterFrame = [&] {
                // The game's start-up has made its tables once it first waits
                // for the player, as a player loads from the title.
                const uint32_t forPlayer = kWaitClickPause | kWaitLinePrompt | kWaitPagePrompt | kWaitSelection | kWaitButton;
                if (loadPending && ((core.Scene()->SceneWait() & forPlayer) != 0 || !core.Script() || core.Script()->IsIdle())) {
                    // Cleared before the attempt, so the slot is tried once even if loading fails.
                    loadPending = false;
                    if (core.SaveData().LoadSlot(o.loadSlot, 0) != 1) {
                        std::fprintf(stderr, "tav28: save slot %d could not be loaded\n", o.loadSlot);
                        status = 1;
                        core.m_Loop.m_QuitFlag = 1;
                    }
                }
                // A loop, because one frame may advance the clock past several requested times.
                while (nextDump < dumps.size() && clock.NowMs() >= dumps[nextDump].first) {
                    written(DumpFrame(dumps[nextDump].second, &why), dumps[nextDump].second, why);
                    ++nextDump;
                }
                // Comes before the autoplayer's turn, so the picture shows the wait and not the
                // response to it.
                waitShots.AfterFrame(core.Scene()->SceneWait(), core.Script() ? core.Script()->LineNumber() : 0,
                                     clock.NowMs());
                if (!dumpedWhen && VariableSet(core, o.dumpWhenVariable)) {
                    dumpedWhen = true;
                    written(DumpState(o.dumpWhenFile, process, boxes, clock.NowMs(), &why), o.dumpWhenFile, why);
                }
                player.AfterFrame(core);
                if (core.m_Loop.m_FrameCount >= o.maxFrames) core.m_Loop.m_QuitFlag = 1;
                // Idle needs all sources at rest: the autoplayer, the window's remaining input and
                // the engine itself.
                const bool idle = o.untilIdle && !player.Busy() && !window.HasPendingInput() &&
                                  EngineIdle(core, o.autoClick, player.ChoicesLeft());
                // Rest is timed from the first idle frame of an unbroken row; one busy frame
                // starts it afresh. If idleness begins at 5000 ms, the loop is told to end at the
                // first idle frame from 5035 ms on.
                if (idle && !resting) restingSince = clock.NowMs();
                resting = idle;
                if (idle && clock.NowMs() - restingSince >= kSettleMs) core.m_Loop.m_QuitFlag = 1;
            };
            RunMainLoop(process, [&] {
                // Saving goes first, so both dumps show the state as the save left it.
                if (o.saveSlot >= 0 && core.SaveData().SaveSlot(o.saveSlot, nullptr, 0, 0) != 1) {
                    std::fprintf(stderr, "tav28: save slot %d could not be written\n", o.saveSlot);
                    status = 1;
                }
                if (!o.dumpFrame.empty()) written(DumpFrame(o.dumpFrame, &why), o.dumpFrame, why);
                if (!o.dumpState.empty())
                    written(DumpState(o.dumpState, process, boxes, clock.NowMs(), &why), o.dumpState, why);
            });
            if (waitShots.Failed()) status = 1;
        } else {
            // Replaces the status with the start-up failure's own code; the state can still be
            // dumped to show how far it got.
            status = ReportStartupFailure(process);
            if (!o.dumpState.empty())
                written(DumpState(o.dumpState, process, boxes, clock.NowMs(), &why), o.dumpState, why);
        }
        if (process.m_Failure == StartupFailure::None)
            std::fprintf(stderr, "tav28: headless run ended at %u ms after %llu frames, %zu message boxes\n",
                     clock.NowMs(),
                     static_cast<unsigned long long>(process.m_pCore ? process.m_pCore->m_Loop.m_FrameCount : 0),
                     static_cast<size_t>(boxes.Shown()));
        // Shutdown has to precede HandOver, which does not return if the other program starts. The
        // process object must still exist then, as it holds that program's path.
        ShutdownApplication(process);
        HandOver(process, o);
    }
    // The message boxes and the clock are locals of this function, so the global pointers to them
    // are cleared before they go out of scope.
    plat::SetMessageBoxes(nullptr);
    SetEngineClock(nullptr);
    return status;
}
