// CMessageDisplay: set-up, window drawing, prompts, fades and the state
// operations other parts use. The statement and its typing are in
// messagetext.cpp, the window commands in commands.cpp.
#include "engine/scene/message/messagedisplay.h"

#include <algorithm>

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/core/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/message/textline.h"
#include "engine/core/clock.h"

// A positive size in the settings wins over the one in the attributes. Without settings the font
// stays as it is, and only the colour and the advance are renewed. The advance is measured last
// because it depends on the font just set.
void CMessageDisplay::RebuildFont() {
    VirtualScreen* display = m_Context.screens.display;
    if (!display) return;
    if (m_Context.settings) {
        const SettingsRecord& s = m_Context.settings->Current();
        if (s.fontSize > 0) m_Attributes.fontSize = s.fontSize;
        SetScreenFont(display, s.fontFace, m_Attributes.fontSize);
    }
    SetScreenTextColor(display, m_Attributes.colour);
    m_Attributes.advance = MeasureAdvance(display, m_Attributes.fontSize);
}

void CMessageDisplay::LoadWindowParts() {
    if (m_Context.pictures) m_Plate.Load(*m_Context.pictures);
}

// The prompt and the fade end before the pictures they may be showing are released.
void CMessageDisplay::Release() {
    m_Prompt.Forget();
    m_Fade.Cancel();
    m_Windows.ReleasePictures();
    m_Plate.Release();
}

// Turns the percentage of the settings into 0 to 255, rounding down: 50 gives 127. Values outside
// 0 to 100 are clamped first.
int CMessageDisplay::Opacity() const {
    const int percent = m_Context.settings ? m_Context.settings->Current().windowOpacity : 100;
    return std::clamp(percent, 0, 100) * 255 / 100;
}

bool CMessageDisplay::Smooth() const { return m_Context.settings && m_Context.settings->Current().smoothText != 0; }

// Without settings the speed is 3, which shows the rest of the page at once.
int CMessageDisplay::Speed() const { return m_Context.settings ? m_Context.settings->Current().messageSpeed : 3; }

// The result points into this object, and its name into m_PlateName's buffer, so it is built
// afresh for each drawing and must not be kept across a change of the name.
WindowPaint CMessageDisplay::Paint() const {
    WindowPaint p;
    p.screens = &m_Context.screens;
    p.plate = &m_Plate;
    p.text = &m_Attributes;
    p.smooth = Smooth();
    p.opacity = Opacity();
    p.name = m_PlateName.c_str();
    m_Context.Pointer(p.pointerX, p.pointerY);
    p.autoMode = m_Context.settings && m_Context.settings->Current().autoMode != 0;
    return p;
}

// Grey needs all of it: marking on, a statement read before, and a wait that is neither the text
// log nor a selection.
uint32_t CMessageDisplay::TextColour() const {
    const bool grey = m_Attributes.readMarking && m_bRead && m_Words.wait != kWaitTextLog &&
                      m_Words.wait != kWaitSelection;
    return grey ? kReadTextColour : m_Attributes.colour;
}

// After the last line the cursor goes back to the first without clearing anything. With 3 lines
// the numbers run 0, 1, 2 and then 0 again, at the origin.
void CMessageDisplay::NextLine(MessageWindow& w) const {
    w.m_nCurX = w.m_nOriginX;
    w.m_nLineChars = 0;
    w.m_nCurY = static_cast<int16_t>(w.m_nCurY + LineHeight(w));
    ++w.m_nLine;
    if (w.m_nLine > w.m_nMaxLines - 1) {
        w.m_nCurY = w.m_nOriginY;
        w.m_nLine = 0;
    }
}

void CMessageDisplay::PutChar(MessageWindow& w, const char* glyph, int bytes, const char* next, uint32_t colour,
                              CDrawRect* dirty) const {
    const ScreenRect r = DrawGlyph(m_Context.screens.display, Smooth(), w.m_nX + w.m_nCurX, w.m_nY + w.m_nCurY,
                                   glyph, bytes, colour, m_Attributes);
    // Source and destination are the same place, as the character is already on the display screen
    // and only has to be presented. An empty rectangle is not added.
    if (dirty && r.right > r.left) dirty->AddRect(r.left, r.top, r.left, r.top, r.right - r.left, r.bottom - r.top);
    w.m_nCurX = static_cast<int16_t>(w.m_nCurX + m_Attributes.advance + w.m_cCharSpacing);
    // The count stops at 255 instead of wrapping to 0, which would make a full line look empty to
    // the break rule.
    if (w.m_nLineChars < 255) ++w.m_nLineChars;
    if (BreakAfterChar(w.m_nLineChars, w.m_nMaxChars, next)) NextLine(w);
}

