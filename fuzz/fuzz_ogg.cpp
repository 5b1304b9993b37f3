// Sound files come from mods: decoding any bytes must fail cleanly or give consistent PCM.
#include "sound/OggDecoder.h"
#include "sound/Sound.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
