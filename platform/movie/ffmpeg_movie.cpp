// IMovieDecoder over libavformat/libavcodec: one demuxer feeds the video
// decoder through a packet queue and the sound track straight into a PCM
// queue, so the picture and the sound can be read at their own pace.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace plat {
namespace {

// Bounds that keep a damaged file from holding the worker: decoder calls
// per request, queued packets, seconds of queued sound, and wall time per
// call into the demuxer.
constexpr int kMaxSteps = 512;
constexpr size_t kMaxQueuedPackets = 512;
// Counted in samples, not frames: 44100 * 2 * 10 = 882000. The number is even, which keeps the
// read position on a left-channel sample when DecodeAudio drops old sound.
constexpr size_t kMaxQueuedAudio = size_t(kMovieAudioRate) * 2 * 10;
constexpr int kOpenBudgetMs = 5000;
constexpr int kCallBudgetMs = 2000;

// A read position over bytes the caller owns. MemorySeek keeps pos within 0 to size, and
// MemoryRead relies on that for its unsigned subtraction.
struct MemorySource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

int MemoryRead(void* opaque, uint8_t* buf, int n) {
    auto* m = static_cast<MemorySource*>(opaque);
    const size_t left = m->size - m->pos;
    if (left == 0) return AVERROR_EOF;
    const size_t take = std::min(left, size_t(n));
    std::memcpy(buf, m->data + m->pos, take);
    m->pos += take;
    return int(take);
}

// Returns the new position, or -1 with the position unchanged. A seek to exactly the end is
// allowed; the next read then reports the end of the file.
int64_t MemorySeek(void* opaque, int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(opaque);
    whence &= ~AVSEEK_FORCE;
    // A query for the total size, not a move, so it is answered before the checks on whence and
    // leaves pos alone.
    if (whence == AVSEEK_SIZE) return int64_t(m->size);
    int64_t base = whence == SEEK_CUR ? int64_t(m->pos) : whence == SEEK_END ? int64_t(m->size) : 0;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const int64_t to = base + offset;
    if (to < 0 || to > int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return to;
}

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Requests pull the data: VideoAt and ReadAudio both end in Demux, which queues video packets
// still compressed but decodes sound at once into m_Pcm. Whichever side asks first therefore also
// fills the other's queue. FFmpeg holds pointers to this object and to m_Memory, so it must stay
// at one address after Open.
class CFfmpegMovie final : public IMovieDecoder {
public:
    ~CFfmpegMovie() override;
    bool Open(const std::string* path, const uint8_t* data, size_t size, std::string* error);

    const MovieInfo& Info() const override { return m_Info; }
    int VideoAt(int64_t ms, uint8_t* dst, int pitch) override;
    bool Seek(int64_t ms) override;
    size_t ReadAudio(int16_t* out, size_t frames) override;

private:
    // FFmpeg polls this while it blocks, and a nonzero answer aborts the operation. Open, VideoAt,
    // Seek and ReadAudio each call Budget before they reach the demuxer; a deadline left from an
    // earlier call would abort the new one.
    static int Interrupt(void* self) { return SteadyMs() > static_cast<CFfmpegMovie*>(self)->m_Deadline; }
    void Budget(int ms) { m_Deadline = SteadyMs() + ms; }
    bool OpenVideo(std::string* error);
    void OpenAudio();
    bool Demux();
    void DecodeAudio(const AVPacket* packet);
    AVPacket* TakeVideoPacket();
    bool NextVideoFrame();
    bool Rewind();
    void ResetDecoding();
    int64_t FrameMs(const AVFrame* f) const;
    bool Convert(const AVFrame* f, uint8_t* dst, int pitch);
    void ClearQueues();

    MovieInfo m_Info;
    MemorySource m_Memory;
    AVFormatContext* m_pFormat = nullptr;
    AVIOContext* m_pIo = nullptr;
    AVCodecContext* m_pVideo = nullptr;
    AVCodecContext* m_pAudio = nullptr;
    SwsContext* m_pScale = nullptr;
    SwrContext* m_pResample = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pPending = nullptr;  // decoded, not yet due
    AVFrame* m_pChosen = nullptr;   // the frame a request settles on
    AVFrame* m_pSound = nullptr;
    int m_nVideo = -1;
    int m_nAudio = -1;
    std::deque<AVPacket*> m_VideoPackets;
    std::vector<int16_t> m_Pcm;
    // Index of the first unread sample in m_Pcm. Samples before it are spent but stay in the
    // vector until ReadAudio compacts it.
    size_t m_PcmHead = 0;
    int64_t m_PendingMs = 0;
    int64_t m_LastMs = -1;      // time of the last frame decoded
    int64_t m_FrameMs = 40;     // nominal frame length
    int64_t m_EndMs = 0;        // where the last frame stops being shown
    int64_t m_Deadline = 0;
    bool m_bPending = false;
    bool m_bShown = false;      // a frame was written since the open or seek
    // The end is reached in stages: m_bDemuxEnd stops the reading of packets, m_bFlushed records
    // that the video decoder was told to give up its held frames, and m_bVideoEnd says that no
    // more frames will come. ResetDecoding clears all three.
    bool m_bDemuxEnd = false;
    bool m_bFlushed = false;
    bool m_bVideoEnd = false;
    int64_t m_SeekMs = -1;      // the target of the last seek, until a frame comes
    bool m_bRewound = false;    // that seek fell back to the start of the file
};

// Also runs after an Open that failed halfway, since the FFmpeg free functions used here accept
// members that are still null.
CFfmpegMovie::~CFfmpegMovie() {
    ClearQueues();
    av_packet_free(&m_pPacket);
    av_frame_free(&m_pPending);
    av_frame_free(&m_pChosen);
    av_frame_free(&m_pSound);
    avcodec_free_context(&m_pVideo);
    avcodec_free_context(&m_pAudio);
    sws_freeContext(m_pScale);
    swr_free(&m_pResample);
    avformat_close_input(&m_pFormat);
    // With custom I/O, closing the format context leaves m_pIo to its owner. The buffer is freed
    // through m_pIo because FFmpeg may have replaced the one allocated in Open.
    if (m_pIo) {
        av_freep(&m_pIo->buffer);
        avio_context_free(&m_pIo);
    }
}

// Reads from `path` when it is given, else from the bytes, which are not copied and must outlive
// the decoder. `error` must not be null here; OpenMovie passes a local string. Missing sound does
// not fail the open, but missing video does.
bool CFfmpegMovie::Open(const std::string* path, const uint8_t* data, size_t size, std::string* error) {
    m_pPacket = av_packet_alloc();
    m_pPending = av_frame_alloc();
    m_pChosen = av_frame_alloc();
    m_pSound = av_frame_alloc();
    m_pFormat = avformat_alloc_context();
    if (!m_pPacket || !m_pPending || !m_pChosen || !m_pSound || !m_pFormat) {
        *error = "out of memory";
        return false;
    }
    m_pFormat->interrupt_callback.callback = &CFfmpegMovie::Interrupt;
    m_pFormat->interrupt_callback.opaque = this;
    if (!path) {
        m_Memory = MemorySource{data, size, 0};
        auto* buffer = static_cast<uint8_t*>(av_malloc(4096));
        m_pIo = buffer ? avio_alloc_context(buffer, 4096, 0, &m_Memory, MemoryRead, nullptr, MemorySeek) : nullptr;
        if (!m_pIo) {
            av_free(buffer);
            *error = "out of memory";
            return false;
        }
        m_pFormat->pb = m_pIo;
        m_pFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    Budget(kOpenBudgetMs);
    // On failure this call frees the format context and sets m_pFormat to null, so the destructor
    // does not free it twice.
    if (avformat_open_input(&m_pFormat, path ? path->c_str() : nullptr, nullptr, nullptr) < 0) {
        *error = "not a movie file";
        return false;
    }
    if (avformat_find_stream_info(m_pFormat, nullptr) < 0) {
        *error = "no stream information";
        return false;
    }
    if (!OpenVideo(error)) return false;
    OpenAudio();
    // FFmpeg gives the duration in microseconds. An unknown duration is not positive and leaves
    // durationMs at 0.
    if (m_pFormat->duration > 0) m_Info.durationMs = m_pFormat->duration / 1000;
    return true;
}

bool CFfmpegMovie::OpenVideo(std::string* error) {
    const AVCodec* codec = nullptr;
    m_nVideo = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_nVideo < 0 || !codec) {
        *error = "no video stream";
        return false;
    }
    const AVStream* s = m_pFormat->streams[m_nVideo];
    const AVCodecParameters* par = s->codecpar;
    // Checked before the decoder is opened, so an oversized stream is refused early. The size
    // accepted here is the output size for the whole movie.
    if (par->width <= 0 || par->height <= 0 || par->width > kMovieMaxSide || par->height > kMovieMaxSide) {
        *error = "unusable frame size";
        return false;
    }
    m_pVideo = avcodec_alloc_context3(codec);
    if (!m_pVideo || avcodec_parameters_to_context(m_pVideo, par) < 0) {
        *error = "video decoder";
        return false;
    }
    // One thread: the frames come out in the same order and time on every run.
    m_pVideo->thread_count = 1;
    if (avcodec_open2(m_pVideo, codec, nullptr) < 0) {
        *error = "video decoder";
        return false;
    }
    m_Info.width = par->width;
    m_Info.height = par->height;
    // Rounded to the nearest millisecond: 25 frames a second give 40, 24 give 42. The lower bound
    // of 1 keeps very high rates from giving a length of 0; without a known rate the default of 40
    // stays.
    if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0)
        m_FrameMs = std::max<int64_t>(1, av_rescale(1000, s->avg_frame_rate.den, s->avg_frame_rate.num));
    m_Info.frameMs = m_FrameMs;
    return true;
}

// Any failure leaves the movie silent instead of unusable. m_nAudio goes back to -1, which no
// packet's stream index equals, so Demux never hands packets to a decoder that is not there.
void CFfmpegMovie::OpenAudio() {
    const AVCodec* codec = nullptr;
    m_nAudio = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_nAudio < 0 || !codec) {
        m_nAudio = -1;
        return;
    }
    m_pAudio = avcodec_alloc_context3(codec);
    bool ok = m_pAudio && avcodec_parameters_to_context(m_pAudio, m_pFormat->streams[m_nAudio]->codecpar) >= 0;
    if (ok) m_pAudio->thread_count = 1;
    ok = ok && avcodec_open2(m_pAudio, codec, nullptr) >= 0 && m_pAudio->sample_rate > 0 &&
         m_pAudio->ch_layout.nb_channels > 0;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    ok = ok && swr_alloc_set_opts2(&m_pResample, &stereo, AV_SAMPLE_FMT_S16, kMovieAudioRate, &m_pAudio->ch_layout,
                                   m_pAudio->sample_fmt, m_pAudio->sample_rate, 0, nullptr) >= 0 &&
         swr_init(m_pResample) >= 0;
    if (!ok) {
        avcodec_free_context(&m_pAudio);
        swr_free(&m_pResample);
        m_nAudio = -1;
        return;
    }
    m_Info.hasAudio = true;
}

