/*
 * Plays the scene through simulated input, at most one step per AfterFrame call. An answer takes
 * several frames: the pointer is aimed, the button pressed, then released after the hold time, and
 * a gap follows before the next action. Plain clicks share the same press and release steps.
 */
#include "engine/shell/autoplayer.h"

#include <cstdio>

#include "engine/scene/scene.h"
#include "engine/shell/tavbase.h"
#include "platform/headless/window.h"
#include "platform/input.h"

namespace {

// How long a press is held, and the pause after it.
constexpr uint32_t kHoldMs = 40;
constexpr uint32_t kGapMs = 40;

// The signed difference stays right when the counter wraps: now = 5 and at = 0xFFFFFFF0 differ by
// 21, so the time is reached.
bool Reached(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

}  // namespace

void CAutoPlayer::Press(int key, uint32_t now) {
    m_Window.SetKey(key, true);
    m_nHeld = key;
    m_nReleaseAt = now + kHoldMs;
}

// Puts the pointer on the centre of the next answer's choice; the press
// follows on a later frame, once the engine has read the new position.
bool CAutoPlayer::AimAtChoice(CTavBase& core) {
    CSelection& selection = core.Scene()->Choices().Selection();
    const int number = m_Choices[m_nNextChoice];
    ScreenRect r;
    // Answers count from 1, rectangles from 0. A number without a choice ends the whole answer
    // list, which makes ChoicesLeft false.
    if (!selection.ChoiceRect(number - 1, r)) {
        std::fprintf(stderr, "tav28: --choose %d: the selection has %d choices; no more answers are given\n",
                     number, selection.Count());
        m_nNextChoice = m_Choices.size();
        return false;
    }
    m_Window.MovePointerLogical((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
}

void CAutoPlayer::AfterFrame(CTavBase& core) {
    const uint32_t now = m_Clock.NowMs();
    m_bJustReleased = false;
    if (m_nHeld >= 0) {
        if (!Reached(now, m_nReleaseAt)) return;
        m_Window.SetKey(m_nHeld, false);
        m_nHeld = -1;
        m_bJustReleased = true;
        // An answer is used up only when its press is released.
        if (m_bChoicePress) ++m_nNextChoice;
        m_bChoicePress = false;
        m_nNextPressAt = now + kGapMs;
        return;
    }
    if (!Reached(now, m_nNextPressAt)) return;
    const uint32_t wait = core.Scene()->SceneWait();
    if (m_bAiming) {
        m_bAiming = false;
        // The selection may have ended since the aim; the answer is then kept for the next one.
        if (wait != kWaitSelection) return;
        m_bChoicePress = true;
        Press(plat::kButtonLeft, now);
        return;
    }
    if (wait == kWaitSelection && ChoicesLeft()) {
        m_bAiming = AimAtChoice(core);
        return;
    }
    if (m_bAutoClick && (wait == kWaitClickPause || wait == kWaitLinePrompt || wait == kWaitPagePrompt))
        Press(plat::kKeyEnter, now);
}
