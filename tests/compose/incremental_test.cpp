// A scene that did not change since the last composition is left as it is,
// and a changed one has only the rectangle around its changed layers drawn:
// over a scripted run of changes, a composer that may skip composes, frame
// by frame, the same work, scene and display screens as one that draws
// everything every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/scene_doubles.h"
#include "engine/archive/arc.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/compose/spritelayers.h"
#include "engine/scene/sprite/scenesprites.h"
#include "platform/clock.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// The window opacity can change between frames.
class OpacityHost final : public ISpriteHost {
public:
    int WindowOpacity() const override { return opacity; }
    bool SkipsAnimationWait() const override { return true; }
    void KeepScenePicture() override {}
    void ShowScene() override {}
    bool ReaderAdvanced() override { return false; }
    void SaveGlobals(const NamedList&) override {}
    int opacity = 80;
};

// The sprite layers counted, with their composition key (`keyed`) or
// without (every composition draws).
class CountedLayers final : public ISceneLayers {
public:
    CountedLayers(CSpriteLayers& layers, bool keyed) : m_Layers(layers), m_bKeyed(keyed) {}
    void CheckLayerOrder() override { m_Layers.CheckLayerOrder(); }
    bool BackgroundShown() const override { return m_Layers.BackgroundShown(); }
    bool AnyNormalShown() const override { return m_Layers.AnyNormalShown(); }
    uint32_t BackgroundColour() const override { return m_Layers.BackgroundColour(); }
    void DrawBackground(const PixelView& work) override { m_Layers.DrawBackground(work); }
    void DrawNormalSprites(const PixelView& work) override {
        ++draws;
        drawn = {m_nOriginX, m_nOriginY, m_nOriginX + work.width, m_nOriginY + work.height};
        m_Layers.DrawNormalSprites(work);
    }
    void DrawSystemSprites(const PixelView& scene) override { m_Layers.DrawSystemSprites(scene); }
    bool AnyAnimated() const override { return m_Layers.AnyAnimated(); }
    void StepAnimations(uint32_t now) override { m_Layers.StepAnimations(now); }
    bool CompositionKeys(CLayerKeys& keys) const override { return m_bKeyed && m_Layers.CompositionKeys(keys); }
    void SetDrawOrigin(int originX, int originY) override {
        m_nOriginX = originX;
        m_nOriginY = originY;
        m_Layers.SetDrawOrigin(originX, originY);
    }
    int draws = 0;
    ScreenRect drawn;  // the area of the last composition

private:
    CSpriteLayers& m_Layers;
    bool m_bKeyed;
    int m_nOriginX = 0, m_nOriginY = 0;
};

// The message window's frame blended over the shown scene.
class Windows final : public ISceneWindows {
public:
    explicit Windows(VirtualScreen* display) : m_pDisplay(display), m_Frame(400 * 100, 0x80402010u) {}
    void SwitchWindowsOff(bool) override {}
    void DrawOverScene() override {
        const PixelView frame{reinterpret_cast<uint8_t*>(m_Frame.data()), 400, 100, 1600, 4, nullptr};
        BlendAlphaConst(m_pDisplay->View(), frame, 100, 600, 400, 100, 0, 0, 200);
    }
    void AnimatePrompt(uint32_t) override {}
    void ClearWindowText(bool) override {}
    void UpdateWindowButtons() override {}
    void UpdateLog() override {}

private:
    VirtualScreen* m_pDisplay;
    std::vector<uint32_t> m_Frame;
};

// A picture whose pixels depend on their place and on `seed`.
void Paint(ImageSlot& slot, int8_t kind, int w, int h, uint32_t seed, const char* name) {
    FreeImageSlot(slot);
    slot.m_cKind = kind;
    slot.m_wWidth = uint16_t(w);
    slot.m_wHeight = uint16_t(h);
    slot.m_nPixSize = size_t(w) * h * 4;
    slot.m_pcPix = static_cast<uint8_t*>(EngineAlloc(slot.m_nPixSize));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ (seed * 97u);
            // Soft edges in the alpha byte of the 32-bit pictures.
            v = kind == kPicture32 ? (v & 0xFFFFFF) | uint32_t((x * 255) / (w > 1 ? w - 1 : 1)) << 24
                                   : v | 0xFF000000u;
            std::memcpy(slot.m_pcPix + (size_t(y) * w + x) * 4, &v, 4);
        }
    std::snprintf(slot.m_szName, sizeof slot.m_szName, "%s", name);
}

