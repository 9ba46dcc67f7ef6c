/*
 * Recolours a picture slot's pixels in place. Apply picks the buffers by picture kind, and each
 * four-byte pixel then goes through one formula chosen by the mode. No unfiltered copy is kept
 * here, so a second pass would filter the already filtered colours.
 */
#include "engine/scene/sprite/colourfilter.h"

#include "engine/graphics/picture/format.h"
#include "engine/graphics/picture/parts.h"

namespace {

// The grey weights fall on the bytes in memory order: 151 on blue, 28 on red.
inline int Grey(const uint8_t* p) { return (151 * p[0] + 77 * p[1] + 28 * p[2]) >> 8; }

// The fourth byte is left as it was.
inline void Set(uint8_t* p, int b, int g, int r) {
    p[0] = static_cast<uint8_t>(b);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(r);
}

// The channels are copied first because Set overwrites them. Each formula moves a channel part of
// the way to 0 or 255, or inverts it, so results stay within a byte. Modes without a case turn
// grey.
void FilterPixel(int mode, uint8_t* p) {
    const int b = p[0], g = p[1], r = p[2];
    switch (mode) {
    case 2: {
        const int y = Grey(p);
        // Grey 128 becomes blue 100, green 124, red 151, a warm brown tone.
        Set(p, y - (56 * y >> 8), y - (y >> 5), y + (48 * (255 - y) >> 8));
        break;
    }
    case 3:
        Set(p, b - (51 * b >> 8), g - (51 * g >> 8), r);
        break;
    case 4:
        Set(p, b + ((255 - b) >> 3), g - (g >> 2), r - (r >> 2));
        break;
    case 5:
        Set(p, 255 - b, 255 - g, 255 - r);
        break;
    case 6:
        // Red moves three eighths of the way to 255: 55 becomes 55 + (600 >> 3) = 130.
        Set(p, b, g - (80 * g >> 8), r + (3 * (255 - r) >> 3));
        break;
    case 7:
        Set(p, b - (96 * b >> 8), g + ((255 - g) >> 3), r - (96 * r >> 8));
        break;
    case 8:
        Set(p, b - (3 * b >> 2), g - (3 * g >> 2), r + ((255 - r) >> 3));
        break;
    default: {
        const int y = Grey(p);
        Set(p, y, y, y);
        break;
    }
    }
}

}  // namespace

// `count` is in pixels, not bytes.
void ApplyColourFilter(int mode, uint8_t* pixels, size_t count) {
    if (mode == kFilterOff || !pixels) return;
    for (size_t i = 0; i < count; ++i) FilterPixel(mode, pixels + 4 * i);
}

void CColourFilter::Apply(ImageSlot& slot) {
    if (m_nMode == kFilterOff) return;
    switch (slot.m_cKind) {
    case kPictureStrip:
    case kPictureRunStrip:
    case kPicture24:
    case kPicture32:
        // Converts bytes to pixels; kPicture24 is also walked as four bytes per pixel.
        ApplyColourFilter(m_nMode, slot.m_pcPix, slot.m_nPixSize / 4);
        break;
    case kPictureParts: {
        // The frames and the patches that follow them.
        PartSet& set = slot.m_Parts;
        if (!set.pFrames) break;
        // Group 0 has no patch of its own, so 3 frames with 4 groups make 3 + 3 = 6 buffers.
        const int32_t buffers = set.nFrames + (set.nGroups > 1 ? set.nGroups - 1 : 0);
        for (int32_t k = 0; k < buffers; ++k) {
            PartFrame& f = set.pFrames[k];
            ApplyColourFilter(m_nMode, f.pPix, size_t(f.nWidth) * size_t(f.nHeight));
        }
        break;
    }
    default:
        break;
    }
}
