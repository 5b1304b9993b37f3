#include "sound/Sound.h"

#include "sound/OggDecoder.h"
#include "sound/Resampler.h"
#include "util/Trace.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <set>

namespace {

std::atomic<int> defaultRate{44100};

// A missing sound is asked for again on every screen that uses it: say so once.
void traceFailureOnce(const std::string& name, const std::string& why) {
    static std::mutex m;
    static std::set<std::string> seen;
    {
        std::lock_guard guard(m);
        if (!seen.insert(name).second) return;
    }
    trace("Could not load sound \"" + name + "\": " + why);
}

Ref<Sound> fromDecoded(DecodedAudio&& audio, const std::string& name, int rate) {
    auto s = make<Sound>();
    s->sampleRate = audio.sampleRate;
    s->sourceRate = audio.sampleRate;
    s->channels = audio.channels;
    s->frames = audio.frames;
    s->samples = std::move(audio.samples);
    s->path = name;
    if (rate <= 0) rate = defaultRate.load();
    if (rate == s->sampleRate) return s;
    return s->resampled(rate);
}

} // namespace

int Sound::defaultSampleRate() {
    return defaultRate.load();
}
void Sound::setDefaultSampleRate(int rate) {
    if (rate > 0) defaultRate.store(rate);
}

Ref<Sound> Sound::fromFile(const std::string& path, int rate) {
    DecodedAudio audio;
    std::string error;
    if (!OggDecoder::decodeFile(path, audio, error)) {
        traceFailureOnce(path, error);
        return nullptr;
    }
    return fromDecoded(std::move(audio), path, rate);
}

Ref<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name, int rate) {
    DecodedAudio audio;
    std::string error;
    if (!OggDecoder::decode(bytes.data(), bytes.size(), audio, error)) {
        traceFailureOnce(name, error);
        return nullptr;
    }
    return fromDecoded(std::move(audio), name, rate);
}

Ref<Sound> Sound::fromSamples(std::vector<float> samples, int channels, int rate) {
    auto s = make<Sound>();
    s->channels = channels == 1 ? 1 : 2;
    s->sampleRate = rate;
    s->sourceRate = rate;
    s->frames = int64_t(samples.size()) / s->channels;
    samples.resize(size_t(s->frames) * s->channels);
    s->samples = std::move(samples);
    return s;
}

float Sound::sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames) return 0;
    return channels == 1 ? samples[size_t(frame)] : samples[size_t(frame) * 2 + (channel ? 1 : 0)];
}

Ref<Sound> Sound::resampled(int rate) const {
    auto out = make<Sound>();
    out->sampleRate = rate;
    out->sourceRate = sourceRate;
    out->channels = channels;
    out->path = path;
    if (rate == sampleRate || sampleRate <= 0 || rate <= 0) {
        out->sampleRate = sampleRate;
        out->frames = frames;
        out->samples = samples;
        return out;
    }
    out->samples = Resampler::resample(samples, channels, sampleRate, rate);
    out->frames = int64_t(out->samples.size()) / channels;
    return out;
}
