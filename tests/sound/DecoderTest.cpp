/*
 * Feeds Ogg Vorbis data made in memory, and damaged or absent files on disk, through the decoding
 * side of the sound code and compares the result with the sine wave that went in. The codec is
 * lossy, so decoded waves are judged by RMS distance while lengths, rates and channel counts are
 * mostly held to exact values. Samples are interleaved throughout: channel c of frame i sits at i
 * * channels + c. Fixtures come from ogg_fixture, except chained streams, which need a serial
 * number for each part and so use OggEncoder.
 */
#include "sound/AudioBuffer.h"
#include "sound/OggDecoder.h"
#include "sound/Sound.h"
#include "util/Trace.h"

#include "support/OggFixture.h"
#include "support/TraceCapture.h"
#include "tools/make-demo-content/OggEncoder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Compares only the common length, so a wrong length goes unseen here and callers check the frame
// count themselves. With nothing in common the result is 0/0, a NaN, and an EXPECT_LT on it fails.
double rmsDiff(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(n));
}

} // namespace

TEST(OggDecoding, KeepsExactLengthAndSignal) {
    struct Case {
        int channels;
        int frames;
    };
    for (Case c : {Case{1, 22050}, Case{2, 12345}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frames << " frames");
        // The frame count goes in as seconds and sine() rounds it back: 12345 / 44100.0 s gives
        // 12345 frames again. The asset rate equals the mix rate, so no resampling can change the
        // length.
        auto pcm = ogg_fixture::sine(c.frames / 44100.0, 440, 0.5, c.channels, 44100);
        auto bytes = ogg_fixture::encode(pcm, c.channels, 44100);
        auto s = Sound::fromBytes(bytes, "sine.ogg", 44100);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frames, c.frames);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->samples.size(), size_t(c.frames) * c.channels);
        EXPECT_NEAR(s->length(), c.frames * 1000.0 / 44100, 1e-9);
        // A single frame is too short to judge a lossy codec by, so that case checks only the
        // counts.
        if (c.frames > 1000) {
            EXPECT_LT(rmsDiff(s->samples, pcm), 0.02);
        }
    }
}

TEST(OggDecoding, ResamplesToTheMixRateKeepingDuration) {
    // 441 Hz at 22.05 kHz, played at 44.1 kHz: twice the frames, the same wave.
    auto pcm = ogg_fixture::sine(0.5, 441, 0.5, 1, 22050);
    // 0.5 s at 22050 Hz is 11025 frames, which must become 22050 at the mix rate.
    auto s = Sound::fromBytes(ogg_fixture::encode(pcm, 1, 22050), "low.ogg", 44100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sampleRate, 44100);
    EXPECT_EQ(s->sourceRate, 22050);
    EXPECT_EQ(s->frames, 22050);
    EXPECT_NEAR(s->length(), 500.0, 1e-9);
    std::vector<float> expected(size_t(s->frames));
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = float(0.5 * std::sin(2 * std::numbers::pi * 441 * double(i) / 44100));
    EXPECT_LT(rmsDiff(s->samples, expected), 0.02);

    // Exact PCM, no codec in the way: 48 kHz to 44.1 kHz keeps the duration to a frame.
    auto direct = Sound::fromSamples(ogg_fixture::sine(1.0, 100, 0.5, 2, 48000), 2, 48000)->resampled(44100);
    EXPECT_EQ(direct->frames, 44100);
    // Frame 441 is 10 ms in, one whole cycle of 100 Hz, so the expected value is zero on the
    // steepest part of the wave. An offset of one frame would change it by about 0.007, well over
    // the tolerance.
    EXPECT_NEAR(direct->samples[2 * 441], 0.5 * std::sin(2 * std::numbers::pi * 100 * 441 / 44100.0), 1e-3);
}

