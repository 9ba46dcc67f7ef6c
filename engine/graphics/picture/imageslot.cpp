/*
 * Turns the bytes of a picture file into the buffers of an ImageSlot in two stages. Plan reads the
 * headers, checks the contents, allocates what is new and decodes; Commit then hands the new
 * buffers to the slot and frees the ones they replace. When kind and size match, Plan decodes
 * right into the slot's live store, so the checks and allocations have to come before the first
 * pixel is written. LoadImageSlot puts the file lookup, the error messages and the optional filter
 * around this.
 */
#include "engine/graphics/picture/imageslot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/graphics/picture/alpharun.h"
#include "engine/core/display.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/picture/plain.h"
#include "engine/graphics/picture/strip.h"
#include "engine/core/readbuffers.h"
#include "engine/graphics/transform/scaleindexed.h"
#include "engine/core/heap.h"
#include "engine/core/warning.h"
#include "platform/encoding.h"
#include "platform/msgbox.h"

namespace {

// The new contents of a slot, built completely before the slot is touched.
struct SlotPlan {
    int8_t kind = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    size_t pixSize = 0;
    bool reuse = false;     // decode into the slot's own store
    uint8_t* pix = nullptr;  // a new store (when not reused)
    uint8_t* mask = nullptr;
    uint8_t* table = nullptr;
    uint32_t tableSize = 0;
    uint16_t frames = 0;
    uint16_t seqCount = 0;
    PartSet parts{};
    bool animated = false;

