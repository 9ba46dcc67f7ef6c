// Writes small movie files with the FFmpeg libraries: MPEG-1 video with an
// MP2 sound track in an MPEG program stream (".mpg"), or the same video in
// an AVI container. Used by the demo builder for its opening movie and by
// the tests for their fixtures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct MovieParams {
    int width = 320;
    int height = 240;
    int fps = 25;        // one of MPEG-1's rates: 24, 25, 30, 50, 60
    int frames = 25;
    bool avi = false;    // AVI container instead of a program stream
    int quality = 2;     // MPEG quantiser, 2 (best) to 31
};

// Draws frame `index` as BGRA pixels (alpha ignored) with row pitch `pitch`.
using MovieFrameFn = std::function<void(int index, uint8_t* bgra, int pitch)>;
// Fills `frames` interleaved stereo 44,100 Hz frames starting at frame
// `first` of the track.
using MovieSoundFn = std::function<void(int16_t* out, size_t frames, int64_t first)>;

// No sound track when `sound` is empty. False with the reason in `error`.
bool WriteMovie(const std::string& path, const MovieParams& params, const MovieFrameFn& frame,
                const MovieSoundFn& sound, std::string* error);
