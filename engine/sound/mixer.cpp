/*
 * Sums all attached buffers in 32-bit blocks and clamps only the finished sum, so loud passages
 * saturate instead of wrapping.
 */
#include "engine/sound/mixer.h"

#include <algorithm>

#include "engine/sound/soundbuffer.h"

void CMixer::Mix(int16_t* out, size_t frames, int rate) {
    int32_t acc[kBlockFrames * 2];
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        std::fill(acc, acc + 2 * n, 0);
        for (CSoundBuffer* b : m_pBuffers)
            if (b) b->MixInto(acc, n, rate);
        // 30000 + 10000 comes out as 32767.
        for (size_t i = 0; i < 2 * n; ++i) out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
        out += 2 * n;
        frames -= n;
    }
}
