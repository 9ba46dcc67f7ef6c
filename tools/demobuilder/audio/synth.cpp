/*
 * Synthesises sound by arithmetic on float buffers. The instruments return mono notes, Sound::Add
 * mixes them into a Sound at a time and position, and the reverb, fold, fade and level steps then
 * rework that Sound in place. Samples may exceed 1 while mixing, so Normalise belongs after the
 * steps that change the peak. Seconds become sample counts by truncation.
 */
#include "tools/demobuilder/audio/synth.h"

#include <algorithm>
#include <cmath>

Sound::Sound(int r, int ch, double seconds) : rate(r), channels(ch) {
    const size_t n = size_t(std::max(0.0, seconds) * r);
    left.assign(n, 0.0f);
    if (ch == 2) right.assign(n, 0.0f);
}

// A negative start is moved to 0, and whatever runs past the end is dropped: the buffer never
// grows.
void Sound::Add(const std::vector<float>& mono, double start, double gain, double pan) {
    const size_t at = size_t(std::max(0.0, start) * rate);
    // Equal-power panning.
    const double a = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    // The squares of cosine and sine sum to 1, so loudness holds as the pan moves: the centre
    // gives 0.707 on both sides, -1 gives 1 and 0. Mono ignores the pan and takes the full gain.
    const float gl = float(gain * (channels == 2 ? std::cos(a) : 1.0));
    const float gr = float(gain * std::sin(a));
    for (size_t i = 0; i < mono.size(); ++i) {
        const size_t k = at + i;
        if (k >= left.size()) break;
        left[k] += mono[i] * gl;
        if (channels == 2) right[k] += mono[i] * gr;
    }
}

void Sound::Normalise(double peak) {
    // The tiny floor avoids a division by zero on silence. One gain serves both channels, which
    // preserves the stereo balance.
    float m = 1e-6f;
    for (float v : left) m = std::max(m, std::fabs(v));
    for (float v : right) m = std::max(m, std::fabs(v));
    const float g = float(peak / m);
    for (float& v : left) v *= g;
    for (float& v : right) v *= g;
}

void Sound::FoldLoop(double seconds) {
    const size_t n = size_t(seconds * rate);
    // With nothing beyond the loop point there is no tail to fold, and the sound keeps its length.
    if (n == 0 || n >= left.size()) return;
    for (size_t i = n; i < left.size(); ++i) {
        // The modulo lets a tail longer than the loop wrap more than once: with n = 100, sample
        // 230 lands on 30.
        left[(i - n) % n] += left[i];
        if (channels == 2) right[(i - n) % n] += right[i];
    }
    left.resize(n);
    if (channels == 2) right.resize(n);
}

void Sound::Fade(double in, double out) {
    const size_t n = left.size();
    const size_t fi = size_t(in * rate), fo = size_t(out * rate);
    for (size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fi) g = double(i) / double(fi);
        // With 10 samples and fo = 4, the last three get 3/4, 2/4 and 1/4. Where the fades overlap
        // the smaller gain wins, and a zero length never reaches its division.
        if (i + fo > n) g = std::min(g, double(n - i) / double(fo));
        left[i] *= float(g);
        if (channels == 2) right[i] *= float(g);
    }
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz. Fractions are allowed.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<float> Pluck(int rate, double hz, double seconds, double brightness, Random& rng) {
    // Karplus-Strong: a burst of noise circulating in a delay line, softened
    // a little on each pass, like a koto or harp string.
    const size_t n = size_t(seconds * rate);
    // The delay is a whole number of samples, so the pitch is approximate: 440 Hz at 44100 gives
    // 100. The minimum of 2 covers very high notes.
    const size_t period = std::max<size_t>(2, size_t(rate / hz));
    std::vector<float> line(period);
    for (float& v : line) v = float(rng.Range(-1, 1));
    std::vector<float> out(n);
    // Half, because two neighbouring samples are summed, times a loss per pass: 0.985 at
    // brightness 0 and 0.997 at 1. The product must stay below 0.5, that is brightness below 1.25,
    // or the string would not die away.
    const float keep = float(0.5 * (0.985 + 0.012 * brightness));
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i % period;
        const float v = line[k];
        out[i] = v;
        line[k] = keep * (v + prev);
        prev = v;
    }
    // A quick release at the end avoids a click.
    const size_t rel = std::min<size_t>(n, size_t(0.05 * rate));
    for (size_t i = 0; i < rel; ++i) out[n - 1 - i] *= float(double(i) / double(rel));
    return out;
}

