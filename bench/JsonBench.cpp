// JSON reading and writing of a chart-sized file (about 1 MB of notes), the part of loading a song
// that the JSON reader owns; and a tween-style property write by name through reflection.
#include "core/FlxObject.h"
#include "util/Json.h"
#include "util/Reflection.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the chart text in memory, which the parse benchmark reads directly and the write
// benchmark first turns into a tree. Both prepare their input once, outside the timed loop. The
// reflection benchmark shares none of this and works on a single object.
std::string chartText() {
    Dynamic sections = Dynamic::array();
    int time = 0;
    while (true) {
        Dynamic notes = Dynamic::array();
        // The clock runs on across sections, 2000 per section, and the added 0.25 makes every note
        // time fractional.
        for (int n = 0; n < 16; ++n, time += 125)
            notes.push(Dynamic::array({time + 0.25, n % 8, (n % 5 == 0) ? 250.0 : 0.0}));
        sections.push(Dynamic::object({{"sectionNotes", notes},
                                       {"lengthInSteps", 16},
                                       {"mustHitSection", time % 2 == 0},
                                       {"bpm", 150.0},
                                       {"changeBPM", false}}));
        // Measuring the size means writing out everything so far, so it is done only every 64
        // sections; the result therefore overshoots the limit somewhat.
        if (sections.size() % 64 == 0 && Json::stringify(sections, true).size() > 1'000'000) break;
    }
    Dynamic song = Dynamic::object(
        {{"song",
          Dynamic::object({{"song", "Stress"}, {"notes", sections}, {"bpm", 150.0}, {"speed", 3.0}})}});
    return Json::stringify(song, true);
}

void BM_JsonParseChart(benchmark::State& state) {
    // Static, because the library may call this function several times while settling on an
    // iteration count.
    static const std::string text = chartText();
    for (auto _ : state) {
        auto parsed = Json::parse(text);
        benchmark::DoNotOptimize(parsed.value);
        // Freeing the tree is not part of loading.
        state.PauseTiming();
        // Without this, the destructor at the end of the loop body would free the tree with the
        // timer running again.
        parsed.value = Dynamic();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParseChart)->Unit(benchmark::kMillisecond);

void BM_JsonWriteChart(benchmark::State& state) {
    static const Dynamic value = Json::parse(chartText()).value;
    for (auto _ : state) benchmark::DoNotOptimize(Json::stringify(value, true));
}
BENCHMARK(BM_JsonWriteChart)->Unit(benchmark::kMillisecond);

void BM_ReflectionSetByPath(benchmark::State& state) {
    FlxObject object;
    double v = 0;
    // The value grows on every pass, so each write stores a new number.
    for (auto _ : state) Reflection::setProperty(object, "scrollFactor.x", v += 0.001);
    benchmark::DoNotOptimize(object.scrollFactor.x);
}
BENCHMARK(BM_ReflectionSetByPath);

} // namespace
