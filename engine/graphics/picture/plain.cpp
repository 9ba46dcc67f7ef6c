/*
 * Turns uncompressed 24-bit and 8-bit picture rows into tightly packed, top-down output. Each
 * decoder builds a row source, which tests the whole range of stored rows once, so the loops need
 * no further range checks on the file. PlainRowsFit makes the same test without decoding, which
 * lets a caller reject a file before it touches its own buffers. The size of the output is not
 * checked here: `dst` must hold width x rows pixels, of 4 bytes each or 1 for CopyRows8.
 */
#include "engine/graphics/picture/plain.h"

#include <cstring>

namespace {

int32_t AbsHeight(const PictureHeader& h) { return h.height < 0 ? -h.height : h.height; }

// The stored row that becomes output row y, or null when the rows do not
// all lie inside the file.
class CRowSource {
public:
    CRowSource(const uint8_t* file, size_t size, const PictureHeader& h, size_t rowBytes)
        : m_nRows(size_t(AbsHeight(h))), m_nRowBytes(rowBytes), m_bBottomUp(h.height > 0) {
        // The offset is compared first because the subtraction is unsigned and would wrap if it
        // exceeded the size. On failure m_pData stays null, so Valid must be asked before Row is
        // used.
        if (h.dataOffset <= size && m_nRows * rowBytes <= size - h.dataOffset) m_pData = file + h.dataOffset;
    }
    bool Valid() const { return m_pData != nullptr; }
    // With 4 bottom-up rows, output row 0 reads stored row 3 and output row 3 reads stored row 0.
    const uint8_t* Row(size_t y) const { return m_pData + (m_bBottomUp ? m_nRows - 1 - y : y) * m_nRowBytes; }
    size_t Rows() const { return m_nRows; }

private:
    const uint8_t* m_pData = nullptr;
    size_t m_nRows;
    size_t m_nRowBytes;
    bool m_bBottomUp;
};

}  // namespace

size_t PlainRowBytes(int32_t width, int bytesPerPixel, bool padded) {
    size_t n = size_t(width) * size_t(bytesPerPixel);
    // Width 5 at 3 bytes gives 15, padded to 16; a width of 4 gives 12 and stays 12.
    return padded ? (n + 3) & ~size_t(3) : n;
}

bool PlainRowsFit(size_t size, const PictureHeader& header, int bytesPerPixel, bool padded) {
    size_t rows = size_t(AbsHeight(header));
    size_t rowBytes = PlainRowBytes(header.width, bytesPerPixel, padded);
    return header.dataOffset <= size && rows * rowBytes <= size - header.dataOffset;
}

bool DecodeRows24(const uint8_t* file, size_t size, const PictureHeader& header, bool padded, uint8_t* dst) {
    CRowSource rows(file, size, header, PlainRowBytes(header.width, 3, padded));
    if (!rows.Valid()) return false;
    const size_t width = size_t(header.width);
    for (size_t y = 0; y < rows.Rows(); ++y) {
        const uint8_t* s = rows.Row(y);
        uint8_t* d = dst + y * width * 4;
        // The last pixel is written outside the inner loop, so an empty row has to be skipped
        // here.
        if (width == 0) continue;
        // Four bytes in, the fourth replaced by alpha 255; the row's last
        // pixel byte by byte, so no read passes the row.
        for (size_t x = 0; x + 1 < width; ++x, s += 3, d += 4) {
            uint32_t v;
            std::memcpy(&v, s, 4);
            v = (v & 0x00FFFFFFu) | 0xFF000000u;
            std::memcpy(d, &v, 4);
        }
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
    return true;
}

bool DecodeRows8Expanded(const uint8_t* file, size_t size, const PictureHeader& header, uint8_t* dst) {
    if (size < kPaletteOffset + kPaletteSize) return false;
    CRowSource rows(file, size, header, size_t(header.width));
    if (!rows.Valid()) return false;
    const uint8_t* palette = file + kPaletteOffset;
    const size_t width = size_t(header.width);
    for (size_t y = 0; y < rows.Rows(); ++y) {
        const uint8_t* s = rows.Row(y);
        uint8_t* d = dst + y * width * 4;
        for (size_t x = 0; x < width; ++x, d += 4) {
            // Palette entries are 4 bytes apart, so index 10 reads from byte 40. The fourth byte
            // is ignored and alpha set to 255.
            const uint8_t* c = palette + size_t(s[x]) * 4;
            d[0] = c[0];
            d[1] = c[1];
            d[2] = c[2];
            d[3] = 255;
        }
    }
    return true;
}

bool CopyRows8(const uint8_t* file, size_t size, const PictureHeader& header, uint8_t* dst) {
    CRowSource rows(file, size, header, size_t(header.width));
    if (!rows.Valid()) return false;
    const size_t width = size_t(header.width);
    for (size_t y = 0; y < rows.Rows(); ++y) std::memcpy(dst + y * width, rows.Row(y), width);
    return true;
}
