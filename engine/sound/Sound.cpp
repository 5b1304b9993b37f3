/*
 * Builds sounds from files, bytes or PCM in one of two forms: compressed bytes for voices to
 * decode, or samples converted to the wanted rate. fromFile and fromBytes try streamedIfLong
 * first, then fall back to a whole decode and fromDecoded. The default rate is atomic, and the set
 * of failures already told has its own mutex.
 */
#include "sound/Sound.h"

#include "sound/OggDecoder.h"
#include "sound/OggStream.h"
#include "sound/Resampler.h"
#include "util/Trace.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <set>

namespace {

std::atomic<int> defaultRate{44100};

std::mutex tracedLock;
std::set<std::string> tracedFailures;

// A missing sound is asked for again on every screen that uses it: say so once.
void traceFailureOnce(const std::string& name, const std::string& why) {
    {
        // The guard's scope ends before trace(), so the lock is not held while the message is
        // written.
        std::lock_guard guard(tracedLock);
        if (!tracedFailures.insert(name).second) return;
    }
    trace("Could not load sound \"" + name + "\": " + why);
}

// A long single-part file that seeks and decodes becomes a streamed sound; anything else (short,
// chained, unseekable) is decoded whole. The bytes are taken from `owned` when given, else copied.
Ref<Sound> streamedIfLong(const std::vector<uint8_t>& bytes, const std::string& name, int rate,
                          std::vector<uint8_t>* owned) {
    OggStream stream(bytes.data(), bytes.size());
    std::string error;
    if (!stream.open(error) || stream.links() != 1) return nullptr;
    int64_t total = stream.totalFrames();
    // An unknown length is -1 and fails the first test. At 44100 Hz streaming starts at 441000
    // frames.
    if (total < int64_t(Sound::STREAM_MIN_SECONDS * stream.rate()) || total > OggDecoder::MAX_FRAMES)
        return nullptr;
    // Headers can be sound while the audio is not: the first frames must decode.
    float first[2];
    // One frame is at most two floats, which is all that first holds.
    if (stream.read(first, 1) <= 0) return nullptr;
    if (rate <= 0) rate = defaultRate.load();
    auto s = make<Sound>();
    s->sourceRate = stream.rate();
    s->sourceFrames = total;
    s->sampleRate = rate;
    s->channels = stream.channels();
    // frames counts at the mix rate, sourceFrames at the file's: 661500 frames at 22050 become
    // 1323000 at 44100.
    s->frames = Resampler::convertedFrames(total, s->sourceRate, rate);
    s->path = name;
    // Taking the bytes comes last: after any null return above, fromFile still needs them for the
    // whole decode.
    s->encoded = owned ? std::make_shared<const std::vector<uint8_t>>(std::move(*owned))
                       : std::make_shared<const std::vector<uint8_t>>(bytes);
    return s;
}

// The sound is first made at the file's own rate, because resampled() converts from sampleRate.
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
    // Sounds already made keep their rate; the default is read only when one is loaded.
    if (rate > 0) defaultRate.store(rate);
}

void Sound::forgetTracedFailures() {
    std::lock_guard guard(tracedLock);
    tracedFailures.clear();
}

Ref<Sound> Sound::fromFile(const std::string& path, int rate) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!OggDecoder::readFile(path, bytes, error)) {
        traceFailureOnce(path, error);
        return nullptr;
    }
    if (auto s = streamedIfLong(bytes, path, rate, &bytes)) return s;
    DecodedAudio audio;
    if (!OggDecoder::decode(bytes.data(), bytes.size(), audio, error)) {
        traceFailureOnce(path, error);
        return nullptr;
    }
    return fromDecoded(std::move(audio), path, rate);
}

Ref<Sound> Sound::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name, int rate) {
    // The caller keeps its bytes, so a streamed sound gets a copy.
    if (auto s = streamedIfLong(bytes, name, rate, nullptr)) return s;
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
    // Drops an incomplete last frame: 7 stereo floats make 3 frames and keep 6 values.
    samples.resize(size_t(s->frames) * s->channels);
    s->samples = std::move(samples);
    return s;
}

Ref<Sound> Sound::resampled(int rate) const {
    auto out = make<Sound>();
    out->sampleRate = rate;
    out->sourceRate = sourceRate;
    out->channels = channels;
    out->path = path;
    if (streamed()) {
        // The file is shared; each voice decodes it at the new rate.
        out->encoded = encoded;
        out->sourceFrames = sourceFrames;
        out->sampleRate = rate > 0 ? rate : sampleRate;
        // Counted from sourceFrames rather than frames, so repeated conversions do not add up
        // rounding.
        out->frames = Resampler::convertedFrames(sourceFrames, sourceRate, out->sampleRate);
        return out;
    }
    // A rate that cannot be converted to gives a full copy at the present rate, replacing the
    // sampleRate set above.
    if (rate == sampleRate || sampleRate <= 0 || rate <= 0) {
        out->sampleRate = sampleRate;
        out->frames = frames;
        out->samples = samples;
        return out;
    }
    out->samples = Resampler::resample(samples, channels, sampleRate, rate);
    // Taken from the actual size, so frames never promises more than samples holds.
    out->frames = int64_t(out->samples.size()) / channels;
    return out;
}
