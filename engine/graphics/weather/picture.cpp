/*
 * Turns a picture file in memory into a 32-bit buffer in two phases: header, sizes and run stream
 * are checked first, and only then is the buffer created and filled.
 */
#include "engine/graphics/weather/picture.h"

#include "engine/graphics/picture/alpharun.h"
#include "engine/graphics/picture/format.h"
#include "engine/core/readbuffers.h"

int DecodeEffectPicture(const uint8_t* file, size_t size, CBuffer& out, const int* mmxAvailable) {
    PictureHeader h;
    if (!file || !ReadPictureHeader(file, size, h) || !ExtentFits(h)) return kEffectPictureDamaged;
    if (h.kind != kPicture32 && h.kind != kPictureIndexRuns) return kEffectPictureDamaged;
    const int width = h.width;
    const int height = h.height < 0 ? -h.height : h.height;
    const size_t pixels = size_t(width) * size_t(height);
    // The limit counts four bytes per output pixel. The offset check also keeps the subtraction
    // for runSize from wrapping below zero.
    if (pixels * 4 > kImageReadBufferSize || h.dataOffset > size) return kEffectPictureDamaged;
    const uint8_t* runs = file + h.dataOffset;
    const size_t runSize = size - h.dataOffset;
    const bool indexed = h.kind == kPictureIndexRuns;
    if (indexed && size < kPaletteOffset + kPaletteSize) return kEffectPictureDamaged;
    // The expected length is one byte per pixel for indexes and three for colour. The decoders
    // below report no result, so a bad stream has to be refused here.
    if (MeasureAlphaRuns(runs, runSize, indexed ? pixels : pixels * 3) < 0) return kEffectPictureDamaged;

    if (out.CreateBuffer(kBufferMemory, width, height, mmxAvailable) != kBufferOk) return kEffectPictureNoMemory;
    if (indexed)
        DecodePaletteRuns(runs, runSize, out.m_pPixels, pixels, file + kPaletteOffset);
    else
        DecodeColourRuns(runs, runSize, out.m_pPixels, pixels);
    return kEffectPictureOk;
}
