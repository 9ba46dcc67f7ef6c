// Sound effects (played once) and ambient loops, 22.05 kHz stereo as the
// effect and ambient channels play them.
#include "tools/demobuilder/audio/sfx.h"

#include <cmath>

namespace {

// Sound::Add mixes sample by sample without resampling, so each buffer and the Sound it goes into
// must share this rate.
constexpr int kRate = 22050;

// Falls to about 37% after 1/rate seconds: a rate of 6 takes 0.17 s, a rate of 60 only 17 ms.
double Decay(double t, double rate) { return std::exp(-t * rate); }

Sound TempleBell() {
    Sound s(kRate, 2, 3.0);
    s.Add(Bell(kRate, 440, 3.0), 0, 0.6, -0.1);
    // About a fifth above the first strike, 10 ms later and on the other side, which widens the
    // bell.
    s.Add(Bell(kRate, 660.5, 2.6), 0.01, 0.3, 0.2);
    Reverb(s, 0.35, 0.9);
    s.Fade(0, 0.3);
    return s;
}

Sound WindChime() {
    Sound s(kRate, 2, 2.2);
    Random rng(2);
    const double notes[] = {2093, 2349, 2637, 3136, 3520};
    // Seven strikes start within the first 0.6 s and ring for 1.4 s, so the last ends by 2.0 s,
    // inside the 2.2 s buffer.
    for (int i = 0; i < 7; ++i)
        s.Add(Bell(kRate, notes[rng.Int(0, 4)], 1.4), rng.Range(0, 0.6), 0.25, rng.Range(-0.7, 0.7));
    Reverb(s, 0.3, 0.6);
    s.Fade(0, 0.3);
    return s;
}

Sound Splash() {
    Sound s(kRate, 2, 1.2);
    Random rng(3);
    // The factor t * 200 ramps up over 5 ms, which keeps the burst from starting with a click.
    s.Add(NoiseBand(kRate, 1.2, 300, 4000, rng, [](double t) { return Decay(t, 6) * std::min(1.0, t * 200); }), 0, 0.8, 0);
    for (int i = 0; i < 6; ++i) {
        // Bubbles: short rising blips.
        std::vector<float> b(size_t(0.05 * kRate));
        const double f0 = rng.Range(600, 1200);
        for (size_t k = 0; k < b.size(); ++k) {
            const double t = double(k) / kRate;
            // The pitch heard is the derivative of the phase, f0 * (1 + 12 * t), not f0 * (1 + 6 *
            // t). A blip from 600 Hz thus reaches 960 Hz at its end, 0.05 s.
            b[k] = float(std::sin(2 * M_PI * f0 * (1 + 6 * t) * t) * Decay(t, 60));
        }
        s.Add(b, 0.1 + rng.Range(0, 0.5), 0.25, rng.Range(-0.5, 0.5));
    }
    Reverb(s, 0.2, 0.5);
    s.Fade(0, 0.2);
    return s;
}

Sound Wave() {
    Sound s(kRate, 2, 3.2);
    Random rng(4);
    // One hump that peaks around the middle and returns to zero at 3.2 s, with a ripple between
    // 0.2 and 1.0 on top. The min keeps the sine from going negative after that time.
    auto swell = [](double t) { return std::sin(M_PI * std::min(1.0, t / 3.2)) * (0.6 + 0.4 * std::sin(t * 5)); };
    s.Add(NoiseBand(kRate, 3.2, 150, 1800, rng, swell), 0, 0.7, -0.3);
    // Starts 0.15 s late, so Add drops its last 0.15 s, where the swell has almost died away.
    s.Add(NoiseBand(kRate, 3.2, 600, 5000, rng, swell), 0.15, 0.35, 0.3);
    s.Fade(0.05, 0.4);
    return s;
}

Sound Door() {
    Sound s(kRate, 2, 0.9);
    Random rng(5);
    s.Add(NoiseBand(kRate, 0.7, 700, 3000, rng, [](double t) { return std::sin(M_PI * t / 0.7) * 0.8; }), 0, 0.5, 0.2);
    // The knock lands at 0.66 s, just before the sliding noise ends at 0.7 s, so the two join
    // without a gap.
    s.Add(Taiko(kRate, 0.2, 220), 0.66, 0.4, 0.2);
    s.Fade(0, 0.05);
    return s;
}

Sound Steps() {
    Sound s(kRate, 2, 2.0);
    // Starts at 0.10, 0.52, 0.94 and 1.36 s. Even steps are lower and to the left, odd ones higher
    // and to the right.
    for (int i = 0; i < 4; ++i) s.Add(Taiko(kRate, 0.18, 160 + (i % 2) * 20), 0.1 + i * 0.42, 0.6, i % 2 ? 0.2 : -0.2);
    Reverb(s, 0.15, 0.3);
    s.Fade(0, 0.1);
    return s;
}

Sound Match() {
    Sound s(kRate, 2, 1.4);
    Random rng(6);
    s.Add(NoiseBand(kRate, 0.25, 2000, 8000, rng, [](double t) { return Decay(t, 18); }), 0, 0.6, 0);
    // Swells to its peak in about 0.17 s while the first burst dies, then fades more slowly.
    s.Add(NoiseBand(kRate, 1.2, 200, 1400, rng, [](double t) { return std::min(1.0, t * 6) * Decay(t, 2.5); }), 0.1, 0.7, 0);
    s.Fade(0, 0.2);
    return s;
}

Sound Thunder() {
    Sound s(kRate, 2, 4.5);
    Random rng(7);
    s.Add(NoiseBand(kRate, 0.4, 800, 6000, rng, [](double t) { return Decay(t, 10); }), 0, 0.5, 0.1);
    // The rumble stays below about 260 Hz and wavers between 0.4 and 1.0 of its decaying level,
    // following the short bright crack above.
    s.Add(NoiseBand(kRate, 4.5, 20, 260, rng, [](double t) { return std::min(1.0, t * 8) * Decay(t, 0.9) * (0.7 + 0.3 * std::sin(t * 9)); }),
          0.02, 1.0, -0.1);
    Reverb(s, 0.3, 1.0);
    s.Fade(0, 0.5);
    return s;
}

Sound Drums() {
    Sound s(kRate, 2, 2.0);
    s.Add(Taiko(kRate, 1.2, 85), 0, 0.9, -0.1);
    s.Add(Taiko(kRate, 1.2, 95), 0.45, 0.7, 0.1);
    Reverb(s, 0.3, 0.9);
    s.Fade(0, 0.2);
    return s;
}

Sound Creak() {
    Sound s(kRate, 2, 1.0);
    std::vector<float> c(size_t(0.8 * kRate));
    double ph = 0;
    for (size_t k = 0; k < c.size(); ++k) {
        const double t = double(k) / kRate;
        // The phase is summed in cycles because the pitch moves: from 180 Hz up to 250 Hz near
        // 0.39 s and back. Computing it as frequency times time would bend the pitch wrongly.
        ph += (180 + 70 * std::sin(t * 4)) / kRate;
        ph -= std::floor(ph);
        // A pulse that is high for a tenth of the cycle. The low level of -0.1 nearly cancels it
        // (0.1 - 0.09 = 0.01 on average), so hardly any constant offset remains.
        c[k] = float((ph < 0.1 ? 1 : -0.1) * std::sin(M_PI * t / 0.8) * 0.5);
    }
    LowPass(c, kRate, 1500);
    s.Add(c, 0.05, 0.8, 0.3);
    Reverb(s, 0.2, 0.4);
    s.Fade(0, 0.1);
    return s;
}

// Ambient loops: made a little longer, then folded so they repeat unseen.
Sound Surf() {
    const double len = 12;
    Sound s(kRate, 2, len + 3);
    Random rng(11);
    for (int i = 0; i < 5; ++i) {
        // Swells start about 2.4 s apart. The last can begin at 10.2 s and its second layer ends
        // by 14.1 s, inside the 15 s buffer, so the whole tail is there to fold.
        const double start = i * len / 5 + rng.Range(0, 0.6);
        auto swell = [](double t) { return std::pow(std::sin(M_PI * std::min(1.0, t / 3.5)), 2); };
        s.Add(NoiseBand(kRate, 3.5, 120, 1500, rng, swell), start, 0.5, rng.Range(-0.6, 0.6));
        s.Add(NoiseBand(kRate, 3.5, 900, 5000, rng, swell), start + 0.4, 0.2, rng.Range(-0.6, 0.6));
    }
    // Folding adds the tail to the start and can raise the peak, so the level is set afterwards.
    s.FoldLoop(len);
    s.Normalise(0.5);
    return s;
}

Sound Rain() {
    const double len = 10;
    Sound s(kRate, 2, len + 1);
    Random rng(12);
    s.Add(NoiseBand(kRate, len + 1, 800, 7000, rng, [](double) { return 0.5; }), 0, 0.5, -0.4);
    // A second run of noise from the same generator, not a copy of the first: the differing sides
    // make the rain sound wide.
    s.Add(NoiseBand(kRate, len + 1, 800, 7000, rng, [](double) { return 0.5; }), 0, 0.5, 0.4);
    for (int i = 0; i < 300; ++i) {
        // Drops on the eaves.
        std::vector<float> d(size_t(0.02 * kRate));
        const double f = rng.Range(1500, 4000);
        for (size_t k = 0; k < d.size(); ++k) d[k] = float(std::sin(2 * M_PI * f * k / kRate) * Decay(double(k) / kRate, 200));
        // A drop may start right up to the loop point; the spare second catches its end, which
        // FoldLoop carries to the beginning.
        s.Add(d, rng.Range(0, len), rng.Range(0.05, 0.2), rng.Range(-1, 1));
    }
    s.FoldLoop(len);
    s.Normalise(0.45);
    return s;
}

Sound NightInsects() {
    const double len = 10;
    Sound s(kRate, 2, len + 2);
    Random rng(13);
    for (int i = 0; i < 60; ++i) {
        std::vector<float> chirp(size_t(0.12 * kRate));
        const double f = rng.Range(4200, 5200);
        for (size_t k = 0; k < chirp.size(); ++k) {
            const double t = double(k) / kRate;
            // The squared sine opens and closes the chirp smoothly over 0.12 s, and the 60 Hz
            // tremolo cuts it into about seven pulses.
            chirp[k] = float(std::sin(2 * M_PI * f * t) * std::pow(std::sin(M_PI * t / 0.12), 2) * (0.5 + 0.5 * std::sin(2 * M_PI * 60 * t)));
        }
        s.Add(chirp, rng.Range(0, len), rng.Range(0.04, 0.1), rng.Range(-0.8, 0.8));
    }
    s.Add(NoiseBand(kRate, len + 2, 100, 900, rng, [](double t) { return 0.25 + 0.15 * std::sin(t * 0.8); }), 0, 0.4, 0);
    s.FoldLoop(len);
    s.Normalise(0.4);
    return s;
}

Sound FestivalCrowd() {
    const double len = 10;
    Sound s(kRate, 2, len + 2);
    Random rng(14);
    s.Add(NoiseBand(kRate, len + 2, 200, 1200, rng, [](double t) { return 0.3 + 0.1 * std::sin(t * 1.3); }), 0, 0.6, 0);
    // One beat a second, at 0 to 9 s. The loop length is a whole number of beats, so the rhythm
    // holds across the repeat.
    for (int i = 0; i < 10; ++i) s.Add(Taiko(kRate, 1.0, 80), i * len / 10, 0.35, -0.5);
    for (int i = 0; i < 16; ++i) s.Add(Bell(kRate, 1760 + rng.Range(-100, 400), 1.0), rng.Range(0, len), 0.05, rng.Range(-1, 1));
    // The reverb has to come before the fold, so that its tail also wraps onto the start.
    Reverb(s, 0.3, 0.9);
    s.FoldLoop(len);
    s.Normalise(0.4);
    return s;
}

}  // namespace

// The table is built on the first call and shared afterwards. MakeSounds derives stream serials
// from the positions, so a new entry in the middle shifts those after it. The "se_" prefix also
// matters: such entries are normalised by MakeSounds, while the ambient loops set their own level.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> list = {
        {"se_bell.ogg", TempleBell},   {"se_chime.ogg", WindChime}, {"se_splash.ogg", Splash},
        {"se_wave.ogg", Wave},         {"se_door.ogg", Door},       {"se_steps.ogg", Steps},
        {"se_match.ogg", Match},       {"se_thunder.ogg", Thunder}, {"se_drum.ogg", Drums},
        {"se_creak.ogg", Creak},       {"env_waves.ogg", Surf},     {"env_rain.ogg", Rain},
        {"env_night.ogg", NightInsects}, {"env_fest.ogg", FestivalCrowd},
    };
    return list;
}
