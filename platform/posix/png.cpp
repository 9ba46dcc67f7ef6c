/*
 * Encodes a BGRA picture as an 8-bit RGB PNG in memory, then passes the finished bytes to an
 * atomic file write. libpng hands over its output through a callback that appends to a vector, so
 * a failed encoding is known before the target file is touched.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/file.h"

namespace plat {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// The whole PNG in memory; false when libpng gave up.
bool EncodePng(std::vector<uint8_t>& out, std::vector<uint8_t>& row, const uint8_t* bgra, int width, int height,
               int pitch) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero, and
    // both structs are freed here. The jump runs no destructors, which is why the two vectors
    // belong to the caller.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows start `pitch` bytes apart, which may be more than width * 4.
        const uint8_t* s = bgra + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < width; ++x) {
            // Blue and red change places, and the fourth byte is dropped.
            row[x * 3 + 0] = s[x * 4 + 2];
            row[x * 3 + 1] = s[x * 4 + 1];
            row[x * 3 + 2] = s[x * 4 + 0];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* bgra, int width, int height, int pitch, std::string* why) {
    std::vector<uint8_t> out, row(static_cast<size_t>(width) * 3);
    if (!EncodePng(out, row, bgra, width, height, pitch)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    return WriteFileAtomic(path, out.data(), out.size(), why);
}

}  // namespace plat
