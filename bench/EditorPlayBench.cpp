// One frame of the chart editor's test play (update and draw submission, no GL) in the middle of
// the demo content's stress chart "cascade": the opponent plays itself, the player's notes scroll
// past as misses, so every note is spawned, moved and retired.
#include "content/Paths.h"
#include "content/Song.h"
#include "editors/EditorPlayState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxTypedGroup.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

void BM_EditorPlayFrameCascade(benchmark::State& st) {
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
    Clock::global().setManual(true);
    Window::instance().open(WindowMode::HEADLESS_NO_GL);
    std::vector<double> frameMs;
    {
        // From a section a minute into the chart, as the editor's ESC would open it.
        FlxGame game(
            1280, 720, [] { return make<EditorPlayState>(60000.0); }, 60, 60, true);
        game.start();
        // Past the wipe-in and the lead-in.
        for (int i = 0; i < 120; ++i) {
            Clock::global().advance(1000.0 / 60);
            game.onEnterFrame();
        }
        frameMs.reserve(4096);
        for (auto _ : st) {
            Clock::global().advance(1000.0 / 60);
            const auto start = std::chrono::steady_clock::now();
            game.onEnterFrame();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (auto* play = dynamic_cast<EditorPlayState*>(game.state.get())) {
            st.counters["notesInPlay"] = double(play->notes->length());
            st.counters["misses"] = play->songMisses;
        }
    }
    Window::instance().close();
    Clock::global().setManual(false);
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
