#include "tools/demobuilder/audio/voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Voice {
    double pitch;     // Hz
    double formants;  // scale of the vowel formants (smaller for a deeper voice)
    double range;     // how far the pitch moves with the intonation
    double breath;    // noise in the voice
    double syllable;  // seconds
};

Voice VoiceOf(const std::string& code) {
    if (code == "aa") return {255, 1.10, 0.22, 0.06, 0.115};
    if (code == "ab") return {228, 1.05, 0.12, 0.22, 0.13};
    if (code == "ga") return {112, 0.84, 0.14, 0.10, 0.14};
    if (code == "ac") return {300, 1.12, 0.25, 0.05, 0.11};
    if (code == "ad") return {205, 1.02, 0.18, 0.12, 0.12};
    if (code == "ba") return {150, 0.90, 0.16, 0.08, 0.13};
    if (code == "bb") return {128, 0.86, 0.12, 0.12, 0.14};
    if (code == "bc") return {270, 1.08, 0.20, 0.08, 0.12};
    return {200, 1.0, 0.15, 0.1, 0.12};
}

// Formants F1, F2, F3 of the five vowels a, i, u, e, o.
const double kVowels[5][3] = {{800, 1300, 2700}, {320, 2600, 3200}, {360, 1500, 2500}, {520, 2200, 2900}, {500, 900, 2600}};

struct Resonator {
    double y1 = 0, y2 = 0;
    double Step(double x, double f, double bw, int rate) {
        const double r = std::exp(-M_PI * bw / rate);
        const double b1 = 2 * r * std::cos(2 * M_PI * f / rate), b2 = -r * r;
        const double y = (1 - r) * x + b1 * y1 + b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Syllable {
    int vowel;
    bool burst;     // a consonant with a puff of noise (k, s, t, h)
    double start, length;
    double accent;  // pitch lift of this syllable
};

}  // namespace

Sound Speak(const std::string& speaker, int characters, int rate, uint32_t seed) {
    const Voice v = VoiceOf(speaker.substr(0, 2));
    Random rng(seed);
    const int count = std::clamp(int(characters * 0.85), 3, 32);
    std::vector<Syllable> syl;
    double t = 0.05;
    for (int i = 0; i < count; ++i) {
        const double len = v.syllable * rng.Range(0.8, 1.25);
        syl.push_back({rng.Int(0, 4), rng.Chance(0.45), t, len, rng.Chance(0.3) ? rng.Range(0.3, 1.0) : 0.0});
        t += len;
        // A short breath between words.
        if (rng.Chance(0.22) && i + 1 < count) t += rng.Range(0.06, 0.14);
    }
    const double total = t + 0.25;
    Sound s(rate, 1, total);
    Resonator f1, f2, f3;
    double phase = 0, noise = 0;
    size_t at = 0;
    for (size_t i = 0; i < s.Frames(); ++i) {
        const double time = double(i) / rate;
        while (at + 1 < syl.size() && time >= syl[at + 1].start) ++at;
        const Syllable& cur = syl[at];
        const Syllable& next = syl[std::min(at + 1, syl.size() - 1)];
        const double inSyl = (time - cur.start) / cur.length;
        // Formants glide from this vowel into the next in the last third.
        const double glide = std::clamp((inSyl - 0.66) * 3, 0.0, 1.0);
        double f[3];
        for (int k = 0; k < 3; ++k) f[k] = v.formants * (kVowels[cur.vowel][k] * (1 - glide) + kVowels[next.vowel][k] * glide);
        // Intonation: the phrase falls gently; accents lift single syllables.
        const double phrase = 1 + v.range * (0.35 - 0.5 * time / total + cur.accent * std::sin(M_PI * std::clamp(inSyl, 0.0, 1.0)) * 0.5);
        const double hz = v.pitch * phrase * (1 + 0.01 * std::sin(time * 37));
        phase += hz / rate;
        phase -= std::floor(phase);
        const double pulse = 1 - 2 * phase;  // a plain saw, softened below
        noise = 0.6 * noise + 0.4 * rng.Range(-1, 1);
        // Loudness of the syllable: a dip at its start for the consonant.
        double amp = 0;
        if (time >= cur.start && time < cur.start + cur.length + 0.02) {
            amp = std::min(1.0, inSyl * 8) * std::min(1.0, (1 - inSyl) * 6 + 0.3);
            if (inSyl < 0.18) amp *= 0.35;
        }
        if (at + 1 == syl.size() && inSyl > 1) amp = std::max(0.0, 1 - (inSyl - 1) * 4);
        double src = pulse * (1 - v.breath) + noise * v.breath;
        double out = f1.Step(src, f[0], 90, rate) * 1.0 + f2.Step(src, f[1], 120, rate) * 0.6 +
                     f3.Step(src, f[2], 170, rate) * 0.3;
        out *= amp;
        if (cur.burst && inSyl < 0.16 && inSyl >= 0) out += noise * 0.35 * std::sin(M_PI * inSyl / 0.16);
        s.left[i] = float(out);
    }
    LowPass(s.left, rate, 5000);
    s.Fade(0.01, 0.08);
    s.Normalise(0.8);
    return s;
}
