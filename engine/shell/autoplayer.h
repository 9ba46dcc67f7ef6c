// The headless runner's automatic player: presses decide whenever the scene
// waits for a click (--auto-click) and answers selections in order
// (--choose), through the same input a player would give: the pointer is
// moved onto the choice and the left button pressed and let go.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CTavBase;
namespace plat {
class HeadlessWindow;
class VirtualClock;
}  // namespace plat

class CAutoPlayer {
public:
    CAutoPlayer(bool autoClick, std::vector<int> choices, plat::HeadlessWindow& window, plat::VirtualClock& clock)
        : m_bAutoClick(autoClick), m_Choices(std::move(choices)), m_Window(window), m_Clock(clock) {}

    // After every frame step.
    void AfterFrame(CTavBase& core);
    // A press is under way, or was let go after this frame's input step
    // (the next one acts on it): the run must not end now.
    bool Busy() const { return m_nHeld >= 0 || m_bAiming || m_bJustReleased; }
    // Selections still to answer.
    bool ChoicesLeft() const { return m_nNextChoice < m_Choices.size(); }

private:
    void Press(int key, uint32_t now);
    bool AimAtChoice(CTavBase& core);

    bool m_bAutoClick;
    std::vector<int> m_Choices;
    plat::HeadlessWindow& m_Window;
    plat::VirtualClock& m_Clock;
    int m_nHeld = -1;  // the key or button being held, or -1
    bool m_bAiming = false;
    bool m_bChoicePress = false;
    bool m_bJustReleased = false;
    size_t m_nNextChoice = 0;
    uint32_t m_nReleaseAt = 0;
    uint32_t m_nNextPressAt = 0;
};
