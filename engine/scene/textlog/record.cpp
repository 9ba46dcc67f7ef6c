// CTextLog: recording entries, their layout on the log pages and the page
// bounds.
#include <algorithm>
#include <cstring>

#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/textlog/textlog.h"

CTextLog::CTextLog(const SceneContext& context, CMessageDisplay& messages, ITextLogHost& host)
    : m_Context(context), m_Messages(messages), m_Host(host) {}

void CTextLog::Record(std::string_view text, int32_t textMode, std::string_view voiceName) {
    BacklogEntry entry;
    entry.m_nTextMode = textMode;
    entry.m_Text.assign(text);
    const size_t n = std::min(voiceName.size(), kLogVoiceSize - 1);
    if (n) std::memcpy(entry.m_szVoice, voiceName.data(), n);  // an empty view may hold no pointer

    const TextAttributes& a = m_Messages.Attributes();
    LogCursor cursor = m_bPageStart ? LogOrigin(m_Window) : m_Tail;
    LogExtent extent = LayOutLogEntry(m_Window, a, entry.m_Text, textMode, cursor, {});
    if (!m_bPageStart && extent.lastLine > m_Window.m_nMaxLines - 1) {
        // It does not fit below the previous entries: the previous entry
        // closes its page and this one opens the next.
        std::string& previous = m_Entries.back().m_Text;
        if (FinalEscape(previous) != 'f') previous += "\\f";
        cursor = LogOrigin(m_Window);
        extent = LayOutLogEntry(m_Window, a, entry.m_Text, textMode, cursor, {});
    }
    if (!extent.Empty())
        entry.m_Rect = ScreenRect{m_Window.m_nX + extent.left, m_Window.m_nY + extent.top,
                                  m_Window.m_nX + extent.right, m_Window.m_nY + extent.bottom};
    m_bPageStart = FinalEscape(entry.m_Text) == 'f';
    m_Tail = cursor;
    m_Entries.push_back(std::move(entry));
}

void CTextLog::Clear() {
    m_Entries.clear();
    m_bPageStart = true;
    m_nPage = 0;
    m_nHighlight = -1;
    m_Messages.ClearName();
}

bool CTextLog::EndsPage(int i) const {
    // The newest entry ends the last page even without its "\f".
    return i == Count() - 1 || FinalEscape(m_Entries[static_cast<size_t>(i)].m_Text) == 'f';
}

int CTextLog::PageStartOf(int i) const {
    int start = std::clamp(i, 0, std::max(Count() - 1, 0));
    while (start > 0 && !EndsPage(start - 1)) --start;
    return start;
}

int CTextLog::PageEndOf(int first) const {
    int end = first;
    while (end < Count() - 1 && !EndsPage(end)) ++end;
    return end;
}

void CTextLog::Release() {
    FreeImageSlot(m_Window.m_Frame);
    for (LogButton& b : m_Buttons) FreeImageSlot(b.m_Image);
}
