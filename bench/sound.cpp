// The sound side's two costs: mixing all 19 channels for one second of
// output (the "core_share" counter is the CPU time of that second as a
// fraction of a second: under 0.01 means under 1 % of a core), at the
// channels' own rate and converted to a 48 kHz card; and decoding one
// second of Vorbis music as the refill does.
#include <benchmark/benchmark.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/sound/entrystream.h"
#include "engine/sound/mixer.h"
#include "engine/sound/oggdecoder.h"
#include "engine/sound/soundbuffer.h"

namespace {

// Nobody refills: the notifications go nowhere.
class NoNotify final : public ISoundNotify {
public:
    void OnPosition(int) override {}
};

// Each iteration mixes one second of stereo output at the rate given by the benchmark argument.
// Locals are destroyed in reverse, so the mixer goes before the buffers it was pointed at, and the
// buffers before notify.
void MixAllChannels(benchmark::State& state) {
    const int rate = int(state.range(0));
    NoNotify notify;
    CSoundBuffer buffers[kSoundChannelCount];
    CMixer mixer;
    for (int i = 0; i < kSoundChannelCount; ++i) {
        buffers[i].Create(FormatOfChannel(i), &notify);
        // Both halves get a sawtooth from -10000 to 9999, offset by 911 per channel so the
        // channels carry different samples. Channel 1 starts at 911 - 10000 = -9089.
        for (int h = 0; h < 2; ++h) {
            auto* s = reinterpret_cast<int16_t*>(buffers[i].Half(h));
            for (size_t k = 0; k < buffers[i].HalfBytes() / 2; ++k) s[k] = int16_t((k * 37 + size_t(i) * 911) % 20000 - 10000);
        }
        buffers[i].SetVolume(-600);
        buffers[i].Play();
        mixer.SetBuffer(i, &buffers[i]);
    }
    // Two 16-bit samples per frame: at 48000 this is 96000 samples for the second.
    std::vector<int16_t> out(size_t(rate) * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), size_t(rate), rate);
        benchmark::DoNotOptimize(out.data());
    }
    // kIsRate divides the iterations by CPU time and kInvert flips the result into CPU seconds per
    // iteration. 100 iterations in 0.5 s give 200 per second, shown as 0.005.
    state.counters["core_share"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixAllChannels)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// Eight seconds of a two-voice chord, encoded once.
std::vector<uint8_t> EncodeChord() {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, 44100, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet h[3];
    vorbis_analysis_headerout(&vd, &vc, &h[0], &h[1], &h[2]);
    for (ogg_packet& p : h) ogg_stream_packetin(&os, &p);
    ogg_page og;
    // The page points into memory owned by the Ogg stream, so it is copied out before the next
    // call on that stream. The flush below forces the header packets onto pages of their own,
    // since Vorbis audio must begin on a fresh page.
    auto emit = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) emit();
    const int total = 44100 * 8;
    bool eos = false;
    for (int at = 0; !eos;) {
        // The 352800 samples go in as 344 chunks of 1024 and a last one of 544. After that n is 0,
        // and the loop keeps going until the end-of-stream page is out.
        const int n = std::min(1024, total - at);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                const double t = double(at + i) / 44100;
                buf[0][i] = float(0.3 * std::sin(2 * M_PI * 220 * t) + 0.1 * std::sin(2 * M_PI * 1320 * t));
                buf[1][i] = float(0.3 * std::sin(2 * M_PI * 330 * t) + 0.1 * std::sin(2 * M_PI * 990 * t));
            }
            at += n;
        }
        // Writing 0 samples tells libvorbis the input has ended. Without it no packet would carry
        // the end mark and eos would stay false.
        vorbis_analysis_wrote(&vd, n > 0 ? n : 0);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet p;
            while (vorbis_bitrate_flushpacket(&vd, &p)) {
                ogg_stream_packetin(&os, &p);
                // A page comes out only once it is full, or when the last packet closes the
                // stream.
                while (ogg_stream_pageout(&os, &og)) {
                    emit();
                    eos = eos || ogg_page_eos(&og);
                }
            }
        }
    }
    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void DecodeOggSecond(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "bench_sound_chord.ogg").string();
    const std::vector<uint8_t> ogg = EncodeChord();
    // The temporary stream closes at the end of this statement, so all bytes are written before
    // the file is opened for reading.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    CEntryStream stream;
    COggDecoder decoder;
    if (!stream.OpenFile(path) || decoder.Open(std::move(stream)) != 0) {
        state.SkipWithError("the test file did not open");
        return;
    }
    // One second of 16-bit stereo at 44100 Hz, 176400 bytes.
    std::vector<uint8_t> half(44100 * 4);
    for (auto _ : state) {
        // A short read means the music has run out. The rewind is kept off the clock, and without
        // it the later iterations would have nothing left to decode.
        if (decoder.Read(half.data(), half.size(), false) < half.size()) {
            state.PauseTiming();
            decoder.Seek(0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(half.data());
    }
    state.counters["core_share"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The decoder lets go of the file before it is deleted, as some systems refuse to remove an
    // open file.
    decoder.Close();
    std::filesystem::remove(path);
}
BENCHMARK(DecodeOggSecond)->Unit(benchmark::kMillisecond);

}  // namespace