// Borrows the window's own cursor, so that PutChar and NextLine can be used unchanged, and puts it
// back afterwards; the typing's place is not disturbed. A line break returns to the window's text
// origin, not to the given x.
void CMessageDisplay::WriteString(MessageWindow& w, int x, int y, const char* text, uint32_t colour,
                                  CDrawRect* dirty) {
    const int16_t cx = w.m_nCurX, cy = w.m_nCurY;
    const uint8_t chars = w.m_nLineChars, line = w.m_nLine;
    w.m_nCurX = static_cast<int16_t>(x);
    w.m_nCurY = static_cast<int16_t>(y);
    w.m_nLineChars = 0;
    w.m_nLine = 0;
    for (const char* p = text; *p;) {
        const int n = CharBytesAt(p);
        PutChar(w, p, n, p + n, colour, dirty);
        p += n;
    }
    w.m_nCurX = cx;
    w.m_nCurY = cy;
    w.m_nLineChars = chars;
    w.m_nLine = line;
}

// Draws the window first, then the text of the current window over it, gathering both areas so
// that they are presented together. The prompt is forgotten before the drawing and started anew at
// the end, so its icon is set up against the fresh picture.
void CMessageDisplay::DrawWindowWithText(MessageWindow& w, bool present) {
    const bool current = &w == CurrentWindow();
    if (current && m_Prompt.Active()) m_Prompt.Forget();
    const bool whole = m_Words.fullRedrawPending;
    const ScreenRect drawn = DrawWindow(Paint(), w, false, false);
    CDrawRect area;
    area.AddRect(drawn.left, drawn.top, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top);
    if (current) RedrawText(w, &area);
    if (present) {
        // The pending full redraw is used up only by a call that presents. With `present` false
        // the flag stays set for a later one.
        if (whole) {
            m_Words.fullRedrawPending = false;
            PresentRegion(0, 0, kScreenWidth, kScreenHeight, 0, 0);
        } else {
            ScreenRect dest, src;
            if (area.TakeRects(&dest, &src))
                PresentRegion(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left, src.top);
        }
    }
    // A prompt being waited at goes back over the redrawn window.
    if (current && (m_Words.wait == kWaitLinePrompt || m_Words.wait == kWaitPagePrompt)) {
        PromptIcon& icon = m_Words.wait == kWaitLinePrompt ? w.m_LinePrompt : w.m_PagePrompt;
        if (icon.Loaded()) m_Prompt.Start(m_Context.screens, w, icon, Opacity(), CurrentTime());
    }
}

void CMessageDisplay::ShowWindow(MessageWindow& w) {
    w.m_cShow = kWindowShown;
    DrawWindowWithText(w, true);
}

void CMessageDisplay::ClearWindowText(MessageWindow& w) {
    // The cursor and, for the current window, the page text and plate name are settled before the
    // redraw, which draws from them.
    w.HomeCursor();
    if (&w == CurrentWindow()) {
        m_PageText.clear();
        m_Prompt.Forget();
        // A quote that runs on over the page end keeps its speaker's plate.
        m_PlateName = m_Name;
    }
    if (w.Shown()) DrawWindowWithText(w, true);
}

void CMessageDisplay::AppendPageText(const std::string& text) {
    // The inner minimum keeps the unsigned subtraction from wrapping when the page is already
    // full. With 65530 bytes on the page there is room for 5 more, and the rest of the text is
    // dropped.
    const size_t room = kPageTextMax - std::min(kPageTextMax, m_PageText.size());
    m_PageText.append(text, 0, std::min(room, text.size()));
}

// After a full line the icon goes to the start of the line below. Unlike NextLine this does not
// wrap to the top, so after a full last line the icon sits beneath the text.
void CMessageDisplay::PlaceAfterText(const MessageWindow& w, PromptIcon& icon) const {
    if (w.m_nLineChars < w.m_nMaxChars) {
        icon.m_nX = w.m_nCurX;
        icon.m_nY = w.m_nCurY;
    } else {
        icon.m_nX = w.m_nOriginX;
        icon.m_nY = static_cast<int16_t>(w.m_nCurY + LineHeight(w));
    }
}

void CMessageDisplay::StartPrompt(MessageWindow& w, PromptIcon& icon) {
    // The old prompt ends even when the new icon has no picture; the wait then goes on without an
    // icon.
    m_Prompt.Forget();
    if (icon.Loaded()) m_Prompt.Start(m_Context.screens, w, icon, Opacity(), CurrentTime());
}

void CMessageDisplay::Tick() { AnimatePrompt(CurrentTime()); }

