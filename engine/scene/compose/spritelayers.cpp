#include "engine/scene/compose/spritelayers.h"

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
