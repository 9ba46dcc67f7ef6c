#include "engine/scene/sceneruntime.h"

#include "engine/script/scriptengine.h"

namespace {

// Command numbers of the message-window commands.
enum : int {
    kCmdFnt = 143,
    kCmdWnd = 160,
    kCmdCls = 192,
    kCmdReadal = 209,
    kCmdWndOn = 224,
    kCmdWndOff = 225,
};

}  // namespace

CSceneRuntime::CSceneRuntime() { RegisterTextCommands(); }

void CSceneRuntime::Attach(const SceneContext& context) {
    m_Context = context;
    m_Messages.RebuildFont();
}

void CSceneRuntime::Release() {
    m_Messages.Release();
    m_Context = SceneContext{};
}

void CSceneRuntime::RegisterTextCommands() {
    CMessageDisplay& m = m_Messages;
    m_Commands.Set(kCmdWnd, [&m](CScriptEngine& s) { m.CommandWnd(s.Arguments()); });
    m_Commands.Set(kCmdWndOn, [&m](CScriptEngine& s) { m.CommandWndOn(s.Arguments()); });
    m_Commands.Set(kCmdWndOff, [&m](CScriptEngine& s) { m.CommandWndOff(s.Arguments()); });
    m_Commands.Set(kCmdCls, [&m](CScriptEngine& s) { m.CommandCls(s.Arguments()); });
    m_Commands.Set(kCmdFnt, [&m](CScriptEngine& s) { m.CommandFnt(s.Arguments()); });
    m_Commands.Set(kCmdReadal, [&m](CScriptEngine& s) { m.CommandReadal(s.Arguments()); });
}

void CSceneRuntime::SettleBeforeLine() {
    // A statement stopped at a "\p" prompt types on before the script does.
    m_Messages.ResumeTyping();
}
