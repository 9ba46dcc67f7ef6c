/*
 * Looks up the sequence entry at the current position without advancing it, and falls back to
 * frame 0 when the sequence is missing or the position lies outside it.
 */
#include "engine/scene/sprite/frames.h"

int StripFrame(const ImageSlot& slot) {
    SequenceView seq;
    if (!SlotSequence(slot, slot.m_wSeqNo, seq) || slot.m_wSeqPos >= seq.count) return 0;
    return seq.Entry(slot.m_wSeqPos);
}

int PartFrameIndex(const ImageSlot& slot, int g, bool speaking) {
    const PartSet& set = slot.m_Parts;
    if (!set.pGroups || g < 0 || g >= set.nGroups) return 0;
    const PartGroup& group = set.pGroups[g];
    SequenceView seq;
    if (group.bFree != 1 || !SlotSequence(slot, g, seq) || group.nPos < 0 || group.nPos >= seq.count) return 0;
    // Mode 2 follows the voice; other modes ignore `speaking`.
    if (seq.mode == 2 && !speaking) return 0;
    return seq.Entry(group.nPos);
}
