/*
 * Unpacks run-length data made of two-byte records, a tag t and a value v. Tag 0 stands for v
 * transparent units, tag 255 for v literal bytes that follow, and any other tag for one unit of
 * value v with alpha t. A unit is one colour byte in DecodeColourRuns and one pixel in the index
 * and palette decoders; MeasureAlphaRuns walks the same records without writing. Each function
 * returns the bytes consumed, or -1 when a run passes the wanted count or the input ends early.
 */
#include "engine/graphics/picture/alpharun.h"

#include <cstring>

namespace {

constexpr uint8_t kTransparent = 0;
constexpr uint8_t kLiteral = 255;

// Writes colour bytes one after another into BGRA pixels; the alpha byte of
// a pixel is written together with its third colour byte.
class CColourWriter {
public:
    explicit CColourWriter(uint8_t* dst) : m_p(dst) {}

    // Only the alpha that comes with the third byte is kept: bytes 10, 20 and 30, each put with
    // alpha 128, give the pixel 10 20 30 128.
    void Put(uint8_t value, uint8_t alpha) {
        m_p[m_nChannel] = value;
        if (++m_nChannel == 3) {
            m_p[3] = alpha;
            m_p += 4;
            m_nChannel = 0;
        }
    }

    void Zeros(size_t n) {
        // An open pixel is finished first, so the block fill starts on a pixel boundary. With two
        // bytes already written, n = 8 closes that pixel, clears two whole ones and leaves one
        // byte in the next.
        for (; n && m_nChannel; --n) Put(0, 0);
        size_t whole = n / 3;
        std::memset(m_p, 0, whole * 4);
        m_p += whole * 4;
        // At most two bytes remain, so the channel stays below 3 and the alpha waits for whichever
        // call completes the pixel.
        for (n -= whole * 3; n; --n) m_p[m_nChannel++] = 0;
    }

    void Copy(const uint8_t* s, size_t n) {
        for (; n && m_nChannel; --n) Put(*s++, 255);
        for (; n >= 3; n -= 3, s += 3, m_p += 4) {
            m_p[0] = s[0];
            m_p[1] = s[1];
            m_p[2] = s[2];
            m_p[3] = 255;
        }
        for (; n; --n) m_p[m_nChannel++] = *s++;
    }

private:
    uint8_t* m_p;
    int m_nChannel = 0;
};

}  // namespace

int64_t MeasureAlphaRuns(const uint8_t* src, size_t size, size_t units) {
    size_t done = 0;
    size_t i = 0;
    while (done < units) {
        // i never passes size, so the unsigned subtraction cannot wrap. A run of length 0 still
        // uses up two bytes, so the loop always ends.
        if (size - i < 2) return -1;
        uint8_t t = src[i];
        uint8_t v = src[i + 1];
        i += 2;
        if (t == kTransparent || t == kLiteral) {
            if (v > units - done) return -1;
            if (t == kLiteral) {
                if (v > size - i) return -1;
                i += v;
            }
            done += v;
        } else {
            ++done;
        }
    }
    return int64_t(i);
}

// Runs may begin or end inside a pixel; the writer carries the channel across them. On failure,
// pixels already written stay in dst.
int64_t DecodeColourRuns(const uint8_t* src, size_t size, uint8_t* dst, size_t pixels) {
    const size_t total = pixels * 3;
    CColourWriter out(dst);
    size_t done = 0;
    size_t i = 0;
    while (done < total) {
        if (size - i < 2) return -1;
        uint8_t t = src[i];
        uint8_t v = src[i + 1];
        i += 2;
        if (t == kTransparent) {
            if (v > total - done) return -1;
            out.Zeros(v);
            done += v;
        } else if (t == kLiteral) {
            if (v > total - done || v > size - i) return -1;
            out.Copy(src + i, v);
            i += v;
            done += v;
        } else {
            out.Put(v, t);
            ++done;
        }
    }
    return int64_t(i);
}

// Splits the result into two planes of one byte per pixel: palette index and alpha.
int64_t DecodeIndexRuns(const uint8_t* src, size_t size, uint8_t* index, uint8_t* mask, size_t pixels) {
    size_t done = 0;
    size_t i = 0;
    while (done < pixels) {
        if (size - i < 2) return -1;
        uint8_t t = src[i];
        uint8_t v = src[i + 1];
        i += 2;
        if (t == kTransparent) {
            if (v > pixels - done) return -1;
            std::memset(index + done, 0, v);
            std::memset(mask + done, 0, v);
            done += v;
        } else if (t == kLiteral) {
            if (v > pixels - done || v > size - i) return -1;
            std::memcpy(index + done, src + i, v);
            std::memset(mask + done, 255, v);
            i += v;
            done += v;
        } else {
            index[done] = v;
            mask[done] = t;
            ++done;
        }
    }
    return int64_t(i);
}

// An index can be any byte, so the palette needs 256 entries of four bytes; the fourth byte of an
// entry is not used.
int64_t DecodePaletteRuns(const uint8_t* src, size_t size, uint8_t* dst, size_t pixels, const uint8_t* palette) {
    auto put = [&](size_t at, uint8_t idx, uint8_t alpha) {
        uint8_t* p = dst + at * 4;
        const uint8_t* c = palette + size_t(idx) * 4;
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = alpha;
    };
    size_t done = 0;
    size_t i = 0;
    while (done < pixels) {
        if (size - i < 2) return -1;
        uint8_t t = src[i];
        uint8_t v = src[i + 1];
        i += 2;
        if (t == kTransparent) {
            if (v > pixels - done) return -1;
            // Transparent pixels take the colour of palette entry 0, not black as in
            // DecodeColourRuns.
            for (size_t k = 0; k < v; ++k) put(done + k, 0, 0);
            done += v;
        } else if (t == kLiteral) {
            if (v > pixels - done || v > size - i) return -1;
            for (size_t k = 0; k < v; ++k) put(done + k, src[i + k], 255);
            i += v;
            done += v;
        } else {
            put(done, v, t);
            ++done;
        }
    }
    return int64_t(i);
}