// Reads one packet and routes it. True means only that something was read, perhaps from a stream
// nobody uses, so callers loop with a bound. A read error counts as the end, and stays so until
// ResetDecoding.
bool CFfmpegMovie::Demux() {
    if (m_bDemuxEnd) return false;
    if (av_read_frame(m_pFormat, m_pPacket) < 0) {
        m_bDemuxEnd = true;
        return false;
    }
    if (m_pPacket->stream_index == m_nVideo) {
        AVPacket* copy = av_packet_alloc();
        if (copy) {
            // The move leaves m_pPacket empty, so the unref below does nothing for it; that unref
            // matters for sound, for other streams and when the copy could not be allocated.
            av_packet_move_ref(copy, m_pPacket);
            m_VideoPackets.push_back(copy);
        }
    } else if (m_pPacket->stream_index == m_nAudio) {
        DecodeAudio(m_pPacket);
    }
    av_packet_unref(m_pPacket);
    return true;
}

void CFfmpegMovie::DecodeAudio(const AVPacket* packet) {
    if (avcodec_send_packet(m_pAudio, packet) < 0) return;  // a damaged packet only loses its sound
    while (avcodec_receive_frame(m_pAudio, m_pSound) == 0) {
        const AVFrame* f = m_pSound;
        // A frame whose format changed mid-stream would be misread by the
        // converter set up at the open: skip it.
        const bool same = f->format == m_pAudio->sample_fmt && f->sample_rate == m_pAudio->sample_rate &&
                          f->ch_layout.nb_channels == m_pAudio->ch_layout.nb_channels;
        if (same && f->nb_samples > 0) {
            // An upper bound that includes samples the converter still holds. The queue grows by
            // that much, is written in place and is then cut to what came out: room for 950 frames
            // and 940 converted leave 1880 new samples. A conversion error leaves none.
            const int room = swr_get_out_samples(m_pResample, f->nb_samples);
            if (room > 0) {
                const size_t at = m_Pcm.size();
                m_Pcm.resize(at + size_t(room) * 2);
                uint8_t* out = reinterpret_cast<uint8_t*>(m_Pcm.data() + at);
                const int got = swr_convert(m_pResample, &out, room, const_cast<const uint8_t**>(f->extended_data),
                                            f->nb_samples);
                m_Pcm.resize(at + size_t(std::max(got, 0)) * 2);
            }
        }
        av_frame_unref(m_pSound);
    }
    // Sound far ahead of the picture is dropped from the front rather than
    // letting the queue grow without end.
    if (m_Pcm.size() - m_PcmHead > kMaxQueuedAudio) m_PcmHead = m_Pcm.size() - kMaxQueuedAudio;
}

