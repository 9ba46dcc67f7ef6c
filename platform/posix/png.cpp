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

// The whole PNG in memory; false when libpng gave up. libpng takes the
// rows as they are (blue first, a fourth byte to drop). Frame dumps are
// written far more often than kept: a light filter and zlib's fastest
// level make them several times quicker for files a third larger.
bool EncodePng(std::vector<uint8_t>& out, const uint8_t* bgra, int width, int height, int pitch) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(bgra + static_cast<size_t>(y) * static_cast<size_t>(pitch)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* bgra, int width, int height, int pitch, std::string* why) {
    // The file is made before the picture is encoded: its birth time is the
    // moment of the dump (the start-up measurement reads it).
    AtomicFile file;
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
    bool ok = file.Begin(path);
    if (ok && !EncodePng(out, bgra, width, height, pitch)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    ok = ok && file.Write(out.data(), out.size()) && file.Commit();
    if (!ok && why) *why = file.Error();
    return ok;
}

}  // namespace plat
