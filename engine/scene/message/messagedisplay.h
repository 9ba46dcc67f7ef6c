// CMessageDisplay: the message windows and their text. It owns the window
// table, the name plate, the text attributes, the statement being typed,
// the page text, the speaker's name and the prompt being waited at, and
// works on the scene's state words. The scene runtime owns one and hands it
// the script's text statements, the frame's typing step and the window
// commands; sprites, selections, composition and the reader's actions call
// its drawing and text operations.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/message/glyphout.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/message/nameplate.h"
#include "engine/scene/message/prompticon.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/message/statement.h"
#include "engine/scene/message/windowdraw.h"
#include "engine/scene/message/windowfade.h"

class CDrawRect;
struct CArgumentCells;

// Delay between typed characters by the text-speed setting (speed 3 and
// above show the rest of the page at once).
constexpr uint32_t kTypingDelayMs[3] = {90, 45, 16};
// The page text holds at most this many bytes.
constexpr size_t kPageTextMax = 65535;

class CMessageDisplay {
public:
    CMessageDisplay(const SceneContext& context, SceneWords& words) : m_Context(context), m_Words(words) {}

    // --- Set-up.
    // The screens' text font from the settings' face and size.
    void RebuildFont();
    // The name plate and its cell pictures (once a game starts).
    void LoadWindowParts();
    void Release();

    // --- Script hand-overs.
    // A text statement for the current window: prepared, then typed by
    // TextStep (SceneWait kWaitTyping).
    void ShowText(const char* line);
    // An empty script line in TextMode 2: a line break on the page.
    void EmptyLineInTextMode2();
    // "wnd", "wndon", "wndoff", "cls", "fnt", "readal".
    void CommandWnd(const CArgumentCells& args);
    void CommandWndOn(const CArgumentCells& args);
    void CommandWndOff(const CArgumentCells& args);
    void CommandCls(const CArgumentCells& args);
    void CommandFnt(const CArgumentCells& args);
    void CommandReadal(const CArgumentCells& args);

    // --- Frame cycle.
    bool Typing() const { return m_bTyping; }
    // One step of typing: by DisplayMode one character, or every character
    // up to the next wait.
    void TextStep();
    // Per frame: the window cross-fade and the buttons' hover cells.
    void FrameUpdate();
    // The 32 ms tick: the waiting prompt's animation.
    void Tick();
    // Scene reset: every window off at its text origin, no text.
    void Reset();
    // Title return: no page text, name or typing; read-text colouring on;
    // for the menu's return also the reader's hiding undone.
    void PrepareTitleReturn(bool fromMenu);
    bool AnyWindowVisible() const;

    // --- Reader actions (the click's part that ends prompts and typing).
    // A click while typing shows the rest of the page (unless skipping is
    // not allowed).
    void ClickWhileTyping();
    // Line prompt: the icon comes off the screen, SceneWait kWaitRunning.
    void ClearLinePrompt();
    // Page prompt: the window is emptied and redrawn, the page text and,
    // outside a quote, the speaker's name emptied; SceneWait kWaitRunning.
    void ClearPagePrompt();
    // The window cross-fade, when one runs: ends at once.
    bool FinishFade();
    // SceneWait was cleared while a statement still has text to type (a
    // click at a "\p" prompt): typing resumes.
    void ResumeTyping();
    // The reader's right click: while any window is hidden by the reader
    // those come back (state 0 -> 1), else every shown window is hidden
    // (1 -> 0). Nothing is drawn; false when no window changed.
    bool ToggleReaderHidden();

    // --- For sprites, selections, composition and the text log.
    CWindowTable& Windows() { return m_Windows; }
    MessageWindow* CurrentWindow() const { return m_Windows.Current(); }
    TextAttributes& Attributes() { return m_Attributes; }
    const TextAttributes& Attributes() const { return m_Attributes; }
    // The window drawing state (plate, opacity, name, pointer).
    WindowPaint Paint() const;
    // Draws the window and, for the current window, its text (page text and
    // the part of the statement typed so far) and the waiting prompt.
    void DrawWindowWithText(MessageWindow& window, bool present);
    // Empties the window's text: cursor to the origin, the window redrawn
    // when shown; for the current window also the page text.
    void ClearWindowText(MessageWindow& window);
    // For composition: every shown window goes off; with `restore` its area
    // (and the plate's) comes back from the scene screen and is presented.
    void SwitchWindowsOff(bool restore);
    // For composition, after the scene screen went to the display screen:
    // the current window when shown, its text and a waiting prompt's icon,
    // nothing presented.
    void DrawOverScene();
    // The waiting prompt's icon animation (the scene tick).
    void AnimatePrompt(uint32_t nowMs);
    // Writes `text` (characters only) from (x, y) inside the window with
    // the line-break rule, in `colour`; the area goes to `dirty`.
    void WriteString(MessageWindow& window, int x, int y, const char* text, uint32_t colour, CDrawRect* dirty);
    // The colour typed text is drawn in now (the read-text grey or the
    // text colour).
    uint32_t TextColour() const;

