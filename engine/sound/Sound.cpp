#include "sound/Sound.h"

#include "sound/OggDecoder.h"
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
    // Keep the duration: the length in ms is the same at either rate, to a frame.
    int64_t n = int64_t(std::llround(double(frames) * rate / sampleRate));
    out->frames = n;
    out->samples.resize(size_t(n) * channels);
    double step = double(sampleRate) / rate;
    // Catmull-Rom interpolation: cheap, and far less dull than linear for the up/down ratios we meet.
    for (int64_t i = 0; i < n; ++i) {
        double x = i * step;
        int64_t k = int64_t(std::floor(x));
        float t = float(x - double(k));
        for (int c = 0; c < channels; ++c) {
            float p0 = sample(k - 1, c), p1 = sample(k, c), p2 = sample(k + 1, c), p3 = sample(k + 2, c);
            float v =
                p1 +
                0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
            out->samples[size_t(i) * channels + c] = v;
        }
    }
    return out;
}
