#include "engine/shell/statedump.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/movie/scenemovie.h"
#include "engine/scene/scene.h"
#include "engine/screens/progmode.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/headless/window.h"
#include "platform/png.h"

using nlohmann::json;

namespace {

json VariableList(const NamedList& list) {
    // Made an array explicitly, so an empty list is written as [] and not as null.
    json out = json::array();
    for (const NamedItem* item = list.Head(); item; item = item->next) {
        out.push_back({{"name", plat::Cp932ToUtf8(item->Name())},
                       {"type", std::string(1, item->type)},
                       {"value", plat::Cp932ToUtf8(CScriptEngine::ValueText(*item))}});
    }
    return out;
}

}  // namespace

bool DumpState(const std::string& path, CProcess& process, const plat::HeadlessMessageBoxes& boxes, uint32_t timeMs,
               std::string* why) {
    json j;
    j["time_ms"] = timeMs;
    CTavBase* core = process.m_pCore.get();
    // The core may be missing, for instance when start-up failed; the clock and message boxes are
    // still reported then.
    j["frames"] = core ? core->m_Loop.m_FrameCount : 0;
    json mb = json::array();
    for (const auto& r : boxes.Records()) mb.push_back({{"title", r.title}, {"text", r.text}});
    j["message_boxes"] = mb;
    j["message_boxes_dropped"] = boxes.Dropped();
    if (core) {
        CSceneRuntime* s = core->Scene();
        j["scene_wait"] = s->SceneWait();
        j["display_mode"] = s->DisplayMode();
        j["text_mode"] = s->TextMode();
        j["page_text"] = plat::Cp932ToUtf8(s->Messages().PageText());
        j["name"] = plat::Cp932ToUtf8(s->Messages().Name());
        json log = json::array();
        const CTextLog& t = s->TextLog();
        for (int i = 0; i < t.Count(); ++i) {
            const BacklogEntry& e = t.Entry(i);
            log.push_back({{"text", plat::Cp932ToUtf8(e.m_Text)}, {"voice", plat::Cp932ToUtf8(e.m_szVoice)}});
        }
        j["text_log"] = log;
        // The innermost game screen, while one runs; a prompt's page is its kind.
        if (const IProgMode* screen = core->ActiveScreen()) {
            j["screen"] = {{"kind", screen->DumpKind()},
                           {"page", screen->DumpPage()},
                           {"hover", screen->DumpHover()},
                           {"result", screen->Result()}};
        }
        j["save_folder"] = core->SaveData().Folder().empty() ? std::string() : plat::NativePath(core->SaveData().Folder());
        json channels = json::array();
        for (int i = 0; i < kSoundChannelCount; ++i) {
            const ChannelView v = core->Sound().View(i);
            channels.push_back({{"index", i},
                                {"file", plat::Cp932ToUtf8(v.file)},
                                {"playing", v.playing},
                                {"looping", v.looping},
                                {"level", v.level},
                                {"position_samples", v.positionSamples}});
        }
        j["channels"] = channels;
        // The "movie" key exists only while a clip is ready, so a reader of the dump must allow
        // for its absence.
        if (CSceneMovie* m = core->SceneMovie(); m && m->Player().IsReady()) {
            const MovieView v = m->Player().View();
            j["movie"] = {{"file", plat::Cp932ToUtf8(v.file)}, {"playing", v.playing},
                          {"paused", v.paused},               {"position_ms", v.positionMs},
                          {"duration_ms", v.durationMs},      {"loop", v.loop}};
        }
    }
    // Script keys are absent when there is no core or no script engine.
    if (core && core->Script()) {
        CScriptEngine& script = *core->Script();
        j["file"] = plat::Cp932ToUtf8(script.CurrentFile());
        j["section"] = plat::Cp932ToUtf8(script.CurrentSection());
        j["sublabel"] = plat::Cp932ToUtf8(script.CurrentSubLabel());
        j["line"] = script.LineNumber();
        j["variables"] = VariableList(script.Variables());
        j["globals"] = VariableList(script.Globals());
    }
    // The JSON library throws on strings that are not valid UTF-8, which is why the engine's CP932
    // texts are converted before they are stored.
    std::string text = j.dump(2) + "\n";
    return plat::WriteFileAtomic(path, text.data(), text.size(), why);
}

bool DumpFrame(const std::string& path, std::string* why) {
    VirtualScreen* screen = Display().displayScreen;
    if (!screen || !screen->m_pBits) {
        if (why) *why = "there is no display screen";
        return false;
    }
    // The row stride is four bytes for each pixel of the width, with no padding between rows.
    return plat::WritePng(path, screen->m_pBits, kScreenWidth, kScreenHeight, kScreenWidth * 4, why);
}

bool EngineIdle(CTavBase& core, bool autoClick, bool choicesLeft) {
    // A screen waits for the player once nothing on it runs out by itself
    // (the brand logo and the movie screen end, the status screen animates its changes first).
    if (const IProgMode* screen = core.ActiveScreen()) return screen->AtRest();
    CSceneRuntime* s = core.Scene();
    uint32_t w = s->SceneWait();
    bool clickWait = w == kWaitClickPause || w == kWaitLinePrompt || w == kWaitPagePrompt;
    // A skip runs through click waits by itself, and auto mode through the
    // prompts: a prompt either is passing is not a rest.
    const int32_t dm = s->DisplayMode();
    if (clickWait && (dm == kDisplaySkipHeld || dm == kDisplaySkipToggled)) return false;
    if (s->AutoModeOn() && (w == kWaitLinePrompt || w == kWaitPagePrompt)) return false;
    // With no line left, what still runs out by itself (a timed wait, an
    // effect, typing) is waited for; a wait for the reader is where it stops.
    CScriptEngine* script = core.Script();
    if (!script || script->IsIdle()) return w == kWaitRunning || clickWait || w == kWaitSelection || w == kWaitButton;
    if (clickWait) return !autoClick;
    if (w == kWaitSelection) return !choicesLeft;
    return w == kWaitButton;
}
