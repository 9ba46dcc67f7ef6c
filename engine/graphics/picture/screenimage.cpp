/*
 * Fills a ScreenImage from a picture file held in memory. The header is read and the contents
 * checked first, then the buffer is sized, the pixels are decoded, and the frame data and sequence
 * table are replaced last. The decoders' results are not tested in Decode because Check has
 * already covered the same conditions, so the two switches must stay in step. DecodeScreenImage
 * wraps this, frees the file block on either outcome and reports failure to the user.
 */
#include "engine/graphics/picture/screenimage.h"

#include <string>

#include "engine/graphics/picture/alpharun.h"
#include "engine/core/display.h"
#include "engine/graphics/picture/plain.h"
#include "engine/graphics/picture/strip.h"
#include "engine/core/readbuffers.h"
#include "engine/core/heap.h"
#include "platform/encoding.h"
#include "platform/msgbox.h"

namespace {

// Every check that can fail on the file's contents, made before the image
// is touched. Kind 2 is decoded here already (into `parts`) because its
// frames are new buffers anyway.
bool Check(const uint8_t* file, size_t size, const PictureHeader& h, AnimHeader& anim, PartSet& parts) {
    if (!ExtentFits(h)) return false;
    const size_t pixels = size_t(h.width) * size_t(h.height < 0 ? -h.height : h.height);
    if (pixels * 4 > kImageReadBufferSize) return false;
    switch (h.kind) {
    case kPicture24:
        // Only a positive height means padded rows here; Decode has to pass the same condition to
        // DecodeRows24.
        return PlainRowsFit(size, h, 3, h.height > 0);
    case kPicture8:
        return size >= kPaletteOffset + kPaletteSize && PlainRowsFit(size, h, 1, false);
    case kPicture32:
        // Colour streams are measured against three bytes per pixel, index streams below against
        // one.
        return h.dataOffset <= size && MeasureAlphaRuns(file + h.dataOffset, size - h.dataOffset, pixels * 3) >= 0;
    case kPictureIndexRuns:
        return size >= kPaletteOffset + kPaletteSize && h.dataOffset <= size &&
               MeasureAlphaRuns(file + h.dataOffset, size - h.dataOffset, pixels) >= 0;
    case kPictureStrip:
    case kPictureRunStrip:
        // FrameStripBytes has to run before CheckFrameStrip: it refuses a height that is not
        // positive, which CheckFrameStrip would convert to a huge unsigned count.
        return ReadAnimHeader(file, size, anim) && FrameStripBytes(h, anim) != 0 &&
               CheckFrameStrip(file, size, h, anim);
    case kPictureParts:
        return ReadAnimHeader(file, size, anim) && DecodeParts(file, size, anim, parts);
    default:
        return true;  // not decoded: the buffer is only sized
    }
}

// Makes the buffer width x height unless it already is.
bool Resize(CBuffer& buffer, int width, int height) {
    // A buffer of the right size is reused without being cleared. Otherwise CreateBuffer drops the
    // old pixels and makes zeroed ones; it refuses a width or height of 0.
    if (buffer.m_pPixels && buffer.Width() == width && buffer.Height() == height) return true;
    return buffer.CreateBuffer(kBufferMemory, width, height, Display().mmxAvailable) == kBufferOk;
}

bool Decode(ScreenImage& image, const uint8_t* file, size_t size) {
    PictureHeader h;
    AnimHeader anim;
    PartSet parts{};
    if (!ReadPictureHeader(file, size, h) || !Check(file, size, h, anim, parts)) return false;
    const int width = h.width;
    const int height = h.height < 0 ? -h.height : h.height;
    const size_t pixels = size_t(width) * size_t(height);

    const bool animated = h.kind == kPictureStrip || h.kind == kPictureRunStrip || h.kind == kPictureParts;
    if (h.kind == kPictureParts) {
        // Kind 2 keeps its pixels in the part frames, so the single buffer is not needed.
        image.m_Buffer.ReleaseBuffer();
    } else if (!Resize(image.m_Buffer, width, animated ? height * anim.frameCount : height)) {
        // Nothing leaks on this return: Check fills `parts` only for kind 2, which never takes
        // this branch.
        return false;
    }
    // Read only after Resize, which may replace the pixels. The pitch of a 32-bit buffer is
    // exactly width * 4, so the decoders can write the rows as one unbroken run.
    uint8_t* dst = image.m_Buffer.m_pPixels;
    switch (h.kind) {
    case kPicture24:
        DecodeRows24(file, size, h, h.height > 0, dst);
        break;
    case kPicture8:
        DecodeRows8Expanded(file, size, h, dst);
        break;
    case kPicture32:
        DecodeColourRuns(file + h.dataOffset, size - h.dataOffset, dst, pixels);
        break;
    case kPictureIndexRuns:
        DecodePaletteRuns(file + h.dataOffset, size - h.dataOffset, dst, pixels, file + kPaletteOffset);
        break;
    case kPictureStrip:
    case kPictureRunStrip:
        DecodeFrameStrip(file, size, h, anim, dst);
        break;
    default:
        break;
    }

    // The old frames are freed before the new pointers are copied in; from then on the image owns
    // them. For other kinds `parts` is all zero, which leaves the image with an empty set.
    FreeParts(image.m_Parts);
    image.m_Parts = parts;
    image.m_cKind = h.kind == kPicture8 ? int8_t(kPicture24) : h.kind;
    image.m_nFrames = animated ? anim.frameCount : 0;
    image.m_nSeqCount = animated ? anim.seqCount : 0;
    // The table is copied because the caller frees the file block right after decoding.
    if (animated)
        image.m_SeqTable.assign(file + anim.tableOffset, file + anim.tableOffset + anim.tableSize);
    else
        image.m_SeqTable.clear();
    return true;
}

}  // namespace

ScreenImage::~ScreenImage() { FreeParts(m_Parts); }

int ScreenImage::FrameHeight() const {
    bool strip = m_cKind == kPictureStrip || m_cKind == kPictureRunStrip;
    // A strip buffer 1920 rows high with 4 frames gives 480. The count is tested first to avoid
    // dividing by zero.
    return strip && m_nFrames > 0 ? m_Buffer.Height() / m_nFrames : m_Buffer.Height();
}

int DecodeScreenImage(ScreenImage& image, uint8_t* block, size_t size, std::string_view name) {
    // A null block counts as a failed decode and gets the same message as damaged data.
    bool ok = block && Decode(image, block, size);
    EngineFree(block);
    if (!ok) {
        plat::ShowMessageBox("ファイルリードエラー", "不正なグラフィック指定：" + plat::Cp932ToUtf8(name));
        return 0;
    }
    return 1;
}
