// Start-up cost: from process start to the first drawn frame of the first screen, headless (the
// game binary run with --headless --exit-after-first-frame), and the in-process part of it (Main,
// the game object and the title screen's set-up up to its first frame).
#include "app/Main.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "save/FlxSave.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A returning player's save, so the title screen itself is measured rather than the first-start
// warning that replaces it on a first run.
void saveAsReturningPlayer() {
    FlxSave save;
    if (!save.bind("zardle", "dorrimew")) return;
    save.data.set("flashing", true);
    save.flush();
    save.close();
    FlxSave::forgetStores();
}

std::filesystem::path gameBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path() / "velmora";
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    std::filesystem::path binary = gameBinary();
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError("the game binary is not built beside the benchmarks");
        return;
    }
    std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-start").string();
    std::filesystem::create_directories(dataDir);
    setenv("VELMORA_DATA_DIR", dataDir.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    saveAsReturningPlayer();
    std::string path = binary.string();
    char arg0[] = "velmora";
    char arg1[] = "--headless";
    char arg2[] = "--exit-after-first-frame";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("could not start the game");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_MainToFirstTitleFrame(benchmark::State& state) {
    std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-main").string();
    std::filesystem::create_directories(dataDir);
    setenv("VELMORA_DATA_DIR", dataDir.c_str(), 1);
    saveAsReturningPlayer();
    Clock::global().setManual(true);
    for (auto _ : state) {
        Window::instance().open(WindowMode::HEADLESS_NO_GL, 1280, 720, "Velmora: Tessaline");
        Main& main = Main::main();
        main.game->start();
        Clock::global().advance(1000.0 / 60);
        main.game->onEnterFrame();
        benchmark::DoNotOptimize(main.game->drawCount);
        Main::shutdown();
        FlxG::save.close();
        FlxSave::forgetStores();
        Window::instance().close();
    }
    Clock::global().setManual(false);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MainToFirstTitleFrame)->Unit(benchmark::kMillisecond);

} // namespace
