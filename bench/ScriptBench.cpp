// Cost of the script host where every frame pays it: the two per-frame events sent to 20 scripts
// that do not define them and to 20 with empty bodies (budget 0.1 ms a frame), and a property read
// and write by a three-segment path from a script (budget 1 us a call).
#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"

#include "util/Trace.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A content folder of its own with the scripts, a play screen as PlayState.instance.
struct ScriptRig {
    explicit ScriptRig(const std::string& text, int count) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        folder = mkdtemp(tmpl.data()) ? tmpl : std::string();
        savedRoot = Paths::root;
        Paths::root = folder;
        std::filesystem::create_directories(std::filesystem::path(folder) / "mods/scripts");
        Trace::setSink([](const std::string&) {});
        play = make<PlayState>();
        PlayState::instance = play.get();
        play->boyfriend = make<Boyfriend>(0, 0, "nobody");
        for (int i = 0; i < count; ++i) {
            const std::string path = "mods/scripts/s" + std::to_string(i) + ".lua";
            std::ofstream(std::filesystem::path(folder) / path) << text;
            play->luaArray.push_back(make<ZardleLua>(path));
        }
    }
    ~ScriptRig() {
        play->luaArray.clear();
        PlayState::instance = nullptr;
        Trace::setSink({});
        Paths::root = savedRoot;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder, savedRoot;
    Ref<PlayState> play;
};

void BM_ScriptFrameEvents(benchmark::State& state) {
    const bool defined = state.range(0) != 0;
    ScriptRig rig(defined ? "function onUpdate(elapsed) end\nfunction onUpdatePost(elapsed) end\n"
                          : "local x = 1\n",
                  20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.play->callOnLuas("onUpdate", {Dynamic(1.0 / 60)}));
        benchmark::DoNotOptimize(rig.play->callOnLuas("onUpdatePost", {Dynamic(1.0 / 60)}));
    }
    state.SetLabel(defined ? "20 scripts, empty bodies" : "20 scripts, events not defined");
}
BENCHMARK(BM_ScriptFrameEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScriptPropertyPath(benchmark::State& state) {
    const bool write = state.range(0) != 0;
    ScriptRig rig(R"(
        function reads(n) local s = 0 for i = 1, n do s = s + getProperty('boyfriend.scale.x') end return s end
        function writes(n) for i = 1, n do setProperty('boyfriend.scale.x', i) end end
    )",
                  1);
    const Ref<ZardleLua>& script = rig.play->luaArray.front();
    constexpr int CALLS = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(script->call(write ? "writes" : "reads", {Dynamic(CALLS)}));
    state.SetItemsProcessed(state.iterations() * CALLS);
    state.SetLabel(write ? "setProperty('boyfriend.scale.x')" : "getProperty('boyfriend.scale.x')");
}
BENCHMARK(BM_ScriptPropertyPath)->Arg(0)->Arg(1);

} // namespace
