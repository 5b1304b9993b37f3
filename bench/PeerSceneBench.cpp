// The sprite scene the comparison programs draw, drawn by the engine: 20,000 rotated, scaled,
// alpha-blended sprites of one 64×64 texture at 1280×720, into a real window (run it under
// xvfb-run; without a display the rows are skipped). Scenes "tiny" (about 2 px on screen: the
// per-sprite CPU cost shows) and "normal" (about 32 px: rasterising dominates). The simulation
// (seed, fixed step, texture) is the comparison programs' own, so only the drawing differs.
//
// Per frame: wall time (median, p95), CPU of the main thread (median) and of the whole process
// (mean, the rasteriser's threads included), as counters. BENCH_PEER_FRAMES sets the measured
// frames (default 600, after 60 warm-up frames). bench/compare-peers.sh runs them interleaved
// with the comparison programs.
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "graphics/Renderer.h"
#include "platform/MemoryTuning.h"
#include "platform/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int SCENE_W = 1280, SCENE_H = 720, TEX = 64, WARM_UP = 60;

int measuredFrames() {
    const char* text = std::getenv("BENCH_PEER_FRAMES");
    return text ? std::max(1, std::atoi(text)) : 600;
}

struct Body {
    float x, y, vx, vy, angle, av, scale;
};

std::vector<Body> makeBodies(int n, float px) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> ux(0, SCENE_W), uy(0, SCENE_H), uv(-120, 120), ua(0, 360),
        uav(-180, 180), us(0.8f, 1.2f);
    std::vector<Body> bodies(static_cast<size_t>(n));
    for (auto& b : bodies) b = {ux(rng), uy(rng), uv(rng), uv(rng), ua(rng), uav(rng), us(rng) * px / TEX};
    return bodies;
}

void step(std::vector<Body>& bodies) {
    const float dt = 1.f / 60.f;
    for (auto& b : bodies) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        if (b.x < 0 || b.x > SCENE_W) b.vx = -b.vx;
        if (b.y < 0 || b.y > SCENE_H) b.vy = -b.vy;
        b.angle += b.av * dt;
        if (b.angle >= 360.f)
            b.angle -= 360.f;
        else if (b.angle < 0.f)
            b.angle += 360.f;
    }
}

// A soft-edged orange disc with a white bar from the centre to the right edge.
Ref<BitmapData> discTexture() {
    auto bmp = make<BitmapData>(TEX, TEX, true, 0);
    for (int y = 0; y < TEX; ++y)
        for (int x = 0; x < TEX; ++x) {
            float dx = x + 0.5f - TEX / 2.f, dy = y + 0.5f - TEX / 2.f, r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((TEX / 2.f - r) / 3.f, 0.f, 1.f);
            bool bar = dx > 0 && std::fabs(dy) < 5;
            uint32_t g = bar ? 255 : uint32_t(120 + r * 3), b = bar ? 255 : 40;
            bmp->setPixel32(x, y, uint32_t(a * 230) << 24 | 0xFF0000u | std::min(g, 255u) << 8 | b);
        }
    return bmp;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double threadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double processCpuMs() {
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
           double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-3;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(std::ceil(p / 100.0 * double(v.size()))) - 1);
    return v[i];
}

// One window for every scene of the run, as the comparison programs have: opening a second one
// is a cost (and a way to fail) that they do not have. Like theirs, it asks for no depth or stencil
// planes and no vsync.
bool sceneWindow() {
    Window& window = Window::instance();
    if (window.isOpen() && window.mode() == WindowMode::WINDOWED && window.hasGL()) return true;
    WindowAttributes attributes;
    attributes.width = SCENE_W;
    attributes.height = SCENE_H;
    attributes.title = "velmora peer scene";
    attributes.resizable = false;
    attributes.vsync = false;
    attributes.depthBuffer = false;
    attributes.stencilBuffer = false;
    if (window.open(WindowMode::WINDOWED, attributes) && window.mode() == WindowMode::WINDOWED &&
        window.hasGL())
        return true;
    window.close();
    return false;
}

void runScene(benchmark::State& state, float px) {
    setenv("LP_NUM_THREADS", "4", 0);
    // As the game does at start-up.
    MemoryTuning::keepFreedMemory();
    if (!sceneWindow()) {
        state.SkipWithError("no window with GL (run under xvfb-run)");
        return;
    }
    Window& window = Window::instance();
    Renderer& renderer = Renderer::instance();
    if (!renderer.init(true)) {
        state.SkipWithError("renderer could not start GL");
        return;
    }
    renderer.setWindowSize(window.width(), window.height());
    FlxG::width = SCENE_W;
    FlxG::height = SCENE_H;
    FlxG::cameras.reset();
    FlxG::camera->bgColor = 0xFF141828;

    auto graphic = FlxGraphic::fromBitmapData(discTexture(), false, "peer-scene-disc");
    std::vector<Body> bodies = makeBodies(20000, px);
    std::vector<Ref<FlxSprite>> sprites;
    sprites.reserve(bodies.size());
    for (const Body& b : bodies) {
        auto s = make<FlxSprite>(0, 0);
        s->loadGraphic(graphic);
        s->scale.set(b.scale, b.scale);
        sprites.push_back(s);
    }
    auto frame = [&] {
        window.pumpEvents();
        step(bodies);
        for (size_t i = 0; i < bodies.size(); ++i) {
            FlxSprite& s = *sprites[i];
            s.x = bodies[i].x - TEX / 2.0;
            s.y = bodies[i].y - TEX / 2.0;
            s.angle = bodies[i].angle;
        }
        renderer.beginFrame();
        FlxG::cameras.lock();
        for (auto& s : sprites) s->draw();
        FlxG::cameras.render();
        FlxG::cameras.unlock();
        renderer.endFrame();
        window.swapBuffers();
    };
    for (int i = 0; i < WARM_UP; ++i) frame();
    std::vector<double> wall, cpu;
    const double process0 = processCpuMs();
    for (auto _ : state) {
        const double w0 = wallMs(), c0 = threadCpuMs();
        frame();
        wall.push_back(wallMs() - w0);
        cpu.push_back(threadCpuMs() - c0);
    }
    if (!wall.empty()) {
        state.counters["wall_ms_median"] = percentile(wall, 50);
        state.counters["wall_ms_p95"] = percentile(wall, 95);
        state.counters["cpu_ms_median"] = percentile(cpu, 50);
        state.counters["proc_cpu_ms_mean"] = (processCpuMs() - process0) / double(wall.size());
    }
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    state.counters["small_quads"] = renderer.lastFrameSmallQuads();
    sprites.clear();
    FlxG::cameras.reset();
    renderer.init(false);
}

void BM_PeerSceneTiny(benchmark::State& state) {
    runScene(state, 2.f);
}
BENCHMARK(BM_PeerSceneTiny)->Iterations(measuredFrames())->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerSceneNormal(benchmark::State& state) {
    runScene(state, 32.f);
}
BENCHMARK(BM_PeerSceneNormal)->Iterations(measuredFrames())->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
