// Drawing one sprite by its picture kind, blend mode and layer class.
#include <algorithm>

#include "engine/graphics/transform/add.h"
#include "engine/scene/sprite/blend.h"
#include "engine/scene/sprite/frames.h"
#include "engine/scene/sprite/scenesprites.h"

namespace {

// A view of `rows` rows of `width` pixels of `bytesPerPixel` bytes, cut to
// what the store holds, so that no source read leaves it.
PixelView StoreView(uint8_t* pixels, size_t storeSize, int width, int rows, int bytesPerPixel) {
    // The width test also keeps the pitch from being zero in the division below. With 10 pixels of
    // 4 bytes the pitch is 40, so a store of 1000 bytes holds 25 rows, and a request for 30 rows
    // is cut to 25.
    PixelView v;
    if (!pixels || width <= 0) return v;
    const size_t pitch = size_t(width) * size_t(bytesPerPixel);
    const size_t held = storeSize / pitch;
    v.pixels = pixels;
    v.width = width;
    v.height = int(std::min(size_t(rows > 0 ? rows : 0), held));
    v.pitch = int(pitch);
    v.bytesPerPixel = bytesPerPixel;
    return v;
}

// Part frames have four bytes per pixel and rows without padding. A frame without pixels gives the
// empty default view.
PixelView FrameView(const PartFrame& f) {
    PixelView v;
    if (!f.pPix) return v;
    v.pixels = f.pPix;
    v.width = f.nWidth;
    v.height = f.nHeight;
    v.pitch = f.nWidth * 4;
    return v;
}

// The blends of 32-bit pictures (kinds 1, 2, 3 and 32).
void BlendByMode(int mode, const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                 int opacity) {
    // Opacity counts only in the default case; the additive and silhouette blends ignore it.
    switch (mode) {
    case kBlendAdd:
        BlendAdd(dst, src, x, y, w, h, sx, sy);
        break;
    case kBlendBlack:
        BlendSilhouette(dst, src, x, y, w, h, sx, sy, 0);
        break;
    case kBlendWhite:
        BlendSilhouette(dst, src, x, y, w, h, sx, sy, 255);
        break;
    default:
        BlendAlphaConst(dst, src, x, y, w, h, sx, sy, opacity);
        break;
    }
}

// True when the rectangle leaves no target pixel free. At x = -10 a picture 1280 wide ends at 1270
// and doesn't cover a target of 1280. The sums are 64-bit so that a large x can't overflow.
bool Covers(const PixelView& target, int x, int y, int w, int h) {
    return x <= 0 && y <= 0 && int64_t(x) + w >= target.width && int64_t(y) + h >= target.height;
}

void Black(const PixelView& target) { FillRect(target, 0, 0, target.width, target.height, 0); }

// Draws group 0 as the whole picture, then the other groups over it in list order, each at its own
// offset. The order matters because later groups blend onto what earlier ones left.
void DrawParts(const ImageSlot& slot, const PixelView& target, int x, int y, int mode, int opacity, bool speaking) {
    const PartSet& set = slot.m_Parts;
    if (!set.pGroups || !set.pFrames || set.nGroups <= 0) return;
    const int base = PartFrameIndex(slot, 0, speaking);
    if (base < set.nFrames) {
        PixelView v = FrameView(set.pFrames[base]);
        BlendByMode(mode, target, v, x, y, v.width, v.height, 0, 0, opacity);
    }
    for (int g = 1; g < set.nGroups; ++g) {
        const PartGroup& group = set.pGroups[g];
        const int c = PartFrameIndex(slot, g, speaking);
        // A sequence entry beyond the last frame leaves out this group only; the following groups
        // are still drawn.
        if (c >= set.nFrames) continue;
        // Index 0 would be the whole base: the group's patch of it stands in.
        const PartFrame& f = c == 0 ? set.pFrames[set.nFrames + g - 1] : set.pFrames[c];
        // The patches lie behind the normal frames, one for each group from 1. With 8 frames,
        // group 1 at rest uses entry 8 and group 3 uses entry 10.
        PixelView v = FrameView(f);
        BlendByMode(mode, target, v, x + group.nX, y + group.nY, v.width, v.height, 0, 0, opacity);
    }
}

}  // namespace

void CSceneSprites::DrawSprite(int index, const PixelView& target, int opacity) const {
    if (!Has(index)) return;
    const SceneSprite& s = Sprite(index);
    DrawSprite(index, target, s.m_sX, s.m_sY, s.m_cCell, s.Cells(), opacity);
}

