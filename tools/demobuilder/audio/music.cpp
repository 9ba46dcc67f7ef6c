// The fourteen music loops "bgm01" to "bgm14" (44.1 kHz stereo, as the
// music channel plays them): each is an eight-bar piece composed from a
// chord progression, with a pentatonic melody, arpeggios, pad and bass in
// the instruments its mood asks for, folded into a seamless loop.
#include "tools/demobuilder/audio/music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/demobuilder/audio/synth.h"

namespace {

enum Parts : unsigned {
    kPluck = 1,
    kBell = 2,
    kPad = 4,
    kFlute = 8,
    kBass = 16,
    kTaiko = 32,
    kShaker = 64,
};

struct Piece {
    int bpm;
    int root;  // MIDI note of the key's tonic (octave 4)
    bool minor;
    int chords[8];  // scale degree of each bar's chord, 0 = tonic
    unsigned parts;
    int arpeggio;  // pattern number
};

// In order: bgm01 .. bgm14 (the music room lists their titles).
const Piece kPieces[14] = {
    {76, 65, false, {0, 5, 3, 4, 0, 5, 3, 4}, kPluck | kPad | kFlute | kBass, 0},          // 灯の港
    {68, 62, false, {0, 3, 0, 4, 5, 3, 1, 4}, kBell | kPad | kPluck, 1},                   // 潮騒の朝
    {96, 67, false, {0, 4, 5, 3, 0, 4, 3, 4}, kPluck | kShaker | kBass | kFlute, 2},       // 灯籠通り
    {84, 60, false, {0, 3, 1, 4, 0, 3, 4, 0}, kPluck | kBass | kPad, 0},                   // 工房の午後
    {60, 69, true, {0, 5, 3, 4, 0, 5, 6, 4}, kPad | kBell, 1},                             // 月の海
    {72, 62, true, {0, 0, 5, 4, 0, 0, 5, 6}, kPad | kTaiko | kBass, 2},                    // 嵐の前
    {64, 64, true, {0, 3, 5, 4, 0, 3, 4, 0}, kPluck | kPad, 1},                            // 夜の雨
    {66, 62, false, {5, 3, 0, 4, 5, 3, 1, 4}, kFlute | kPluck | kPad, 1},                  // 澪のうた
    {80, 63, false, {0, 2, 3, 4, 0, 2, 3, 0}, kPluck | kFlute | kPad | kBass, 0},          // 灯のうた
    {90, 65, false, {0, 3, 4, 0, 5, 3, 4, 0}, kPluck | kBass | kShaker, 2},                // 帰り道
    {100, 67, false, {0, 0, 3, 4, 0, 0, 3, 0}, kFlute | kTaiko | kShaker | kPluck, 2},     // 灯流し
    {62, 60, true, {0, 5, 2, 6, 0, 5, 3, 4}, kPad | kBell | kFlute, 1},                    // 潮の彼方
    {72, 62, false, {3, 4, 0, 5, 3, 4, 0, 0}, kBell | kPad | kPluck, 1},                   // 夜明け
    {70, 65, false, {0, 5, 3, 4, 0, 5, 3, 0}, kPluck | kPad | kFlute | kBass | kBell, 0},  // 還る灯
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int ScaleNote(const Piece& p, int degree) {
    const int* s = p.minor ? kMinor : kMajor;
    const int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return p.root + s[degree - oct * 7] + 12 * oct;
}

// The melody keeps to the five notes of the key's pentatonic.
bool Pentatonic(const Piece& p, int degree) {
    const int d = ((degree % 7) + 7) % 7;
    return p.minor ? (d != 1 && d != 5) : (d != 3 && d != 6);
}

const int kArp[3][8] = {{0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 3, 2, 1, 2, 3, 4}, {0, 2, 1, 2, 0, 2, 1, 3}};

// Rhythms of a melody bar: start beat and length, in beats.
struct NoteSpan {
    double start, length;
};
const std::vector<NoteSpan> kRhythms[4] = {
    {{0, 1.5}, {1.5, 0.5}, {2, 2}},
    {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
    {{0, 2}, {2, 1}, {3, 1}},
    {{0.5, 0.5}, {1, 1}, {2, 1}, {3, 1}},
};

// lengthSeconds: the eight bars' length when it must be exact (0: by the
// piece's tempo).
Sound Compose(int index, double lengthSeconds = 0) {
    const Piece& p = kPieces[index];
    Random rng(uint32_t(1000 + index * 77));
    const double beat = lengthSeconds > 0 ? lengthSeconds / 32 : 60.0 / p.bpm, bar = beat * 4;
    const double length = bar * 8;
    Sound s(44100, 2, length + 5);
    // Melody: bars 1-4 made freely, 5-8 repeat them and come home.
    std::vector<int> melody[8];
    int rhythmOf[8];
    int degree = 7;
    for (int b = 0; b < 4; ++b) {
        rhythmOf[b] = rng.Int(0, 3);
        const auto& rhythm = kRhythms[rhythmOf[b]];
        for (size_t k = 0; k < rhythm.size(); ++k) {
            if (k == 0) {
                // Strong beats land on a chord tone near where we are.
                const int chordRoot = p.chords[b] + 7;
                int best = chordRoot;
                for (int t = 0; t < 3; ++t)
                    for (int o = -7; o <= 7; o += 7) {
                        const int cand = chordRoot + 2 * t + o;
                        if (std::abs(cand - degree) < std::abs(best - degree)) best = cand;
                    }
                degree = best;
            } else {
                do degree += rng.Int(-2, 2);
                while (!Pentatonic(p, degree));
                degree = std::clamp(degree, 3, 13);
            }
            melody[b].push_back(degree);
        }
    }
    for (int b = 4; b < 8; ++b) {
        melody[b] = melody[b - 4];
        rhythmOf[b] = rhythmOf[b - 4];
    }
    for (int b = 0; b < 8; ++b) {
        const double t0 = b * bar;
        const int chord = p.chords[b];
        const int tones[5] = {ScaleNote(p, chord), ScaleNote(p, chord + 2), ScaleNote(p, chord + 4),
                              ScaleNote(p, chord + 7), ScaleNote(p, chord + 9)};
        if (p.parts & kPad)
            for (int k = 0; k < 3; ++k) s.Add(Pad(44100, MidiToHz(tones[k] - 12), bar + 0.8, 0.6), t0, 0.09, -0.4 + 0.4 * k);
        if (p.parts & kBass) {
            s.Add(Bass(44100, MidiToHz(tones[0] - 24), beat * 1.8), t0, 0.32, 0);
            s.Add(Bass(44100, MidiToHz(tones[b % 2 ? 2 : 0] - 24), beat * 1.8), t0 + 2 * beat, 0.26, 0);
        }
        if (p.parts & kPluck)
            for (int k = 0; k < 8; ++k)
                s.Add(Pluck(44100, MidiToHz(tones[kArp[p.arpeggio][k]]), 1.6, 0.6, rng), t0 + k * beat / 2,
                      k == 0 ? 0.22 : 0.15, k % 2 ? 0.35 : -0.35);
        if ((p.parts & kBell) && b % 2 == 0) s.Add(Bell(44100, MidiToHz(tones[2] + 12), 3.0), t0, 0.12, 0.5);
        if (p.parts & kTaiko) {
            s.Add(Taiko(44100, 1.2, 90), t0, 0.5, 0);
            s.Add(Taiko(44100, 1.2, 110), t0 + 2 * beat, 0.35, 0.1);
            if (b % 2) s.Add(Taiko(44100, 1.0, 120), t0 + 3.5 * beat, 0.25, -0.1);
        }
        if (p.parts & kShaker)
            for (int k = 0; k < 8; ++k) s.Add(Shaker(44100, 0.15, rng), t0 + k * beat / 2, k % 2 ? 0.05 : 0.09, 0.3);
        if (p.parts & kFlute) {
            const auto& rhythm = kRhythms[rhythmOf[b]];
            const size_t notes = melody[b].size();
            for (size_t k = 0; k < notes; ++k) {
                int d = melody[b][k];
                double len = rhythm[k].length;
                // The last bar ends on the tonic and holds it.
                if (b == 7 && k + 1 == notes) {
                    d = 7;
                    len = 4 - rhythm[k].start;
                }
                s.Add(Flute(44100, MidiToHz(ScaleNote(p, d) + 12), len * beat + 0.1, rng), t0 + rhythm[k].start * beat,
                      0.16, 0.1);
            }
        } else if (p.parts & kPluck) {
            // Without a flute the melody is a higher, brighter string.
            const auto& rhythm = kRhythms[rhythmOf[b]];
            for (size_t k = 0; k < melody[b].size(); ++k)
                s.Add(Pluck(44100, MidiToHz(ScaleNote(p, melody[b][k]) + 12), 2.0, 0.9, rng),
                      t0 + rhythm[k].start * beat, 0.13, 0.15);
        }
    }
    Reverb(s, 0.3, 0.8);
    s.FoldLoop(length);
    s.Normalise(0.7);
    return s;
}

// "bgm05" has the engine's loop points: in loop mode it jumps from its loop
// end, sample 3,990,756, back to its loop start, 39,399. It is a short
// bell intro, the piece three times over exactly the loop's length (so the
// jump back is seamless) and a closing bar heard only when played once.
constexpr size_t kLoopStart = 39399, kLoopEnd = 3990756;

Sound LoopedPiece(int index) {
    const size_t round = (kLoopEnd - kLoopStart) / 3;
    const Sound piece = Compose(index, (double(round) + 0.5) / 44100);
    const size_t tail = 2 * 44100;
    Sound s(44100, 2, double(kLoopEnd + tail) / 44100);
    s.left.assign(kLoopEnd + tail, 0.0f);
    s.right.assign(kLoopEnd + tail, 0.0f);
    for (size_t i = kLoopStart; i < kLoopEnd + tail; ++i) {
        const size_t k = (i - kLoopStart) % piece.Frames();
        // The closing bar fades out after the loop end.
        const float g = i < kLoopEnd ? 1.0f : float(kLoopEnd + tail - i) / float(tail);
        s.left[i] = piece.left[k] * g;
        s.right[i] = piece.right[k] * g;
    }
    const std::vector<float> chime = Bell(44100, MidiToHz(kPieces[index].root + 12), double(kLoopStart) / 44100 + 1.0);
    s.Add(chime, 0, 0.25, 0);
    return s;
}

}  // namespace

int MusicCount() { return 14; }

Sound MakeMusic(int index, std::string& file) {
    char name[32];
    std::snprintf(name, sizeof name, "bgm%02d.ogg", index + 1);
    file = name;
    return index == 4 ? LoopedPiece(index) : Compose(index);
}
