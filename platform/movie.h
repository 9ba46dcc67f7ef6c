// Movie files: one video stream decoded frame by frame into 32-bit BGRA
// pixels and its sound track converted to 44,100 Hz 16-bit stereo. The
// engine asks for the picture at a time and pulls the sound; it never sees
// the container or the codecs.
//
// A decoder is used by one thread at a time (the movie worker under its
// lock). Every call is bounded: a damaged file ends the stream instead of
// hanging or reading past its data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

constexpr int kMovieAudioRate = 44100;  // the music channel's format
constexpr int kMovieMaxSide = 4096;     // larger frames are refused

struct MovieInfo {
    int width = 0;
    int height = 0;
    int64_t durationMs = 0;  // 0 when the container does not say
    int64_t frameMs = 40;    // nominal length of one frame, at least 1
    bool hasAudio = false;
};

class IMovieDecoder {
public:
    virtual ~IMovieDecoder() = default;
    virtual const MovieInfo& Info() const = 0;
    // Brings the picture to the frame shown at `ms` from the start and,
    // when it changed, writes it (width x height BGRA, alpha 255) to `dst`
    // with row pitch `pitch`. 1 a new frame was written, 0 the frame on
    // show stays, -1 the stream has ended (nothing left after `ms`).
    virtual int VideoAt(int64_t ms, uint8_t* dst, int pitch) = 0;
    // Moves the picture and the sound to `ms`; false when the file cannot
    // seek (the stream then stays where it was).
    virtual bool Seek(int64_t ms) = 0;
    // Up to `frames` interleaved stereo frames of the sound track following
    // what was read before; fewer at its end or without one.
    virtual size_t ReadAudio(int16_t* out, size_t frames) = 0;
};

// Opens a file; null with the reason in `error` when it cannot be opened or
// holds no decodable video stream.
std::unique_ptr<IMovieDecoder> OpenMovieFile(const std::string& path, std::string* error);
// The same over bytes in memory (kept alive by the caller), for tests and
// the fuzz target.
std::unique_ptr<IMovieDecoder> OpenMovieMemory(const uint8_t* data, size_t size, std::string* error);

}  // namespace plat
