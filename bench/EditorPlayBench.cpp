// One frame of the chart editor's test play (update and draw submission, no GL) in the middle of
// the demo content's stress chart "cascade": the opponent plays itself, the player's notes scroll
// past as misses, so every note is spawned, moved and retired.
#include "editors/EditorPlayState.h"
#include "play/Note.h"

#include "core/FlxTypedGroup.h"

#include "BenchScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EditorPlayFrameCascade(benchmark::State& st) {
    bench::DemoContent content;
    if (!bench::loadDemoChart(st, "cascade-hard", "cascade")) return;
    // From a section a minute into the chart, as the editor's ESC would open it.
    HeadlessSession session([] { return make<EditorPlayState>(60000.0); });
    session.step(120); // past the wipe-in and the lead-in
    bench::timeFrames(st, session);
    if (auto* play = session.stateAs<EditorPlayState>()) {
        st.counters["notesInPlay"] = double(play->notes->length());
        st.counters["misses"] = play->songMisses;
    }
}

} // namespace

// A fixed count keeps every run inside the song (1,800 frames are 30 s).
BENCHMARK(BM_EditorPlayFrameCascade)->Iterations(1800)->Unit(benchmark::kMicrosecond);
