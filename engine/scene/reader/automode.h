// CAutoMode: the reader's auto mode, an on/off switch with the deadline of
// the next automatic advance. The scene runtime arms it when a text starts
// typing (and again each time it wants the deadline renewed) and, while the
// scene waits at a line or page prompt with no voice playing, runs the
// click action once Due() says so.
//
// The settings record keeps the switch for the next start (autoMode) and
// the timing; the runtime keeps the two switches in step.
#pragma once
#include <cstdint>

struct SettingsRecord;

class CAutoMode {
public:
    bool On() const { return m_bOn; }
    void SetOn(bool on) { m_bOn = on; }
    void Toggle() { m_bOn = !m_bOn; }

    // The deadline for a statement of `characters` double-byte characters:
    // c ms per character and a base of b s, but never sooner than the
    // minimum of m s (autoDelayPerChar, autoBaseWait, autoMinimumWait;
    // negative settings count as 0).
    void Arm(uint32_t nowMs, int characters, const SettingsRecord& settings);
    bool Armed() const { return m_bArmed; }
    uint32_t Deadline() const { return m_nDeadline; }
    // On, armed and the deadline reached (the clock may wrap).
    bool Due(uint32_t nowMs) const;

private:
    bool m_bOn = false;
    bool m_bArmed = false;
    uint32_t m_nDeadline = 0;
};
