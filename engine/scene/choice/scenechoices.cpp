// The holder of selections, script buttons and gauges: command handlers
// and the dispatch of frames and reader actions by SceneWait.
#include "engine/scene/choice/scenechoices.h"

#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "engine/script/scriptengine.h"

// The selection and the buttons share the messages, the wait word and the host, so a wait set by
// one part decides where the input goes here.
CSceneChoices::CSceneChoices(CMessageDisplay& messages, SceneWords& words, const SceneContext& context,
                             IChoiceHost& host)
    : m_Words(words),
      m_Context(context),
      m_Selection(messages, words, context, host),
      m_Buttons(messages, words, context, host),
      m_Gauges(context, host) {}

// The handlers capture `this`, so this object must outlive any use of the table.
void CSceneChoices::RegisterCommands(CSceneCommandTable& table) {
    using namespace choicecmd;
    table.Set(kBtn, [this](CScriptEngine& s) { m_Buttons.CmdBtn(s.Arguments()); });
    table.Set(kBtnSet, [this](CScriptEngine& s) { m_Buttons.CmdBtnSet(s.Arguments()); });
    table.Set(kBtnReset, [this](CScriptEngine& s) { m_Buttons.CmdBtnReset(s.Arguments()); });
    table.Set(kBtnOn, [this](CScriptEngine& s) { m_Buttons.CmdBtnOn(s.Arguments()); });
    table.Set(kBtnOff, [this](CScriptEngine& s) { m_Buttons.CmdBtnOff(s.Arguments()); });
    table.Set(kBtnEnable, [this](CScriptEngine& s) { m_Buttons.CmdBtnEnable(s.Arguments()); });
    table.Set(kBtnDisable, [this](CScriptEngine&) { m_Buttons.CmdBtnDisable(); });
    table.Set(kRbtn, [this](CScriptEngine& s) { m_Buttons.CmdRbtn(s.Arguments()); });
    table.Set(kGg, [this](CScriptEngine& s) { m_Gauges.CmdGg(s.Arguments()); });
    table.Set(kGgOn, [this](CScriptEngine& s) { m_Gauges.CmdGgOn(s.Arguments()); });
    table.Set(kGgOff, [this](CScriptEngine& s) { m_Gauges.CmdGgOff(s.Arguments()); });
}

// The wait word picks at most one receiver, so the selection and the buttons never follow the
// pointer at the same time.
void CSceneChoices::FrameUpdate(int x, int y) {
    if (m_Words.wait == kWaitSelection) m_Selection.FollowPointer(x, y);
    else if (m_Words.wait == kWaitButton) m_Buttons.FollowPointer(x, y);
}

// Asks the context for the pointer itself; x and y are read only when Pointer succeeds.
void CSceneChoices::UpdateButtonHover() {
    int x, y;
    if (m_Words.wait == kWaitButton && Pointer(x, y)) m_Buttons.FollowPointer(x, y);
}

void CSceneChoices::FollowChoiceHighlight() {
    int x, y;
    if (m_Words.wait == kWaitSelection && Pointer(x, y)) m_Selection.FollowPointer(x, y);
}

bool CSceneChoices::Click(int x, int y) {
    if (m_Words.wait == kWaitSelection) return m_Selection.Click(x, y);
    if (m_Words.wait == kWaitButton) return m_Buttons.Click(x, y);
    return false;
}

// True during a button wait even when the pointer is on no button, unlike Click, which reports a
// hit.
bool CSceneChoices::Press(int x, int y) {
    if (m_Words.wait != kWaitButton) return false;
    m_Buttons.Press(x, y);
    return true;
}

// Needs no wait test here, because CScriptButtons::RightClick makes it.
bool CSceneChoices::RightClick() { return m_Buttons.RightClick(); }

// The selection needs only the direction. The buttons also take the position, since they step on
// from the button under the pointer.
bool CSceneChoices::Key(bool up, int x, int y) {
    if (m_Words.wait == kWaitSelection) {
        m_Selection.Key(up);
        return true;
    }
    if (m_Words.wait == kWaitButton) {
        m_Buttons.Key(up, x, y);
        return true;
    }
    return false;
}