// The caller owns the packet and must free it. Null means that reading ended or that kMaxSteps
// reads brought no video packet.
AVPacket* CFfmpegMovie::TakeVideoPacket() {
    for (int i = 0; m_VideoPackets.empty() && i < kMaxSteps; ++i)
        if (!Demux()) break;
    if (m_VideoPackets.empty()) return nullptr;
    AVPacket* p = m_VideoPackets.front();
    m_VideoPackets.pop_front();
    return p;
}

// Time of a frame from the stream's own start, so a file whose timestamps begin at ten seconds
// still starts at 0. A frame without a timestamp follows the last one by the nominal length: after
// 80 comes 120 at 40 ms a frame. The first such frame gets 0.
int64_t CFfmpegMovie::FrameMs(const AVFrame* f) const {
    const AVStream* s = m_pFormat->streams[m_nVideo];
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return m_LastMs < 0 ? 0 : m_LastMs + m_FrameMs;
    if (s->start_time != AV_NOPTS_VALUE) pts -= s->start_time;
    return av_rescale_q(pts, s->time_base, AVRational{1, 1000});
}

// Puts the next decoded frame in m_pPending and sets m_bPending. The decoder is asked for a frame
// before it is fed, so a packet is sent only when it has said that it needs input. False without
// m_bVideoEnd means the step limit was reached, and a later call goes on from there.
bool CFfmpegMovie::NextVideoFrame() {
    for (int i = 0; i < kMaxSteps; ++i) {
        const int r = avcodec_receive_frame(m_pVideo, m_pPending);
        if (r == 0) {
            m_PendingMs = FrameMs(m_pPending);
            // Containers without an index (MPEG program streams) may land
            // past the target, or on frames whose time is unknown: read
            // again from the start and decode up to the target.
            const bool unknown = m_pPending->best_effort_timestamp == AV_NOPTS_VALUE;
            // For a seek to 5000 with 40 ms frames, a first frame at 5040 is accepted and one at
            // 5041 causes the rewind. m_bRewound allows this once per seek, which prevents an
            // endless loop; if the rewind fails, the frame is taken as it is.
            if (m_SeekMs >= 0 && !m_bRewound && (unknown || m_PendingMs > m_SeekMs + m_FrameMs) && Rewind()) continue;
            m_SeekMs = -1;
            m_LastMs = m_PendingMs;
            m_EndMs = std::max(m_EndMs, m_PendingMs + m_FrameMs);
            m_bPending = true;
            return true;
        }
        if (r != AVERROR(EAGAIN)) {
            m_bVideoEnd = true;
            return false;
        }
        AVPacket* p = TakeVideoPacket();
        if (!p) {
            if (m_bFlushed) {
                m_bVideoEnd = true;
                return false;
            }
            m_bFlushed = true;
            // The null packet starts draining: the decoder releases frames it held back for
            // reordering, which would otherwise be missing at the end of the movie.
            avcodec_send_packet(m_pVideo, nullptr);
            continue;
        }
        avcodec_send_packet(m_pVideo, p);  // a damaged packet is skipped
        av_packet_free(&p);
    }
    return false;
}

