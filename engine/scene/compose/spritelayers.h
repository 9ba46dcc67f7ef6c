// The scene's sprites as the layers composition draws: sprite 0, the
// normal sprites and the system sprites of a CSceneSprites list.
#pragma once
#include "engine/scene/compose/host.h"

class CSceneSprites;

// Draws chosen sprites in place of their usual drawing while an effect
// composes its frame (moved, faded, doubled, rotated or stretched).
class ISpriteDrawHook {
public:
    virtual ~ISpriteDrawHook() = default;
    // Sprite `index` (0 or a normal sprite) is about to be drawn into the
    // work screen `target`; true when the hook drew it (or left it out).
    virtual bool DrawInstead(int index, const PixelView& target) = 0;
};

class CSpriteLayers final : public ISceneLayers {
public:
    explicit CSpriteLayers(CSceneSprites& sprites) : m_Sprites(sprites) {}

    void CheckLayerOrder() override;
    bool BackgroundShown() const override;
    bool AnyNormalShown() const override;
    uint32_t BackgroundColour() const override;
    void DrawBackground(const PixelView& work) override;
    void DrawNormalSprites(const PixelView& work) override;
    void DrawSystemSprites(const PixelView& scene) override;
    bool AnyAnimated() const override;
    void StepAnimations(uint32_t nowMs) override;
    // Not while a draw hook is set: what it draws is its own. Sprite 0 is
    // part of the common key.
    bool CompositionKeys(CLayerKeys& keys) const override;
    void SetDrawOrigin(int originX, int originY) override {
        m_nOriginX = originX;
        m_nOriginY = originY;
    }

    // While set, sprite 0 and the normal sprites are offered to `hook`
    // first (null: drawn as usual).
    void SetDrawHook(ISpriteDrawHook* hook) { m_pHook = hook; }

private:
    void DrawOne(int index, const PixelView& work);

    CSceneSprites& m_Sprites;
    ISpriteDrawHook* m_pHook = nullptr;
    int m_nOriginX = 0, m_nOriginY = 0;
};
