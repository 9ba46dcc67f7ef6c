// CTextLog: the script commands "wbl" (the log page) and "clrbacklog".
#include <algorithm>
#include <cstring>

#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/textlog/textlog.h"
#include "engine/script/arguments.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"

namespace {

// Request kind of log-button pictures.
constexpr int kRequestLogButton = 3;

// "wbl" has no window index: its arguments sit one cell earlier than
// those of "wnd", whose selectors 1, 2, 4, 5 and 6 the log page shares.
void ShiftForWindow(const CArgumentCells& a, CArgumentCells& out) {
    std::memset(&out, 0, sizeof out);
    for (int i = 0; i + 1 < kArgumentCount; ++i) {
        std::memcpy(out.cell[i + 1], a.cell[i], kArgumentCellSize);
        out.type[i + 1] = a.type[i];
    }
}

bool IsNumber(const CArgumentCells& a, int i) { return a.type[i] == '%' || a.type[i] == '!'; }

}  // namespace

void CTextLog::RegisterCommands(CSceneCommandTable& table) {
    table.Set(textlogcmd::kWbl, [this](CScriptEngine& s) { CommandWbl(s.Arguments()); });
    table.Set(textlogcmd::kClrBacklog, [this](CScriptEngine&) { Clear(); });
}

void CTextLog::CommandWbl(const CArgumentCells& a) {
    const int selector = IsNumber(a, 0) ? a.IntValue(0) : -1;
    switch (selector) {
    case 0:
        PageBack();
        return;
    case 10:
        m_nValue = a.IntValue(1);
        return;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
        break;
    default:
        ScriptMessage(kTitleDebug, "wbl に不正なセレクタが指定されました。");
        return;
    }
    if (!m_Context.pictures) return;
    if (selector == 9) {
        LogButtonCommand(a);
        return;
    }
    CArgumentCells shifted;
    ShiftForWindow(a, shifted);
    // Selector 5 takes its opacity from the script, not from the settings.
    ConfigureWindow(m_Window, selector, shifted, *m_Context.pictures, a.IntValue(6));
    if (selector == 4) {
        // The fifth argument is ignored: the page holds as many lines as
        // its height leaves room for.
        const int line = m_Messages.Attributes().fontSize + m_Window.m_cLineSpacing;
        const int lines = line > 0 ? (m_Window.m_nHeight - 2 * m_Window.m_nOriginY) / line : 0;
        m_Window.m_nMaxLines = static_cast<uint8_t>(std::clamp(lines, 0, 255));
    }
}

void CTextLog::LogButtonCommand(const CArgumentCells& a) {
    const int slot = a.IntValue(2);
    if (!IsNumber(a, 2) || slot < 0 || slot >= kLogButtonCount) {
        ScriptMessage(kTitleDebug, "wbl のボタン番号は 0 から 4 で指定してください。");
        return;
    }
    LogButton& b = m_Buttons[slot];
    const std::string_view name = a.type[1] == '$' ? std::string_view(a.Str(1)) : std::string_view();
    if (name.empty()) {
        // An empty name takes the button off the page.
        FreeImageSlot(b.m_Image);
        return;
    }
    LoadImageSlot(*m_Context.pictures, b.m_Image, name, kRequestLogButton, nullptr, true);
    // A picture that did not load leaves the button as it was.
    if (!b.m_Image.m_pcPix || name.substr(0, kSlotNameSize - 1) != b.m_Image.m_szName) return;
    b.m_nX = static_cast<int16_t>(a.IntValue(3));
    b.m_nY = static_cast<int16_t>(a.IntValue(4));
    b.m_nCell = 0;
}