// Chooses the drawing by picture kind. Still pictures use the caller's cell, strips and part
// animations take their frame from the slot's sequence state. Nothing in the sprite changes, so
// repeated calls between two steps draw the same frame.
void CSceneSprites::DrawSprite(int index, const PixelView& target, int x, int y, int cell, int cells,
                               int opacity) const {
    if (!Has(index) || !target.pixels || target.bytesPerPixel != 4) return;
    const SceneSprite& s = Sprite(index);
    if (!s.Shown()) return;
    const ImageSlot& slot = s.m_Slot;
    const bool background = index == 0;
    const int mode = s.m_cBlend;
    opacity = std::clamp(opacity, 0, 255);
    // Replaces the caller's opacity instead of multiplying it: a setting of 50 percent gives 50 *
    // 255 / 100 = 127.
    if (s.m_cLayer == kLayerWindowOpacity && mode == kBlendNormal)
        opacity = std::clamp(m_Host.WindowOpacity(), 0, 100) * 255 / 100;

    const int w = slot.m_wWidth;
    const int h = slot.m_wHeight;
    // Still pictures: equal cells stacked vertically.
    if (cells < 1) cells = 1;
    // The remainder is dropped. A picture 100 rows high with 3 cells has cells of 33 rows, cell 2
    // starts at row 66, and row 99 belongs to no cell.
    const int cellHeight = h / cells;
    // Only the still kinds test this, so a wrong cell number doesn't stop an animation. It also
    // fails when there are more cells than rows, which makes the cell height 0.
    const bool cellOk = cellHeight > 0 && cell >= 0 && cell < cells;
    const int cellTop = cell * cellHeight;

    switch (slot.m_cKind) {
    case kPicture24: {
        // Returns before any clearing, so a wrong cell leaves the target as it was.
        if (!cellOk) return;
        PixelView src = StoreView(slot.m_pcPix, slot.m_nPixSize, w, h, 4);
        const bool additive = background && mode == kBlendAdd;
        // Additive and translucent drawing mix with the pixels already in the target, and an
        // uncovered border would keep them, so the background starts from black in these cases.
        if (background && (additive || opacity < 255 || !Covers(target, x, y, w, cellHeight))) Black(target);
        // Other sprites of this kind ignore their blend mode.
        if (additive) BlendAdd(target, src, x, y, w, cellHeight, 0, cellTop);
        else if (opacity >= 255) CopyRect(target, src, x, y, w, cellHeight, 0, cellTop);
        else BlendConst(target, src, x, y, w, cellHeight, 0, cellTop, opacity);
        break;
    }
    case kPicture32: {
        if (!cellOk) return;
        PixelView src = StoreView(slot.m_pcPix, slot.m_nPixSize, w, h, 4);
        // No clearing here: even as background, a 32-bit picture blends onto what the target
        // holds.
        BlendByMode(mode, target, src, x, y, w, cellHeight, 0, cellTop, opacity);
        break;
    }
    case kPicture8: {
        if (!cellOk || !slot.m_pPalette) return;
        PixelView src = StoreView(slot.m_pcPix, slot.m_nPixSize, w, h, 1);
        // Neither opacity nor blend mode is passed on, so both are without effect for this kind.
        ExpandIndexed(target, src, x, y, w, cellHeight, 0, cellTop, slot.m_pPalette, false);
        break;
    }
    case kPictureIndexRuns: {
        // Loaded with the expand flag such a picture has no palette: it is
        // not drawn.
        if (!cellOk || !slot.m_pPalette || !slot.m_pcMask || slot.m_nMaskSize < slot.m_nPixSize) return;
        // The view is cut by the size of the index store. Because the mask was found to be no
        // shorter, the same cut keeps mask reads inside their store.
        PixelView src = StoreView(slot.m_pcPix, slot.m_nPixSize, w, h, 1);
        BlendIndexedMask(target, src, slot.m_pcMask, slot.m_pPalette, x, y, w, cellHeight, 0, cellTop, opacity);
        break;
    }
    case kPictureStrip:
    case kPictureRunStrip: {
        // For strips h is the height of one frame and the store holds m_wFrames of them. With h =
        // 200, frame 3 starts at row 600.
        const int frame = StripFrame(slot);
        if (frame >= slot.m_wFrames) return;
        PixelView strip = StoreView(slot.m_pcPix, slot.m_nPixSize, w, h * slot.m_wFrames, 4);
        if (background && (mode == kBlendAdd || !Covers(target, x, y, w, h))) Black(target);
        BlendByMode(mode, target, strip, x, y, w, h, 0, frame * h, opacity);
        break;
    }
    case kPictureParts:
        DrawParts(slot, target, x, y, mode, opacity, m_bSpeaking);
        break;
    default:
        break;  // an unknown kind has nothing to draw
    }
}

// The results may be used only when this returns true; the last check can fail after they have
// been written.
bool CSceneSprites::StillCell(int index, PixelView& pixels, PixelRect& cell, bool& alpha) const {
    if (!Has(index)) return false;
    const SceneSprite& s = Sprite(index);
    const ImageSlot& slot = s.m_Slot;
    if (!s.Shown() || (slot.m_cKind != kPicture24 && slot.m_cKind != kPicture32)) return false;
    const int cells = s.Cells();
    const int cellHeight = slot.m_wHeight / cells;
    if (cellHeight <= 0 || s.m_cCell < 0 || s.m_cCell >= cells) return false;
    pixels = StoreView(slot.m_pcPix, slot.m_nPixSize, slot.m_wWidth, slot.m_wHeight, 4);
    cell = PixelRect{0, s.m_cCell * cellHeight, slot.m_wWidth, cellHeight};
    alpha = slot.m_cKind == kPicture32;
    // StoreView may have cut the height. A cell that reaches past the held rows is refused whole,
    // so the caller can rely on all its rows.
    return pixels.pixels != nullptr && cell.y + cell.h <= pixels.height;
}