bool CFfmpegMovie::Convert(const AVFrame* f, uint8_t* dst, int pitch) {
    if (f->width <= 0 || f->height <= 0 || f->width > kMovieMaxSide || f->height > kMovieMaxSide || f->format < 0)
        return false;
    // Frames of another size (damaged or changing streams) are scaled to
    // the size announced at the open, which the surface was made for.
    m_pScale = sws_getCachedContext(m_pScale, f->width, f->height, AVPixelFormat(f->format), m_Info.width,
                                    m_Info.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_pScale) return false;
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    int pitches[4] = {pitch, 0, 0, 0};
    return sws_scale(m_pScale, f->data, f->linesize, 0, f->height, planes, pitches) > 0;
}

// Decodes forward until the pending frame lies after `ms`, keeping only the newest due frame. With
// frames at 0, 40, 80 and 120 and a request for 100, the frame at 80 is written and 120 stays
// pending. Skipped frames are still decoded, because later ones may depend on them, but are not
// converted.
int CFfmpegMovie::VideoAt(int64_t ms, uint8_t* dst, int pitch) {
    Budget(kCallBudgetMs);
    bool chosen = false;
    for (int i = 0; i < kMaxSteps; ++i) {
        if (!m_bPending && !NextVideoFrame()) break;
        if (!m_bPending) break;
        // The first frame after an open or a seek is shown even when it is
        // a little late, so a picture appears at once.
        if (m_PendingMs > ms && (m_bShown || chosen)) break;
        av_frame_unref(m_pChosen);
        av_frame_move_ref(m_pChosen, m_pPending);
        m_bPending = false;
        chosen = true;
    }
    if (chosen) {
        const bool ok = Convert(m_pChosen, dst, pitch);
        av_frame_unref(m_pChosen);
        if (ok) {
            m_bShown = true;
            return 1;
        }
    }
    // The last frame keeps its full showing time: if it starts at 120 and lasts 40, a request for
    // 159 gives 0 and one for 160 gives -1.
    if (m_bVideoEnd && !m_bPending && ms >= m_EndMs) return -1;
    return 0;
}

