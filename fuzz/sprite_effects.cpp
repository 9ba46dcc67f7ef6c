// The sprite effects under arbitrary "ef" and "efex" arguments from a
// script and scene ticks at arbitrary times, skipping or not: no effect may
// read or write outside a picture or screen, and every one must end.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bench/scene_doubles.h"
#include "engine/archive/arc.h"
#include "engine/core/clock.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/scene.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/script/arguments.h"
#include "platform/clock.h"

namespace {

// A background, a 24-bit and a 32-bit sprite of two cells, and an empty
// sprite, over the four screens; the pictures are made again for each
// input (the new list frees the old ones).
SceneScreens MakeScreens() {
    static const int packed = 1;
    SceneScreens screens;
    for (VirtualScreen** s : {&screens.display, &screens.base, &screens.scene, &screens.work})
        *s = CreateVirtualScreen(&packed);
    return screens;
}

struct Stage {
    Stage() {
        SetEngineClock(&clock);
        composer.SetLayers(&layers);
        effects.Install(table);
    }
    void Reset() {
        composer.Reset();
        sprites.CreateList(4);
        FillSlot(sprites.Sprite(0).m_Slot, kPicture24, 1280, 720, [](int x, int y) { return 0xFF000000u | (x ^ y); });
        FillSlot(sprites.Sprite(1).m_Slot, kPicture24, 90, 60, [](int x, int) { return 0xFF0000FFu | x; });
        FillSlot(sprites.Sprite(2).m_Slot, kPicture32, 70, 80, [](int x, int y) { return uint32_t(x * y) << 24 | 0xFF; });
        sprites.Sprite(2).m_cCellsMinusOne = 1;
        host.displayMode = 1;
        host.wait = 0;
    }

    plat::VirtualClock clock;
    SceneScreens screens = MakeScreens();
    uint8_t image[4096] = {}, packedBytes[4096] = {};
    ReadBuffers buffers{image, sizeof image, packedBytes, sizeof packedBytes};
    CArc archive;
    CPictureLoader loader{buffers, archive, ""};
    SpriteHost spriteHost;
    CSceneSprites sprites{loader, "", spriteHost};
    Host host;
    CSpriteLayers layers{sprites};
    CSceneComposer composer{screens, loader, host};
    CSpriteEffects effects{sprites, layers, composer, screens};
    CSceneCommandTable table;
};

int32_t Word(const uint8_t*& data, size_t& size) {
    int32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    stage.Reset();
    CArgumentCells cells;
    while (size > 0) {
        const uint8_t op = *data++;
        --size;
        switch (op % 4) {
        case 0:
        case 1:
            std::memset(&cells, 0, sizeof cells);
            for (int i = 0; i < 8; ++i) {
                cells.type[i] = '%';
                const int32_t v = Word(data, size);
                std::memcpy(cells.cell[i], &v, 4);
            }
            if (op % 4 == 0) stage.effects.CommandEf(cells);
            else stage.effects.CommandEfex(cells);
            break;
        case 2:
            stage.clock.Advance(33 + (op >> 2) * 16);
            stage.composer.Tick();
            break;
        default:
            stage.host.displayMode = stage.host.displayMode == 1 ? kDisplaySkipToggled : 1;
            break;
        }
    }
    // Skipping ends whatever still runs on the next tick.
    stage.host.displayMode = kDisplaySkipToggled;
    stage.clock.Advance(40);
    stage.composer.Tick();
    if (stage.composer.Queue().RunningKind() >= kEffectFirstSprite &&
        stage.composer.Queue().RunningKind() <= kEffectLastPlay)
        __builtin_trap();
    return 0;
}
