#include "engine/scene/compose/spritelayers.h"

#include "engine/core/display.h"
#include "engine/scene/compose/compositionkey.h"
#include "engine/scene/sprite/frames.h"
#include "engine/scene/sprite/scenesprites.h"

void CSpriteLayers::CheckLayerOrder() { m_Sprites.CheckLayerOrder(); }

bool CSpriteLayers::BackgroundShown() const { return m_Sprites.Has(0) && m_Sprites.Sprite(0).Shown(); }

bool CSpriteLayers::AnyNormalShown() const {
    // Sprite 0 counts whatever its layer class, so it is tested apart from the loop.
    if (BackgroundShown()) return true;
    for (int i = 1; i < m_Sprites.Count(); ++i) {
        const SceneSprite& s = m_Sprites.Sprite(i);
        if (s.Shown() && s.m_cLayer == kLayerNormal) return true;
    }
    return false;
}

uint32_t CSpriteLayers::BackgroundColour() const { return m_Sprites.BackgroundColour(); }

void CSpriteLayers::DrawOne(int index, const PixelView& work) {
    if (m_pHook && m_pHook->DrawInstead(index, work)) return;
    const SceneSprite& s = m_Sprites.Sprite(index);
    m_Sprites.DrawSprite(index, work, s.m_sX - m_nOriginX, s.m_sY - m_nOriginY, s.m_cCell, s.Cells(), 255);
}

void CSpriteLayers::DrawBackground(const PixelView& work) { DrawOne(0, work); }

void CSpriteLayers::DrawNormalSprites(const PixelView& work) {
    for (int i = 1; i < m_Sprites.Count(); ++i)
        if (m_Sprites.Sprite(i).m_cLayer == kLayerNormal) DrawOne(i, work);
}

void CSpriteLayers::DrawSystemSprites(const PixelView& scene) {
    for (int i = 1; i < m_Sprites.Count(); ++i)
        if (const SceneSprite& s = m_Sprites.Sprite(i); s.m_cLayer != kLayerNormal)
            m_Sprites.DrawSprite(i, scene, s.m_sX - m_nOriginX, s.m_sY - m_nOriginY, s.m_cCell, s.Cells(), 255);
}

bool CSpriteLayers::AnyAnimated() const { return m_Sprites.AnyAnimatedShown(); }

void CSpriteLayers::StepAnimations(uint32_t nowMs) { m_Sprites.Step(nowMs); }

namespace {

// What one sprite's drawing depends on.
uint64_t SpriteKey(const CSceneSprites& sprites, const SceneSprite& s) {
    // A hidden sprite keeps the key 0, so moving it or changing its cell does not alter the key.
    if (!s.Shown()) return 0;
    CCompositionKey k;
    k.AddSlot(s.m_Slot);
    // The 16-bit casts keep a negative coordinate inside its own field: x = -1 becomes 0xFFFF
    // instead of setting all the bits above it.
    k.Add(uint64_t(uint16_t(s.m_sX)) | uint64_t(uint16_t(s.m_sY)) << 16 |
          uint64_t(uint8_t(s.m_cCellsMinusOne)) << 32 | uint64_t(uint8_t(s.m_cCell)) << 40 |
          uint64_t(s.m_cLayer) << 48 | uint64_t(s.m_cBlend) << 56);
    // An animated strip changes its look while slot and position stay the same, so the current
    // frame has to enter the key.
    if (s.FrameAnimated()) k.Add(uint64_t(StripFrame(s.m_Slot)));
    if (s.m_Slot.m_cKind == kPictureParts)
        for (int g = 0; g < s.m_Slot.m_Parts.nGroups; ++g)
            k.Add(uint64_t(PartFrameIndex(s.m_Slot, g, sprites.Speaking())));
    return k.Value();
}

}  // namespace

bool CSpriteLayers::CompositionKeys(CLayerKeys& keys) const {
    if (m_pHook || !m_Sprites.Has(0)) return false;
    // Only a plain picture or the fill lays the ground afresh; the other
    // kinds are drawn over what the work screen held before.
    const SceneSprite& ground = m_Sprites.Sprite(0);
    if (ground.Shown() && ground.m_Slot.m_cKind != kPicture24) return false;
    CCompositionKey common;
    common.Add(m_Sprites.BackgroundColour());
    common.Add(uint64_t(m_Sprites.Count()) | uint64_t(m_Sprites.WindowOpacity()) << 32);
    common.Add(m_Sprites.Repaints());
    common.Add(SpriteKey(m_Sprites, m_Sprites.Sprite(0)));
    keys.Reset(common.Value());
    for (int i = 1; i < m_Sprites.Count(); ++i) {
        const SceneSprite& s = m_Sprites.Sprite(i);
        const uint64_t key = SpriteKey(m_Sprites, s);
        bool added;
        if (!s.Shown()) added = keys.Add(key, {});
        // Part animations place their groups anywhere: the whole screen.
        else if (s.m_Slot.m_cKind == kPictureParts) added = keys.Add(key, {0, 0, kScreenWidth, kScreenHeight});
        else added = keys.Add(key, {s.m_sX, s.m_sY, s.m_sX + int(s.m_Slot.m_wWidth), s.m_sY + int(s.m_Slot.m_wHeight)});
        if (!added) return false;
    }
    return true;
}