void CFfmpegMovie::ClearQueues() {
    // Freeing through the loop's copy leaves stale pointers in the deque, so the clear must follow
    // at once.
    for (AVPacket* p : m_VideoPackets) av_packet_free(&p);
    m_VideoPackets.clear();
    m_Pcm.clear();
    m_PcmHead = 0;
}

// Drops everything decoded or queued from the old position; it must follow each successful move of
// the demuxer. m_SeekMs is left alone because Rewind gets here from NextVideoFrame, which still
// needs the target.
void CFfmpegMovie::ResetDecoding() {
    ClearQueues();
    avcodec_flush_buffers(m_pVideo);
    if (m_pAudio) {
        avcodec_flush_buffers(m_pAudio);
        // Closing and reopening the converter discards samples it held from before the jump.
        swr_close(m_pResample);
        swr_init(m_pResample);
    }
    av_frame_unref(m_pPending);
    m_bPending = m_bShown = m_bDemuxEnd = m_bFlushed = m_bVideoEnd = false;
    m_LastMs = -1;
}

bool CFfmpegMovie::Seek(int64_t ms) {
    Budget(kCallBudgetMs);
    ms = std::max<int64_t>(ms, 0);
    // Stream -1 in the seek call means microseconds on the file's own clock: 2500 ms becomes
    // 2500000 plus the file's start time. The backward flag asks for a key frame at or before the
    // target, from which VideoAt decodes forward.
    const int64_t target = av_rescale(ms, AV_TIME_BASE, 1000) +
                           (m_pFormat->start_time != AV_NOPTS_VALUE ? m_pFormat->start_time : 0);
    if (av_seek_frame(m_pFormat, -1, target, AVSEEK_FLAG_BACKWARD) < 0 && !Rewind()) return false;
    ResetDecoding();
    m_SeekMs = ms;
    m_bRewound = false;
    return true;
}

