#include "engine/scene/compose/spritelayers.h"

#include "engine/scene/compose/compositionkey.h"
#include "engine/scene/sprite/frames.h"
#include "engine/scene/sprite/scenesprites.h"

void CSpriteLayers::CheckLayerOrder() { m_Sprites.CheckLayerOrder(); }

bool CSpriteLayers::BackgroundShown() const { return m_Sprites.Has(0) && m_Sprites.Sprite(0).Shown(); }

bool CSpriteLayers::AnyNormalShown() const {
    if (BackgroundShown()) return true;
    for (int i = 1; i < m_Sprites.Count(); ++i) {
        const SceneSprite& s = m_Sprites.Sprite(i);
        if (s.Shown() && s.m_cLayer == kLayerNormal) return true;
    }
    return false;
}

uint32_t CSpriteLayers::BackgroundColour() const { return m_Sprites.BackgroundColour(); }

void CSpriteLayers::DrawOne(int index, const PixelView& work) {
    if (!m_pHook || !m_pHook->DrawInstead(index, work)) m_Sprites.DrawSprite(index, work);
}

void CSpriteLayers::DrawBackground(const PixelView& work) { DrawOne(0, work); }

void CSpriteLayers::DrawNormalSprites(const PixelView& work) {
    for (int i = 1; i < m_Sprites.Count(); ++i)
        if (m_Sprites.Sprite(i).m_cLayer == kLayerNormal) DrawOne(i, work);
}

void CSpriteLayers::DrawSystemSprites(const PixelView& scene) {
    for (int i = 1; i < m_Sprites.Count(); ++i)
        if (m_Sprites.Sprite(i).m_cLayer != kLayerNormal) m_Sprites.DrawSprite(i, scene);
}

bool CSpriteLayers::AnyAnimated() const { return m_Sprites.AnyAnimatedShown(); }

void CSpriteLayers::StepAnimations(uint32_t nowMs) { m_Sprites.Step(nowMs); }

bool CSpriteLayers::CompositionKey(uint64_t& key) const {
    if (m_pHook) return false;
    CCompositionKey k;
    k.Add(m_Sprites.BackgroundColour());
    k.Add(uint64_t(m_Sprites.Count()) | uint64_t(m_Sprites.WindowOpacity()) << 32);
    for (int i = 0; i < m_Sprites.Count(); ++i) {
        const SceneSprite& s = m_Sprites.Sprite(i);
        if (!s.Shown()) {
            k.Add(0);
            continue;
        }
        k.AddSlot(s.m_Slot);
        k.Add(uint64_t(uint16_t(s.m_sX)) | uint64_t(uint16_t(s.m_sY)) << 16 |
              uint64_t(uint8_t(s.m_cCellsMinusOne)) << 32 | uint64_t(uint8_t(s.m_cCell)) << 40 |
              uint64_t(s.m_cLayer) << 48 | uint64_t(s.m_cBlend) << 56);
        if (s.FrameAnimated()) k.Add(uint64_t(StripFrame(s.m_Slot)));
        if (s.m_Slot.m_cKind == kPictureParts)
            for (int g = 0; g < s.m_Slot.m_Parts.nGroups; ++g)
                k.Add(uint64_t(PartFrameIndex(s.m_Slot, g, m_Sprites.Speaking())));
    }
    key = k.Value();
    return true;
}