std::vector<float> Bell(int rate, double hz, double seconds) {
    // Two-operator FM with an inharmonic ratio and a decaying index.
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double env = std::exp(-t * 2.2) * std::min(1.0, t * 400);
        // The modulation fades faster than the loudness, so the strike is bright and the ringing
        // tail grows purer.
        const double index = 2.5 * std::exp(-t * 3.5);
        const double mod = index * std::sin(2 * M_PI * hz * 3.5 * t);
        out[i] = float(env * (0.8 * std::sin(2 * M_PI * hz * t + mod) + 0.2 * std::sin(2 * M_PI * hz * 2.01 * t)));
    }
    return out;
}

std::vector<float> Pad(int rate, double hz, double seconds, double attack) {
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    const double detune[3] = {0.997, 1.0, 1.004};
    // Different starting phases and slight detuning keep the three voices from moving in step,
    // which gives a slow beating.
    double phase[3] = {0, 0.3, 0.7};
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            phase[k] += 2 * M_PI * hz * detune[k] / rate;
            // A soft triangle-like tone: the fundamental with its third and
            // fifth partials, sin 3x and sin 5x from sin x.
            const double s1 = std::sin(phase[k]), s2 = s1 * s1;
            const double s3 = s1 * (3 - 4 * s2), s5 = s1 * (5 - 20 * s2 + 16 * s2 * s2);
            v += s1 + s3 / 9 + s5 / 25;
        }
        // The release lasts as long as the attack but at least 0.3 s: a 2 s note with an attack of
        // 0.1 starts to fall at 1.7 s.
        const double env = std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / std::max(0.3, attack));
        out[i] = float(v / 3 * env);
    }
    LowPass(out, rate, 1800);
    return out;
}

std::vector<float> Flute(int rate, double hz, double seconds, Random& rng) {
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    float noise = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The vibrato eases in over the first third of a second.
        const double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t * 3);
        const double ph = 2 * M_PI * hz * vib * t;
        // Smoothing the white noise leaves a soft breath under the tone.
        noise = 0.92f * noise + 0.08f * float(rng.Range(-1, 1));
        const double env = std::min(1.0, t / 0.08) * std::min(1.0, (seconds - t) / 0.12);
        out[i] = float(env * (std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph) + 0.9 * noise));
    }
    return out;
}

std::vector<float> Bass(int rate, double hz, double seconds) {
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double env = std::exp(-t * 1.6) * std::min(1.0, t * 200) * std::min(1.0, (seconds - t) / 0.05);
        const double v = std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t);
        // The envelope is applied after tanh, so the saturation colours the note equally while it
        // decays, and the result stays within 1.
        out[i] = float(env * std::tanh(1.5 * v));
    }
    return out;
}

std::vector<float> Taiko(int rate, double seconds, double pitch) {
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    // Seeding from the pitch gives equal drums the same attack noise.
    Random rng(uint32_t(pitch * 10));
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double f = pitch * (0.55 + 0.45 * std::exp(-t * 18));
        // The pitch drops from its full value towards 55% of it (85 Hz to about 47 Hz), so the
        // phase has to be accumulated step by step.
        ph += 2 * M_PI * f / rate;
        const double env = std::exp(-t * 7);
        out[i] = float(env * std::sin(ph) + std::exp(-t * 60) * rng.Range(-0.4, 0.4));
    }
    return out;
}

std::vector<float> Shaker(int rate, double seconds, Random& rng) {
    // The upper limit of 0 leaves the top open.
    return NoiseBand(rate, seconds, 5000, 0, rng, [](double t) { return std::exp(-t * 40) * std::min(1.0, t * 800); });
}

