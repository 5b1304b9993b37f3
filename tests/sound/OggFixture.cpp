/*
 * Makes the sound tests' input: a sine as interleaved floats, an Ogg Vorbis stream encoded from
 * such floats in memory, and a file on disk holding given bytes. A test usually chains them,
 * passing the result of sine() to encode() and that to writeTemp(), which returns the path to
 * load.
 */
#include "sound/OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace ogg_fixture {

std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number is the same on each call, so two results cannot serve as the parts of one
    // chained stream.
    ogg_stream_init(&os, 1234);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    // Vorbis wants its three headers first and in this order. They are flushed before any audio
    // goes in, so that audio starts on a new page.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    auto emit = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    while (ogg_stream_flush(&os, &og)) emit(og);

    long frames = long(samples.size()) / channels;
    long pos = 0;
    bool eos = false;
    while (!eos) {
        // Works in blocks of 1024 frames: 12345 frames give twelve full blocks, one of 57, and
        // then n is 0.
        long n = std::min<long>(1024, frames - pos);
        if (n > 0) {
            // libvorbis takes one array per channel, so the interleaved input is split up here.
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[size_t(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            // Writing zero frames tells the encoder that the input is over; it then marks the last
            // packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Gives out a page only once enough has gathered, so packets may stay behind in
                // the stream.
                while (ogg_stream_pageout(&os, &og)) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Pushes out what is left after the last input, since only a page marked as the end of the
        // stream ends the outer loop.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                emit(og);
                if (ogg_page_eos(&og)) eos = true;
            }
        }
    }
    // The encoder state refers to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<float> sine(double seconds, double freq, double amp, int channels, int rate) {
    // Rounds instead of cutting off, so a length given as frames / rate does not lose a frame to
    // floating-point error.
    auto frames = size_t(std::llround(seconds * rate));
    std::vector<float> s(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        float v = float(amp * std::sin(2 * std::numbers::pi * freq * double(i) / rate));
        for (int c = 0; c < channels; ++c) s[i * channels + c] = v;
    }
    return s;
}

std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    const char* base = std::getenv("VELMORA_DATA_DIR");
    std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path();
    dir /= "sound-fixtures";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    // Replaces a file of the same name. The temporary stream closes at the end of the statement,
    // so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

} // namespace ogg_fixture
