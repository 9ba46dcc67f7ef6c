// ImageSlot: the decoded picture record that sprites, message-window
// parts, buttons, gauges and the transition mask embed, and LoadImageSlot,
// which fills it from the GRP folder or GRP.AOS.
//
// A slot is a plain record: all zero is a valid empty slot, so it may live
// in zero-filled EngineHeap storage. Its buffers come from EngineAlloc and
// are owned by the slot; FreeImageSlot releases them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/graphics/picture/format.h"
#include "engine/graphics/picture/parts.h"

class CPictureLoader;

constexpr size_t kSlotNameSize = 32;  // 31 bytes and the terminating zero
// Request kind of the transition mask: the picture becomes 1280 x 720.
constexpr int kRequestMask = 6;

struct ImageSlot {
    // The kind of the picture (PictureKind); 24 also for an expanded 8-bit
    // picture, and any unknown kind as read (its store is left zeroed).
    int8_t m_cKind;
    uint16_t m_wWidth;
    uint16_t m_wHeight;  // always positive
    // 1,024 bytes (blue, green, red, reserved) for kinds 8 and -8 that stay
    // indexed; allocated on first use.
    uint8_t* m_pPalette;
    // Pixel store: BGRA rows top-down for kinds 24 and 32; for kinds 1 and 3
    // the frames one below the other (frame k at k x width x height x 4);
    // index bytes for kinds 8 and -8; an unused width x height x 4 block for
    // kind 2; for an unknown kind as many zero bytes as the file had.
    uint8_t* m_pcPix;
    size_t m_nPixSize;
    // Mask plane, width x height bytes (kind -8: the mask values).
    uint8_t* m_pcMask;
    size_t m_nMaskSize;
    char m_szName[kSlotNameSize];  // the name as requested
    uint16_t m_wSeqNo;             // current sequence (kinds 1, 2, 3)
    uint16_t m_wSeqPos;            // position in it
    uint16_t m_wFrames;
    uint16_t m_wSeqCount;
    // Copy of the SequenceTable (see FindSequence); sequences may be empty,
    // so readers check a sequence's count before taking an entry.
    uint8_t* m_pSeqTable;
    uint32_t m_nSeqTableSize;
    PartSet m_Parts;  // kind 2: groups, frames and patches
};

// Applies the scene's colour filter to a freshly loaded slot (the filter
// decides itself whether it is switched off).
class IPictureFilter {
public:
    virtual ~IPictureFilter() = default;
    virtual void Apply(ImageSlot& slot) = 0;
};

// Results of DecodeImageSlot.
enum : int { kSlotDecoded = 1, kSlotDamaged = 0, kSlotNoMemory = -1 };

// Decodes the picture file `file` (size bytes) into `slot`. `requestKind`
// kRequestMask makes a kind 8 picture a 1280 x 720 transition mask (scaled
// by nearest sample when its size differs; any other kind is refused as a
// mask); other request kinds change nothing. `expand` turns a kind 8
// picture into BGRA through its palette. Every read is checked against the
// file and every write against the store: on damaged data (kSlotDamaged)
// or when memory runs out (kSlotNoMemory) the slot is left exactly as it
// was. On success the slot's store is reused when kind and size are
// unchanged (never for kinds 1, 2, 3), `name` (up to 31 bytes) is copied
// and the animation state is reset.
int DecodeImageSlot(ImageSlot& slot, const uint8_t* file, size_t size, std::string_view name, int requestKind,
                    bool expand);

// Looks the picture up (GRP folder, then GRP.AOS) and decodes it into the
// slot; with a filter (the scene sprites' filter flag) the filter is then
// applied. Failures show their message box and keep the slot's previous
// picture:
//   not found                 "不正なグラフィック指定：" + name, "ファイルオープンエラー"
//   unreadable or damaged     "不正なグラフィック指定：" + name, "ファイルリードエラー"
//   out of memory             "LastErrorコード No.%d" in the warning box
void LoadImageSlot(CPictureLoader& loader, ImageSlot& slot, std::string_view name, int requestKind,
                   IPictureFilter* filter, bool expand);

// Frees every buffer of the slot and zeroes it.
void FreeImageSlot(ImageSlot& slot);

// Replaces the slot's picture by an empty 32-bit store of width x height
// that a later load of this size and `kind` fills in place. False (the slot
// as it was) when the store cannot be had.
bool ReserveImageSlot(ImageSlot& slot, int width, int height, int8_t kind);

// Sequence k of the slot's table; false when there is none.
bool SlotSequence(const ImageSlot& slot, int k, SequenceView& seq);