    const std::string& PageText() const { return m_PageText; }
    // A loaded game: the page text and the statement as they were, typed
    // up to `readOffset` (nothing is drawn); `read` whether the reader had
    // been past the statement's line before. A statement stopped at a "\p"
    // prompt (`atLinePrompt`) with text left types on after the prompt.
    void RestoreText(std::string_view pageText, std::string_view statement, size_t readOffset, bool atLinePrompt,
                     bool read);
    // The typing's place in the statement: the bytes read of it so far.
    size_t ReadOffset() const { return m_nRead; }
    void AppendPageText(const std::string& text);
    void ClearPageText() { m_PageText.clear(); }
    const std::string& Name() const { return m_Name; }
    void ClearName() { m_Name.clear(); }
    int QuoteDepth() const { return m_nQuoteDepth; }
    // The statement being typed or last typed.
    const PreparedStatement& Statement() const { return m_Statement; }
    bool StatementRead() const { return m_bRead; }
    // The voice of the statement's last cue ("cv" value and cue name): set
    // when the statement is shown (empty without a cue or without "cv") and
    // again by each cue as it is typed.
    const std::string& VoiceName() const { return m_VoiceName; }

private:
    enum class Unit { Char, Escape, Wait, End };
    enum class Walk { Typing, Redraw };

    int Opacity() const;
    bool Smooth() const;
    int Speed() const;
    int LineHeight(const MessageWindow& w) const { return m_Attributes.fontSize + w.m_cLineSpacing; }
    void NextLine(MessageWindow& w) const;
    // Draws one character cell at the cursor and moves on by the rule;
    // `glyph` is what is drawn (a heart as "@n"), `next` what follows.
    void PutChar(MessageWindow& w, const char* glyph, int bytes, const char* next, uint32_t colour,
                 CDrawRect* dirty) const;
    void WriteNameInline(MessageWindow& w, const std::string& name, uint32_t colour, CDrawRect* dirty) const;
    // One unit of `text` at `pos`: a character, an escape or a name tag.
    Unit NextUnit(MessageWindow& w, const std::string& text, size_t& pos, Walk walk, uint32_t colour,
                  CDrawRect* dirty);
    void RedrawText(MessageWindow& w, CDrawRect* dirty);
    void PlaceAfterText(const MessageWindow& w, PromptIcon& icon) const;
    void StartPrompt(MessageWindow& w, PromptIcon& icon);
    void JoinTyped(size_t end, const char* tail);
    void EndOfText(MessageWindow& w);
    void PageEnd(MessageWindow& w);
    void StopWithoutPrompt();
    bool StartVoice(const std::string& cue);
    // The "cv" value followed by `cue`; false without the variable.
    bool VoiceOf(const std::string& cue, std::string& voice) const;
    void SkipEndCheck();
    void ShowWindow(MessageWindow& w);
    void StartFade(MessageWindow& w, uint8_t show, uint32_t durationMs);
    void EndFadeWait();

    const SceneContext& m_Context;
    SceneWords& m_Words;
    CWindowTable m_Windows;
    CNamePlate m_Plate;
    TextAttributes m_Attributes;
    CPromptAnimator m_Prompt;
    CWindowFade m_Fade;

    PreparedStatement m_Statement;
    size_t m_nRead = 0;     // the typing's place in the statement
    size_t m_nJoined = 0;   // where the part not yet on the page text starts
    bool m_bTyping = false;
    bool m_bRead = false;
    bool m_bClearFirst = false;  // after "\i": the next statement empties the window
    uint32_t m_nLastChar = 0;
    std::string m_PageText;
    std::string m_Name;
    // The name on the page's plate. The NameBuffer empties as soon as the
    // speaker's quote closes, but the plate belongs to the page: every
    // redraw until the page is emptied shows it.
    std::string m_PlateName;
    int m_nQuoteDepth = 0;
    std::string m_VoiceName;
};
