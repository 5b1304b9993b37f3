/*
 * Turns float samples into 16-bit PCM bytes. A file path or a streamed sound passes through
 * OggDecoder first, while a sound held in memory is converted straight from its samples. Decoding
 * failures give null and go through one mutex-guarded set of names, which limits the trace output.
 */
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
        // Clamping comes first, so louder input cannot wrap: 1.0 gives 32767 (bytes FF 7F) and
        // -1.0 gives -32767 (bytes 01 80). Splitting by shifts keeps the low byte first on any
        // host.
        auto v = int16_t(std::lrint(f * 32767.0f));
        auto u = uint16_t(v);
        b.data[i * 2] = uint8_t(u & 0xFF);
        b.data[i * 2 + 1] = uint8_t(u >> 8);
    }
}

std::mutex tracedLock;
std::set<std::string> tracedFailures;

void traceOnce(const std::string& name, const std::string& error) {
    std::lock_guard guard(tracedLock);
    // insert() reports true only for a new name, so a second failure of the same name stays silent
    // even with another error.
    if (tracedFailures.insert(name).second) trace("Could not read audio \"" + name + "\": " + error);
}

Ref<AudioBuffer> fromDecoded(const DecodedAudio& audio) {
    auto b = make<AudioBuffer>();
    b->sampleRate = audio.sampleRate;
    b->channels = audio.channels;
    fill(*b, audio.samples);
    return b;
}

} // namespace

Ref<AudioBuffer> AudioBuffer::fromFile(const std::string& path) {
    DecodedAudio audio;
    std::string error;
    if (!OggDecoder::decodeFile(path, audio, error)) {
        traceOnce(path, error);
        return nullptr;
    }
    return fromDecoded(audio);
}

Ref<AudioBuffer> AudioBuffer::fromSound(const Sound& sound) {
    if (sound.streamed()) {
        // The mixer holds no samples of a streamed sound: decode its file now, at the file's rate.
        DecodedAudio audio;
        std::string error;
        if (!OggDecoder::decode(sound.encoded->data(), sound.encoded->size(), audio, error)) {
            traceOnce(sound.path, error);
            return nullptr;
        }
        return fromDecoded(audio);
    }
    auto b = make<AudioBuffer>();
    b->sampleRate = sound.sampleRate;
    b->channels = sound.channels;
    fill(*b, sound.samples);
    return b;
}

void AudioBuffer::forgetTracedFailures() {
    std::lock_guard guard(tracedLock);
    tracedFailures.clear();
}
