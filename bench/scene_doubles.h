// What the scene benchmarks (and the sprite-effect fuzz target) stand the
// composer and the sprites on: a composer host and a sprite host that ask
// for nothing, and pictures filled in memory.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/scene/compose/host.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/sprite/host.h"
#include "platform/clock.h"

namespace {

class Host final : public IComposerHost {
public:
    uint32_t SceneWait() const override { return wait; }
    void SetSceneWait(uint32_t w) override { wait = w; }
    int32_t DisplayMode() const override { return displayMode; }
    int32_t TextMode() const override { return 1; }
    void SetSaveLoadEnabled(int) override {}
    bool TransitionsOff() const override { return false; }
    bool PointerPosition(int& x, int& y) override {
        x = y = 0;
        return true;
    }
    int ScreenMode() const override { return 0; }
    int MenuBarHeight() const override { return 20; }
    bool MenuShown() const override { return false; }
    void SetMenuShown(bool) override {}
    uint32_t wait = 0;
    int32_t displayMode = 1;
};

class SpriteHost final : public ISpriteHost {
public:
    int WindowOpacity() const override { return 70; }
    bool SkipsAnimationWait() const override { return true; }
    void KeepScenePicture() override {}
    void ShowScene() override {}
    bool ReaderAdvanced() override { return false; }
    void SaveGlobals(const NamedList&) override {}
};

inline void FillSlot(ImageSlot& slot, int8_t kind, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    slot.m_cKind = kind;
    slot.m_wWidth = uint16_t(w);
    slot.m_wHeight = uint16_t(h);
    slot.m_nPixSize = size_t(w) * h * 4;
    slot.m_pcPix = static_cast<uint8_t*>(EngineAlloc(slot.m_nPixSize));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = pixel(x, y);
            std::memcpy(slot.m_pcPix + (size_t(y) * w + x) * 4, &v, 4);
        }
    std::snprintf(slot.m_szName, sizeof slot.m_szName, "pic");
}

// A character: an opaque body in an ellipse with a soft edge, clear around.
inline uint32_t Character(int x, int y, int w, int h, uint32_t colour) {
    const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
    const double d = std::sqrt(dx * dx + dy * dy);
    const int a = d >= 1.0 ? 0 : d <= 0.9 ? 255 : int((1.0 - d) * 10 * 255);
    return uint32_t(a) << 24 | colour;
}

}  // namespace

// The engine clock on a virtual clock well past zero, and the four scene
// screens; false when a screen cannot be made.
inline bool StartBenchScene(plat::VirtualClock& clock, SceneScreens& screens) {
    static const int packed = 1;
    clock.Advance(1000000);
    SetEngineClock(&clock);
    for (VirtualScreen** s : {&screens.display, &screens.base, &screens.scene, &screens.work}) {
        *s = CreateVirtualScreen(&packed);
        if (!*s) return false;
    }
    return true;
}