TEST(OggDecoding, ChainedPartsPlayEachAtItsOwnRate) {
    // Two files back to back, as other tools chain them: each part keeps its duration and its wave
    // when the whole is brought to the first part's rate.
    struct Part {
        int rate, channels;
        double freq;
    };
    struct Case {
        Part first, second;
    };
    for (const Case& c : {Case{{44100, 1, 441}, {8000, 1, 200}}, Case{{44100, 2, 441}, {22050, 1, 300}},
                          Case{{22050, 1, 441}, {48000, 2, 300}}}) {
        std::vector<uint8_t> bytes;
        // Chained Ogg streams need distinct serial numbers, hence one counter across both parts.
        int serial = 1;
        for (const Part& p : {c.first, c.second}) {
            auto encoded = OggEncoder::encode(ogg_fixture::sine(0.5, p.freq, 0.5, p.channels, p.rate), p.rate,
                                              0.4f, p.channels, serial++);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        std::string label = std::to_string(c.first.rate) + "+" + std::to_string(c.second.rate);
        DecodedAudio out;
        std::string error;
        ASSERT_TRUE(OggDecoder::decode(bytes.data(), bytes.size(), out, error)) << label << ": " << error;
        EXPECT_EQ(out.sampleRate, c.first.rate) << label;
        EXPECT_EQ(out.channels, c.first.channels) << label;
        // Each part lasts half a second, so at the first part's rate the second begins at this
        // frame: 22050 for 44100+8000, where 4000 source frames also become 22050.
        int half = c.first.rate / 2;
        EXPECT_NEAR(double(out.frames), 2.0 * half, 2) << label << ": one second in all";
        // The second part's wave, at the first part's rate, from its own start.
        std::vector<float> second, expected;
        // Stops two frames short of the part's end because the total may be off by as much. If the
        // second part were missing, both vectors would stay empty and the NaN from rmsDiff would
        // fail the check.
        for (int i = 0; i + half < out.frames && i < half - 2; ++i) {
            // Takes the first channel of each frame, which carries the wave whether the second
            // part was mono brought to stereo or stereo brought to mono.
            second.push_back(out.samples[size_t(i + half) * out.channels]);
            expected.push_back(
                float(0.5 * std::sin(2 * std::numbers::pi * c.second.freq * i / c.first.rate)));
        }
        EXPECT_LT(rmsDiff(second, expected), 0.05) << label;
    }
}

TEST(OggDecoding, MissingOrBrokenFilesGiveNullTracedOncePerPath) {
    auto good = ogg_fixture::encode(ogg_fixture::sine(0.2, 440, 0.5, 2, 44100), 2, 44100);
    // Sixty bytes end inside the stream headers, before any audio packet.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 60);
    std::vector<uint8_t> garbage(500, 0x5A);
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool write;
    };
    std::vector<Case> cases{
        {"empty.ogg", {}, true},         {"garbage.ogg", garbage, true}, {"truncated.ogg", truncated, true},
        {"magic.ogg", wrongMagic, true}, {"missing.ogg", {}, false},     {"/dev/zero", {}, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three kinds of path: a file with the given bytes, the device as it stands, or a name
        // below a directory that was never created.
        std::string path = c.write ? ogg_fixture::writeTemp(c.name, c.bytes)
                           : c.name[0] == '/'
                               ? std::string(c.name) // a device: must not be read
                               : ogg_fixture::writeTemp("dummy", {}) + "-does-not-exist/" + c.name;
        TraceCapture capture;
        EXPECT_FALSE(Sound::fromFile(path));
        // The second load of the same path must fail as quietly as it can: the capture still holds
        // one line after both.
        EXPECT_FALSE(Sound::fromFile(path));
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].find(path), std::string::npos);
        EXPECT_FALSE(AudioBuffer::fromFile(path));
    }
}

TEST(OggDecoding, AudioBufferHoldsSixteenBitFramesAtTheFileRate) {
    auto pcm = ogg_fixture::sine(0.25, 300, 0.5, 2, 22050);
    auto path = ogg_fixture::writeTemp("buffer.ogg", ogg_fixture::encode(pcm, 2, 22050));
    auto b = AudioBuffer::fromFile(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->sampleRate, 22050);
    EXPECT_EQ(b->channels, 2);
    EXPECT_EQ(b->bitsPerSample, 16);
    // A quarter second at 22050 Hz is 5512.5 frames, which sine() rounds to 5513, so the count is
    // taken from pcm.
    EXPECT_EQ(b->frames(), int64_t(pcm.size() / 2));
    // Frame 20 of the left channel, little-endian: close to the source sample.
    auto u = uint16_t(b->data[80] | (b->data[81] << 8));
    // Byte 80 is 20 frames * 2 channels * 2 bytes, and the same sample is pcm[20 * 2]. The cast to
    // int16_t brings back the sign that joining the two bytes as unsigned had dropped.
    EXPECT_NEAR(int16_t(u) / 32767.0, pcm[40], 0.03);
}
