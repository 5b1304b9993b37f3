// One frame of the chart editor's test play (update and draw submission, no GL) in the middle of
// the demo content's stress chart "cascade": the opponent plays itself, the player's notes scroll
// past as misses, so every note is spawned, moved and retired.
#include "app/GameStatics.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "editors/EditorPlayState.h"
#include "headless/HeadlessSession.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

void BM_EditorPlayFrameCascade(benchmark::State& st) {
    GameStatics::reset();
    const std::string savedRoot = Paths::root;
    Paths::root = VELMORA_SOURCE_DIR;
    PlayState::SONG = Song::loadFromJson("cascade-hard", "cascade");
    if (PlayState::SONG.isNull()) {
        st.SkipWithError("the demo content's cascade chart is missing (run make-demo-content)");
        Paths::root = savedRoot;
        return;
    }
    Conductor::mapBPMChanges(PlayState::SONG);
    Conductor::changeBPM(PlayState::SONG["bpm"].toFloat());
    std::vector<double> frameMs;
    {
        // From a section a minute into the chart, as the editor's ESC would open it.
        HeadlessSession session([] { return make<EditorPlayState>(60000.0); });
        // Past the wipe-in and the lead-in.
        session.step(120);
        frameMs.reserve(4096);
        for (auto _ : st) {
            const auto start = std::chrono::steady_clock::now();
            session.step();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (auto* play = session.stateAs<EditorPlayState>()) {
            st.counters["notesInPlay"] = double(play->notes->length());
            st.counters["misses"] = play->songMisses;
        }
    }
    GameStatics::reset();
    Paths::root = savedRoot;
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        st.counters["medianMs"] = frameMs[frameMs.size() / 2];
        st.counters["p95Ms"] = frameMs[frameMs.size() * 95 / 100];
    }
}

} // namespace

// A fixed count keeps every run inside the song (1,800 frames are 30 s).
BENCHMARK(BM_EditorPlayFrameCascade)->Iterations(1800)->Unit(benchmark::kMicrosecond);
