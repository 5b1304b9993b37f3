// Cost of one step of the tween and timer managers with many live entries (a busy play screen runs
// a few hundred tweens and timers at most).
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
// The target of one tween, reached through its getter and setter lambdas.
struct Slot {
    double value = 0;
};

// PINGPONG tweens turn round at each end instead of finishing, so the number of live tweens stays
// at state.range(0) however many steps are timed.
void BM_TweenManagerStep(benchmark::State& state) {
    FlxTweenManager manager;
    auto owner = make<std::vector<Slot>>(size_t(state.range(0)));
    for (auto& slot : *owner) {
        // The lambdas keep this raw pointer, so the vector must not grow or shrink once the tweens
        // exist.
        Slot* s = &slot;
        manager.tweenFields(owner,
                            {{"value", [s] { return s->value; }, [s](double v) { s->value = v; }, 100}}, 1,
                            {.ease = FlxEase::elasticInOut, .type = FlxTween::PINGPONG});
    }
    for (auto _ : state) manager.update(1.0 / 60);
    benchmark::DoNotOptimize(owner->front().value);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenManagerStep)->Arg(100)->Arg(1000);

// A loop count of 0 repeats without end, so no timer drops out during the run. Periods rise by 1
// ms each, 0.05 s to 0.149 s for 100 timers, which spreads the firings over different steps.
void BM_TimerManagerStep(benchmark::State& state) {
    FlxTimerManager manager;
    long fired = 0;
    std::vector<Ref<FlxTimer>> timers;
    for (int i = 0; i < state.range(0); ++i) {
        timers.push_back(make<FlxTimer>(&manager));
        timers.back()->start(
            0.05 + 0.001 * i, [&](FlxTimer&) { ++fired; }, 0);
    }
    for (auto _ : state) manager.update(1.0 / 60);
    benchmark::DoNotOptimize(fired);
    // Counts one item per timer per step, so the reported rate can be compared between 100 and
    // 1000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerManagerStep)->Arg(100)->Arg(1000);
} // namespace
