// Drawing sprites: each picture kind, blend mode and layer class, composed
// into small scenes and compared with a reference drawn pixel by pixel from
// the laws (written out again here, apart from the engine's code).
#include <algorithm>

#include "engine/graphics/picture/imageslot.h"
#include "sprite_fixture.h"

namespace {

// Channel c counts bytes from the low end of the word: 0 is blue, 1 green, 2 red, 3 alpha. Pack is
// the inverse and does not mask, so each argument must already lie in 0..255; a negative blue
// would set the bits of the other channels too.
int Ch(uint32_t px, int c) { return int(px >> (8 * c)) & 0xFF; }
uint32_t Pack(int b, int g, int r, int a) {
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24;
}

// The laws of one destination pixel d and source pixel s.
uint32_t LawAlphaConst(uint32_t d, uint32_t s, int f) {
    const int a = Ch(s, 3);
    // Full opacity takes the alpha as it is, because the shift would lose a step: (255 * 255) >> 8
    // is 254, not 255.
    const int u = f >= 255 ? a : (f * a) >> 8;
    int out[3];
    // The product is signed and the shift rounds down, so the two directions differ: at u = 255,
    // going from 0 to 255 stops at 254, while going from 255 to 0 adds -255 and reaches 0.
    for (int c = 0; c < 3; ++c) out[c] = Ch(d, c) + ((Ch(s, c) - Ch(d, c)) * u >> 8);
    // The result carries the effective weight u as its alpha. The old destination alpha is lost
    // even where u is 0 and the colours stay.
    return Pack(out[0], out[1], out[2], u);
}
// One weight g for the whole picture: the source alpha plays no part, and the destination keeps
// its own.
uint32_t LawConst(uint32_t d, uint32_t s, int g) {
    int out[3];
    for (int c = 0; c < 3; ++c) out[c] = Ch(d, c) + ((Ch(s, c) - Ch(d, c)) * g >> 8);
    return Pack(out[0], out[1], out[2], Ch(d, 3));
}
uint32_t LawAdd(uint32_t d, uint32_t s) {
    int out[3];
    // Sums saturate: 200 + 100 gives 255 instead of wrapping to 44. The source alpha does not
    // scale what is added.
    for (int c = 0; c < 3; ++c) out[c] = std::min(255, Ch(d, c) + Ch(s, c));
    return Pack(out[0], out[1], out[2], Ch(d, 3));
}
uint32_t LawSilhouette(uint32_t d, uint32_t s, int level) {
    const int a = Ch(s, 3);
    int out[3];
    // The source colour is ignored; its alpha alone pulls the destination towards level. With d =
    // 100 and a = 128, level 255 adds 128 * 155 >> 8 = 77 and gives 177, while level 0 gives 50.
    for (int c = 0; c < 3; ++c) out[c] = Ch(d, c) + (a * (level - Ch(d, c)) >> 8);
    return Pack(out[0], out[1], out[2], Ch(d, 3));
}

// A source picture as the slot holds it.
struct Source {
    // Borrowed from the slot, so a Source must not outlive the slot's pixels. At assumes four
    // bytes per pixel and does no range check.
    const uint8_t* pix;
    int width, rows;
    uint32_t At(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, pix + (size_t(y) * width + x) * 4, 4);
        return v;
    }
};

// Applies `law` for every pixel of a w x h block of `src` (from row sy)
// placed at (x, y), clipped to the target.
template <class Law>
void Reference(Target& t, const Source& src, int x, int y, int w, int h, int sy, Law law) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int tx = x + i, ty = y + j;
            // Clipping skips the target pixel but not the source position, so a block at x = -4
            // shows its column 4 at target column 0.
            if (tx < 0 || ty < 0 || tx >= t.width || ty >= t.height) continue;
            // The law reads what earlier calls left in the target, so the calls must follow the
            // drawing order of the sprites.
            t.At(tx, ty) = law(t.At(tx, ty), src.At(i, sy + j));
        }
}

Source SourceOf(const SceneSprite& s) {
    const ImageSlot& slot = s.m_Slot;
    // The slot's byte size gives the number of stored rows over all cells: a 10 x 12 picture holds
    // 480 bytes, and 480 / 40 = 12.
    return Source{slot.m_pcPix, slot.m_wWidth, int(slot.m_nPixSize / (size_t(slot.m_wWidth) * 4))};
}

