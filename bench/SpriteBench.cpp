// 20,000 animated sprites on one texture: CPU per frame (update + draw submission) and draw calls,
// without GL and, when an offscreen GL context can be made, through real GL (llvmpipe).
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxTileFrames.h"
#include "graphics/Renderer.h"
#include "platform/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>
#include <stdlib.h>

namespace {

// BENCH_SPRITES=n runs another count (a small one shows the cost once everything fits in cache).
const int SPRITES =
    std::getenv("BENCH_SPRITES") ? std::max(1, std::atoi(std::getenv("BENCH_SPRITES"))) : 20000;

std::vector<Ref<FlxSprite>> makeScene() {
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxG::cameras.reset();
    auto sheet = make<BitmapData>(128, 128, true, 0);
    for (int i = 0; i < 64; i++)
        sheet->fillRect({double(i % 8) * 16 + 2, double(i / 8) * 16 + 2, 12, 12},
                        0xFF000000u | (uint32_t(i) * 0x040C1Cu + 0x404040u));
    auto graphic = FlxGraphic::fromBitmapData(sheet, false, "bench-sheet");
    std::minstd_rand rng(7);
    std::vector<Ref<FlxSprite>> sprites;
    sprites.reserve(SPRITES);
    for (int i = 0; i < SPRITES; i++) {
        auto s = make<FlxSprite>(double(rng() % 1260), double(rng() % 700));
        s->loadGraphic(graphic, true, 16, 16);
        std::vector<int> frames(8);
        for (int f = 0; f < 8; f++) frames[size_t(f)] = int((i + f) % 64);
        s->animation.add("spin", frames, 12 + int(rng() % 12));
        s->animation.play("spin", true, false, int(rng() % 8));
        s->velocity.set(double(int(rng() % 61) - 30), double(int(rng() % 61) - 30));
        sprites.push_back(s);
    }
    return sprites;
}

void frame(std::vector<Ref<FlxSprite>>& sprites) {
    Renderer& r = Renderer::instance();
    for (auto& s : sprites) s->update(1 / 60.0);
    FlxG::cameras.update(1 / 60.0);
    r.beginFrame();
    FlxG::cameras.lock();
    for (auto& s : sprites) s->draw();
    FlxG::cameras.render();
    FlxG::cameras.unlock();
    r.endFrame();
}

void runFrames(benchmark::State& state, bool finishGpu) {
    auto sprites = makeScene();
    frame(sprites);
    for (auto _ : state) {
        frame(sprites);
        if (finishGpu) Renderer::instance().finish();
    }
    state.counters["draw_calls"] = Renderer::instance().lastFrameDrawCalls();
    state.counters["sprites"] = double(sprites.size());
    sprites.clear();
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache();
}

// Budget: at most 4 ms a frame and 10 draw calls. The count does not depend on the machine, so it
// is checked here (the smoke run in tools/test then fails on it); the time is for reading.
constexpr int MAX_DRAW_CALLS = 10;

void BM_Sprites20000_NoGL(benchmark::State& state) {
    Renderer::instance().init(false);
    Renderer::instance().setWindowSize(1280, 720);
    runFrames(state, false);
    if (Renderer::instance().lastFrameDrawCalls() > MAX_DRAW_CALLS)
        state.SkipWithError("more than 10 draw calls a frame: the sprites no longer batch");
}
BENCHMARK(BM_Sprites20000_NoGL)->Unit(benchmark::kMillisecond);

void BM_Sprites20000_OffscreenGL(benchmark::State& state) {
    // The comparison setup: llvmpipe with 4 raster threads, unless the caller chose otherwise.
    setenv("LP_NUM_THREADS", "4", 0);
    if (!Window::instance().open(WindowMode::HEADLESS_GL, 1280, 720) || !Window::instance().hasGL()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    if (!Renderer::instance().init(true)) {
        state.SkipWithError("renderer could not start GL");
        Window::instance().close();
        return;
    }
    Renderer::instance().setWindowSize(Window::instance().width(), Window::instance().height());
    runFrames(state, true);
    Renderer::instance().init(false);
    Window::instance().close();
}
BENCHMARK(BM_Sprites20000_OffscreenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
