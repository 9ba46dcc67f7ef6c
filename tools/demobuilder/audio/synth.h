// A small synthesiser for the demo's sounds: sample buffers, a few
// instruments (plucked string, bell, pad, flute, bass, drum, noise), a
// room reverb and the loop folding that makes music repeat without a seam.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/demobuilder/random.h"

struct Sound {
    int rate = 44100;
    int channels = 2;
    std::vector<float> left, right;  // right unused for mono

    Sound(int rate, int channels, double seconds);
    size_t Frames() const { return left.size(); }
    // Adds a mono signal at `start` seconds, panned (-1 left .. 1 right).
    void Add(const std::vector<float>& mono, double start, double gain, double pan);
    // Scales so the loudest sample reaches `peak`.
    void Normalise(double peak);
    // Folds everything past `seconds` back onto the start (a ringing tail
    // continues into the next round of a loop) and cuts the sound there.
    void FoldLoop(double seconds);
    // Fades in and out over the given times (non-looping sounds).
    void Fade(double in, double out);
};

double MidiToHz(double note);

// Instruments: each returns a mono note of the given length in seconds
// (with its release included) at the rate.
std::vector<float> Pluck(int rate, double hz, double seconds, double brightness, Random& rng);
std::vector<float> Bell(int rate, double hz, double seconds);
std::vector<float> Pad(int rate, double hz, double seconds, double attack);
std::vector<float> Flute(int rate, double hz, double seconds, Random& rng);
std::vector<float> Bass(int rate, double hz, double seconds);
std::vector<float> Taiko(int rate, double seconds, double pitch);
std::vector<float> Shaker(int rate, double seconds, Random& rng);
// Noise through a band: `low` and `high` in Hz (0 = open), shaped by the
// amplitude curve (called per sample with time in seconds).
std::vector<float> NoiseBand(int rate, double seconds, double low, double high, Random& rng,
                             const std::function<double(double t)>& amplitude);

// A Schroeder room on a stereo sound, mixed in at `wet`.
void Reverb(Sound& s, double wet, double size);
// One-pole low-pass over a signal.
void LowPass(std::vector<float>& x, int rate, double hz);
