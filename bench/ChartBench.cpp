// A chart file of about 1 MB parsed into its records, through the loader (read, cut after the last
// "}", parse, convert) and through the parser alone; then the tempo map over its sections.
#include "content/Paths.h"
#include "content/Song.h"
#include "play/Conductor.h"
#include "play/NoteListBuilder.h"
#include "play/PlayState.h"

#include "util/Trace.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// About 1 MB of chart text: many sections of dense notes with sustains and note types, like a long
// hard chart written by the chart editor (tab indentation).
std::string makeChartText(size_t targetBytes) {
    std::string text =
        "{\n\t\"song\": {\n\t\t\"song\": \"Bench Song\",\n\t\t\"bpm\": 150,\n\t\t\"speed\": 2.7,\n"
        "\t\t\"needsVoices\": true,\n\t\t\"player1\": \"bf\",\n\t\t\"player2\": \"dad\",\n"
        "\t\t\"gfVersion\": \"gf\",\n\t\t\"stage\": \"stage\",\n\t\t\"events\": [],\n"
        "\t\t\"notes\": [\n";
    double time = 0;
    int section = 0;
    while (text.size() < targetBytes) {
        if (section > 0) text += ",\n";
        text += "\t\t\t{\n\t\t\t\t\"lengthInSteps\": 16,\n\t\t\t\t\"mustHitSection\": ";
        text += (section % 2) ? "true" : "false";
        text += ",\n\t\t\t\t\"changeBPM\": false,\n\t\t\t\t\"bpm\": 150,\n\t\t\t\t\"sectionNotes\": [\n";
        for (int n = 0; n < 32; ++n) {
            if (n > 0) text += ",\n";
            text += "\t\t\t\t\t[" + std::to_string(time + n * 50.125) + ", " + std::to_string(n % 8) + ", " +
                    std::to_string((n % 5 == 0) ? 300.5 : 0.0) + (n % 7 == 0 ? ", \"Alt Animation\"" : "") +
                    "]";
        }
        text += "\n\t\t\t\t]\n\t\t\t}";
        time += 1600;
        ++section;
    }
    text += "\n\t\t]\n\t}\n}\n";
    return text;
}
} // namespace

static void BM_ParseOneMegabyteChart(benchmark::State& state) {
    std::string text = makeChartText(1 << 20);
    for (auto _ : state) {
        Dynamic song = Song::parseJSONshit(text);
        benchmark::DoNotOptimize(song);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseOneMegabyteChart)->Unit(benchmark::kMillisecond);

// The same without freeing the records afterwards: a loaded chart stays for the whole song.
static void BM_ParseOneMegabyteChartKept(benchmark::State& state) {
    std::string text = makeChartText(1 << 20);
    for (auto _ : state) {
        Dynamic song = Song::parseJSONshit(text);
        benchmark::DoNotOptimize(song);
        state.PauseTiming();
        song = Dynamic();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseOneMegabyteChartKept)->Unit(benchmark::kMillisecond);

static void BM_LoadOneMegabyteChartFile(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "chart-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(tmpl + "/assets/data/bench-song");
    std::string text = makeChartText(1 << 20);
    std::ofstream(tmpl + "/assets/data/bench-song/bench-song.json", std::ios::binary) << text;
    std::string savedRoot = Paths::root;
    Paths::root = tmpl;
    Trace::setSink([](const std::string&) {});
    for (auto _ : state) {
        Dynamic song = Song::loadFromJson("Bench Song", "Bench Song");
        Conductor::mapBPMChanges(song);
        benchmark::DoNotOptimize(song);
    }
    Trace::setSink({});
    Paths::root = savedRoot;
    std::filesystem::remove_all(tmpl);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadOneMegabyteChartFile)->Unit(benchmark::kMillisecond);

// The note sprites the play screen makes from the records of a 1 MB chart (the step after the
// lists): one sprite per note and sustain piece, each with the note skin's frames. Needs the demo
// content: VELMORA_BENCH_CONTENT names its root (e.g. the checkout after tools/run-game has made it).
static void BM_NoteSpritesFromOneMegabyteChart(benchmark::State& state) {
    const char* content = std::getenv("VELMORA_BENCH_CONTENT");
    if (!content) {
        state.SkipWithError("set VELMORA_BENCH_CONTENT to a folder holding the demo content");
        return;
    }
    const std::string savedRoot = Paths::root;
    Paths::root = content;
    Trace::setSink([](const std::string&) {});
    const Dynamic song = Song::parseJSONshit(makeChartText(1 << 20));
    NoteListBuilder::Layout layout;
    layout.stepCrochet = 100;
    layout.songSpeed = 2.7;
    NoteListBuilder builder(layout);
    builder.addNotes(song);
    size_t made = 0;
    for (auto _ : state) {
        auto play = make<PlayState>();
        made = play->makeNoteSprites(builder.notes).size();
        state.PauseTiming();
        play->destroy();
        play.reset();
        state.ResumeTiming();
    }
    state.counters["sprites"] = static_cast<double>(made);
    Trace::setSink({});
    Paths::root = savedRoot;
}
BENCHMARK(BM_NoteSpritesFromOneMegabyteChart)->Unit(benchmark::kMillisecond);
