// Mixer cost: 64 playing voices rendered one 512-frame period at a time, reported as a share of the
// period's duration (the audio thread's budget). period_pct reads as a plain percentage (the
// library prints it with a time unit because it is an inverted rate).

#include "sound/Sound.h"
#include "sound/SoundMixer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr int PERIOD = 512;

void mixVoices(benchmark::State& state, int channels, bool panned) {
    const int voices = int(state.range(0));
    SoundMixer mixer(RATE);
    std::vector<float> pcm(size_t(RATE) * 10 * channels);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = float(std::sin(double(i) * 0.01)) * 0.1f;
    auto sound = Sound::fromSamples(pcm, channels, RATE);
    for (int i = 0; i < voices; ++i) {
        auto id = mixer.addVoice(sound);
        // Looping, so the voices never run out however long the benchmark runs.
        mixer.setLoop(id, true, 0, -1);
        float pan = panned ? float(i % 9 - 4) / 4.0f : 0.0f;
        mixer.setGain(id, 0.8f * (pan > 0 ? 1 - pan : 1), 0.8f * (pan < 0 ? 1 + pan : 1));
        mixer.start(id, int64_t(i) * 997);
    }
    std::vector<float> out(PERIOD * 2);
    std::vector<SoundMixer::Event> events;
    double t = 0;
    for (auto _ : state) {
        mixer.render(out.data(), PERIOD, t);
        t += double(PERIOD) / RATE;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        events.clear();
        mixer.pollEvents(events);
    }
    const double periodSeconds = double(PERIOD) / RATE;
    // Seconds of CPU per iteration over the period length, as a percentage.
    state.counters["period_pct"] = benchmark::Counter(
        periodSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixStereoCentred(benchmark::State& s) {
    mixVoices(s, 2, false);
}
void BM_MixStereoPanned(benchmark::State& s) {
    mixVoices(s, 2, true);
}
void BM_MixMono(benchmark::State& s) {
    mixVoices(s, 1, true);
}

} // namespace

BENCHMARK(BM_MixStereoCentred)->Arg(64);
BENCHMARK(BM_MixStereoPanned)->Arg(64)->Arg(256);
BENCHMARK(BM_MixMono)->Arg(64);
