/*
 * Encodes pictures and sound supplied by callbacks into a movie file with the FFmpeg libraries.
 * WriteMovie sets up the encoders and streams, opens the file and writes the header, then for each
 * picture calls draw, converts the pixels and passes the frame to Writer::Send, followed by the
 * sound that has fallen due. Send moves the finished packets from an encoder to the muxer. Both
 * encoders are flushed before the trailer is written. Writer owns the FFmpeg objects, so an early
 * return releases them too.
 */
#include "tools/common/moviewriter.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kSoundRate = 44100;

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;

    // Objects that were not reached are still null, which the free functions accept. The file is
    // closed before the format context is freed, because pb is a member of that context.
    ~Writer() {
        av_frame_free(&frame);
        av_frame_free(&sound);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        sws_freeContext(scale);
        if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one frame (null: flush) and writes every packet that comes out.
    bool Send(AVCodecContext* c, AVStream* s, AVFrame* f) {
        if (avcodec_send_frame(c, f) < 0) return false;
        for (;;) {
            int r = avcodec_receive_packet(c, packet);
            // EAGAIN means the encoder wants another frame first, EOF that it is drained after a
            // flush. Both end the loop normally, so one frame may yield no packet or several.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // Packets carry the encoder's time base, but the muxer may have chosen another for the
            // stream in avformat_write_header. With a stream base of 1/90000, pts 1 at 25 fps
            // becomes 3600.
            av_packet_rescale_ts(packet, c->time_base, s->time_base);
            packet->stream_index = s->index;
            // The call takes over the packet's data and leaves the packet blank, so a single
            // packet serves the whole movie.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool WriteMovie(const std::string& path, const MovieParams& params, const MovieFrameFn& draw, const MovieSoundFn& fill,
                std::string* error) {
    // This setting applies to the whole process, not just to this movie.
    av_log_set_level(AV_LOG_ERROR);
    Writer w;
    // The container follows params.avi, whatever extension the path has.
    if (avformat_alloc_output_context2(&w.format, nullptr, params.avi ? "avi" : "mpeg", path.c_str()) < 0)
        return Fail(error, "no output format");
    const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    w.video = vc ? avcodec_alloc_context3(vc) : nullptr;
    w.videoStream = avformat_new_stream(w.format, nullptr);
    if (!w.video || !w.videoStream) return Fail(error, "no MPEG-1 encoder");
    w.video->width = params.width;
    w.video->height = params.height;
    // One tick is one picture, which lets the loop below use the picture number as pts.
    w.video->time_base = AVRational{1, params.fps};
    w.video->framerate = AVRational{params.fps, 1};
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    w.video->gop_size = params.fps / 2;  // a key frame every half second keeps seeks short
    w.video->max_b_frames = 0;
    w.video->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag the encoder holds a fixed quantiser instead of a bit rate. The value is
    // in lambda units: quality 2 gives 2 x 118 = 236.
    w.video->global_quality = FF_QP2LAMBDA * params.quality;
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.video, vc, nullptr) < 0) return Fail(error, "cannot open the video encoder");
    // Copied only after avcodec_open2, since opening can fill in codec data that the muxer needs.
    avcodec_parameters_from_context(w.videoStream->codecpar, w.video);
    w.videoStream->time_base = w.video->time_base;

    // Without a sound callback w.audio stays null, and the later sound steps test that pointer.
    if (fill) {
        const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_MP2);
        w.audio = ac ? avcodec_alloc_context3(ac) : nullptr;
        w.audioStream = avformat_new_stream(w.format, nullptr);
        if (!w.audio || !w.audioStream) return Fail(error, "no MP2 encoder");
        w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        w.audio->sample_rate = kSoundRate;
        w.audio->bit_rate = 192000;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&w.audio->ch_layout, &stereo);
        w.audio->time_base = AVRational{1, kSoundRate};
        if (avcodec_open2(w.audio, ac, nullptr) < 0) return Fail(error, "cannot open the sound encoder");
        avcodec_parameters_from_context(w.audioStream->codecpar, w.audio);
        w.audioStream->time_base = w.audio->time_base;
    }

    // The encoders are already open here, so a missing encoder is reported before the file is
    // created.
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(error, "cannot create the file");
    if (avformat_write_header(w.format, nullptr) < 0) return Fail(error, "cannot write the header");

    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (!w.frame || !w.packet) return Fail(error, "out of memory");
    w.frame->format = w.video->pix_fmt;
    w.frame->width = params.width;
    w.frame->height = params.height;
    if (av_frame_get_buffer(w.frame, 0) < 0) return Fail(error, "out of memory");
    w.scale = sws_getContext(params.width, params.height, AV_PIX_FMT_BGRA, params.width, params.height, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w.scale) return Fail(error, "no colour converter");
    // One buffer serves every picture and is not cleared in between: pixels that draw leaves alone
    // keep the previous picture's values.
    std::vector<uint8_t> bgra(size_t(params.width) * params.height * 4);

    if (w.audio) {
        w.sound = av_frame_alloc();
        w.sound->format = w.audio->sample_fmt;
        // The encoder sets frame_size when it is opened; for MP2 it is 1152 stereo samples.
        w.sound->nb_samples = w.audio->frame_size;
        av_channel_layout_copy(&w.sound->ch_layout, &w.audio->ch_layout);
        if (av_frame_get_buffer(w.sound, 0) < 0) return Fail(error, "out of memory");
    }
    const int64_t soundTotal = int64_t(params.frames) * kSoundRate / params.fps;
    int64_t soundDone = 0;
    for (int i = 0; i < params.frames; ++i) {
        draw(i, bgra.data(), params.width * 4);
        // The encoder may still hold a reference to the last picture's buffer; this call gives the
        // frame a buffer of its own before it is overwritten.
        if (av_frame_make_writable(w.frame) < 0) return Fail(error, "out of memory");
        const uint8_t* src[1] = {bgra.data()};
        const int srcPitch[1] = {params.width * 4};
        sws_scale(w.scale, src, srcPitch, 0, params.height, w.frame->data, w.frame->linesize);
        w.frame->pts = i;
        if (!w.Send(w.video, w.videoStream, w.frame)) return Fail(error, "video encoding failed");
        // Keep the sound level with the picture so the muxer interleaves.
        const int64_t soundDue = std::min(soundTotal, int64_t(i + 1) * kSoundRate / params.fps);
        // At 25 fps, 1764 samples are due after picture 0, so two blocks of 1152 go out (2304);
        // after picture 1, 3528 are due and two more follow (4608). Blocks are sent whole, so the
        // last one may ask fill for samples beyond soundTotal.
        while (w.audio && soundDone < soundDue) {
            if (av_frame_make_writable(w.sound) < 0) return Fail(error, "out of memory");
            fill(reinterpret_cast<int16_t*>(w.sound->data[0]), size_t(w.sound->nb_samples), soundDone);
            w.sound->pts = soundDone;
            soundDone += w.sound->nb_samples;
            if (!w.Send(w.audio, w.audioStream, w.sound)) return Fail(error, "sound encoding failed");
        }
    }
    // Flushing brings out packets the encoders still hold; they must reach the muxer before the
    // trailer closes the file.
    if (!w.Send(w.video, w.videoStream, nullptr)) return Fail(error, "video encoding failed");
    if (w.audio && !w.Send(w.audio, w.audioStream, nullptr)) return Fail(error, "sound encoding failed");
    if (av_write_trailer(w.format) < 0) return Fail(error, "cannot finish the file");
    return true;
}
