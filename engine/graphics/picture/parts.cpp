#include "engine/graphics/picture/parts.h"

#include <cstring>

#include "engine/graphics/picture/alpharun.h"
#include "engine/graphics/blit/blit.h"
#include "engine/core/readbuffers.h"
#include "engine/core/heap.h"

namespace {

constexpr size_t kFrameRecordSize = 17;
// Part group 3 keeps the base's pixels under it: its frames are drawn over
// an intact base.
constexpr int kGroupWithoutHoles = 3;

struct Rect {
    int64_t x0, y0, x1, y1;  // exclusive right and bottom
};

// The part of (x, y, w, h) that lies inside a width x height buffer.
Rect ClipTo(int64_t x, int64_t y, int64_t w, int64_t h, int64_t width, int64_t height) {
    Rect r{x, y, x + w, y + h};
    if (r.x0 < 0) r.x0 = 0;
    if (r.y0 < 0) r.y0 = 0;
    if (r.x1 > width) r.x1 = width;
    if (r.y1 > height) r.y1 = height;
    return r;
}

bool Empty(const Rect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }

PixelView ViewOf(const PartFrame& f) {
    PixelView v;
    v.pixels = f.pPix;
    v.width = f.nWidth;
    v.height = f.nHeight;
    v.pitch = f.nWidth * 4;
    return v;
}

void ClearHole(PartFrame& frame, const PartGroup& g) {
    Rect r = ClipTo(g.nX, g.nY, g.nWidth, g.nHeight, frame.nWidth, frame.nHeight);
    if (Empty(r)) return;
    size_t bytes = size_t(r.x1 - r.x0) * 4;
    for (int64_t y = r.y0; y < r.y1; ++y)
        std::memset(frame.pPix + (size_t(y) * size_t(frame.nWidth) + size_t(r.x0)) * 4, 0, bytes);
}

// Allocates a w x h BGRA buffer, counting it against the budget.
bool NewFrame(PartFrame& f, int32_t w, int32_t h, size_t& budget) {
    size_t bytes = size_t(w) * size_t(h) * 4;
    if (bytes > budget) return false;
    budget -= bytes;
    f.pPix = static_cast<uint8_t*>(EngineAlloc(bytes));
    f.nWidth = w;
    f.nHeight = h;
    return f.pPix != nullptr;
}

bool Build(const uint8_t* file, size_t size, const AnimHeader& anim, PartSet& set) {
    const int n = anim.frameCount;
    const int groups = anim.seqCount;
    set.nGroups = groups;
    set.nFrames = n;
    set.pGroups = static_cast<PartGroup*>(EngineAlloc(sizeof(PartGroup) * size_t(groups)));
    set.pFrames = static_cast<PartFrame*>(EngineAlloc(sizeof(PartFrame) * size_t(n + groups - 1)));
    if (!set.pGroups || !set.pFrames) return false;

    // A decoded picture must fit where the engine keeps its largest ones.
    size_t budget = kImageReadBufferSize;
    int group = 0;
    int lastId = -1;
    for (int k = 0; k < n; ++k) {
        size_t at = FrameOffset(file, k);
        if (size - at < kFrameRecordSize) return false;
        const uint8_t* rec = file + at;
        int32_t x = int32_t(ReadLe32(rec));
        int32_t y = int32_t(ReadLe32(rec + 4));
        int32_t w = int32_t(ReadLe32(rec + 8));
        int32_t h = int32_t(ReadLe32(rec + 12));
        int id = rec[16];
        if (w < 0 || h < 0 || w > kMaxPictureExtent || h > kMaxPictureExtent) return false;
        if (k > 0 && id != lastId) ++group;
        lastId = id;
        if (group >= groups) return false;
        // The stream is checked before its buffer is made, so a small damaged
        // file never asks for a large allocation.
        at += kFrameRecordSize;
        const size_t pixels = size_t(w) * size_t(h);
        if (MeasureAlphaRuns(file + at, size - at, pixels * 3) < 0) return false;
        PartFrame& f = set.pFrames[k];
        if (!NewFrame(f, w, h, budget)) return false;
        DecodeColourRuns(file + at, size - at, f.pPix, pixels);
        PartGroup& g = set.pGroups[group];
        g.nX = x;
        g.nY = y;
        g.nWidth = w;
        g.nHeight = h;
    }

    const uint8_t* table = file + anim.tableOffset;
    for (int g = 0; g < groups; ++g) {
        SequenceView seq;
        FindSequence(table, anim.tableSize, g, seq);  // checked with the header
        PartGroup& rec = set.pGroups[g];
        rec.nCount = seq.count;
        rec.nPos = 0;
        rec.bFree = seq.mode == 2 ? 0 : 1;
        rec.nWait = 0;
    }

    // Patches come first: they keep the base's pixels before the holes.
    for (int g = 1; g < groups; ++g) {
        PartFrame& patch = PartPatch(set, g);
        if (!NewFrame(patch, set.pGroups[g].nWidth, set.pGroups[g].nHeight, budget)) return false;
        const PartGroup& r = set.pGroups[g];
        CopyRect(ViewOf(patch), ViewOf(set.pFrames[0]), 0, 0, r.nWidth, r.nHeight, r.nX, r.nY);
    }

    SequenceView base;
    FindSequence(table, anim.tableSize, 0, base);
    for (int g = 1; g < groups; ++g) {
        if (g == kGroupWithoutHoles) continue;
        for (int i = 0; i < base.count; ++i) ClearHole(set.pFrames[base.Entry(i)], set.pGroups[g]);
    }
    return true;
}

}  // namespace

bool DecodeParts(const uint8_t* file, size_t size, const AnimHeader& anim, PartSet& out) {
    PartSet set{};
    if (!Build(file, size, anim, set)) {
        FreeParts(set);
        return false;
    }
    out = set;
    return true;
}

void FreeParts(PartSet& set) {
    if (set.pFrames) {
        int total = set.nFrames + (set.nGroups > 0 ? set.nGroups - 1 : 0);
        for (int i = 0; i < total; ++i) EngineFree(set.pFrames[i].pPix);
        EngineFree(set.pFrames);
    }
    EngineFree(set.pGroups);
    set = PartSet{};
}
