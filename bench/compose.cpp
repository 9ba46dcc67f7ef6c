// Frame composition and the screen transitions on 1280 x 720 screens: the
// composition and showing of a busy scene (a background, three characters
// and a message window), as it stands, with a character moved each frame
// and with a small lantern changing its cell each frame, and one scene tick of every transition and fade
// request at p = 0.5 of its scale, each then printed as the time of a
// memcpy of one full screen over its own time.
#include <benchmark/benchmark.h>

#include "ratio_report.h"
#include "scene_doubles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/sprite/scenesprites.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "tests/support/bitmap.h"
#include "platform/clock.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// The message window as the window code draws it: its frame image blended
// at the window opacity over the shown scene.
class Windows final : public ISceneWindows {
public:
    Windows(VirtualScreen* display, const PixelView& frame) : m_pDisplay(display), m_Frame(frame) {}
    void SwitchWindowsOff(bool) override {}
    void DrawOverScene() override {
        BlendAlphaConst(m_pDisplay->View(), m_Frame, 40, 480, m_Frame.width, m_Frame.height, 0, 0, 70 * 255 / 100);
    }
    void AnimatePrompt(uint32_t) override {}
    void ClearWindowText(bool) override {}
    void UpdateWindowButtons() override {}
    void UpdateLog() override {}

private:
    VirtualScreen* m_pDisplay;
    PixelView m_Frame;
};

// A 1280 x 720 rule picture of noise, "GRP/<name>.msk" in `folder`.
void WriteMask(const std::filesystem::path& folder, const char* name, std::mt19937& rng) {
    testsupport::WriteFileBytes(folder / "GRP" / (std::string(name) + ".msk"),
                                testsupport::GreyBitmap(kW, kH, [&rng](int, int) { return uint8_t(rng()); }));
}

}  // namespace

int main(int argc, char** argv) {
    static const int packed = 1;
    plat::VirtualClock clock;
    SceneScreens screens;
    if (!StartBenchScene(clock, screens)) return 1;
    std::vector<uint8_t> image(8 << 20), packedBuffer(1 << 20);
    ReadBuffers buffers{image.data(), image.size(), packedBuffer.data(), packedBuffer.size()};
    CArc archive;  // never opened: the mask is a loose file
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_compose_game";
    std::mt19937 rng(5);
    WriteMask(folder, "noise", rng);
    CPictureLoader loader(buffers, archive, folder.string());
    SpriteHost spriteHost;
    CSceneSprites sprites(loader, "", spriteHost);
    sprites.CreateList(5);
    FillSlot(sprites.Sprite(0).m_Slot, kPicture24, kW, kH, [&](int, int) { return 0xFF000000u | (rng() & 0xFFFFFF); });
    const uint32_t colours[3] = {0x3060C0, 0xC06030, 0x30C060};
    for (int i = 1; i <= 3; ++i) {
        FillSlot(sprites.Sprite(i).m_Slot, kPicture32, 480, 700,
                 [&](int x, int y) { return Character(x, y, 480, 700, colours[i - 1]); });
        sprites.Sprite(i).m_sX = int16_t(-40 + 400 * (i - 1));
        sprites.Sprite(i).m_sY = 20;
    }
    std::vector<uint32_t> framePixels(1200 * 220, 0xC0102040u);
    const PixelView frame{reinterpret_cast<uint8_t*>(framePixels.data()), 1200, 220, 1200 * 4, 4, &packed};

    Host host;
    CSpriteLayers layers(sprites);
    Windows windows(screens.display, frame);
    CSceneComposer composer(screens, loader, host);
    composer.SetLayers(&layers);
    composer.SetWindows(&windows);
    composer.ComposeScene(false);
    // The transitions run from this scene to one with another background.
    FreeImageSlot(sprites.Sprite(0).m_Slot);
    FillSlot(sprites.Sprite(0).m_Slot, kPicture24, kW, kH, [&](int, int) { return 0xFF000000u | (rng() & 0xFFFFFF); });
    composer.StartMaskTransition("noise", 1000);
    if (composer.Mask().m_cKind != kPicture8) {
        std::fprintf(stderr, "the mask did not load\n");
        return 1;
    }

    FrameList frames = {
        {"memcpy",
         [&] { std::memcpy(screens.display->m_pBits, screens.scene->m_pBits, size_t(kScreenPitch) * kH); }},
        {"ComposeBusyScene",
         [&] {
             composer.ComposeScene(false);
             composer.ShowScene();
         }},
        // The same scene with one character stepping aside every frame:
        // every layer is drawn again.
        {"ComposeBusySceneMoved",
         [&] {
             sprites.Sprite(2).m_sX = int16_t(sprites.Sprite(2).m_sX ^ 2);
             composer.ComposeScene(false);
             composer.ShowScene();
         }},
        // A small lantern of two cells low on the screen (shown from here
        // on) changing its cell every frame, as at the title.
        {"ComposeLanternCell",
         [&] {
             SceneSprite& lantern = sprites.Sprite(4);
             if (!lantern.Shown()) {
                 FillSlot(lantern.m_Slot, kPicture32, 64, 256,
                          [&](int x, int y) { return Character(x, y % 128, 64, 128, 0x40A0F0); });
                 lantern.m_cCellsMinusOne = 1;
                 lantern.m_sX = 150;
                 lantern.m_sY = 560;
             }
             lantern.m_cCell = int8_t(lantern.m_cCell ^ 1);
             composer.ComposeScene(false);
             composer.ShowScene();
         }},
    };
    // Every request kind at p = 0.5 of its scale (the step kinds at step 0).
    const int kinds[] = {6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                         24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 71, 72, 73, 74};
    for (int kind : kinds) {
        const ProgressScale scale = ScaleOf(kind);
        // 500 of 1000 ms is p = 128 of 256; 250 ms is p = 256 of 512.
        const int32_t elapsed = scale == ProgressScale::Scale512 ? 250 : 500;
        const bool steps = scale == ProgressScale::Steps;
        frames.emplace_back("Request" + std::to_string(kind), [&composer, &host, kind, elapsed, steps] {
            const int32_t start = int32_t(CurrentTime()) - elapsed;
            composer.BeginEffect(true, false);
            if (kind >= kEffectBlackOut) composer.Queue().Set(kind, {1000, start});
            else if (steps) composer.Queue().Set(kind, {0, 0, kW, kH, kDefaultSteps, start});
            else composer.Queue().Set(kind, {0, 0, kW, kH, 1000, start});
            composer.Tick();
            host.wait = 0;
        });
    }
    RunFrameBenchmarks(argc, argv, frames, "Composition and transition requests, 1280 x 720 (ratio = memcpy of one screen / the frame):", 22, 3);
    for (VirtualScreen* s : {screens.display, screens.base, screens.scene, screens.work}) ReleaseVirtualScreen(s);
    SetEngineClock(nullptr);
    return 0;
}