// Pictures with varied colours and alphas.
BgraPicture Varied(int w, int h, int seed) {
    return Painted(w, h, [seed](int x, int y) {
        // In each row one pixel in four gets alpha 0 but keeps its colour, so a blend that wrongly
        // lets transparent pixels through shows up. With seed 1, pixel (3, 0) gives 116 % 4 = 0
        // and is transparent; pixel (0, 0) gets alpha 7.
        const int a = (x * 37 + y * 11 + seed * 5) % 4 == 0 ? 0 : ((x * 53 + y * 29 + seed) * 7) % 256;
        return Pack((x * 17 + seed) & 255, (y * 31 + seed * 3) & 255, (x * y + seed * 7) & 255, a);
    });
}

class SpriteDraw : public SpriteTest {
protected:
    SceneSprite& S(int i) { return Sprites().Sprite(i); }
};

}  // namespace

TEST_F(SpriteDraw, ComposedSceneMatchesTheLaws) {
    // The factors keep each channel within a byte at this size, since Pack does not mask: 63 * 4 =
    // 252, 47 * 5 = 235 and (63 + 47) * 2 = 220.
    WritePicture("bg.bmp", File24(Painted(64, 48, [](int x, int y) { return Pack(x * 4, y * 5, (x + y) * 2, 255); })));
    WritePicture("a.abm", File32(Varied(20, 16, 1)));
    WritePicture("b.abm", File32(Varied(20, 16, 2)));
    WritePicture("c.abm", File32(Varied(12, 24, 3)));
    WritePicture("cells.bmp", File24(Painted(10, 12, [](int x, int y) { return Pack(200, y * 20, x * 25, 255); })));
    CSceneSprites& sp = Sprites();
    sp.CreateList(8);
    sp.ShowBackground("bg", 0, 0);
    sp.ShowSprite(1, "a", 10, 5, 0, 0);
    // Blend and layer are set before the picture is shown, and the expected scene relies on
    // ShowSprite leaving them alone.
    S(2).m_cBlend = kBlendAdd;
    sp.ShowSprite(2, "b", 30, 20, 0, 0);
    S(3).m_cBlend = kBlendBlack;
    // This sprite crosses the left and bottom edges (30 + 24 = 54 of 48 rows); sprite 4 crosses
    // the top and right ones (56 + 12 = 68 of 64 columns).
    sp.ShowSprite(3, "c", -4, 30, 0, 0);
    S(4).m_cBlend = kBlendWhite;
    sp.ShowSprite(4, "c", 56, -10, 0, 0);
    S(5).m_cLayer = kLayerWindowOpacity;
    sp.ShowSprite(5, "a", 40, 2, 0, 0);
    sp.ShowSprite(6, "cells", 2, 36, 1, 1);  // the lower of two cells
    S(7).m_cBlend = kBlendAdd;               // ignored by 24-bit sprites
    sp.ShowSprite(7, "cells", 50, 40, 0, 1);
    // A picture that failed to load would report through a message box; stopping here keeps
    // SourceOf from reading a slot without pixels.
    ASSERT_TRUE(boxLog.Take().empty());

    Target got(64, 48, 0x55555555);
    // Sprites overlap, so index order matters. Only sprite 6 gets a reduced opacity, to reach the
    // constant blend of 24-bit pictures.
    for (int i = 0; i < 8; ++i) sp.DrawSprite(i, got.View(), i == 6 ? 100 : 255);

    Target want(64, 48, 0x55555555);
    Reference(want, SourceOf(S(0)), 0, 0, 64, 48, 0, [](uint32_t, uint32_t s) { return s; });
    Reference(want, SourceOf(S(1)), 10, 5, 20, 16, 0, [](uint32_t d, uint32_t s) { return LawAlphaConst(d, s, 255); });
    Reference(want, SourceOf(S(2)), 30, 20, 20, 16, 0, LawAdd);
    Reference(want, SourceOf(S(3)), -4, 30, 12, 24, 0, [](uint32_t d, uint32_t s) { return LawSilhouette(d, s, 0); });
    Reference(want, SourceOf(S(4)), 56, -10, 12, 24, 0,
              [](uint32_t d, uint32_t s) { return LawSilhouette(d, s, 255); });
    // 70 is the host double's default window opacity; 70 * 255 / 100 = 178 replaces the 255 passed
    // to DrawSprite for sprite 5.
    const int windowOpacity = 70 * 255 / 100;
    Reference(want, SourceOf(S(5)), 40, 2, 20, 16, 0,
              [&](uint32_t d, uint32_t s) { return LawAlphaConst(d, s, windowOpacity); });
    // Two cells share 12 rows, so each has 6 and cell 1 starts at source row 6.
    Reference(want, SourceOf(S(6)), 2, 36, 10, 6, 6, [](uint32_t d, uint32_t s) { return LawConst(d, s, 100); });
    Reference(want, SourceOf(S(7)), 50, 40, 10, 6, 0, [](uint32_t, uint32_t s) { return s; });
    ExpectSamePicture(got, want, "composed_scene");
}

