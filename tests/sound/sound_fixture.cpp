#include "sound_fixture.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/clock.h"
#include "platform/msgbox.h"

namespace soundtest {
namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

std::mutex g_PostedMutex;

}  // namespace

Pcm Ramp(int rate, int channels, size_t frames) {
    Pcm p{rate, channels, {}};
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) p.samples.push_back(int16_t((f % 32768) - 16384 + c * 7));
    return p;
}

std::vector<uint8_t> WavBytes(const Pcm& pcm, int bits) {
    const uint32_t bytesPerSample = uint32_t(bits / 8);
    const uint32_t data = uint32_t(pcm.samples.size()) * bytesPerSample;
    std::vector<uint8_t> b;
    PutId(b, "RIFF");
    Put32(b, 4 + 24 + 8 + data);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint16_t(pcm.channels));
    Put32(b, uint32_t(pcm.rate));
    Put32(b, uint32_t(pcm.rate) * uint32_t(pcm.channels) * bytesPerSample);
    Put16(b, uint16_t(pcm.channels * int(bytesPerSample)));
    Put16(b, uint16_t(bits));
    PutId(b, "data");
    Put32(b, data);
    for (int16_t s : pcm.samples) {
        if (bits == 8) b.push_back(uint8_t((s >> 8) + 128));
        else Put16(b, uint16_t(s));
    }
    return b;
}

std::vector<uint8_t> OggBytes(const Pcm& pcm) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, 0.0f) != 0) return out;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    auto emit = [&] { out.insert(out.end(), og.header, og.header + og.header_len), out.insert(out.end(), og.body, og.body + og.body_len); };
    while (ogg_stream_flush(&os, &og)) emit();
    size_t at = 0;
    const size_t frames = pcm.Frames();
    bool eos = false;
    while (!eos) {
        const size_t n = std::min<size_t>(1024, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < pcm.channels; ++c)
                    buf[c][f] = pcm.samples[(at + f) * size_t(pcm.channels) + size_t(c)] / 32768.0f;
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    emit();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

Pcm DecodeOgg(const std::vector<uint8_t>& ogg) {
    Pcm p;
    OggVorbis_File vf;
    // ov_open_memory is not in every libvorbisfile: a temporary file.
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() / ("tav_decode_" + std::to_string(::getpid()));
    std::ofstream(tmp, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    if (ov_fopen(tmp.c_str(), &vf) != 0) return p;
    p.rate = int(ov_info(&vf, -1)->rate);
    p.channels = ov_info(&vf, -1)->channels;
    char buf[4096];
    int section;
    long got;
    while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
        const size_t n = size_t(got) / 2;
        const size_t at = p.samples.size();
        p.samples.resize(at + n);
        std::memcpy(p.samples.data() + at, buf, size_t(got));
    }
    ov_clear(&vf);
    std::filesystem::remove(tmp);
    return p;
}

void SoundTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    game = std::filesystem::temp_directory_path() /
           ("tav_sound_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(game);
    std::filesystem::create_directories(game);
    SetEngineClock(&clock);
    boxes.SetEcho(false);
    plat::SetMessageBoxes(&boxes);
    SettingsRecord& s = settings.Current();
    s.musicLevel = s.voiceLevel = s.effectLevel = 0;  // full volume: samples pass unchanged
    s.soundFade = 1;
    s.voiceDucking = 0;
}

void SoundTest::TearDown() {
    sound.ShutdownSound();
    plat::SetMessageBoxes(nullptr);
    SetEngineClock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(game, ec);
}

void SoundTest::Put(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(game / folder);
    std::ofstream(game / folder / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SoundTest::Pack(const std::string& archive,
                     const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries, CArc& arc) {
    const uint32_t dirSize = uint32_t(entries.size() * 40);
    std::vector<uint8_t> b(273, 0);
    for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t((273 + dirSize) >> (8 * i));
    for (int i = 0; i < 4; ++i) b[8 + size_t(i)] = uint8_t(dirSize >> (8 * i));
    uint32_t offset = 0;
    for (const auto& [name, bytes] : entries) {
        char field[32] = {};
        std::memcpy(field, name.data(), std::min<size_t>(31, name.size()));
        b.insert(b.end(), field, field + 32);
        Put32(b, offset);
        Put32(b, uint32_t(bytes.size()));
        offset += uint32_t(bytes.size());
    }
    for (const auto& e : entries) b.insert(b.end(), e.second.begin(), e.second.end());
    std::ofstream(game / archive, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    ASSERT_EQ(arc.Open((game / archive).string(), 0), 1);
}

void SoundTest::Init(const MusicLoop* loops) {
    SoundSetup setup;
    setup.gameFolder = game.string();
    setup.settings = &settings.Current();
    setup.device = &device;
    setup.music = {&music, (game / "BGM.AOS").string()};
    setup.effects = {&effects, (game / "SE.AOS").string()};
    setup.voices = {&voices, (game / "CV.AOS").string()};
    setup.postEnded = [this](int channel) {
        std::lock_guard<std::mutex> lock(g_PostedMutex);
        posted.push_back(channel);
    };
    setup.loops = loops;
    ASSERT_EQ(sound.InitSound(setup), 1);
    sound.SetHost(&host);
}

void SoundTest::Run(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
        clock.Advance(1);
        sound.UpdateSound();
        for (;;) {
            int channel;
            {
                std::lock_guard<std::mutex> lock(g_PostedMutex);
                if (posted.empty()) break;
                channel = posted.front();
                posted.pop_front();
            }
            ended.push_back(channel);
            sound.OnChannelEnded(channel);
        }
    }
}

int SoundTest::Ends(int channel) const {
    int n = 0;
    for (int c : ended) n += c == channel;
    return n;
}

std::vector<std::string> SoundTest::Messages() const {
    std::vector<std::string> out;
    for (const auto& r : boxes.Records()) out.push_back("[" + r.title + "] " + r.text);
    return out;
}

}  // namespace soundtest