struct Screens {
    Screens() {
        static const int packed = 1;
        for (VirtualScreen** s : {&set.display, &set.base, &set.scene, &set.work}) *s = CreateVirtualScreen(&packed);
    }
    ~Screens() {
        for (VirtualScreen* s : {set.display, set.base, set.scene, set.work})
            if (s) ReleaseVirtualScreen(s);
    }
    SceneScreens set;
};

bool SameScreen(const VirtualScreen* a, const VirtualScreen* b) {
    return std::memcmp(a->m_pBits, b->m_pBits, size_t(kScreenPitch) * kH) == 0;
}

TEST(IncrementalComposition, MatchesAFullCompositionFrameByFrame) {
    plat::VirtualClock clock;
    clock.Advance(100000);
    SetEngineClock(&clock);
    Screens skipping, full;
    for (const Screens* s : {&skipping, &full})
        for (VirtualScreen* v : {s->set.display, s->set.base, s->set.scene, s->set.work}) ASSERT_NE(v, nullptr);
    ReadBuffers buffers{};
    CArc archive;
    CPictureLoader loader(buffers, archive, "");
    OpacityHost spriteHost;
    CSceneSprites sprites(loader, "", spriteHost);
    sprites.CreateList(6);
    Paint(sprites.Sprite(0).m_Slot, kPicture24, kW, kH, 1, "bg");
    Paint(sprites.Sprite(1).m_Slot, kPicture32, 301, 400, 2, "a");
    sprites.Sprite(1).m_sX = 101;
    Paint(sprites.Sprite(2).m_Slot, kPicture32, 240, 360, 3, "b");
    sprites.Sprite(2).m_sX = 700;
    sprites.Sprite(2).m_sY = 200;
    // A small lantern low on the screen, two frames of 33 x 40 in one strip
    // of cells, at an odd column so that its blits have odd widths.
    Paint(sprites.Sprite(5).m_Slot, kPicture32, 33, 80, 5, "lantern");
    sprites.Sprite(5).m_cCellsMinusOne = 1;
    sprites.Sprite(5).m_sX = 1001;
    sprites.Sprite(5).m_sY = 600;
    CSpriteLayers spriteLayers(sprites);
    CountedLayers keyedLayers(spriteLayers, true), plainLayers(spriteLayers, false);
    Host hostA, hostB;
    CSceneComposer a(skipping.set, loader, hostA), b(full.set, loader, hostB);
    Windows windowsA(skipping.set.display), windowsB(full.set.display);
    a.SetLayers(&keyedLayers);
    a.SetWindows(&windowsA);
    b.SetLayers(&plainLayers);
    b.SetWindows(&windowsB);

    // Each frame first changes the scene (or not), then both compose; the
    // skipping composer draws nothing for an unchanged scene and else just
    // the frame's area: the rectangle around the changed layers' old and
    // new places, or the whole screen.
    constexpr ScreenRect kWhole{0, 0, kW, kH};
    struct Frame {
        const char* name;
        std::function<void()> change;
        ScreenRect area = kWhole;
    };
    SceneSprite& left = sprites.Sprite(1);  // 301 x 400, under `right`
    SceneSprite& right = sprites.Sprite(2);
    SceneSprite& lantern = sprites.Sprite(5);
    const std::vector<Frame> frames = {
        {"first", [] {}},
        {"unchanged", [] {}},
        {"moved by one pixel", [&] { ++left.m_sX; }, {101, 0, 403, 400}},
        {"moved down", [&] { right.m_sY = 230; }, {700, 200, 940, 590}},
        {"two cells, the second shown",
         [&] {
             right.m_cCellsMinusOne = 1;
             right.m_cCell = 1;
         },
         {700, 230, 940, 590}},
        {"unchanged again", [] {}},
        {"sideways by an odd step", [&] { left.m_sX = 139; }, {102, 0, 440, 400}},
        {"diagonally", [&] { left.m_sX = 150, left.m_sY = 33; }, {139, 0, 451, 433}},
        // The rectangle cuts the unchanged sprite over the moved one to an
        // odd 147 of its 240 columns.
        {"under the sprite over it", [&] { left.m_sX = 546; }, {150, 33, 847, 433}},
        {"on under it", [&] { left.m_sX = 547; }, {546, 33, 848, 433}},
        // The cell sprite's rectangle cuts the odd-width lantern to 20 columns.
        {"cells diagonally beside the lantern", [&] { right.m_sX = 781, right.m_sY = 400; }, {700, 230, 1021, kH}},
        {"two far apart", [&] { left.m_sX = 20, lantern.m_cCell = 1; }, {20, 33, 1034, 680}},
        {"lantern drifts up", [&] { lantern.m_sY = 590; }, {1001, 590, 1034, 680}},
        {"off the left edge", [&] { left.m_sX = -150; }, {0, 33, 321, 433}},
        {"off the top edge", [&] { left.m_sY = -100; }, {0, 0, 151, 433}},
        {"off the right edge", [&] { right.m_sX = 1100; }, {781, 400, kW, kH}},
        {"lantern off the bottom edge", [&] { lantern.m_sY = 700; }, {1001, 590, 1034, kH}},
        {"under the window", [&] { left.m_sX = 150, left.m_sY = 350; }, {0, 0, 451, kH}},
        {"system lantern", [&] { lantern.m_cLayer = kLayerSystem; }, {1001, 700, 1034, kH}},
        {"added blend", [&] { left.m_cBlend = kBlendAdd; }},
        {"window opacity layer",
         [&] {
             Paint(sprites.Sprite(3).m_Slot, kPicture32, 200, 100, 4, "w");
             sprites.Sprite(3).m_cLayer = kLayerWindowOpacity;
         },
         {0, 0, 200, 100}},
        // The window layer over it is cut to an odd 51 of its 200 columns.
        {"under the window layer", [&] { left.m_sX = 149, left.m_sY = 50; }, {149, 50, 451, kH}},
        {"window opacity changed", [&] { spriteHost.opacity = 40; }},
        {"same name, picture loaded again", [&] { Paint(right.m_Slot, kPicture32, 240, 360, 9, "b"); },
         {1100, 400, kW, kH}},
        {"no background",
         [&] {
             FreeImageSlot(sprites.Sprite(0).m_Slot);
             sprites.SetBackgroundColour(0x00102030);
         }},
        // Cuts the added sprite to 10 of its 301 columns, over the fill's
        // alpha of 0 (which only the packed law adds to).
        {"beside the added sprite", [&] { right.m_sX = 440; }, {440, 400, kW, kH}},
        {"hidden", [&] { FreeImageSlot(left.m_Slot); }, {149, 50, 450, 450}},
        {"background colour", [&] { sprites.SetBackgroundColour(0x00405060); }},
        {"unchanged at the end", [] {}},
    };
    int frame = 0;
    for (const Frame& f : frames) {
        const std::string name = f.name;
        SCOPED_TRACE(name);
        f.change();
        // Something else drawing into the scene screen now and then (an
        // effect, a game screen) is forgotten by both.
        if (name == "added blend") {
            FillScreen(skipping.set.scene, 0x123456);
            FillScreen(full.set.scene, 0x123456);
            for (CSceneComposer* c : {&a, &b}) {
                c->BeginEffect(true, false);
                c->EndEffect(CSceneComposer::kFinalInPlace);
            }
        }
        const int drawsBefore = keyedLayers.draws;
        a.ComposeScene(false);
        a.ShowScene();
        b.ComposeScene(false);
        b.ShowScene();
        EXPECT_TRUE(SameScreen(skipping.set.work, full.set.work));
        EXPECT_TRUE(SameScreen(skipping.set.scene, full.set.scene));
        EXPECT_TRUE(SameScreen(skipping.set.display, full.set.display));
        if (name.rfind("unchanged", 0) == 0) {
            EXPECT_EQ(keyedLayers.draws, drawsBefore);
        } else {
            const ScreenRect& d = keyedLayers.drawn;
            EXPECT_EQ(keyedLayers.draws, drawsBefore + 1);
            EXPECT_TRUE(d.left == f.area.left && d.top == f.area.top && d.right == f.area.right &&
                        d.bottom == f.area.bottom)
                << "drew [" << d.left << ", " << d.right << ") x [" << d.top << ", " << d.bottom << ")";
        }
        ++frame;
    }
    EXPECT_EQ(plainLayers.draws, frame);
    EXPECT_LT(keyedLayers.draws, frame);
    SetEngineClock(nullptr);
}

}  // namespace
