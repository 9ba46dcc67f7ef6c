/*
 * Moves pictures between PNG files and BGRA memory with libpng's simplified API. Both directions
 * start from a zeroed png_image with its version set, and on failure return false with the path
 * and libpng's message in `error`. Reading goes from header to size check to pixels, so memory is
 * taken only for an accepted size. Writing encodes the whole PNG in memory first, so an encoding
 * failure never reaches the output file.
 */
#include "tools/imgtool/pngio.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/readbuffers.h"
#include "engine/graphics/picture/format.h"
#include "tools/common/toolfile.h"

bool ReadPng(const std::string& path, BgraPicture& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // The header alone would otherwise size the pixel buffer: a PNG larger
    // than the engine's largest picture is refused before it is read.
    if (image.width > uint32_t(kMaxPictureExtent) || image.height > uint32_t(kMaxPictureExtent) ||
        uint64_t(image.width) * image.height * 4 > kImageReadBufferSize) {
        error = path + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " is larger than the engine's largest picture";
        // A begun read holds libpng state until it is finished or freed, so leaving early has to
        // release it.
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, because that read fills in the file's own format.
    // PNG_IMAGE_SIZE below depends on it: four bytes a pixel, so 10 x 10 takes 400.
    image.format = PNG_FORMAT_BGRA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const BgraPicture& picture, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    bytes.resize(size);
    return WriteOutputFile(path, bytes.data(), bytes.size(), error);
}
