#include "sound/AudioBuffer.h"

#include "sound/OggDecoder.h"
#include "sound/Sound.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace {

void fill(AudioBuffer& b, const std::vector<float>& samples) {
    b.data.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        float f = std::clamp(samples[i], -1.0f, 1.0f);
        auto v = int16_t(std::lrint(f * 32767.0f));
        auto u = uint16_t(v);
        b.data[i * 2] = uint8_t(u & 0xFF);
        b.data[i * 2 + 1] = uint8_t(u >> 8);
    }
}

} // namespace

Ref<AudioBuffer> AudioBuffer::fromFile(const std::string& path) {
    DecodedAudio audio;
    std::string error;
    if (!OggDecoder::decodeFile(path, audio, error)) {
        static std::mutex m;
        static std::set<std::string> seen;
        std::lock_guard guard(m);
        if (seen.insert(path).second) trace("Could not read audio \"" + path + "\": " + error);
        return nullptr;
    }
    auto b = make<AudioBuffer>();
    b->sampleRate = audio.sampleRate;
    b->channels = audio.channels;
    fill(*b, audio.samples);
    return b;
}

Ref<AudioBuffer> AudioBuffer::fromSound(const Sound& sound) {
    auto b = make<AudioBuffer>();
    b->sampleRate = sound.sampleRate;
    b->channels = sound.channels;
    fill(*b, sound.samples);
    return b;
}
