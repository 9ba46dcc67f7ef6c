// CTextLog: opening and closing, paging, the log buttons and the pointer.
#include "engine/scene/scene.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/textlog/textlog.h"
#include "engine/scene/textlog/host.h"

// Callers check m_bOpen first: a second call while open would save kWaitTextLog as the wait to
// restore, and Close() could not bring back the earlier one.
void CTextLog::OpenQuietly() {
    m_nSavedWait = m_Host.SceneWait();
    m_Host.SetSceneWait(kWaitTextLog);
    m_Host.SetTitleReturnEnabled(false);
    m_bOpen = true;
    m_nHighlight = -1;
    m_nPressed = -1;
    for (LogButton& b : m_Buttons) b.m_nCell = 0;
    m_Context.Pointer(m_nPointerX, m_nPointerY);
}

// The index must be the first entry of a page, since painting runs from it to the page's end.
void CTextLog::ShowPage(int first) {
    m_nPage = first;
    DrawPage();
}

void CTextLog::Open() {
    if (m_bOpen) return;
    OpenQuietly();
    // With an empty log this passes -1, which PageStartOf() clamps to 0; the window and buttons
    // are still drawn.
    ShowPage(PageStartOf(Count() - 1));
}

void CTextLog::PageBack() {
    if (!m_bOpen) {
        Open();
        return;
    }
    // The entry before the shown page ends the previous one. With pages starting at 0, 4 and 9,
    // going back from 9 looks up entry 8 and shows page 4.
    if (m_nPage > 0) ShowPage(PageStartOf(m_nPage - 1));
}

void CTextLog::PageForward() {
    if (!m_bOpen) return;
    const int end = PageEndOf(m_nPage);
    // An empty log also closes here, as its end of 0 is past Count() - 1 = -1.
    if (end >= Count() - 1) Close();
    else ShowPage(end + 1);
}

void CTextLog::Oldest() {
    if (!m_bOpen) OpenQuietly();
    ShowPage(0);
}

void CTextLog::Newest() {
    if (!m_bOpen) OpenQuietly();
    ShowPage(PageStartOf(Count() - 1));
}

void CTextLog::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    m_nHighlight = -1;
    m_nPressed = -1;
    m_Host.SetSceneWait(m_nSavedWait);
    m_Host.SetTitleReturnEnabled(true);
    m_Host.RedrawScene();
}

// Only the shown page is searched, because entries of other pages have rectangles at the same
// screen positions.
int CTextLog::VoicedEntryAt(int x, int y) const {
    if (m_Entries.empty()) return -1;
    const int end = PageEndOf(m_nPage);
    for (int i = m_nPage; i <= end; ++i) {
        const BacklogEntry& e = m_Entries[static_cast<size_t>(i)];
        const ScreenRect& r = e.m_Rect;
        if (e.Voiced() && x > r.left && x < r.right && y > r.top && y < r.bottom) return i;
    }
    return -1;
}

int CTextLog::ButtonAt(int x, int y) const {
    for (int i = 0; i < kLogButtonCount; ++i)
        if (m_Buttons[i].Contains(x, y)) return i;
    return -1;
}

void CTextLog::RunButton(int slot) {
    switch (slot) {
    case 0: PageBack(); break;
    case 1: PageForward(); break;
    case 2: Oldest(); break;
    case 3: Newest(); break;
    default: Close(); break;
    }
}

bool CTextLog::Click(int x, int y) {
    // The button is shown pressed once before its action runs.
    if (!Press(x, y)) return false;
    const int slot = ButtonAt(x, y);
    // Released before the action runs, so the page it draws does not keep the pressed cell.
    m_nPressed = -1;
    // Buttons come before entries, so a button lying over voiced text takes the click.
    if (slot >= 0) {
        m_Buttons[slot].m_nCell = 0;
        RunButton(slot);
        return true;
    }
    const int entry = VoicedEntryAt(x, y);
    if (entry >= 0) m_Host.ReplayVoice(m_Entries[static_cast<size_t>(entry)].m_szVoice);
    return true;
}

// Returns true even when no button is hit, since the open log takes the press either way.
bool CTextLog::Press(int x, int y) {
    if (!m_bOpen) return false;
    m_nPointerX = x;
    m_nPointerY = y;
    const int slot = ButtonAt(x, y);
    if (slot >= 0) {
        m_nPressed = slot;
        m_Buttons[slot].m_nCell = 2;
        DrawPage();
    }
    return true;
}

// All changes are gathered into one redraw. The held button is not forgotten when the pointer
// leaves it: its cell goes from 2 to 0, and back to 2 on return.
void CTextLog::FrameUpdate(int x, int y) {
    if (!m_bOpen) return;
    m_nPointerX = x;
    m_nPointerY = y;
    bool changed = VoicedEntryAt(x, y) != m_nHighlight;
    for (int i = 0; i < kLogButtonCount; ++i) {
        LogButton& b = m_Buttons[i];
        if (!b.Shown()) continue;
        // A held button keeps its pressed cell while the pointer stays on it.
        const int cell = !b.Contains(x, y) ? 0 : i == m_nPressed ? 2 : 1;
        if (cell != b.m_nCell) {
            b.m_nCell = cell;
            changed = true;
        }
    }
    if (changed) DrawPage();
}
