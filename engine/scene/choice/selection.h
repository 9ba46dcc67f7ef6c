// CSelection: the choices of a selection statement laid out in the current
// message window, the highlight that follows the pointer or the up and
// down keys, and the taking of a choice, whose index lands in reg.
//
// Main thread only. The message display, the state words, the context and
// the host outlive it.
#pragma once
#include <cstdint>

#include "engine/graphics/screen/drawrect.h"
#include "engine/scene/choice/host.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecontext.h"

constexpr int kMaxChoices = 15;
constexpr size_t kChoiceTextSize = 256;  // 255 bytes and the terminating zero
// Choices not highlighted are drawn in this grey.
constexpr uint32_t kChoiceGrey = 0xC0C0C0;

// One choice, relative to the current window's corner.
struct Choice {
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    uint16_t m_nWidth = 0;
    uint16_t m_nHeight = 0;
    int16_t m_nReserved[2] = {};
    char m_szText[kChoiceTextSize] = {};
};

class CSelection {
public:
    CSelection(CMessageDisplay& messages, SceneWords& words, const SceneContext& context, IChoiceHost& host)
        : m_Messages(messages), m_Words(words), m_Context(context), m_Host(host) {}

    // The selection statement: "/" choice "/" choice ... "//" (CP932). Lays
    // the choices out in the current window, draws them and waits
    // (SceneWait kWaitSelection). Without a current window, or without a choice, the
    // message is shown and nothing waits.
    void Show(const char* line);
    // Scene reset and loading: no selection.
    void Clear();
    // Loading a saved game: the open choices as they were (at most 15),
    // nothing drawn and no highlight.
    void Restore(const Choice* choices, int count);

    int Count() const { return m_nCount; }
    int Highlight() const { return m_nHighlight; }
    const Choice& At(int index) const { return m_Choices[index]; }
    // The logical screen rectangle of choice `index`; false when there is
    // no such choice or no current window.
    bool ChoiceRect(int index, ScreenRect& out) const;
    // The choice whose rectangle holds the logical point, or -1.
    int ChoiceAt(int x, int y) const;

    // Per frame while SceneWait is kWaitSelection and the window is shown: the
    // highlight follows the pointer.
    void FollowPointer(int x, int y);
    // A click in SceneWait kWaitSelection: the choice under the pointer is taken. False
    // when the click hit none (the selection stays open).
    bool Click(int x, int y);
    // Up (true) or down: the highlight moves and the pointer follows.
    void Key(bool up);
    // After a screen closed: the pointer back inside the first choice.
    void RestoreCursor();
    // Takes choice `index`: reg, the page text, the log, the window.
    void Choose(int index);

private:
    void Layout(MessageWindow& window);
    void DrawChoice(MessageWindow& window, int index, CDrawRect* dirty);
    void RestoreChoice(MessageWindow& window, int index, CDrawRect* dirty);
    void SetHighlight(int index);
    MessageWindow* Window() const { return m_Messages.CurrentWindow(); }

    CMessageDisplay& m_Messages;
    SceneWords& m_Words;
    const SceneContext& m_Context;
    IChoiceHost& m_Host;
    Choice m_Choices[kMaxChoices];
    int m_nCount = 0;
    int m_nHighlight = -1;
};

// The choices of a selection statement ("/" text "/" ... "//", CP932):
// their texts into `out` (the other fields cleared), at most 15; the count
// is returned and `tooMany` set when more followed.
int ParseSelection(const char* line, Choice (&out)[kMaxChoices], bool& tooMany);
// Lines a choice text takes at `maxChars` characters a line.
int ChoiceLines(const char* text, int maxChars);

// The message of a selection waited on without a current window.
void ReportNoSelectionWindow();
