// Memory of a song with the demo content, headless: the peak resident size while the song plays and
// its growth over 20 deaths retried through the game-over overlay. Each retry builds a fresh play
// screen, so anything the old screen leaves behind (a reference cycle, a cache that only grows) shows
// here as growth.
#include "app/Main.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include "BenchScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr double FRAME_MS = 1000.0 / 60;

struct Run {
    FlxGame& game;
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Clock::global().advance(FRAME_MS);
            game.onEnterFrame();
        }
    }
    // Frames until done() holds, at most maxFrames; whether it came to hold.
    template <typename Done>
    bool stepUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            step(1);
            if (done()) return true;
        }
        return false;
    }
    PlayState* play() const { return dynamic_cast<PlayState*>(game.state.get()); }
};

void BM_SongMemoryOverGameOverRetries(benchmark::State& state) {
    std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-gameover").string();
    std::filesystem::create_directories(dataDir);
    setenv("VELMORA_DATA_DIR", dataDir.c_str(), 1);
    std::string savedRoot = Paths::root;
    if (!std::filesystem::exists("assets/data/tutorial")) Paths::root = VELMORA_SOURCE_DIR;
    Clock::global().setManual(true);

    for (auto _ : state) {
        Window::instance().open(WindowMode::HEADLESS_NO_GL, 1280, 720, "Velmora: Tessaline");
        Main& main = Main::main();
        main.game->start();
        Run run{*main.game};
        run.step(2); // the title screen finishes the start-up set-up

        // Into the demo song as free play does.
        PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
        PlayState::isStoryMode = false;
        FlxG::switchState(make<PlayState>());
        if (!run.stepUntil([&] { return run.play() != nullptr; }, 120)) {
            state.SkipWithError("the play screen did not open");
            break;
        }
        run.step(300); // five seconds of the song
        const double songRss = bench::statusMiB("VmRSS");

        // The first few retries still warm the allocator and the caches up; growth after them is a leak.
        double firstRetryRss = 0, warmRss = 0;
        int retries = 0;
        for (; retries < 20; ++retries) {
            PlayState* play = run.play();
            if (!play) break;
            play->health = 0;
            play->doDeathCheck();
            if (!run.stepUntil([] { return GameOverSubstate::instance != nullptr; }, 30)) break;
            run.step(30);
            GameOverSubstate::instance->endBullshit();
            if (!run.stepUntil([&] { return run.play() && run.play() != play; }, 600)) break;
            run.step(120);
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

        Main::shutdown();
        FlxG::save.close();
        FlxSave::forgetStores();
        Window::instance().close();
    }
    PlayState::SONG = Dynamic();
    Paths::root = savedRoot;
    Clock::global().setManual(false);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_SongMemoryOverGameOverRetries)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
