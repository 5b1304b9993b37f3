// Sound files come from mods: decoding any bytes must fail cleanly or give consistent PCM.
#include "sound/OggDecoder.h"
#include "sound/Sound.h"
#include "sound/StreamReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A long stream is played from its bytes block by block, seeking back once, never past its frames.
void playStreamed(const std::vector<uint8_t>& bytes) {
    auto s = Sound::fromBytes(bytes, "fuzz.ogg", 44100);
    if (!s || !s->streamed() || s->frames > 4000000) return;
    if (!s->samples.empty() || s->sourceFrames <= 0) std::abort();
    StreamReader reader(*s);
    for (int64_t at : {int64_t(0), s->frames / 2, s->frames / 3}) {
        for (int64_t f = at; f < s->frames;) {
            int got = 0;
            reader.read(f, 512, got);
            if (got < 1 || got > 512 || f + got > s->frames) std::abort();
            f += got;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    playStreamed(std::vector<uint8_t>(data, data + size));
    DecodedAudio audio;
    std::string error;
    if (!OggDecoder::decode(data, size, audio, error)) {
        if (error.empty() || audio.frames != 0) std::abort();
        return 0;
    }
    if (audio.channels < 1 || audio.channels > 2) std::abort();
    if (audio.samples.size() != size_t(audio.frames) * size_t(audio.channels)) std::abort();
    // The resampler too, on short results (long ones only cost memory).
    if (audio.frames > 0 && audio.frames < 200000 && audio.sampleRate != 44100) {
        auto s = Sound::fromSamples(audio.samples, audio.channels, audio.sampleRate)->resampled(44100);
        if (s->samples.size() != size_t(s->frames) * size_t(s->channels)) std::abort();
    }
    return 0;
}
