// Memory of a song with the demo content, headless: the peak resident size while the song plays and
// its growth over 20 deaths retried through the game-over overlay. Each retry builds a fresh play
// screen, so anything the old screen leaves behind (a reference cycle, a cache that only grows) shows
// here as growth.
#include "app/GameStatics.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "headless/HeadlessSession.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"

#include "core/FlxG.h"

#include "BenchScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

void BM_SongMemoryOverGameOverRetries(benchmark::State& state) {
    std::string savedRoot = Paths::root;
    if (!std::filesystem::exists("assets/data/tutorial")) Paths::root = VELMORA_SOURCE_DIR;

    for (auto _ : state) {
        // The program's own start-up in a throw-away data folder.
        HeadlessSession session(HeadlessSession::Options{});
        session.step(2); // the title screen finishes the start-up set-up
        auto play = [&] { return session.stateAs<PlayState>(); };

        // Into the demo song as free play does.
        PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
        PlayState::isStoryMode = false;
        FlxG::switchState(make<PlayState>());
        if (!session.stepUntil([&] { return play() != nullptr; }, 120)) {
            state.SkipWithError("the play screen did not open");
            break;
        }
        session.step(300); // five seconds of the song
        const double songRss = bench::statusMiB("VmRSS");

        // The first few retries still warm the allocator and the caches up; growth after them is a leak.
        double firstRetryRss = 0, warmRss = 0;
        int retries = 0;
        for (; retries < 20; ++retries) {
            PlayState* screen = play();
            if (!screen) break;
            // Held so that the retry's screen cannot be made at the freed one's address.
            WeakRef<FlxState> held = session.game().state;
            screen->health = 0;
            screen->doDeathCheck();
            if (!session.stepUntil([] { return GameOverSubstate::instance != nullptr; }, 30)) break;
            session.step(30);
            GameOverSubstate::instance->endBullshit();
            if (!session.stepUntil([&] { return play() && play() != screen; }, 600)) break;
            session.step(120);
            if (retries == 0) firstRetryRss = bench::statusMiB("VmRSS");
            if (retries == 4) warmRss = bench::statusMiB("VmRSS");
        }
        if (retries < 20) {
            state.SkipWithError("a retry did not bring a fresh play screen");
            break;
        }
        const double lastRss = bench::statusMiB("VmRSS");
        state.counters["song_rss_MiB"] = songRss;
        state.counters["peak_rss_MiB"] = bench::statusMiB("VmHWM");
        state.counters["rss_after_retry1_MiB"] = firstRetryRss;
        state.counters["rss_after_retry20_MiB"] = lastRss;
        state.counters["rss_after_retry5_MiB"] = warmRss;
        state.counters["growth_retry1_to_20_MiB"] = lastRss - firstRetryRss;
        state.counters["growth_retry5_to_20_MiB"] = lastRss - warmRss;
    }
    GameStatics::reset();
    Paths::root = savedRoot;
}
BENCHMARK(BM_SongMemoryOverGameOverRetries)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
