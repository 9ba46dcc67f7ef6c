#include "engine/shell/statedump.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/display.h"
#include "engine/graphics/virtualscreen.h"
#include "engine/scene/scene.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "platform/file.h"
#include "platform/headless/window.h"
#include "platform/png.h"

using nlohmann::json;

bool DumpState(const std::string& path, CProcess& process, const plat::HeadlessMessageBoxes& boxes, uint32_t timeMs) {
    json j;
    j["time_ms"] = timeMs;
    CTavBase* core = process.m_pCore.get();
    j["frames"] = core ? core->m_FrameCount : 0;
    json mb = json::array();
    for (const auto& r : boxes.Records()) mb.push_back({{"title", r.title}, {"text", r.text}});
    j["message_boxes"] = mb;
    if (core && core->Scene()) {
        IScene* s = core->Scene();
        j["scene_wait"] = s->SceneWait();
        j["display_mode"] = s->DisplayMode();
        j["text_mode"] = s->TextMode();
    }
    std::string text = j.dump(2) + "\n";
    return plat::WriteFileAtomic(path, text.data(), text.size());
}

bool DumpFrame(const std::string& path) {
    VirtualScreen* screen = Display().displayScreen;
    if (!screen || !screen->m_pBits) return false;
    return plat::WritePng(path, screen->m_pBits, kScreenWidth, kScreenHeight, kScreenWidth * 4);
}

bool EngineIdle(CTavBase& core, bool autoClick) {
    IScriptStep* script = core.Script();
    if (!script || script->Halted()) return true;
    IScene* s = core.Scene();
    if (!s) return false;
    uint32_t w = s->SceneWait();
    bool clickWait = w == kWaitClickPause || w == kWaitLinePrompt || w == kWaitPagePrompt;
    if (clickWait) return !autoClick;
    return w == kWaitSelection || w == kWaitButton;
}
