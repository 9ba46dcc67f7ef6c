// The message window's own buttons as the reader uses them (pressed by
// decide, run by the click), and the reader's hiding of the windows.
#include <cstring>
#include <string>

#include "engine/scene/sceneruntime.h"
#include "engine/scene/sceneshell.h"

namespace {

// The game screens by the numbers of the script's "float".
constexpr int kSaveScreen = 1;
constexpr int kLoadScreen = 2;
constexpr int kQuickSave = 7;
constexpr int kQuickLoad = 8;
constexpr int kConfigScreen = 9;
constexpr int kStatusScreen = 10;

struct ScreenAction {
    const char* name;
    int screen;
};
constexpr ScreenAction kScreenActions[] = {
    {"savemenu", kSaveScreen},   {"loadmenu", kLoadScreen}, {"quicksave", kQuickSave},
    {"quickload", kQuickLoad},   {"config", kConfigScreen}, {"stigma", kStatusScreen},
};

bool Inside(const MessageWindow& w, const WindowButton& b, int x, int y) {
    const int left = w.m_nX + b.m_nX, top = w.m_nY + b.m_nY;
    return x >= left && x < left + b.m_Image.m_wWidth && y >= top && y < top + b.CellHeight();
}

// Draws the buttons whose cell changed, with the pointer left out so that a
// pressed button shows its pressed cell even under the pointer.
void ShowPressedCells(const CMessageDisplay& messages, MessageWindow& w) {
    WindowPaint paint = messages.Paint();
    paint.pointerX = paint.pointerY = -1;
    UpdateWindowButtons(paint, w);
}

}  // namespace

WindowButton* CSceneRuntime::WindowButtonAt(int x, int y) const {
    const MessageWindow* w = m_Messages.CurrentWindow();
    if (!w || !w->Shown()) return nullptr;
    for (const auto& b : w->m_Buttons)
        if (b->m_nState != 3 && b->m_Image.m_pcPix && Inside(*w, *b, x, y)) return b.get();
    return nullptr;
}

void CSceneRuntime::PressWindowButton(int x, int y) {
    WindowButton* b = WindowButtonAt(x, y);
    if (!b) return;
    b->m_nPressed = 2;
    ShowPressedCells(m_Messages, *m_Messages.CurrentWindow());
}

bool CSceneRuntime::ClickWindowButton(int x, int y) {
    WindowButton* b = WindowButtonAt(x, y);
    if (!b) return false;
    b->m_nPressed = 2;
    ShowPressedCells(m_Messages, *m_Messages.CurrentWindow());
    // The hover update draws it again once the action is done. The name is
    // copied: a quick load rebuilds the windows and their buttons.
    b->m_nPressed = 0;
    const std::string action = b->m_szAction;
    RunWindowAction(action.c_str());
    return true;
}

void CSceneRuntime::ReleaseWindowButtons() {
    CWindowTable& table = m_Messages.Windows();
    for (int i = 0; i < table.Count(); ++i)
        for (auto& b : table.Window(i)->m_Buttons) b->m_nPressed = 0;
}

void CSceneRuntime::RunWindowAction(const char* action) {
    if (std::strcmp(action, "calllog") == 0) {
        m_Log.Open();
        return;
    }
    if (std::strcmp(action, "startskip") == 0) {
        ToggleSkip();
        return;
    }
    if (std::strcmp(action, "automode") == 0) {
        SetAutoMode(!m_Auto.On());
        return;
    }
    for (const ScreenAction& a : kScreenActions) {
        if (std::strcmp(action, a.name) != 0) continue;
        // Without an installed screen, or while it may not open, nothing
        // happens.
        ISceneShell* shell = m_Context.shell;
        const bool opened = shell && shell->OpenScreen(a.screen);
        if (opened && (a.screen == kSaveScreen || a.screen == kLoadScreen) && m_Words.wait == kWaitSelection)
            m_Choices.RestoreSelectionCursor();
        return;
    }
}

void CSceneRuntime::ToggleWindowsHidden() {
    if (m_Messages.ToggleReaderHidden()) RedrawScene();
}
