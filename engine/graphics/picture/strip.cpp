/*
 * Sizes, checks and decodes pictures made of equally large frames stacked in one buffer.
 * FrameStripBytes comes first, since the other two take the height as positive; CheckFrameStrip
 * then goes through the frames by the same rules as DecodeFrameStrip, but without output. Both
 * rely on frame offsets no greater than `size`, because `size - at` is unsigned.
 */
#include "engine/graphics/picture/strip.h"

#include "engine/graphics/picture/alpharun.h"
#include "engine/core/readbuffers.h"

size_t FrameStripBytes(const PictureHeader& header, const AnimHeader& anim) {
    if (header.height <= 0 || !ExtentFits(header)) return 0;
    // A frame count of 0 also yields 0, which the caller takes as a refusal.
    size_t bytes = size_t(header.width) * size_t(header.height) * 4 * anim.frameCount;
    // A decoded picture must fit where the engine keeps its largest ones.
    return bytes <= kImageReadBufferSize ? bytes : 0;
}

bool CheckFrameStrip(const uint8_t* file, size_t size, const PictureHeader& header, const AnimHeader& anim) {
    const size_t pixels = size_t(header.width) * size_t(header.height);
    for (int k = 0; k < anim.frameCount; ++k) {
        size_t at = FrameOffset(file, k);
        if (k == 0 && header.kind == kPictureStrip) {
            if (pixels * 3 > size - at) return false;
        } else if (MeasureAlphaRuns(file + at, size - at, pixels * 3) < 0) {
            return false;
        }
    }
    return true;
}

bool DecodeFrameStrip(const uint8_t* file, size_t size, const PictureHeader& header, const AnimHeader& anim,
                      uint8_t* dst) {
    const size_t pixels = size_t(header.width) * size_t(header.height);
    for (int k = 0; k < anim.frameCount; ++k) {
        size_t at = FrameOffset(file, k);
        // With 100 x 50 frames, frame 2 starts at byte 2 * 5000 * 4 = 40000.
        uint8_t* frame = dst + size_t(k) * pixels * 4;
        // Only this frame is raw, three bytes per pixel, so it gets its own length test and its
        // alpha is filled in here.
        if (k == 0 && header.kind == kPictureStrip) {
            if (pixels * 3 > size - at) return false;
            const uint8_t* s = file + at;
            for (size_t i = 0; i < pixels; ++i, s += 3) {
                frame[4 * i] = s[0];
                frame[4 * i + 1] = s[1];
                frame[4 * i + 2] = s[2];
                frame[4 * i + 3] = 255;
            }
        } else if (DecodeColourRuns(file + at, size - at, frame, pixels) < 0) {
            return false;
        }
    }
    return true;
}