    // Runs only for a plan that failed. A reused store is never put in `pix`, so the slot's own
    // pixels are not freed here.
    void Discard() {
        EngineFree(pix);
        EngineFree(mask);
        EngineFree(table);
        FreeParts(parts);
    }
};

size_t Pixels(const SlotPlan& p) { return size_t(p.width) * size_t(p.height); }

// `noMemory` is only ever set, never cleared, so a caller can make several allocations and test
// the flag once.
uint8_t* Alloc(size_t bytes, bool& noMemory) {
    auto* p = static_cast<uint8_t*>(EngineAlloc(bytes));
    if (!p) noMemory = true;
    return p;
}

// Transition masks that are not 1280 x 720 are scaled from rows of the
// stored width rounded up to 4 bytes; others are copied row by row.
struct MaskLayout {
    bool bottomUp;
    int32_t height;
    size_t pitch;
};

// Needs a height that has passed ExtentFits, so that it is not 0 and can be negated. A
// 1001-pixel-wide mask has a pitch of (1001 + 3) & ~3 = 1004.
MaskLayout MaskRows(const PictureHeader& h) {
    MaskLayout m;
    m.bottomUp = h.height > 0;
    m.height = m.bottomUp ? h.height : -h.height;
    bool scale = h.width != kScreenWidth || m.height != kScreenHeight;
    m.pitch = scale ? (size_t(h.width) + 3) & ~size_t(3) : size_t(h.width);
    return m;
}

bool MaskFits(size_t size, const PictureHeader& h) {
    MaskLayout m = MaskRows(h);
    // The last row needs only its pixels, not its padding: 1001 x 500 needs 1004 * 499 + 1001 =
    // 501,997 bytes.
    size_t need = m.pitch * size_t(m.height - 1) + size_t(h.width);
    return h.dataOffset <= size && need <= size - h.dataOffset;
}

void DecodeMask(const uint8_t* file, const PictureHeader& h, uint8_t* dst) {
    MaskLayout m = MaskRows(h);
    // The store may be a reused one that still holds the previous mask, so it is cleared first.
    std::memset(dst, 0, size_t(kScreenWidth) * kScreenHeight);
    ScaleIndexed(dst, kScreenWidth, kScreenHeight, file + h.dataOffset, h.width, m.height, m.pitch, m.bottomUp);
}

// Every check of the file's contents, made before anything is allocated
// or written.
bool ContentFits(const uint8_t* file, size_t size, const PictureHeader& h, const AnimHeader& anim, size_t pixels,
                 int requestKind) {
    switch (h.kind) {
    case kPicture24:
        return PlainRowsFit(size, h, 3, false);
    case kPicture8:
        return requestKind == kRequestMask ? MaskFits(size, h) : PlainRowsFit(size, h, 1, false);
    case kPicture32:
        // A dry run over the stream, three units to a pixel. The offset is compared first because
        // `size - h.dataOffset` would wrap for an offset past the end.
        return h.dataOffset <= size && MeasureAlphaRuns(file + h.dataOffset, size - h.dataOffset, pixels * 3) >= 0;
    case kPictureIndexRuns:
        return h.dataOffset <= size && MeasureAlphaRuns(file + h.dataOffset, size - h.dataOffset, pixels) >= 0;
    case kPictureStrip:
    case kPictureRunStrip:
        return CheckFrameStrip(file, size, h, anim);
    default:
        return true;  // kind 2 checks its frames as it builds them
    }
}

// Decodes into `store` (the plan's pixel store); ContentFits has passed.
bool DecodeStore(const uint8_t* file, size_t size, const PictureHeader& h, const AnimHeader& anim,
                 const SlotPlan& plan, int requestKind, uint8_t* store, uint8_t* mask) {
    switch (h.kind) {
    case kPicture24:
        return DecodeRows24(file, size, h, false, store);
    case kPicture8:
        if (requestKind == kRequestMask) {
            DecodeMask(file, h, store);
            return true;
        }
        // The plan's kind differs from the file's here only when the caller asked for expansion,
        // and then the palette is applied while decoding.
        if (plan.kind == kPicture24) return DecodeRows8Expanded(file, size, h, store);
        return CopyRows8(file, size, h, store);
    case kPicture32:
        return DecodeColourRuns(file + h.dataOffset, size - h.dataOffset, store, Pixels(plan)) >= 0;
    case kPictureIndexRuns:
        return DecodeIndexRuns(file + h.dataOffset, size - h.dataOffset, store, mask, Pixels(plan)) >= 0;
    case kPictureStrip:
    case kPictureRunStrip:
        return DecodeFrameStrip(file, size, h, anim, store);
    default:
        return true;  // kind 2 lives in its part set, unknown kinds stay zeroed
    }
}

// Fills `plan` and returns a slot result. Buffers allocated before a failure stay in the plan, and
// the caller must discard them.
int Plan(ImageSlot& slot, const uint8_t* file, size_t size, int requestKind, bool expand, SlotPlan& plan,
         PictureHeader& h, AnimHeader& anim) {
    if (!ReadPictureHeader(file, size, h)) return kSlotDamaged;
    plan.kind = h.kind;
    const bool known = IsKnownKind(h.kind);
    if (known && !ExtentFits(h)) return kSlotDamaged;
    // A known kind always passes this test, having been checked above. An unknown kind with an
    // unusable extent keeps width and height 0 and is not refused for it.
    if (ExtentFits(h)) {
        plan.width = uint16_t(h.width);
        plan.height = uint16_t(h.height < 0 ? -h.height : h.height);
    }
    // Tested before `expand`, so a mask request keeps its indexes even when both are given. The
    // plan takes the screen's size while `h` keeps the file's, which the scaling needs.
    if (requestKind == kRequestMask) {
        // Transition masks are 8-bit rule pictures of the screen's size.
        if (h.kind != kPicture8) return kSlotDamaged;
        plan.width = kScreenWidth;
        plan.height = kScreenHeight;
    } else if (expand && h.kind == kPicture8) {
        plan.kind = kPicture24;
    }

    const size_t px = Pixels(plan);
    switch (h.kind) {
    case kPicture24:
    case kPicture32:
    case kPictureParts:
        plan.pixSize = px * 4;
        break;
    case kPicture8:
        plan.pixSize = plan.kind == kPicture24 ? px * 4 : px;
        break;
    case kPictureIndexRuns:
        plan.pixSize = px;
        break;
    case kPictureStrip:
    case kPictureRunStrip:
        break;
    default:
        plan.pixSize = size;
        break;
    }

    bool indexed = plan.kind == kPicture8 || plan.kind == kPictureIndexRuns;
    // The palette ends at byte 54 + 1024 = 1078. The file's kind is tested as well because an
    // expanded picture is already planned as kind 24 but still reads its palette.
    if ((indexed || h.kind == kPicture8) && size < kPaletteOffset + kPaletteSize) return kSlotDamaged;
    plan.animated = h.kind == kPictureStrip || h.kind == kPictureRunStrip || h.kind == kPictureParts;
    if (plan.animated) {
        if (!ReadAnimHeader(file, size, anim)) return kSlotDamaged;
        if (h.kind != kPictureParts) {
            plan.pixSize = FrameStripBytes(h, anim);
            if (plan.pixSize == 0) return kSlotDamaged;
        }
    }
    // A header may announce 65535 x 65535 pixels, about 17 GB at four bytes each; this limit
    // refuses such a size before anything is allocated.
    if (plan.pixSize > kImageReadBufferSize) return kSlotDamaged;
    if (!ContentFits(file, size, h, anim, px, requestKind)) return kSlotDamaged;

    bool noMemory = false;
    if (plan.animated) {
        plan.frames = anim.frameCount;
        plan.seqCount = anim.seqCount;
        plan.tableSize = anim.tableSize;
        plan.table = Alloc(anim.tableSize, noMemory);
        if (noMemory) return kSlotNoMemory;
        // Copied because the slot outlives the file bytes, which for LoadImageSlot lie in a read
        // buffer that the next load overwrites.
        std::memcpy(plan.table, file + anim.tableOffset, anim.tableSize);
        if (h.kind == kPictureParts) {
            if (!DecodeParts(file, size, anim, plan.parts)) return kSlotDamaged;
        }
    }

    // The byte size is compared too, since equal kind and extent do not settle it:
    // ReserveImageSlot gives four bytes per pixel for whatever kind it is told, while a plain kind
    // 8 picture needs one.
    plan.reuse = !plan.animated && slot.m_pcPix && slot.m_cKind == plan.kind && slot.m_wWidth == plan.width &&
                 slot.m_wHeight == plan.height && slot.m_nPixSize == plan.pixSize;
    if (!plan.reuse) {
        plan.pix = Alloc(plan.pixSize, noMemory);
        if (indexed) plan.mask = Alloc(px, noMemory);
        if (noMemory) return kSlotNoMemory;
    }
    uint8_t* store = plan.reuse ? slot.m_pcPix : plan.pix;
    uint8_t* mask = plan.reuse ? slot.m_pcMask : plan.mask;
    // A reused store may come without a mask plane large enough for the runs. The new plane is
    // obtained before decoding, so that running out of memory here leaves the slot unwritten.
    if (plan.reuse && h.kind == kPictureIndexRuns && (!mask || slot.m_nMaskSize < px)) {
        plan.mask = Alloc(px, noMemory);
        if (noMemory) return kSlotNoMemory;
        mask = plan.mask;
    }
    if (!DecodeStore(file, size, h, anim, plan, requestKind, store, mask)) return kSlotDamaged;
    return kSlotDecoded;
}

// Moves the plan's buffers into the slot, freeing each old buffer before its pointer is
// overwritten. Call it only after Plan returned kSlotDecoded.
void Commit(ImageSlot& slot, SlotPlan& plan, const uint8_t* file, bool copyPalette, std::string_view name) {
    if (!plan.reuse) {
        EngineFree(slot.m_pcPix);
        slot.m_pcPix = plan.pix;
        slot.m_nPixSize = plan.pixSize;
    }
    // Without a new plane the slot keeps its present one, which may just have been decoded into.
    if (plan.mask) {
        EngineFree(slot.m_pcMask);
        slot.m_pcMask = plan.mask;
        slot.m_nMaskSize = Pixels(plan);
    }
    if (copyPalette) {
        // Once allocated, the palette block stays with the slot and is overwritten by later
        // indexed pictures.
        if (!slot.m_pPalette) slot.m_pPalette = static_cast<uint8_t*>(EngineAlloc(kPaletteSize));
        if (slot.m_pPalette) std::memcpy(slot.m_pPalette, file + kPaletteOffset, kPaletteSize);
    }
    // A picture that is not animated drops the previous one's animation.
    EngineFree(slot.m_pSeqTable);
    slot.m_pSeqTable = plan.table;
    slot.m_nSeqTableSize = plan.tableSize;
    FreeParts(slot.m_Parts);
    slot.m_Parts = plan.parts;
    slot.m_wFrames = plan.frames;
    slot.m_wSeqCount = plan.seqCount;
    slot.m_wSeqNo = 0;
    slot.m_wSeqPos = 0;
    slot.m_cKind = plan.kind;
    slot.m_wWidth = plan.width;
    slot.m_wHeight = plan.height;
    // A 40-byte name is cut to 31 bytes, which leaves the last byte for the terminating zero.
    size_t n = name.size() < kSlotNameSize - 1 ? name.size() : kSlotNameSize - 1;
    std::memcpy(slot.m_szName, name.data(), n);
    slot.m_szName[n] = '\0';
    // The slot owns the buffers now; clearing the plan leaves one owner for each.
    plan = SlotPlan{};
}

}  // namespace

