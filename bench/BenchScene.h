#pragma once
// What the screen benchmarks share: the source tree's demo content as the content root, a demo
// chart loaded as the play screen would have it, loaded graphics kept as the program's start-up
// keeps them, frames of a headless session timed one by one (median and 95th percentile), and the
// process's memory.

#include "app/GameStatics.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "headless/HeadlessSession.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "graphics/FlxGraphic.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The demo content of the source tree is the content root while this lives; the game's state is a
// fresh program's when it comes and again when it goes, so one benchmark leaves nothing for the next.
class DemoContent {
public:
    DemoContent() : saved(Paths::root) {
        GameStatics::reset();
        Paths::root = VELMORA_SOURCE_DIR;
    }
    ~DemoContent() {
        GameStatics::reset();
        Paths::root = saved;
    }
    DemoContent(const DemoContent&) = delete;
    DemoContent& operator=(const DemoContent&) = delete;

private:
    std::string saved;
};

// Loads a chart of the demo content into PlayState::SONG with its tempo map; without it the run is
// skipped with the reason.
inline bool loadDemoChart(benchmark::State& st, const std::string& chart, const std::string& folder) {
    PlayState::SONG = Song::loadFromJson(chart, folder);
    if (PlayState::SONG.isNull()) {
        st.SkipWithError(
            ("the demo content's " + folder + " chart is missing (run make-demo-content)").c_str());
        return false;
    }
    Conductor::mapBPMChanges(PlayState::SONG);
    Conductor::changeBPM(PlayState::SONG["bpm"].toFloat());
    return true;
}

// Loaded graphics stay while the screen lives, as the program's start-up has it.
class PersistentGraphics {
public:
    PersistentGraphics() : saved(FlxGraphic::defaultPersist) { FlxGraphic::defaultPersist = true; }
    ~PersistentGraphics() { FlxGraphic::defaultPersist = saved; }
    PersistentGraphics(const PersistentGraphics&) = delete;
    PersistentGraphics& operator=(const PersistentGraphics&) = delete;

private:
    bool saved;
};

// Wall times of single calls in ms, reported as the median and the 95th percentile.
class CallTimes {
public:
    template <typename Call>
    void time(Call&& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& st, const std::string& prefix = "") {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        st.counters[prefix + "medianMs"] = ms[ms.size() / 2];
        st.counters[prefix + "p95Ms"] = ms[ms.size() * 95 / 100];
    }

private:
    std::vector<double> ms;
};

// One frame of the session (update and draw submission) per iteration, each timed alone.
inline void timeFrames(benchmark::State& st, HeadlessSession& session) {
    CallTimes frames;
    for (auto _ : st) frames.time([&] { session.step(1); });
    frames.report(st);
}

// A field of /proc/self/status in MiB ("VmRSS" now, "VmHWM" the peak), 0 when unreadable.
inline double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        return std::stod(line.substr(field.size() + 1)) / 1024.0; // the file counts kB
    }
    return 0;
}

} // namespace bench