// Seeks to byte 0, which needs no index or timestamps. On failure nothing has been reset.
bool CFfmpegMovie::Rewind() {
    if (av_seek_frame(m_pFormat, -1, 0, AVSEEK_FLAG_BYTE) < 0) return false;
    ResetDecoding();
    m_bRewound = true;
    return true;
}

size_t CFfmpegMovie::ReadAudio(int16_t* out, size_t frames) {
    if (!m_pAudio) return 0;
    Budget(kCallBudgetMs);
    // Sound and picture share one demuxer, so reading ahead for sound piles up video packets. The
    // limit on them stops this, and a short count can therefore also mean that the picture must be
    // read first.
    for (int i = 0; (m_Pcm.size() - m_PcmHead) / 2 < frames && i < kMaxSteps; ++i)
        if (m_VideoPackets.size() >= kMaxQueuedPackets || !Demux()) break;
    const size_t n = std::min(frames, (m_Pcm.size() - m_PcmHead) / 2);
    std::memcpy(out, m_Pcm.data() + m_PcmHead, n * 2 * sizeof(int16_t));
    m_PcmHead += n * 2;
    // Compacts once more than half is spent: with 1000 samples and the head at 600, the remaining
    // 400 move to the front. Fewer samples are moved than were read, so the cost stays small.
    if (m_PcmHead > m_Pcm.size() / 2) {
        m_Pcm.erase(m_Pcm.begin(), m_Pcm.begin() + ptrdiff_t(m_PcmHead));
        m_PcmHead = 0;
    }
    return n;
}

std::unique_ptr<IMovieDecoder> OpenMovie(const std::string* path, const uint8_t* data, size_t size,
                                         std::string* error) {
    // This log level applies to the whole process, not just to this movie.
    av_log_set_level(AV_LOG_QUIET);
    std::string why;
    auto movie = std::make_unique<CFfmpegMovie>();
    if (!movie->Open(path, data, size, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    return movie;
}

}  // namespace

}  // namespace plat

// The module's entry points (platform/movieloader.cpp finds them): a file
// when `path` is given, else the bytes. The caller owns the decoder.
extern "C" __attribute__((visibility("default"))) plat::IMovieDecoder* TavOpenMovie(const std::string* path,
                                                                                   const uint8_t* data, size_t size,
                                                                                   std::string* error) {
    // Ownership passes out as a plain pointer because of the C entry point. Deleting it through
    // IMovieDecoder works, as that destructor is virtual.
    return plat::OpenMovie(path, data, size, error).release();
}
