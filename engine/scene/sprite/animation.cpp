// The animation of the sprites: one step per scene tick, and the sequence
// switch of "anmnum".
#include <algorithm>

#include "engine/scene/sprite/frames.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/core/clock.h"

namespace {

// "anmnum" shows at most this many frames, this far apart, while it waits.
constexpr int kSwitchFrames = 150;
constexpr uint32_t kSwitchFrameMs = 64;
// Play mode of a part group that blinks.
constexpr uint8_t kModeBlink = 1;

// The script's generator seeded with the clock: one step of
// state * 214013 + 2531011 from (ms mod 32,767), 0 to 32,767.
uint32_t BlinkRandom(uint32_t nowMs) {
    uint32_t state = nowMs % 32767u;
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFFu;
}

void Advance(int32_t& pos, int32_t count) {
    if (count <= 0) return;
    pos = pos + 1 >= count ? 0 : pos + 1;
}

void StepStrip(ImageSlot& slot) {
    SequenceView seq;
    if (!SlotSequence(slot, slot.m_wSeqNo, seq) || seq.count == 0) return;
    slot.m_wSeqPos = uint16_t(slot.m_wSeqPos + 1 >= seq.count ? 0 : slot.m_wSeqPos + 1);
}

void StepParts(ImageSlot& slot, uint32_t nowMs, bool speaking) {
    PartSet& set = slot.m_Parts;
    if (!set.pGroups) return;
    for (int g = 0; g < set.nGroups; ++g) {
        PartGroup& group = set.pGroups[g];
        SequenceView seq;
        if (!SlotSequence(slot, g, seq)) continue;
        if (g == 0 || seq.mode != kModeBlink) {
            Advance(group.nPos, seq.count);
            continue;
        }
        // A blink rests at its closed frame for a random number of ticks,
        // then runs through its sequence back to the closed frame.
        const int c = PartFrameIndex(slot, g, speaking);
        if (c != 0 || group.nWait > 0) {
            if (group.nWait > 0) --group.nWait;
            if (group.nWait == 0) Advance(group.nPos, seq.count);
        } else {
            group.nWait = int32_t(BlinkRandom(nowMs) % 127u) + 1;
        }
    }
}

}  // namespace

void CSceneSprites::Step(uint32_t nowMs) {
    m_bSpeaking = m_LipSync.Speaking(nowMs);
    for (SceneSprite& s : m_Sprites) {
        if (!s.Shown()) continue;
        if (s.FrameAnimated()) StepStrip(s.m_Slot);
        else if (s.m_Slot.m_cKind == kPictureParts) StepParts(s.m_Slot, nowMs, m_bSpeaking);
    }
}

void CSceneSprites::SwitchSequence(int index, int sequence) {
    SceneSprite& s = Sprite(index);
    ImageSlot& slot = s.m_Slot;
    if (slot.m_wSeqCount == 0) return;  // not animated
    const int target = std::clamp(sequence, 0, slot.m_wSeqCount - 1);
    if (target == slot.m_wSeqNo) return;

    // Only frame strips run through their current sequence; a part
    // animation switches at once.
    SequenceView next;
    const bool wait = s.Shown() && s.FrameAnimated() && !m_Host.SkipsAnimationWait() &&
                      SlotSequence(slot, target, next) && next.count > 0;
    for (int i = 0; wait && i < kSwitchFrames; ++i) {
        if (StripFrame(slot) == next.Entry(0) || m_Host.ReaderAdvanced()) break;
        const uint32_t began = CurrentTime();
        Step(began);
        m_Host.ShowScene();
        const uint32_t spent = CurrentTime() - began;
        if (spent < kSwitchFrameMs) SleepFor(kSwitchFrameMs - spent);
    }
    slot.m_wSeqNo = uint16_t(target);
    slot.m_wSeqPos = 0;
}
