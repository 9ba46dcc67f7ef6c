// The movie decoder's open-and-decode path on arbitrary bytes: open, walk
// the picture through the first seconds with a seek back, and pull the
// sound. Every call is bounded, so a damaged container ends the stream
// rather than holding the worker.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);  // exact size: overreads are caught
    std::string error;
    auto movie = plat::OpenMovieMemory(bytes.data(), bytes.size(), &error);
    if (!movie) return 0;
    const plat::MovieInfo& info = movie->Info();
    if (info.width <= 0 || info.height <= 0 || info.width > plat::kMovieMaxSide || info.height > plat::kMovieMaxSide)
        __builtin_trap();
    const int pitch = info.width * 4;
    std::vector<uint8_t> frame(size_t(pitch) * size_t(info.height));
    std::vector<int16_t> pcm(2 * 4096);
    for (int64_t ms = 0; ms <= 2000; ms += 90) {
        if (movie->VideoAt(ms, frame.data(), pitch) < 0) break;
        movie->ReadAudio(pcm.data(), 4096);
        if (ms == 900) movie->Seek(0);
    }
    return 0;
}
