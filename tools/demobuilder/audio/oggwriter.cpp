/*
 * Turns a Sound into a complete Ogg Vorbis stream in memory; without DEMO_HAVE_VORBISENC it
 * compiles to stubs that offer no encoder and return no bytes. Samples pass in blocks through the
 * libvorbis analysis, the packets that come out go into an Ogg stream, and each finished page is
 * appended to the result. An empty result means that nothing was encoded.
 */
#include "tools/demobuilder/audio/oggwriter.h"

#ifdef DEMO_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>

#include <algorithm>

bool CanEncodeOgg() { return true; }

namespace {

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const Sound& s, float quality, uint32_t serial) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A refused combination of channels, rate and quality gives an empty vector. Only the info
    // struct is set up by now, so it alone is cleared.
    if (vorbis_encode_init_vbr(&vi, s.channels, s.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "demobuilder");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serial));
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the three header packets out at once, because Vorbis audio has to begin on a
    // fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) Append(out, page);

    const size_t chunk = 4096;
    size_t at = 0;
    bool ending = false;
    // A write of zero frames tells the encoder that the input has ended, and the loop runs until
    // the page marked end-of-stream is out. 10000 frames go in as 4096, 4096, 1808 and then 0.
    while (!ending) {
        const size_t n = std::min(chunk, s.Frames() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                // Mixing can push samples past full scale, so they are limited here.
                buffer[0][i] = std::clamp(s.left[at + i], -1.0f, 1.0f);
                if (s.channels == 2) buffer[1][i] = std::clamp(s.right[at + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ending = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup: the block and the analysis state refer to the info
    // struct, which therefore goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

#else

bool CanEncodeOgg() { return false; }
std::vector<uint8_t> EncodeOgg(const Sound&, float, uint32_t) { return {}; }

#endif
