// CSpriteEffects: the sprite effects of "ef" (request kinds 39-64) and the
// parallel moves of "efex" (65-70), run through the composer's effect
// queue. The commands resolve their places (named positions and the
// sprite's anchor, as "chon" does), show the pictures some kinds start
// with, and write the request; the scene tick services it, drawing the
// scene with the affected sprites at their interpolated places or the
// whole scene shaken, squashed or torn, and ends it as the queue's rules
// say: at once while skipping or with transitions switched off.
//
// The whole state of a running effect is its request in the queue (slot
// 0, and slots 1-7 for the registered moves), laid out as below; nothing
// else lives between ticks. A save that wants it copies the queue.
//
// Main thread only; the sprites, layers, composer and screens outlive it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/compose/host.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/effects/laws.h"
#include "engine/scene/scenecontext.h"

struct CArgumentCells;
class CSceneCommandTable;
class CSceneComposer;
class CSceneSprites;

// Words of a running "ef" request (slot 0).
namespace efword {
constexpr int kIndex = 0;     // sprite index, -1 the whole scene
constexpr int kX = 1;         // start X; the centre of a rotation; X amplitude of a quake
constexpr int kY = 2;         // start Y; centre Y; Y amplitude
constexpr int kDx = 3;        // offset X (slides and moves); ghost distance; rotation direction; quake steps
constexpr int kDy = 4;        // offset Y
constexpr int kDuration = 5;  // ms (a quake's a4, the cropping quake's time limit)
constexpr int kStart = 6;     // start time, ms
constexpr int kStep = 8;      // the next step of the stepped kinds
}  // namespace efword

// Words of the "efex" requests: the play (slot 0) and each move (1-7).
namespace efexword {
constexpr int kDuration = 0;
constexpr int kStart = 1;
constexpr int kIndex = 0;
constexpr int kFromX = 1;
constexpr int kFromY = 2;
constexpr int kToX = 3;
constexpr int kToY = 4;
}  // namespace efexword

class CSpriteEffects final : public IEffectService, private ISpriteDrawHook {
public:
    CSpriteEffects(CSceneSprites& sprites, CSpriteLayers& layers, CSceneComposer& composer,
                   const SceneScreens& screens);

    // Handlers of "ef" and "efex"; installs the service of kinds 39-67.
    void Install(CSceneCommandTable& table);

    // "ef" index, kind, a2 ... a7 and "efex" index, kind, a2 ... a6.
    void CommandEf(const CArgumentCells& a);
    void CommandEfex(const CArgumentCells& a);

    bool Service(EffectRequest& request, uint32_t nowMs, bool instant) override;

private:
    // How the hook draws one affected sprite this frame.
    enum class Form : uint8_t { Place, Ghost, Rotate, Squash };
    struct Affected {
        int index = -1;
        int x = 0, y = 0;
        int opacity = 255;
        Form form = Form::Place;
        int ghost = 0;          // Ghost: the copies' distance from x
        double degrees = 0;     // Rotate: about (x, y)
        int32_t kind = 0;       // Squash: the request kind and strength
        int strength = 0;
    };

    bool DrawInstead(int index, const PixelView& target) override;

    // Starting (spriteeffect_cmds.cpp).
    int32_t PlaceX(int index, int32_t x) const;
    bool Showable(int index) const;
    void ShowPicture(const CArgumentCells& a, int nameCell, int index, int32_t x, int32_t y);

    // Servicing (spriteeffect_service.cpp).
    bool ServiceTimed(EffectRequest& r, uint32_t now, bool instant);
    bool ServicePlay(EffectRequest& r, uint32_t now, bool instant);
    bool ServiceShake(EffectRequest& r, bool instant);
    bool ServiceQuake(EffectRequest& r, uint32_t now, bool instant);
    bool ServiceDistort(EffectRequest& r, bool instant);
    // The sprite's place and vanishing after a move, then the common end.
    void EndMove(int index, int32_t x, int32_t y, bool vanish);
    void EndWithScene(bool clearMoves);
    // Frames: the scene with the affected sprites drawn by the hook; the
    // whole scene (background and normal sprites) shifted over black or
    // cropped and stretched, system sprites in place.
    void ShowAffected();
    void ShowShifted(EffectOffset o);
    void ShowCropped(EffectOffset o);
    void ShowSquashed(int32_t kind, int k);
    void ShowTorn(int step);
    void Compose(bool hooked);

    // Drawing one affected sprite (spriteeffect_draw.cpp).
    void DrawAffected(const Affected& a, const PixelView& target);
    void DrawRotated(const Affected& a, const PixelView& target);
    void DrawSquashed(const Affected& a, const PixelView& target);
    void DrawShiftedSprite(int index, EffectOffset o, const PixelView& target);

    CSceneSprites& m_Sprites;
    CSpriteLayers& m_Layers;
    CSceneComposer& m_Composer;
    SceneScreens m_Screens;

    // This frame's affected sprites (the seven parallel moves at most),
    // or every shown sprite shaken on its own (kind 53 over the scene).
    Affected m_Affected[7];
    int m_nAffected = 0;
    uint32_t m_nNow = 0;  // the time of this service (animations step by it)
    bool m_bQuakeEach = false;
    EffectOffset m_Quake;
    int m_nQuakeCounter = 0;
    // A screen-sized picture, clear but for the sprite being rotated while
    // it is drawn; made at the first rotation.
    std::vector<uint8_t> m_Scratch;
};
