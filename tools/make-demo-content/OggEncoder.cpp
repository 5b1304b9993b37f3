/*
 * Turns float samples into a complete Ogg Vorbis file held in memory. Samples go in 4096 frames at
 * a time, the encoder cuts them into blocks and packets, the Ogg stream gathers packets into
 * pages, and each finished page is appended to the returned vector. The header packets must go in
 * before any audio.
 */
#include "OggEncoder.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

std::vector<std::uint8_t> OggEncoder::encode(const std::vector<float>& samples, int sampleRate, float quality,
                                             int channels, int serial) {
    std::vector<std::uint8_t> out;
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    // Only the info struct exists at this point, so it is the one thing to clear. The caller sees
    // rejected settings as an empty vector.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here closes the header pages, since Vorbis requires audio to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    auto drain = [&]() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append(page);
            }
        }
    };
    constexpr size_t CHUNK = 4096;
    // Whole frames only: 5 samples with 2 channels give 2 frames, and the last sample is dropped.
    const size_t frames = samples.size() / size_t(channels);
    for (size_t at = 0; at < frames; at += CHUNK) {
        size_t n = std::min(CHUNK, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = std::clamp(samples[(at + i) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Writing zero samples tells libvorbis that the input has ended. The drain after it fetches
    // the remaining blocks, and the final flush writes out a page that is not yet full.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) append(page);

    // Cleared in reverse order of setup, with the info last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
