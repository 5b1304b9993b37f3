// The chart editor over the demo content: redrawing a section of 512 typed notes and 16 event
// groups (it runs after every edit), and rebuilding the grid layer at the deepest zoom.
#include "app/GameStatics.h"
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "headless/HeadlessSession.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxGraphic.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

Dynamic denseChart() {
    Dynamic chart = ChartingState::defaultChart();
    chart["song"] = "Bench";
    chart["bpm"] = 120.0;
    Dynamic notes = Dynamic::array();
    for (int n = 0; n < 512; n++)
        notes.push(
            Dynamic::array({n * 3.90625, n % 8, n % 4 == 0 ? 250.0 : 0.0, n % 3 ? "Alt Animation" : "Hey!"}));
    Dynamic section = Dynamic::object({{"lengthInSteps", 16},
                                       {"bpm", 120.0},
                                       {"changeBPM", false},
                                       {"mustHitSection", true},
                                       {"gfSection", false},
                                       {"sectionNotes", notes},
                                       {"typeOfSection", 0},
                                       {"altAnim", false}});
    chart["notes"].push(section);
    for (int e = 0; e < 16; e++)
        chart["events"].push(
            Dynamic::array({e * 125.0, Dynamic::array({Dynamic::array({"Hey!", "BF", std::to_string(e)})})}));
    return chart;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs `body` against an editor opened headless on the dense chart.
template <typename Body>
void withEditor(benchmark::State& st, Body body) {
    GameStatics::reset();
    const std::string savedRoot = Paths::root;
    Paths::root = VELMORA_SOURCE_DIR;
    PlayState::SONG = denseChart();
    // As the program's start-up has it: loaded graphics stay while the screen lives.
    FlxGraphic::defaultPersist = true;
    {
        HeadlessSession session([] { return make<ChartingState>(); });
        session.step();
        if (auto* editor = session.stateAs<ChartingState>())
            body(*editor);
        else
            st.SkipWithError("the editor did not open");
    }
    GameStatics::reset();
    Paths::root = savedRoot;
    st.counters["peakMB"] = peakMegabytes();
}

void BM_ChartUpdateGridDenseSection(benchmark::State& st) {
    withEditor(st, [&](ChartingState& editor) {
        for (auto _ : st) editor.updateGrid();
        st.counters["sprites"] =
            double(editor.curRenderedNotes->length() + editor.curRenderedNoteType->length());
    });
}
BENCHMARK(BM_ChartUpdateGridDenseSection)->Unit(benchmark::kMillisecond);

void BM_ChartReloadGridLayerZoom24(benchmark::State& st) {
    withEditor(st, [&](ChartingState& editor) {
        editor.curZoom = int(editor.zoomList.size()) - 1;
        for (auto _ : st) editor.reloadGridLayer();
        st.counters["gridHeight"] = editor.gridBG->height;
    });
}
BENCHMARK(BM_ChartReloadGridLayerZoom24)->Unit(benchmark::kMillisecond);

} // namespace
