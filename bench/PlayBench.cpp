// A chart of about 1 MB parsed and turned into the play screen's sorted note and event lists
// (sustain pieces included), as a song start does before the countdown.
#include "content/Song.h"
#include "play/ChartEvent.h"
#include "play/NoteListBuilder.h"

#include <benchmark/benchmark.h>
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

// The whole way: text to sorted lists.
static void BM_ChartToNoteLists(benchmark::State& state) {
    const std::string text = makePlayChart(1 << 20);
    size_t notes = 0;
    for (auto _ : state) notes = buildLists(Song::parseJSONshit(text, "bench"));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(BM_ChartToNoteLists)->Unit(benchmark::kMillisecond);

// The lists alone, from an already parsed chart.
static void BM_NoteListsFromParsedChart(benchmark::State& state) {
    const Dynamic song = Song::parseJSONshit(makePlayChart(1 << 20), "bench");
    for (auto _ : state) benchmark::DoNotOptimize(buildLists(song));
}
BENCHMARK(BM_NoteListsFromParsedChart)->Unit(benchmark::kMillisecond);
