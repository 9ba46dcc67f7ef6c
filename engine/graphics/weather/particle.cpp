/*
 * Works out weather motion as plain arithmetic on particle fields. CreateParticles sets start
 * places and phases but leaves size and frame at zero, so ResetParticles has to supply them before
 * a mover wraps by width. Both movers end through Restart, which resets only the position, so
 * step, frame and sway run on across falls.
 */
#include "engine/graphics/weather/particle.h"

#include "engine/core/display.h"

#include "engine/graphics/transform/sway.h"
#include "engine/graphics/weather/tables.h"

namespace {


// The counters every kind advances alike.
void Advance(WeatherParticle& p, int frames) {
    p.step = (p.step + 1) % 16;
    p.frame = frames > 0 ? (p.frame + 1) % frames : 0;
}

void Restart(WeatherParticle& p) {
    p.x = p.startX;
    p.y = p.startY;
}

}  // namespace

void CreateParticles(WeatherParticles& particles) {
    for (int i = 0; i < kWeatherParticles; ++i) {
        WeatherParticle& p = particles[i];
        p = WeatherParticle{};
        p.large = i < kLargeParticles ? 1 : 0;
        p.startX = p.large ? 40 + 80 * i : -403 + 26 * i;
        // The scatter table is read backwards here: particle 1 takes entry 63, particle 63 takes
        // entry 1. Particle 0 would index one past the end, so it uses the fixed 32.
        const int scatter = i == 0 ? 32 : kScatter[kScatterEntries - i];
        p.startY = -(scatter % kScreenHeight);
        p.x = p.startX;
        p.y = p.startY;
        p.step = i % 16;
        p.sway = kScatter[i] % kSwayEntries;
    }
}

void ResetParticles(WeatherParticles& particles, int smallWidth, int smallHeight, int largeWidth, int largeHeight,
                    int frames) {
    int nextLarge = 0, nextSmall = 0;
    for (WeatherParticle& p : particles) {
        Restart(p);
        p.width = p.large ? largeWidth : smallWidth;
        p.height = p.large ? largeHeight : smallHeight;
        int& next = p.large ? nextLarge : nextSmall;
        p.frame = frames > 0 ? next % frames : 0;
        ++next;
    }
}

void MoveDrifting(WeatherParticle& p, int frames) {
    // sway * 0.03125 + 0.5, truncated: 0, 1 or 2 for sway 0..64.
    if (p.y > 0) p.x += (kSway[p.sway] + 16) / 32 - 1;
    if (++p.sway >= kSwayEntries) p.sway = 0;
    Advance(p, frames);
    p.y += p.large + 2;
    // Subtracting the width as well puts the sprite just outside the left edge: at x =
    // kScreenWidth it lands on -width.
    if (p.x >= kScreenWidth) p.x -= p.width + kScreenWidth;
    // The limit is the screen height plus this particle's own step, 2 or 3 pixels.
    if (p.y >= p.large + kScreenHeight + 2) Restart(p);
}

void MoveRain(WeatherParticle& p, int frames) {
    if (p.y > 0) p.x -= 24;
    Advance(p, frames);
    p.y += 64 * p.large + 64;
    // Only one branch runs per step, so a particle moved from -width to kScreenWidth is not sent
    // straight back.
    if (p.x >= kScreenWidth)
        p.x -= p.width + kScreenWidth;
    else if (p.x <= -p.width)
        p.x += p.width + kScreenWidth;
    if (p.y >= 64 * p.large + kScreenHeight + 64) Restart(p);
}
