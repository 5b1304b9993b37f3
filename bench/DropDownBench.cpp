// The editors' drop-down list with 2,000 entries (a mod folder full of characters): building it,
// replacing its rows with setData, and one frame (update and draw) with the list open.
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxMouse.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int ROWS = 2000;

std::vector<StrNameLabel> rows(const std::string& prefix) {
    std::vector<std::string> names;
    names.reserve(ROWS);
    for (int i = 0; i < ROWS; ++i) names.push_back(prefix + std::to_string(i));
    return FlxUIDropDownMenuCustom::makeStrIdLabelArray(names, true);
}

void setUp() {
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxG::cameras.reset();
}

void BM_DropDownBuild(benchmark::State& state) {
    setUp();
    auto list = rows("character-");
    for (auto _ : state) {
        auto dd = make<FlxUIDropDownMenuCustom>(10, 10, list);
        benchmark::DoNotOptimize(dd.get());
        state.PauseTiming();
        dd->destroy();
        dd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropDownBuild)->Unit(benchmark::kMillisecond);

void BM_DropDownSetData(benchmark::State& state) {
    setUp();
    auto a = rows("stage-");
    auto b = rows("character-");
    auto dd = make<FlxUIDropDownMenuCustom>(10, 10, a);
    bool flip = false;
    for (auto _ : state) {
        dd->setData(flip ? a : b);
        flip = !flip;
    }
    dd->destroy();
}
BENCHMARK(BM_DropDownSetData)->Unit(benchmark::kMillisecond);

void BM_DropDownOpenFrame(benchmark::State& state) {
    setUp();
    auto dd = make<FlxUIDropDownMenuCustom>(10, 10, rows("character-"));
    // Opened through its header button, as a click does.
    dd->header->button->onUp.fire();
    FlxG::mouse.onMove(60, 300);
    for (auto _ : state) {
        FlxG::mouse.update(1.0 / 60);
        dd->update(1.0 / 60);
        FlxG::cameras.lock();
        dd->draw();
        FlxG::cameras.unlock();
    }
    state.counters["open"] = dd->isOpen();
    dd->destroy();
}
BENCHMARK(BM_DropDownOpenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
