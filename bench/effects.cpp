// The sprite effects of "ef" and "efex" on 1280 x 720 screens: one scene
// tick of each kind halfway through (the stepped kinds at their strongest
// step) over a busy scene of a background and three characters, each
// printed as the time of a memcpy of one full screen over its own time.
#include <benchmark/benchmark.h>

#include "ratio_report.h"
#include "scene_doubles.h"

#include <random>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/core/clock.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/sprite/scenesprites.h"
#include "platform/clock.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int32_t kDuration = 1000;

struct Kind {
    const char* name;
    int32_t kind;
    std::vector<int32_t> words;  // p1-p8 after the index; the start is set per frame
};

}  // namespace

int main(int argc, char** argv) {
    plat::VirtualClock clock;
    SceneScreens screens;
    if (!StartBenchScene(clock, screens)) return 1;
    std::vector<uint8_t> image(1 << 20), packedBuffer(1 << 20);
    ReadBuffers buffers{image.data(), image.size(), packedBuffer.data(), packedBuffer.size()};
    CArc archive;
    CPictureLoader loader(buffers, archive, "");
    SpriteHost spriteHost;
    CSceneSprites sprites(loader, "", spriteHost);
    sprites.CreateList(4);
    std::mt19937 rng(7);
    FillSlot(sprites.Sprite(0).m_Slot, kPicture24, kW, kH, [&](int, int) { return 0xFF000000u | (rng() & 0xFFFFFF); });
    const uint32_t colours[3] = {0x3060C0, 0xC06030, 0x30C060};
    for (int i = 1; i <= 3; ++i) {
        FillSlot(sprites.Sprite(i).m_Slot, kPicture32, 480, 700,
                 [&](int x, int y) { return Character(x, y, 480, 700, colours[i - 1]); });
        sprites.Sprite(i).m_sX = int16_t(-40 + 400 * (i - 1));
        sprites.Sprite(i).m_sY = 20;
    }
    Host host;
    CSpriteLayers layers(sprites);
    CSceneComposer composer(screens, loader, host);
    composer.SetLayers(&layers);
    CSpriteEffects effects(sprites, layers, composer, screens);

    // Index, then the request words of each kind (efword); the quakes run
    // 20 steps over 10 s so that step 8 is mid-way.
    const Kind kinds[] = {
        {"Move", 43, {2, 360, 20, 400, 0, kDuration}},
        {"MoveFadingIn", 44, {2, 360, 20, 400, 0, kDuration}},
        {"GhostImages", 46, {2, 360, 20, 120, 0, kDuration}},
        {"Rotation", 64, {2, 600, 370, 1, 0, kDuration}},
        {"ShakeSprite", 48, {2}},
        {"ShakeScene", 48, {-1}},
        {"QuakeScene", 52, {-1, 20, 10, 20, 0, 10000}},
        {"QuakeEachSprite", 53, {-1, 20, 10, 20, 0, 10000}},
        {"QuakeCropped", 63, {-1, 20, 10, 20, 0, 10000}},
        {"SquashSprite", 54, {2}},
        {"SquashScene", 54, {-1}},
        {"StretchScene", 58, {-1}},
        {"Tear", 62, {-1}},
    };
    FrameList frames = {
        {"memcpy", [&] { std::memcpy(screens.display->m_pBits, screens.scene->m_pBits, size_t(kScreenPitch) * kH); }},
    };
    for (const Kind& k : kinds) {
        frames.emplace_back(k.name, [&composer, &effects, &k] {
            const uint32_t now = CurrentTime();
            int32_t w[8] = {};
            for (size_t i = 0; i < k.words.size() && i < 8; ++i) w[i] = k.words[i];
            w[efword::kStart] = int32_t(now) - kDuration / 2;
            composer.Queue().Set(k.kind, {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]});
            composer.Queue().Running().p[efword::kStep] = 8;
            effects.Service(composer.Queue().Running(), now, false);
        });
    }
    // Three registered moves played together.
    frames.emplace_back("EfexThreeMoves", [&composer, &effects] {
        const uint32_t now = CurrentTime();
        composer.Queue().Set(65, {kDuration, int32_t(now) - kDuration / 2});
        for (int i = 1; i <= 3; ++i) {
            EffectRequest& m = composer.Queue().Slot(i);
            m = EffectRequest{};
            m.kind = 68;
            m.p[efexword::kIndex] = i;
            m.p[efexword::kFromX] = -40 + 400 * (i - 1);
            m.p[efexword::kFromY] = 20;
            m.p[efexword::kToX] = 400 * (i - 1) + 100;
            m.p[efexword::kToY] = 0;
        }
        effects.Service(composer.Queue().Running(), now, false);
    });
    RunFrameBenchmarks(argc, argv, frames,
                       "Sprite effects, one tick each, 1280 x 720 (ratio = memcpy of one screen / the frame):", 18, 3);
    for (VirtualScreen* s : {screens.display, screens.base, screens.scene, screens.work}) ReleaseVirtualScreen(s);
    SetEngineClock(nullptr);
    return 0;
}