TEST_F(SpriteDraw, OpacityIsClampedAndClass2UsesTheWindowOpacity) {
    WritePicture("a.abm", File32(Varied(16, 8, 4)));
    CSceneSprites& sp = Sprites();
    sp.CreateList(3);
    sp.ShowSprite(1, "a", 0, 0, 0, 0);
    S(2).m_cLayer = kLayerWindowOpacity;
    S(2).m_cBlend = kBlendBlack;  // not blend mode 0: the given opacity stays (and is unused)
    sp.ShowSprite(2, "a", 0, 0, 0, 0);
    struct Case {
        // law is the opacity after clamping to 0..255. At 0 the colours stay as they were, but the
        // target's alpha still drops from 0x80 to 0.
        int index, opacity, law;
    } cases[] = {{1, 300, 255}, {1, -5, 0}, {1, 90, 90}};
    for (const Case& c : cases) {
        Target got(16, 8, 0x80402010), want(16, 8, 0x80402010);
        sp.DrawSprite(c.index, got.View(), c.opacity);
        Reference(want, SourceOf(S(1)), 0, 0, 16, 8, 0,
                  [&](uint32_t d, uint32_t s) { return LawAlphaConst(d, s, c.law); });
        ExpectSamePicture(got, want, "opacity_" + std::to_string(c.opacity));
    }
    for (int opacity : {0, 100}) {
        host.windowOpacity = opacity;
        Target got(16, 8, 0x80402010), want(16, 8, 0x80402010);
        // The window opacity takes over only in the normal blend, so the blend set above is undone
        // before drawing. The host's value changed after the sprite was shown, and the draw must
        // pick up the new one.
        S(2).m_cBlend = kBlendNormal;
        sp.DrawSprite(2, got.View(), 255);
        // 0 gives 0 and 100 gives 255, the two ends of the law, the second using the source alpha
        // unscaled.
        const int f = opacity * 255 / 100;
        Reference(want, SourceOf(S(2)), 0, 0, 16, 8, 0, [&](uint32_t d, uint32_t s) { return LawAlphaConst(d, s, f); });
        ExpectSamePicture(got, want, "window_opacity_" + std::to_string(opacity));
    }
}

TEST_F(SpriteDraw, BackgroundClearsOnlyWhenItMust) {
    WritePicture("full.bmp",
                 File24(Painted(1280, 720, [](int x, int y) { return Pack(x & 255, y & 255, (x ^ y) & 255, 255); })));
    CSceneSprites& sp = Sprites();
    sp.CreateList(1);
    sp.ShowBackground("full", 0, 0);
    const Source src = SourceOf(S(0));
    struct Case {
        int x, y, opacity, blend;
        // Whether the target is expected to be zeroed, alpha included, before the background is
        // drawn: when it is shifted, translucent or blended, old pixels would otherwise show.
        bool black;
    } cases[] = {
        {0, 0, 255, kBlendNormal, false}, {10, 0, 255, kBlendNormal, true}, {0, -1, 255, kBlendNormal, true},
        {0, 0, 128, kBlendNormal, true},  {0, 0, 255, kBlendAdd, true},
    };
    for (const Case& c : cases) {
        S(0).m_cBlend = uint8_t(c.blend);
        // A cleared target starts at 0, so at x = 10 the ten uncovered columns stay 0, and the add
        // blend yields the bare source colours with alpha 0.
        Target got(1280, 720, 0x11223344), want(1280, 720, c.black ? 0u : 0x11223344u);
        // This overload takes position, cell and number of cells from the caller instead of the
        // sprite; the count is 1 here, where ShowSprite takes the count less one.
        sp.DrawSprite(0, got.View(), c.x, c.y, 0, 1, c.opacity);
        if (c.blend == kBlendAdd)
            Reference(want, src, c.x, c.y, 1280, 720, 0, LawAdd);
        else if (c.opacity < 255)
            Reference(want, src, c.x, c.y, 1280, 720, 0,
                      [&](uint32_t d, uint32_t s) { return LawConst(d, s, c.opacity); });
        else
            Reference(want, src, c.x, c.y, 1280, 720, 0, [](uint32_t, uint32_t s) { return s; });
        ExpectSamePicture(got, want, "background_" + std::to_string(c.x) + "_" + std::to_string(c.opacity));
    }
    // Another sprite of the same picture never clears.
    sp.CreateList(2);
    sp.ShowSprite(1, "full", 10, 0, 0, 0);
    Target got(1280, 720, 0x11223344);
    sp.DrawSprite(1, got.View(), 255);
    // Column 5 lies left of the sprite at x = 10, so the old colour must survive there; for sprite
    // 0 the same shift cleared it.
    EXPECT_EQ(got.At(5, 5), 0x11223344u);
    EXPECT_EQ(got.At(10, 0), SourceOf(S(1)).At(0, 0));
}

