/*
 * Fills, clears and shifts a fixed row of request slots. Set and Add write through Fill, which
 * resets a slot before copying its parameters, and Finish moves the row forward so slot 1 becomes
 * the running request.
 */
#include "engine/scene/compose/effectqueue.h"

void CEffectQueue::Fill(EffectRequest& r, int32_t kind, std::initializer_list<int32_t> params, int most) {
    r = EffectRequest{};
    r.kind = kind;
    int i = 0;
    for (int32_t v : params) {
        if (i >= most) break;
        r.p[i++] = v;
    }
}

void CEffectQueue::Set(int32_t kind, std::initializer_list<int32_t> params) {
    Fill(m_Slots[0], kind, params, 8);
    // Only the kind is reset, because Add judges a slot free by its kind alone.
    for (int i = 1; i < kEffectSlots; ++i) m_Slots[i].kind = kEffectNone;
}

int CEffectQueue::Add(int32_t kind, std::initializer_list<int32_t> params) {
    if (kind <= kLastSlotZeroKind) {
        Fill(m_Slots[0], kind, params, 5);
        return 0;
    }
    for (int i = 1; i < kEffectSlots; ++i) {
        if (m_Slots[i].kind == kEffectNone) {
            Fill(m_Slots[i], kind, params, 5);
            return i;
        }
    }
    return -1;
}

void CEffectQueue::Finish() {
    // Ascending order matters: each slot is read before it is overwritten.
    for (int i = 0; i + 1 < kEffectSlots; ++i) m_Slots[i] = m_Slots[i + 1];
    m_Slots[kEffectSlots - 1] = EffectRequest{};
}

void CEffectQueue::Clear() {
    for (EffectRequest& r : m_Slots) r = EffectRequest{};
}
