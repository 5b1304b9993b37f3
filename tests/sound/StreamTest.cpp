/*
 * Holds streamed playback to the exact floats of a full decode. A synthetic signal is encoded,
 * then played through the mixer in device periods while the same bytes are decoded and resampled
 * in one go as the reference. The first test drives a mixer of its own; the second goes through
 * the sound front end and the rig's hand-moved clock. Samples are compared with no tolerance, so a
 * slip of one frame after a seek or a loop fails.
 */
#include "platform/AudioNullDevice.h"
#include "sound/AudioBuffer.h"
#include "sound/OggDecoder.h"
#include "sound/Resampler.h"
#include "sound/Sound.h"
#include "sound/SoundMixer.h"

#include "SoundRig.h"
#include "support/OggFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A signal that differs at every frame and between the channels, so a shifted or mixed-up block shows.
std::vector<float> signal(double seconds, int channels, int rate) {
    // The cast drops a part frame before the channel count multiplies, so the interleaved buffer
    // holds whole frames.
    std::vector<float> pcm(size_t(seconds * rate) * channels);
    for (size_t i = 0; i < pcm.size() / channels; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] =
                float(0.4 * std::sin(double(i) * (0.031 + 0.017 * c)) + 0.2 * std::sin(double(i) * 0.0029));
    return pcm;
}

// What a whole decode gives at the mix rate: what a streamed sound must play.
std::vector<float> wholeDecode(const std::vector<uint8_t>& bytes, int mixRate) {
    DecodedAudio audio;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed decode is
    // recorded and the code runs on with what audio holds.
    EXPECT_TRUE(OggDecoder::decode(bytes.data(), bytes.size(), audio, error)) << error;
    return Resampler::resample(audio.samples, audio.channels, audio.sampleRate, mixRate);
}

// Left output of the mix against the left (first) channel of the reference, frame by frame.
int firstMismatch(const std::vector<float>& mix, const std::vector<float>& reference, int channels,
                  int64_t from, size_t frames) {
    // The mix is stereo whatever the sound is. The index channels - 1 is 1 for stereo and 0 for
    // mono, whose single sample must reach both outputs. Nothing is bounds-checked: from + frames
    // must stay inside the reference.
    for (size_t i = 0; i < frames; ++i)
        if (mix[2 * i] != reference[(size_t(from) + i) * channels] ||
            mix[2 * i + 1] != reference[(size_t(from) + i) * channels + (channels - 1)])
            return int(i);
    return -1;
}

} // namespace

TEST(SoundStreaming, LongFilesPlayFromTheirFileExactlyAsAWholeDecode) {
    struct Case {
        double seconds;
        int fileRate, channels, mixRate;
        bool streamed;
    };
    for (Case c : {Case{12, 8000, 1, 8000, true}, Case{11, 11025, 2, 44100, true},
                   Case{10.5, 22050, 1, 44100, true}, Case{2, 11025, 2, 44100, false}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fileRate << " Hz, " << c.channels
                                        << " channels, mixed at " << c.mixRate);
        auto bytes = ogg_fixture::encode(signal(c.seconds, c.channels, c.fileRate), c.channels, c.fileRate);
        auto sound = Sound::fromBytes(bytes, "long.ogg", c.mixRate);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->streamed(), c.streamed);
        auto reference = wholeDecode(bytes, c.mixRate);
        ASSERT_EQ(sound->frames, int64_t(reference.size()) / c.channels);
        if (!c.streamed) {
            EXPECT_EQ(sound->samples, reference);
            continue;
        }
        EXPECT_TRUE(sound->samples.empty()) << "only the file is kept";

        // The whole sound in device periods, then a seek to an odd frame, then a loop across its seam.
        SoundMixer mixer(c.mixRate);
        AudioNullDevice device(c.mixRate, 512);
        device.start([&](float* out, int n, double t) { mixer.render(out, n, t); });
        auto voice = mixer.addVoice(sound);
        auto pull = [&](size_t frames) {
            std::vector<float> out(frames * 2);
            // The last period may be short: 20000 frames are 39 periods of 512 and one of 32.
            for (size_t at = 0; at < frames; at += 512)
                device.pull(out.data() + at * 2, int(std::min<size_t>(512, frames - at)));
            return out;
        };
        mixer.start(voice, 0);
        EXPECT_EQ(firstMismatch(pull(size_t(sound->frames)), reference, c.channels, 0, size_t(sound->frames)),
                  -1);
        // With 96000 frames this is 32007, which is no multiple of the 512-frame period.
        const int64_t seekTo = sound->frames / 3 + 7;
        mixer.start(voice, seekTo);
        EXPECT_EQ(firstMismatch(pull(20000), reference, c.channels, seekTo, 20000), -1);
        // The end frame is exclusive. Starting 3000 frames before it, the first half of a
        // 6000-frame pull runs up to endFrame - 1 and the second half begins at loopFrame.
        const int64_t loopFrame = 12345, endFrame = sound->frames - 999;
        mixer.setLoop(voice, true, loopFrame, endFrame);
        mixer.start(voice, endFrame - 3000);
        auto wrap = pull(6000);
        EXPECT_EQ(firstMismatch(wrap, reference, c.channels, endFrame - 3000, 3000), -1);
        // The iterator offset counts floats: 3000 stereo frames are 6000 values.
        EXPECT_EQ(firstMismatch({wrap.begin() + 6000, wrap.end()}, reference, c.channels, loopFrame, 3000),
                  -1);

        // The waveform comes from the file, at the file's rate.
        auto buffer = AudioBuffer::fromSound(*sound);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->sampleRate, c.fileRate);
        EXPECT_EQ(buffer->frames(), sound->sourceFrames);
    }
}

class StreamedSoundTest : public SoundRig {};

TEST_F(StreamedSoundTest, MusicTimeIsThePlayheadOfTheStreamedSamples) {
    auto bytes = ogg_fixture::encode(signal(12, 2, 11025), 2, 11025);
    auto path = ogg_fixture::writeTemp("music.ogg", bytes);
    auto reference = wholeDecode(bytes, RATE);
    device->setCapture(true);
    FlxG::sound.playMusic(path, 1, false);
    ASSERT_TRUE(FlxG::sound.music->sound()->streamed());
    step(250);
    FlxG::sound.music->setTime(7000);
    // Drops the 250 ms captured before the seek, so the next capture begins at 7000 ms, frame
    // 308700.
    device->takeCaptured();
    step(500);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->time(), 7500);
    auto heard = device->takeCaptured();
    // Half a second is 22050 frames, or 44100 floats in stereo.
    ASSERT_EQ(heard.size(), size_t(RATE / 2) * 2);
    EXPECT_EQ(firstMismatch(heard, reference, 2, int64_t(7 * RATE), heard.size() / 2), -1);
}
