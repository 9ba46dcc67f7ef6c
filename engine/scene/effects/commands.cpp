// "ef" and "efex": the places and pictures an effect starts from, written
// into its request.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/scene/compose/commands.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/script/scriptengine.h"

namespace {

// A quake's steps last one scene tick of this many ms each.
constexpr int32_t kQuakeStepMs = 33;

int32_t DurationOr1000(int32_t ms) { return ms > 0 ? ms : kDefaultEffectMs; }

// Sprite places are 16-bit; distances and amplitudes beyond what a screen
// can show are cut, so that no sum of them leaves 32 bits.
constexpr int32_t kPlaceLow = -32768, kPlaceHigh = 32767;
constexpr int32_t kDistanceLimit = 65535;
constexpr int32_t kAmplitudeLimit = 4096;
int32_t Place(int64_t v) { return int32_t(std::clamp<int64_t>(v, kPlaceLow, kPlaceHigh)); }
int32_t Distance(int32_t v) { return std::clamp(v, -kDistanceLimit, kDistanceLimit); }
int32_t Amplitude(int32_t v) { return std::clamp(v, -kAmplitudeLimit, kAmplitudeLimit); }

// The shakes, quakes and distortions may take the whole scene (index -1).
bool WholeSceneAllowed(int32_t kind) { return kind >= 48 && kind <= 63; }

}  // namespace

CSpriteEffects::CSpriteEffects(CSceneSprites& sprites, CSpriteLayers& layers, CSceneComposer& composer,
                               const SceneScreens& screens)
    : m_Sprites(sprites), m_Layers(layers), m_Composer(composer), m_Screens(screens) {}

void CSpriteEffects::Install(CSceneCommandTable& table) {
    table.Set(composecmd::kEf, [this](CScriptEngine& s) { CommandEf(s.Arguments()); });
    table.Set(composecmd::kEfex, [this](CScriptEngine& s) { CommandEfex(s.Arguments()); });
    m_Composer.SetService(kEffectFirstSprite, kEffectLastPlay, this);
}

int32_t CSpriteEffects::PlaceX(int index, int32_t x) const {
    if (x == kPosKeep) return m_Sprites.Sprite(index).m_sX;
    // The named positions lie just above the 16-bit places.
    return Place(m_Sprites.AnchoredX(index, std::clamp(x, kPlaceLow, kPosKeep)));
}

void CSpriteEffects::ShowPicture(const CArgumentCells& a, int nameCell, int index, int32_t x, int32_t y) {
    // Without a picture name the sprite moves as it is.
    if (a.type[nameCell] != '$') return;
    const std::string_view name(a.Str(nameCell), strnlen(a.Str(nameCell), kArgumentCellSize));
    m_Sprites.ShowSprite(index, name, std::clamp(x, kPlaceLow, kPosKeep), Place(y), 0, 0);
}

void CSpriteEffects::CommandEf(const CArgumentCells& a) {
    const int index = a.IntValue(0);
    const int32_t efKind = a.IntValue(1);
    const int32_t kind = SpriteEffectKind(efKind);
    if (kind == 0) return;
    // Sprites outside the list are not there to move; the tear takes the
    // whole scene whatever the index.
    const bool scene = kind == 62 || (index == -1 && WholeSceneAllowed(kind));
    if (!scene && !m_Sprites.Has(index)) return;

    const int32_t a2 = a.IntValue(2), a3 = Place(a.IntValue(3)), a4 = a.IntValue(4), a5 = a.IntValue(5);
    int32_t p[8] = {};
    p[efword::kIndex] = index;
    p[efword::kDuration] = DurationOr1000(a5);
    p[efword::kStart] = int32_t(CurrentTime());
    auto fromHere = [&](int32_t toX, int32_t toY) {
        const SceneSprite& s = m_Sprites.Sprite(index);
        p[efword::kX] = s.m_sX;
        p[efword::kY] = s.m_sY;
        p[efword::kDx] = toX - s.m_sX;
        p[efword::kDy] = toY - s.m_sY;
    };
    switch (kind) {
    case 39:
    case 40:
    case 41:
    case 42:
        p[efword::kX] = PlaceX(index, a2);
        p[efword::kY] = a3;
        p[efword::kDx] = kind == 39 ? Distance(a4) : kind == 40 ? -Distance(a4) : 0;
        p[efword::kDy] = kind == 41 ? Distance(a4) : kind == 42 ? -Distance(a4) : 0;
        break;
    case 44:
        ShowPicture(a, 4, index, a.IntValue(6), a.IntValue(7));
        fromHere(PlaceX(index, a2), a3);
        break;
    case 43:
    case 45:
        fromHere(PlaceX(index, a2), a3);
        break;
    case 46:
        ShowPicture(a, 4, index, a2, a3);
        fromHere(m_Sprites.Sprite(index).m_sX, m_Sprites.Sprite(index).m_sY);
        p[efword::kDx] = Distance(a.IntValue(6));
        break;
    case 47:
        fromHere(m_Sprites.Sprite(index).m_sX, m_Sprites.Sprite(index).m_sY);
        p[efword::kDx] = Distance(a.IntValue(6));
        break;
    case 52:
    case 53:
    case 63:
        p[efword::kX] = Amplitude(a2);
        p[efword::kY] = Amplitude(a.IntValue(3));
        p[efword::kDx] = a4 / kQuakeStepMs;
        p[efword::kDuration] = kind == 63 ? DurationOr1000(a5) : a4;
        break;
    case 64:
        p[efword::kX] = PlaceX(index, a2);
        p[efword::kY] = a3;
        p[efword::kDx] = a4;
        break;
    default:
        break;  // the shakes and distortions need nothing more
    }
    m_Composer.StartSpriteEffect(kind, SpriteEffectKeepsWindows(efKind),
                                 {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
}

void CSpriteEffects::CommandEfex(const CArgumentCells& a) {
    const int index = a.IntValue(0);
    const int32_t kind = a.IntValue(1);
    if (kind >= 1 && kind <= 3) {
        m_Composer.StartSpriteEffect(kEffectPlayMoves + (kind - 1), false,
                                     {DurationOr1000(a.IntValue(2)), int32_t(CurrentTime())});
        return;
    }
    if (kind < 11 || kind > 13 || !m_Sprites.Has(index)) return;
    // With the seven parallel slots taken the registration is dropped
    // whole: a picture it would show stays unshown.
    bool free = false;
    for (int i = 1; i < kEffectSlots; ++i) free = free || m_Composer.Queue().Slot(i).kind == kEffectNone;
    if (!free) return;
    if (kind == 12) ShowPicture(a, 4, index, a.IntValue(5), a.IntValue(6));
    const SceneSprite& s = m_Sprites.Sprite(index);
    m_Composer.RegisterSpriteMove(kEffectFirstMove + (kind - 11),
                                  {index, s.m_sX, s.m_sY, PlaceX(index, a.IntValue(2)), Place(a.IntValue(3))});
}