void CMessageDisplay::AnimatePrompt(uint32_t nowMs) {
    // Whatever ended the prompt took its icon with it.
    if (m_Words.wait == kWaitLinePrompt || m_Words.wait == kWaitPagePrompt)
        m_Prompt.Animate(m_Context.screens, Opacity(), nowMs);
    else m_Prompt.Forget();
}

// Windows hidden by the reader are passed over and keep that state, so the reader can still bring
// them back.
void CMessageDisplay::SwitchWindowsOff(bool restore) {
    m_Prompt.Forget();
    const SceneScreens& s = m_Context.screens;
    for (int i = 0; i < m_Windows.Count(); ++i) {
        MessageWindow& w = *m_Windows.Window(i);
        if (!w.Shown()) continue;
        w.m_cShow = kWindowOff;
        if (!restore || !s.display || !s.scene) continue;
        CDrawRect area;
        // The plate's area is restored separately, as it is not taken to lie within the window's
        // rectangle.
        for (const ScreenRect& r : {WindowRect(w), m_Plate.Area(w)}) {
            if (r.right <= r.left || r.bottom <= r.top) continue;
            CopyRect(s.display->View(), s.scene->View(), r.left, r.top, r.right - r.left, r.bottom - r.top, r.left,
                     r.top);
            area.AddRect(r.left, r.top, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        ScreenRect dest, src;
        if (area.TakeRects(&dest, &src))
            PresentRegion(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left, src.top);
    }
}

void CMessageDisplay::DrawOverScene() {
    MessageWindow* w = CurrentWindow();
    if (w && w->Shown()) DrawWindowWithText(*w, false);
}

// The text log's wait does not belong to the fade, so the end of a fade must not clear it.
void CMessageDisplay::EndFadeWait() {
    if (m_Words.wait != kWaitTextLog) m_Words.wait = kWaitRunning;
}

void CMessageDisplay::FrameUpdate() {
    // A running fade takes the whole frame: the buttons are not updated until it has ended. In
    // either skip mode it is finished at once instead of stepped.
    if (m_Fade.Active()) {
        const int32_t dm = m_Words.displayMode;
        if (dm == kDisplaySkipHeld || dm == kDisplaySkipToggled) {
            m_Fade.Finish(m_Context.screens);
            EndFadeWait();
        } else if (m_Fade.Step(m_Context.screens, CurrentTime())) {
            EndFadeWait();
        }
        return;
    }
    const uint32_t wait = m_Words.wait;
    if (wait == kWaitLinePrompt || wait == kWaitPagePrompt || wait == kWaitSelection) {
        MessageWindow* w = CurrentWindow();
        // A button held down by decide keeps its pressed cell until the
        // click on release runs its action.
        const auto pressed = [w] {
            for (const auto& b : w->m_Buttons)
                if (b->m_nPressed == 2) return true;
            return false;
        };
        // The window is tested before pressed() is called, because the lambda follows the pointer
        // unchecked.
        if (w && w->Shown() && !pressed()) UpdateWindowButtons(Paint(), *w);
    }
}

// Returns false when no fade was running, so the caller can tell whether this call ended one.
bool CMessageDisplay::FinishFade() {
    if (!m_Fade.Active()) return false;
    m_Fade.Finish(m_Context.screens);
    EndFadeWait();
    return true;
}

// Changes a window's state, with a cross-fade if one is asked for and Capture succeeds. Otherwise
// the change is presented at once and the wait word stays as it is.
void CMessageDisplay::StartFade(MessageWindow& w, uint8_t show, uint32_t durationMs) {
    const SceneScreens& s = m_Context.screens;
    // Capture must come before the state changes and the window is drawn or erased, while the
    // display screen still holds the old picture.
    const bool fading = durationMs > 0 && m_Fade.Capture(s);
    if (&w == CurrentWindow()) m_Prompt.Forget();
    w.m_cShow = show;
    if (show == kWindowShown) DrawWindowWithText(w, !fading);
    else EraseWindow(Paint(), w, !fading);
    if (!fading) return;
    // The new picture has been drawn but not presented by now; the fade brings it to view.
    m_Fade.Begin(s, durationMs, CurrentTime());
    // A pending effect wait moves on to its second form rather than being overwritten by
    // kWaitEffect. EndFadeWait turns either into kWaitRunning.
    if (m_Words.wait == kWaitEffectPending) m_Words.wait = kWaitEffectPending2;
    else if (m_Words.wait != kWaitTextLog) m_Words.wait = kWaitEffect;
}

void CMessageDisplay::RestoreText(std::string_view pageText, std::string_view statement, size_t readOffset,
                                  bool atLinePrompt, bool read) {
    m_bRead = read;
    m_PageText.assign(pageText.substr(0, kPageTextMax));
    m_Statement = PreparedStatement{};
    m_Statement.text.assign(statement.substr(0, kStatementMax));
    // An offset past the end is cut to the statement's length: 100 in a statement of 40 bytes
    // becomes 40, leaving nothing to type.
    m_nRead = std::min(readOffset, m_Statement.text.size());
    // The restored page text is taken to hold the part already read, so joining goes on from here
    // and does not add that part twice.
    m_nJoined = m_nRead;
    m_bTyping = atLinePrompt && m_nRead < m_Statement.text.size();
}

// The speaker's name, the quote depth and the statement are left alone here; PrepareTitleReturn is
// what empties the name and the depth.
void CMessageDisplay::Reset() {
    m_Prompt.Forget();
    m_Fade.Cancel();
    for (int i = 0; i < m_Windows.Count(); ++i) {
        MessageWindow* w = m_Windows.Window(i);
        w->m_cShow = kWindowOff;
        w->HomeCursor();
    }
    m_bTyping = false;
    m_bClearFirst = false;
    m_PageText.clear();
    m_PlateName.clear();
}

void CMessageDisplay::PrepareTitleReturn(bool fromMenu) {
    m_Prompt.Forget();
    m_bTyping = false;
    m_bClearFirst = false;
    m_PageText.clear();
    m_Name.clear();
    m_PlateName.clear();
    // A depth left above 0 would make ClearPagePrompt keep the next speaker's name as if a quote
    // were still open.
    m_nQuoteDepth = 0;
    m_Attributes.readMarking = 1;
    if (fromMenu) {
        for (int i = 0; i < m_Windows.Count(); ++i) {
            MessageWindow* w = m_Windows.Window(i);
            if (w->m_cShow == kWindowHiddenByReader) w->m_cShow = kWindowShown;
        }
    }
}

bool CMessageDisplay::AnyWindowVisible() const {
    for (int i = 0; i < m_Windows.Count(); ++i)
        if (m_Windows.Window(i)->Shown()) return true;
    return false;
}

// Only the display mode changes here; the remaining characters are still put out by the typing
// step.
void CMessageDisplay::ClickWhileTyping() {
    if (m_Words.displayMode != kDisplayNoSkip) m_Words.displayMode = kDisplayPageAtOnce;
}

void CMessageDisplay::ClearLinePrompt() {
    // The window stays as it is at a line prompt, so the icon has to be taken off the screen.
    // ClearPagePrompt can simply forget it, because the window is redrawn.
    m_Prompt.Clear(m_Context.screens, Opacity());
    m_Words.wait = kWaitRunning;
}

void CMessageDisplay::ClearPagePrompt() {
    m_Prompt.Forget();
    m_Words.wait = kWaitRunning;
    m_PageText.clear();
    // A speaker's quote that runs on over the page end keeps the name.
    if (m_nQuoteDepth <= 0) m_Name.clear();
    // The name has to be settled before this call, which copies it to the plate and redraws the
    // window.
    if (MessageWindow* w = CurrentWindow()) ClearWindowText(*w);
    // These two modes last for one page, so the next starts with normal typing. The skip modes
    // carry on.
    if (m_Words.displayMode == kDisplayNoSkip || m_Words.displayMode == kDisplayPageAtOnce)
        m_Words.displayMode = kDisplayTyping;
}

// The direction is decided over all windows before any is changed. With one window hidden by the
// reader and another shown, the hidden one returns and the shown one stays.
bool CMessageDisplay::ToggleReaderHidden() {
    bool hidden = false;
    for (int i = 0; i < m_Windows.Count(); ++i)
        if (m_Windows.Window(i)->m_cShow == kWindowHiddenByReader) hidden = true;
    const uint8_t from = hidden ? kWindowHiddenByReader : kWindowShown;
    const uint8_t to = hidden ? kWindowShown : kWindowHiddenByReader;
    bool changed = false;
    for (int i = 0; i < m_Windows.Count(); ++i) {
        MessageWindow* w = m_Windows.Window(i);
        if (w->m_cShow != from) continue;
        w->m_cShow = to;
        changed = true;
    }
    // The prompt's icon goes with its window; drawing it again restarts it.
    if (changed) m_Prompt.Forget();
    return changed;
}

// Any wait other than kWaitRunning is left in place, so typing does not break into a prompt, fade
// or selection.
void CMessageDisplay::ResumeTyping() {
    if (m_bTyping && m_Words.wait == kWaitRunning) m_Words.wait = kWaitTyping;
}
