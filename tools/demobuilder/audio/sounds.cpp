/*
 * Makes the sounds as a list of independent jobs, one per file, and spreads them over threads.
 * Each job synthesises a Sound, encodes it and hands the bytes to the GameFolder under "bgm", "se"
 * or "cv". The jobs share that folder object, so its Sound and Fail methods have to cope with
 * simultaneous calls.
 */
#include "tools/demobuilder/audio/sounds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "tools/demobuilder/audio/music.h"
#include "tools/demobuilder/audio/oggwriter.h"
#include "tools/demobuilder/audio/sfx.h"
#include "tools/demobuilder/audio/voices.h"

namespace {

// The screens' speakers, each with clips 0 to 7 ("aa_sys00" ...): clip 0
// greets at start-up, the others answer the save, load and prompt screens.
const char* const kSystemSpeakers[] = {"aa", "ab", "ac", "ad", "ba", "bb", "bc"};

// The atomic counter gives each index to exactly one worker. The caller works too: 4 threads means
// 3 started, while 0 or 1 runs everything here. Joining before the return keeps the captured
// references valid.
void RunAll(const std::vector<std::function<void()>>& tasks, unsigned threads) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < tasks.size();) tasks[i]();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

void Write(GameFolder& out, const char* folder, const std::string& file, const Sound& s, float quality, uint32_t serial) {
    std::vector<uint8_t> ogg = EncodeOgg(s, quality, serial);
    if (ogg.empty()) return out.Fail(file + ": the Vorbis encoder refused the sound");
    out.Sound(folder, file, ogg);
}

// The effect channels take stereo: the mono murmur in the middle.
Sound Stereo(const Sound& mono) {
    Sound s(mono.rate, 2, double(mono.Frames()) / mono.rate);
    s.Add(mono.left, 0, 1.0, 0);
    return s;
}

}  // namespace

// True means that the jobs ran; a sound that failed to encode is reported only through out.Fail.
bool MakeSounds(GameFolder& out, const std::vector<VoiceCue>& voices, unsigned threads) {
    if (!CanEncodeOgg()) {
        std::fprintf(stderr, "demobuilder: built without libvorbisenc: no sounds\n");
        return false;
    }
    // Jobs run after these loops have ended, so they capture the counters by value.
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < MusicCount(); ++i)
        tasks.push_back([&out, i] {
            std::string file;
            Sound s = MakeMusic(i, file);
            Write(out, "bgm", file, s, -0.1f, uint32_t(100 + i));
        });
    for (size_t i = 0; i < Effects().size(); ++i)
        tasks.push_back([&out, i] {
            const Effect& e = Effects()[i];
            Sound s = e.make();
            // One-shot effects at one loudness; ambient loops stay quieter.
            if (std::string(e.file).rfind("se_", 0) == 0) s.Normalise(0.75);
            Write(out, "se", e.file, s, 0.0f, uint32_t(200 + i));
        });
    for (size_t k = 0; k < std::size(kSystemSpeakers); ++k)
        for (int clip = 0; clip < 8; ++clip)
            tasks.push_back([&out, k, clip] {
                const std::string file = std::string(kSystemSpeakers[k]) + "_sys0" + char('0' + clip) + ".ogg";
                // Higher clips speak longer, from 6 to 13 characters, and k * 16 + clip gives each
                // its own seed.
                Sound s = Stereo(Speak(kSystemSpeakers[k], 6 + clip, 22050, uint32_t(k * 16 + clip)));
                // Serials here run from 300 to 355, below the voices' 1000.
                Write(out, "se", file, s, 0.0f, uint32_t(300 + k * 8 + size_t(clip)));
            });
    for (size_t i = 0; i < voices.size(); ++i)
        tasks.push_back([&out, &voices, i] {
            const VoiceCue& v = voices[i];
            // The first two characters of the file name choose the voice.
            Sound s = Speak(v.file.substr(0, 2), v.characters, 44100, uint32_t(1000 + i * 7));
            Write(out, "cv", v.file + ".ogg", s, 0.0f, uint32_t(1000 + i));
        });
    RunAll(tasks, threads);
    return true;
}
