// The song clock against the samples the audio device has taken: music plays through the real SDL
// device path (the disk driver, writing to /dev/null unless SDL_DISKAUDIOFILE says otherwise) and at
// every game frame `FlxG::sound.music.time()` is compared with the sample sounding then, worked out
// from the device's own hand-overs: the music's samples carry their own position (a ramp on the left
// channel over a constant on the right, so the gain cancels), so each hand-over says which sample it
// starts with and when; that sample sounds one period (the device latency) later.
//
// Reported (ms): median and worst absolute difference (and the signed mean) over the whole song, in the
// stretch after a seek and after a pause and resume, and how often the clock went backwards during play. The
// frames between a seek or resume and the first hand-over of the new position are left out: the device still
// sounds what it was given before. BENCH_CLOCK_SECONDS sets the song length (default 20);
// BENCH_CLOCK_TRACE=<file> writes every comparison ("now time sounding hand-over serial phase") and
// then every hand-over ("H time frame serial"), to study a clock model offline.
#include "core/FlxG.h"
#include "platform/AudioSdlDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr int RATE = 44100, PERIOD = 512;
// The ramp's period in frames: longer than the song, so every position reads back unambiguously.
constexpr double RAMP = 1 << 21;

double songSeconds() {
    const char* text = std::getenv("BENCH_CLOCK_SECONDS");
    return text ? std::clamp(std::atof(text), 1.0, 40.0) : 20.0;
}

// The last hand-over: when, and the music frame it began with (-1: no music in it).
struct HandOver {
    double at = 0;
    double frame = -1;
    long serial = 0;
};

class ObservedDevice : public AudioDevice {
public:
    explicit ObservedDevice(std::unique_ptr<AudioSdlDevice> inner) : inner(std::move(inner)) {}
    int sampleRate() const override { return inner->sampleRate(); }
    int periodFrames() const override { return inner->periodFrames(); }
    double latency() const override { return inner->latency(); }
    double now() const override { return inner->now(); }
    bool isNull() const override { return false; }
    void close() override { inner->close(); }
    void start(RenderFn render) override {
        inner->start([this, render](float* out, int frames, double at) {
            render(out, frames, at);
            double frame = -1;
            if (frames > 0 && out[1] > 1e-6f) frame = double(out[0]) / (2.0 * double(out[1])) * RAMP;
            std::lock_guard<std::mutex> lock(mutex);
            last.at = at;
            last.frame = frame;
            ++last.serial;
            if (log) log->push_back({at, frame, last.serial});
        });
    }
    std::vector<HandOver>* log = nullptr;
    HandOver lastHandOver() {
        std::lock_guard<std::mutex> lock(mutex);
        return last;
    }

private:
    std::unique_ptr<AudioSdlDevice> inner;
    std::mutex mutex;
    HandOver last;
};

struct Stretch {
    std::vector<double> differences; // absolute
    double sum = 0;                  // signed: positive when the clock runs ahead of the sound
    void add(double d) {
        differences.push_back(std::fabs(d));
        sum += d;
    }
    double mean() const { return differences.empty() ? 0 : sum / double(differences.size()); }
    double median() const {
        if (differences.empty()) return 0;
        std::vector<double> v = differences;
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    double worst() const {
        return differences.empty() ? 0 : *std::max_element(differences.begin(), differences.end());
    }
};

void BM_SongClockAgainstDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    std::string error;
    auto sdl = AudioSdlDevice::open(RATE, PERIOD, error);
    if (!sdl) {
        state.SkipWithError(("no SDL audio device: " + error).c_str());
        return;
    }
    auto observedOwner = std::make_unique<ObservedDevice>(std::move(sdl));
    ObservedDevice* device = observedOwner.get();
    FlxG::sound.init(std::move(observedOwner));

    const double seconds = songSeconds();
    const int64_t frames = int64_t(seconds * RATE);
    std::vector<float> samples(size_t(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        samples[size_t(i) * 2] = float(double(i) / RAMP);
        samples[size_t(i) * 2 + 1] = 0.5f;
    }
    auto song = Sound::fromSamples(std::move(samples), 2, RATE);

    std::FILE* traceOut =
        std::getenv("BENCH_CLOCK_TRACE") ? std::fopen(std::getenv("BENCH_CLOCK_TRACE"), "w") : nullptr;
    std::vector<HandOver> handOvers;
    handOvers.reserve(100000);
    if (traceOut) device->log = &handOvers;
    Stretch whole, afterSeek, afterResume;
    long backwards = 0;
    for (auto _ : state) {
        FlxG::sound.playMusic(song, 1, false);
        FlxSound& music = *FlxG::sound.music;
        const double length = music.length();
        enum class Phase { START, SEEKED, RESUMED } phase = Phase::START;
        bool seeked = false, paused = false, resumed = false;
        long changeSerial = device->lastHandOver().serial;
        double lastTime = -1;
        while (music.playing() || (paused && !resumed)) {
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            const double t = music.time();
            const double now = device->now();
            const HandOver h = device->lastHandOver();
            if (!seeked && t > length * 0.3) {
                music.setTime(length * 0.6);
                seeked = true;
                phase = Phase::SEEKED;
                changeSerial = device->lastHandOver().serial;
                lastTime = -1;
                continue;
            }
            if (seeked && !paused && t > length * 0.75) {
                music.pause();
                paused = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                music.resume();
                resumed = true;
                phase = Phase::RESUMED;
                changeSerial = device->lastHandOver().serial;
                lastTime = -1;
                continue;
            }
            // Two hand-overs made after the change: the sounding one and the one queued behind it,
            // so the position runs on linearly from the newest back into the one before.
            if (h.serial <= changeSerial + 2 || h.frame < 0) continue;
            const double sounding = (h.frame + (now - h.at - device->latency()) * RATE) * 1000.0 / RATE;
            if (sounding > length - 50) continue; // the end, where the last hand-over is partly silence
            const double difference = t - sounding;
            if (traceOut)
                std::fprintf(traceOut, "%.6f %.3f %.3f %.6f %ld %d\n", now, t, sounding, h.at, h.serial,
                             int(phase));
            whole.add(difference);
            if (phase == Phase::SEEKED) afterSeek.add(difference);
            if (phase == Phase::RESUMED) afterResume.add(difference);
            if (lastTime >= 0 && t < lastTime) ++backwards;
            lastTime = t;
        }
        music.stop();
    }
    if (traceOut) {
        device->log = nullptr;
        for (const HandOver& h : handOvers)
            std::fprintf(traceOut, "H %.6f %.1f %ld\n", h.at, h.frame, h.serial);
        std::fclose(traceOut);
    }
    state.counters["median_ms"] = whole.median();
    state.counters["mean_signed_ms"] = whole.mean();
    state.counters["worst_ms"] = whole.worst();
    state.counters["after_seek_median_ms"] = afterSeek.median();
    state.counters["after_seek_worst_ms"] = afterSeek.worst();
    state.counters["after_resume_median_ms"] = afterResume.median();
    state.counters["after_resume_worst_ms"] = afterResume.worst();
    state.counters["frames_compared"] = double(whole.differences.size());
    state.counters["backwards"] = double(backwards);
    FlxG::sound.music = nullptr;
    FlxG::sound.init(true);
}
BENCHMARK(BM_SongClockAgainstDevice)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
