// A chart of about 1 MB read from disk, parsed and turned into the play screen's tempo map and
// sorted note and event lists (sustain pieces included), as a song start does before the countdown;
// beside it the parse alone and, as the yardstick, the same text parsed by a general JSON library.
#include "content/Paths.h"
#include "content/Song.h"
#include "play/ChartEvent.h"
#include "play/Conductor.h"
#include "play/NoteListBuilder.h"

#include "platform/MemoryTuning.h"
#include "platform/TempFolder.h"
#include "util/Json.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Dense sections with sustains, legacy and named note types, sections out of time order every so
// often, and one event group per section.
std::string makePlayChart(size_t targetBytes) {
    std::string text = "{\"song\":{\"song\":\"Play Bench\",\"bpm\":150,\"speed\":2.7,\"notes\":[";
    std::string events = "],"
                         "\"events\":[";
    double time = 0;
    int section = 0;
    while (text.size() + events.size() < targetBytes) {
        if (section > 0) {
            text += ",";
            events += ",";
        }
        text += "{\"mustHitSection\":";
        text += (section % 2) ? "true" : "false";
        text += ",\"gfSection\":false,\"sectionNotes\":[";
        const double base = (section % 10 == 9) ? time - 3200 : time;
        for (int n = 0; n < 32; ++n) {
            if (n > 0) text += ",";
            text += "[" + std::to_string(base + n * 50.125) + "," + std::to_string(n % 8) + "," +
                    std::to_string((n % 5 == 0) ? 300.5 : 0.0) +
                    (n % 7 == 0 ? ",\"Alt Animation\"" : (n % 11 == 0 ? ",3" : "")) + "]";
        }
        text += "]}";
        events += "[" + std::to_string(time + 800) +
                  ",[[\"Hey!\",\"bf\",\"0.6\"],[\"Add Camera Zoom\",\"\",\"\"]]]";
        time += 1600;
        ++section;
    }
    return text + events + "]}}";
}

// The allocator settings the game starts with, for every row of this program (the peer's included).
[[maybe_unused]] const bool ALLOCATOR_TUNED = (MemoryTuning::keepFreedMemory(), true);

} // namespace

static size_t buildLists(const Dynamic& song) {
    NoteListBuilder::Layout layout;
    layout.stepCrochet = 100;
    layout.songSpeed = 2.7;
    layout.noteTypeList = {"", "Alt Animation", "Hey!", "Hurt Note"};
    NoteListBuilder builder(layout);
    builder.setEventHooks([](const EventNote& e) { return ChartEvent::earlyTriggerOf(e.event); },
                          [](const EventNote&) {});
    builder.addNotes(song);
    builder.addEvents(song["events"]);
    builder.sort();
    benchmark::DoNotOptimize(builder.notes.data());
    return builder.notes.size();
}

// The whole way a song start takes: the file read, parsed, its tempo map and its sorted lists. A
// song keeps its chart while it plays, so freeing the tree is not timed.
static void BM_ChartToNoteLists(benchmark::State& state) {
    const std::string text = makePlayChart(1 << 20);
    TempFolder folder("velmora-chart-bench");
    std::ofstream(folder.path() / "chart.json", std::ios::binary) << text;
    const std::string oldRoot = Paths::root;
    Paths::setRoot(folder.string());
    size_t notes = 0;
    for (auto _ : state) {
        std::optional<std::string> read = Paths::readTextOnDisk("chart.json");
        Dynamic song = Song::parseJSONshit(read ? *read : std::string(), "bench");
        Conductor::mapBPMChanges(song);
        notes = buildLists(song);
        state.PauseTiming();
        song = Dynamic();
        state.ResumeTiming();
    }
    Paths::setRoot(oldRoot);
    if (notes == 0) state.SkipWithError("the chart was not read");
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(BM_ChartToNoteLists)->Unit(benchmark::kMillisecond);

// Our reader alone on the same text.
static void BM_ChartParse(benchmark::State& state) {
    const std::string text = makePlayChart(1 << 20);
    for (auto _ : state) {
        Json::ParseResult parsed = Json::parse(text);
        benchmark::DoNotOptimize(parsed.value);
        state.PauseTiming();
        parsed.value = Dynamic();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartParse)->Unit(benchmark::kMillisecond);

// What a C++ developer would reach for instead: the same text into that library's tree, freed
// untimed as ours is.
static void BM_PeerNlohmannParse(benchmark::State& state) {
    const std::string text = makePlayChart(1 << 20);
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        tree = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerNlohmannParse)->Unit(benchmark::kMillisecond);

// The lists alone, from an already parsed chart.
static void BM_NoteListsFromParsedChart(benchmark::State& state) {
    const Dynamic song = Song::parseJSONshit(makePlayChart(1 << 20), "bench");
    for (auto _ : state) benchmark::DoNotOptimize(buildLists(song));
}
BENCHMARK(BM_NoteListsFromParsedChart)->Unit(benchmark::kMillisecond);
