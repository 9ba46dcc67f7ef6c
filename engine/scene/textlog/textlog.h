// CTextLog: the text log (backlog). It keeps one entry per shown text and
// chosen choice with the entry's rectangle on its log page, the log page's
// window record ("wbl"), the five log buttons, and while open the shown
// page and the highlighted voiced entry. Pages are runs of entries that
// end with an entry whose text ends in "\f"; the newest entry always ends
// the last page.
//
// Life cycle: the scene runtime owns one beside its message display and
// registers its commands once. Record() for every text statement and
// chosen choice; the reader's actions call Open/PageBack/PageForward/
// Oldest/Newest/Close, Click, Press and FrameUpdate. While open, SceneWait
// is kWaitTextLog (the script does not run). Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/textlog/layout.h"

class CMessageDisplay;
class CSceneCommandTable;
class ITextLogHost;
struct CArgumentCells;
struct SceneContext;

// Command-table numbers of the text-log commands.
namespace textlogcmd {
constexpr int kClrBacklog = 157;
constexpr int kWbl = 159;
}  // namespace textlogcmd

constexpr size_t kLogVoiceSize = 32;  // 31 bytes and the terminating zero
constexpr int kLogButtonCount = 5;

// Text colours of the log page (colour references 0x00BBGGRR).
constexpr uint32_t kLogTextColour = 0xFFFF00;
constexpr uint32_t kLogVoicedColour = 0x00FF00;
constexpr uint32_t kLogHighlightColour = 0x00FFFF;

struct BacklogEntry {
    ScreenRect m_Rect;  // on the display screen, exclusive right and bottom
    int32_t m_nTextMode = 0;
    char m_szVoice[kLogVoiceSize] = {};  // empty: the text had no voice cue
    std::string m_Text;                  // CP932 statement text

    bool Voiced() const { return m_szVoice[0] != 0; }
};

// A log button: three cells stacked vertically (normal, hover, pressed),
// at screen coordinates. A button without a picture is hidden.
struct LogButton {
    LogButton() = default;
    ~LogButton() { FreeImageSlot(m_Image); }
    LogButton(const LogButton&) = delete;
    LogButton& operator=(const LogButton&) = delete;

    ImageSlot m_Image{};
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    int m_nCell = 0;  // the cell shown: 0 normal, 1 hover, 2 pressed

    bool Shown() const { return m_Image.m_pcPix != nullptr && CellHeight() > 0; }
    int CellHeight() const { return m_Image.m_wHeight / 3; }
    bool Contains(int x, int y) const {
        return Shown() && x >= m_nX && x < m_nX + m_Image.m_wWidth && y >= m_nY && y < m_nY + CellHeight();
    }
};

class CTextLog {
public:
    CTextLog(const SceneContext& context, CMessageDisplay& messages, ITextLogHost& host);

    // "wbl" and "clrbacklog".
    void RegisterCommands(CSceneCommandTable& table);
    void CommandWbl(const CArgumentCells& args);
    // "clrbacklog" (and the title return): the log and the name buffer
    // emptied.
    void Clear();

    // --- Recording (record.cpp).
    // A new entry below the previous ones on the newest page; when its
    // lines would pass the page's maximum lines, the previous entry gets a
    // trailing "\f" and this one starts a new page. `voiceName` is cut to
    // 31 bytes.
    void Record(std::string_view text, int32_t textMode, std::string_view voiceName);
    int Count() const { return static_cast<int>(m_Entries.size()); }
    const BacklogEntry& Entry(int index) const { return m_Entries[static_cast<size_t>(index)]; }
    // The voice of the newest entry (saved with a slot); empty without one.
    const char* NewestVoice() const { return m_Entries.empty() ? "" : m_Entries.back().m_szVoice; }

    // --- Viewing (paging.cpp). Pointer coordinates are logical.
    bool IsOpen() const { return m_bOpen; }
    // The first wheel-up: SceneWait saved and set to kWaitTextLog, the
    // title-return item disabled, the newest page drawn. Nothing when open.
    void Open();
    // One page back (a wheel-up); opens the log when it is closed. Nothing
    // at the oldest page.
    void PageBack();
    // One page forward (a wheel-down); past the newest page the log closes.
    // Nothing when closed.
    void PageForward();
    // Home and End: the page that begins with the oldest entry, or the one
    // that holds the newest, opening the log first when closed. The key
    // action checks its own conditions (window shown, SceneWait) first.
    void Oldest();
    void Newest();
    // SceneWait restored, the title-return item enabled, the scene redrawn
    // by the host. Nothing when closed.
    void Close();
    // The click with the log open: a log button runs its action (drawn
    // pressed and shown first); otherwise a click strictly inside a voiced
    // entry of the shown page replays its voice. False when closed.
    bool Click(int x, int y);
    // The press of decide with the log open: the button under the pointer
    // drawn pressed. False when closed.
    bool Press(int x, int y);
    // Per frame with the log open: the page is drawn again when the voiced
    // entry under the pointer or a button's hover cell changed.
    void FrameUpdate(int x, int y);
    // The first entry of the shown page, and the highlighted entry (-1).
    int ShownPage() const { return m_nPage; }
    int Highlighted() const { return m_nHighlight; }

    // --- The log page.
    // The shown page drawn again over a scene just copied to the display
    // screen (the idle redraw and the other whole-screen redraws while the
    // log is open); nothing presented.
    void DrawOverScene() { PaintPage(); }
    MessageWindow& Window() { return m_Window; }
    const LogButton& Button(int slot) const { return m_Buttons[slot]; }
    // The value of "wbl" selector 10, kept with the log page.
    int32_t Value() const { return m_nValue; }
    // Frees the page's pictures (engine shutdown).
    void Release();

private:
    bool EndsPage(int index) const;
    int PageStartOf(int index) const;
    int PageEndOf(int first) const;
    void OpenQuietly();
    void ShowPage(int first);
    // Draws the shown page and presents it (draw.cpp).
    void DrawPage();
    // Draws the shown page; returns what it covers (empty: nothing drawn).
    ScreenRect PaintPage();
    void DarkenArea();
    int VoicedEntryAt(int x, int y) const;
    int ButtonAt(int x, int y) const;
    void RunButton(int slot);
    void LogButtonCommand(const CArgumentCells& args);

    const SceneContext& m_Context;
    CMessageDisplay& m_Messages;
    ITextLogHost& m_Host;

    std::vector<BacklogEntry> m_Entries;
    // Where the next entry is laid out, unless it starts a page (then at
    // the window's text origin as it is then).
    LogCursor m_Tail;
    bool m_bPageStart = true;

    MessageWindow m_Window{};  // value-initialised: its picture records start empty
    LogButton m_Buttons[kLogButtonCount];
    int32_t m_nValue = 0;

    bool m_bOpen = false;
    uint32_t m_nSavedWait = 0;
    int m_nPage = 0;
    int m_nHighlight = -1;
    int m_nPressed = -1;  // the button held down since the press of decide
    // The pointer last seen, for the highlight of a page being drawn:
    // Click, Press and FrameUpdate pass it, opening reads the context's.
    int m_nPointerX = -1;
    int m_nPointerY = -1;
};