int DecodeImageSlot(ImageSlot& slot, const uint8_t* file, size_t size, std::string_view name, int requestKind,
                    bool expand) {
    SlotPlan plan;
    PictureHeader h;
    AnimHeader anim;
    int result = Plan(slot, file, size, requestKind, expand, plan, h, anim);
    if (result != kSlotDecoded) {
        plan.Discard();
        return result;
    }
    // An expanded picture already has the palette's colours in its pixels, so the slot gets no
    // copy.
    bool copyPalette = !expand && (h.kind == kPicture8 || h.kind == kPictureIndexRuns);
    Commit(slot, plan, file, copyPalette, name);
    return kSlotDecoded;
}

void LoadImageSlot(CPictureLoader& loader, ImageSlot& slot, std::string_view name, int requestKind,
                   IPictureFilter* filter, bool expand) {
    LocatedPicture found;
    // Locate has already shown its own message, so this return is silent.
    if (!loader.Locate(name, true, found)) return;
    int result = DecodeImageSlot(slot, found.data, found.size, name, requestKind, expand);
    if (result == kSlotNoMemory) {
        char text[64];
        std::snprintf(text, sizeof text, "LastErrorコード No.%d", errno);
        ShowWarning(text);
        return;
    }
    if (result != kSlotDecoded) {
        plat::ShowMessageBox("ファイルリードエラー", "不正なグラフィック指定：" + plat::Cp932ToUtf8(name));
        return;
    }
    // Reached only after a successful decode, so the filter is never applied a second time to a
    // previous picture that was kept.
    if (filter) filter->Apply(slot);
}

