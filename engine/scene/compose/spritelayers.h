// The scene's sprites as the layers composition draws: sprite 0, the
// normal sprites and the system sprites of a CSceneSprites list.
#pragma once
#include "engine/scene/compose/host.h"

class CSceneSprites;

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

private:
    CSceneSprites& m_Sprites;
};