std::vector<float> NoiseBand(int rate, double seconds, double low, double high, Random& rng,
                             const std::function<double(double t)>& amplitude) {
    const size_t n = size_t(seconds * rate);
    std::vector<float> out(n);
    // Two one-pole filters: high-pass at `low`, low-pass at `high`.
    const double ah = low > 0 ? std::exp(-2 * M_PI * low / rate) : 0;
    const double al = high > 0 ? std::exp(-2 * M_PI * high / rate) : 0;
    double lpIn = 0, hp = 0, prevX = 0, lp = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = rng.Range(-1, 1);
        // Feeding back only the change in the input removes what is steady or slow. prevX must be
        // updated after this line, or the difference would be zero.
        hp = low > 0 ? ah * (hp + x - prevX) : x;
        prevX = x;
        lpIn = hp;
        lp = high > 0 ? (1 - al) * lpIn + al * lp : lpIn;
        // The amplitude comes after the filters, so they cannot smear a sharp attack.
        out[i] = float(lp * amplitude(double(i) / rate));
    }
    return out;
}

void LowPass(std::vector<float>& x, int rate, double hz) {
    const double a = std::exp(-2 * M_PI * hz / rate);
    double y = 0;
    for (float& v : x) {
        // The weights sum to 1, so slow signals pass at their own level.
        y = (1 - a) * v + a * y;
        v = float(y);
    }
}

namespace {

// An echo loop with a low-pass in its feedback, so high tones die sooner than low ones. Nothing
// comes out until one full delay has passed. The buffer must not be empty, since the position is
// taken modulo its size.
struct Comb {
    std::vector<float> buf;
    size_t at = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
        const float y = buf[at];
        store = y * (1 - damp) + store * damp;
        buf[at] = x + store * feedback;
        at = (at + 1) % buf.size();
        return y;
    }
};

// Spreads one sample into a train of echoes: an input of 1 gives -1, then 1, 0.5, 0.25 and so on,
// one delay apart. The buffer must not be empty here either.
struct AllPass {
    std::vector<float> buf;
    size_t at = 0;
    float Process(float x) {
        const float b = buf[at];
        const float y = -x + b;
        buf[at] = x + b * 0.5f;
        at = (at + 1) % buf.size();
        return y;
    }
};

void ReverbChannel(std::vector<float>& x, int rate, double wet, double size, int spread) {
    // Delays of the classic room, scaled from 44.1 kHz, the right channel a
    // few samples longer.
    const int combs[4] = {1116, 1188, 1277, 1356};
    const int passes[2] = {556, 441};
    std::vector<Comb> c(4);
    std::vector<AllPass> a(2);
    const double scale = rate / 44100.0;
    // At 22050 Hz and size 0.9, the first left delay is 1116 * 0.5 * 1.32, or 736 samples, about
    // 33 ms.
    for (int i = 0; i < 4; ++i) c[size_t(i)].buf.assign(size_t((combs[i] + spread) * scale * (0.6 + 0.8 * size)), 0.f);
    for (int i = 0; i < 2; ++i) a[size_t(i)].buf.assign(size_t((passes[i] + spread) * scale), 0.f);
    // Size 1 gives 0.95. It must stay below 1, so size below 1.2, or the echoes would never fade.
    const float feedback = float(0.7 + 0.25 * size), damp = 0.35f;
    for (float& v : x) {
        float sum = 0;
        // The combs run side by side on a quarter of the input each; the all-passes then follow
        // one after the other to thicken their sum.
        for (Comb& k : c) sum += k.Process(v * 0.25f, feedback, damp);
        for (AllPass& p : a) sum = p.Process(sum);
        v = float(v * (1 - wet) + sum * wet);
    }
}

}  // namespace

// The sound is not lengthened, so callers need spare time at its end for the tail. The channels
// are processed separately, and their different delays make the room sound wide.
void Reverb(Sound& s, double wet, double size) {
    ReverbChannel(s.left, s.rate, wet, size, 0);
    if (s.channels == 2) ReverbChannel(s.right, s.rate, wet, size, 23);
}