void FreeImageSlot(ImageSlot& slot) {
    EngineFree(slot.m_pPalette);
    EngineFree(slot.m_pcPix);
    EngineFree(slot.m_pcMask);
    EngineFree(slot.m_pSeqTable);
    FreeParts(slot.m_Parts);
    // Zeroing clears the freed pointers, so the slot is a valid empty one and can be loaded or
    // freed again.
    slot = ImageSlot{};
}

bool ReserveImageSlot(ImageSlot& slot, int width, int height, int8_t kind) {
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // Allocated before the old picture is freed, so a failure leaves the slot intact; for a moment
    // both stores exist. 1280 x 720 takes 3,686,400 bytes, the size Plan computes for kinds 24 and
    // 32.
    auto* store = static_cast<uint8_t*>(EngineAlloc(bytes));
    if (!store) return false;
    FreeImageSlot(slot);
    slot.m_pcPix = store;
    slot.m_nPixSize = bytes;
    slot.m_cKind = kind;
    slot.m_wWidth = uint16_t(width);
    slot.m_wHeight = uint16_t(height);
    return true;
}

// The entries in `seq` point into the slot's own table, so they are valid only until the slot is
// loaded again or freed.
bool SlotSequence(const ImageSlot& slot, int k, SequenceView& seq) {
    if (!slot.m_pSeqTable || k < 0 || k >= slot.m_wSeqCount) return false;
    return FindSequence(slot.m_pSeqTable, slot.m_nSeqTableSize, k, seq);
}
