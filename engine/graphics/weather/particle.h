// The particles of the weather effect and their motion: 16 large particles
// in even columns behind 48 small ones, each falling one step per advancing
// update and starting again from its own place once it has left the
// screen.
#pragma once
#include <array>

constexpr int kWeatherParticles = 64;
constexpr int kLargeParticles = 16;  // the first 16, drawn first (behind)

struct WeatherParticle {
    int x;  // current position in screen pixels; may be negative
    int y;
    int startX;
    int startY;
    int width;  // sprite size
    int height;
    int large;  // 1 for the large particles, 0 for the small ones
    int step;   // step counter, 0..15
    int frame;  // frame of the sprite sheet
    int sway;   // index into the sway table, 0..64
};

using WeatherParticles = std::array<WeatherParticle, kWeatherParticles>;

// Places and phases of the 64 particles, in creation order: large ones in
// the 16 columns 40, 120, ..., 1240; small ones at 13, 39, ..., 1235; start
// heights up to 719 pixels above the screen from the scatter table.
void CreateParticles(WeatherParticles& particles);

// Every particle back to its start with the sprite size of its class;
// frames are dealt 0, 1, 2, ... modulo `frames`, separately for the large
// and the small particles.
void ResetParticles(WeatherParticles& particles, int smallWidth, int smallHeight, int largeWidth, int largeHeight,
                    int frames);

// One step of snow and petals: 2 pixels down (3 for large particles), on
// screen a drift of -1, 0 or +1 pixel along the sway curve; one that
// leaves on the right comes back on the left.
void MoveDrifting(WeatherParticle& p, int frames);

// One step of rain: 64 pixels down (128 for large particles) and, on
// screen, 24 to the left, wrapping around both sides.
void MoveRain(WeatherParticle& p, int frames);
