// Part animation, kind 2: a base figure (group 0) and parts such as eyes
// and mouth (groups 1 and up), each frame a positioned AlphaRun picture.
// Holes and patches are prepared here once so that drawing is plain
// blitting: the base frames get transparent holes where the parts go, and
// each part group gets a patch holding the base's own pixels of its area.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/picture/format.h"

struct PartGroup {
    int32_t nCount;  // entries of the group's sequence
    int32_t nPos;    // current position in it
    int32_t bFree;   // 1 free running, 0 follows the voice
    int32_t nWait;   // blink wait counter
    int32_t nX;      // rectangle inside the picture: that of the group's last frame
    int32_t nY;
    int32_t nWidth;
    int32_t nHeight;
};

// One BGRA buffer of nWidth x nHeight pixels, rows top-down.
struct PartFrame {
    uint8_t* pPix;
    int32_t nWidth;
    int32_t nHeight;
};

// All-zero is the empty set.
struct PartSet {
    PartGroup* pGroups;  // one per sequence
    int32_t nGroups;
    PartFrame* pFrames;  // the nFrames frames, then the patches of groups 1..nGroups-1
    int32_t nFrames;
};

// The patch standing in for frame index 0 of part group g (g >= 1).
inline PartFrame& PartPatch(PartSet& set, int g) { return set.pFrames[set.nFrames + g - 1]; }

// Decodes a kind 2 picture whose animation header has been read. On
// success `out` receives new buffers (from EngineAlloc) and true is
// returned; on damaged data nothing is kept and `out` is left as it was.
// Frames whose group id changes start the next group; a file that forms
// more groups than it has sequences is damaged.
bool DecodeParts(const uint8_t* file, size_t size, const AnimHeader& anim, PartSet& out);

// Frees every buffer of the set and zeroes it.
void FreeParts(PartSet& set);