TEST_F(SpriteDraw, IndexedPicturesThroughThePalette) {
    IndexedPicture p;
    p.width = 6;
    p.height = 4;
    for (int i = 0; i < 24; ++i) {
        p.index.push_back(uint8_t(i * 7));
        // The mask cycles through transparent, opaque and partial, so the masked kind meets all
        // three.
        p.mask.push_back(uint8_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : 96));
    }
    for (int e = 0; e < 256; ++e) {
        p.palette[4 * e] = uint8_t(e);
        p.palette[4 * e + 1] = uint8_t(255 - e);
        p.palette[4 * e + 2] = uint8_t(e * 3);
    }
    Bytes file8, runs;
    std::string error;
    ASSERT_TRUE(WritePicture8(p, file8, error)) << error;
    ASSERT_TRUE(WritePictureIndexRuns(p, runs, error)) << error;
    CSceneSprites& sp = Sprites();
    sp.CreateList(3);
    // Sprites load with the expand flag; indexed slots come from elsewhere
    // (a kind -8 picture expanded this way keeps no palette and draws nothing).
    ASSERT_EQ(DecodeImageSlot(S(1).m_Slot, file8.data(), file8.size(), "i8", 0, false), kSlotDecoded);
    ASSERT_EQ(DecodeImageSlot(S(2).m_Slot, runs.data(), runs.size(), "im", 0, false), kSlotDecoded);
    S(1).m_cCellsMinusOne = 1;
    S(1).m_cCell = 1;

    Target got(8, 8, 0x20406080);
    Target want = got;
    // Cell 1 of two takes rows 2 and 3 of the four. The first pixel has index 12 * 7 = 84 and
    // becomes blue 84, green 171, red 252, with the target's alpha kept.
    sp.DrawSprite(1, got.View(), 1, 1, 1, 2, 17);  // indexed: opacity unused
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 6; ++i) {
            const int e = p.index[size_t(2 + j) * 6 + i];
            want.At(1 + i, 1 + j) = Pack(e, 255 - e, (e * 3) & 255, Ch(want.At(1 + i, 1 + j), 3));
        }
    ExpectSamePicture(got, want, "indexed8");

    for (int opacity : {255, 128}) {
        Target g(8, 8, 0x20406080), w(8, 8, 0x20406080);
        sp.DrawSprite(2, g.View(), 2, 3, 0, 1, opacity);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i) {
                if (3 + j >= 8) continue;
                const size_t k = size_t(j) * 6 + i;
                const int e = p.index[k];
                // The colour comes from the palette and the alpha from the mask, after which the
                // picture follows the same law as a 32-bit one.
                const uint32_t colour = Pack(e, 255 - e, (e * 3) & 255, p.mask[k]);
                w.At(2 + i, 3 + j) = LawAlphaConst(w.At(2 + i, 3 + j), colour, opacity);
            }
        ExpectSamePicture(g, w, "index_runs_" + std::to_string(opacity));
    }
}

TEST_F(SpriteDraw, NothingOutsideTheTargetOrTheStore) {
    WritePicture("a.abm", File32(Varied(16, 8, 5)));
    CSceneSprites& sp = Sprites();
    sp.CreateList(2);
    sp.ShowSprite(1, "a", 0, 0, 0, 3);  // four cells of two rows
    struct Case {
        // Wholly left of or below the target, partly clipped, cell past the end or negative, no
        // cells, and more cells than the 8 rows can fill, where a cell has no whole row.
        int x, y, cell, cells;
    } cases[] = {
        {-100000, 0, 0, 4}, {0, 100000, 0, 4}, {-8, -1, 3, 4}, {0, 0, 4, 4},
        {0, 0, -1, 4},      {0, 0, 0, 0},      {0, 0, 0, 9},   {0, 0, 0, 300},
    };
    for (const Case& c : cases) {
        Target got(8, 4, 0x01020304);
        // No pixels are compared here: the calls only have to return without reading or writing
        // out of bounds.
        sp.DrawSprite(1, got.View(), c.x, c.y, c.cell, c.cells, 255);
    }
    sp.DrawSprite(5, Target(4, 4).View(), 255);  // no such sprite
    sp.DrawSprite(1, PixelView{}, 255);          // no target
    Target got(8, 4, 0x01020304);
    sp.DrawSprite(1, got.View(), 0, 0, 4, 4, 255);  // past the last cell: nothing
    // Valid cells are 0..3, so cell 4 must leave the fill untouched.
    EXPECT_EQ(got.At(0, 0), 0x01020304u);
}
