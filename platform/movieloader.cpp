// The movie functions of platform/movie.h, served by the movie module
// (FFmpeg lives only there), which is loaded by the first movie opened.
#include <string>

#include "platform/module.h"
#include "platform/movie.h"

namespace plat {
namespace {

using OpenFn = IMovieDecoder* (*)(const std::string*, const uint8_t*, size_t, std::string*);

std::unique_ptr<IMovieDecoder> Open(const std::string* path, const uint8_t* data, size_t size, std::string* error) {
    std::string why;
    auto open = reinterpret_cast<OpenFn>(ModuleSymbol("libtav_movie.so", "TavOpenMovie", &why));
    if (!open) {
        if (error) *error = "movie decoding is not available: " + why;
        return nullptr;
    }
    return std::unique_ptr<IMovieDecoder>(open(path, data, size, error));
}

}  // namespace

std::unique_ptr<IMovieDecoder> OpenMovieFile(const std::string& path, std::string* error) {
    return Open(&path, nullptr, 0, error);
}

std::unique_ptr<IMovieDecoder> OpenMovieMemory(const uint8_t* data, size_t size, std::string* error) {
    return Open(nullptr, data, size, error);
}

}  // namespace plat
