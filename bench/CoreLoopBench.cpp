// The frame loop's own cost around the content: one headless (no GL) frame of a state holding
// 20,000 moving objects in nested groups, and a group's add/remove churn with holes.
#include "app/GameStatics.h"
#include "headless/HeadlessSession.h"

#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxGroup.h"
#include "core/FlxObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Crowd : FlxState {
    void create() override {
        for (int g = 0; g < 20; ++g) {
            auto group = make<FlxGroup>();
            for (int i = 0; i < 1000; ++i) {
                auto o = make<FlxObject>(i, g, 4, 4);
                o->velocity.set(10, 5);
                o->acceleration.set(0, 1);
                group->add(o);
            }
            add(group);
        }
    }
};

void BM_FrameOf20000Objects(benchmark::State& st) {
    GameStatics::reset();
    {
        HeadlessSession session([] { return make<Crowd>(); });
        for (auto _ : st) session.step();
        st.counters["steps"] = static_cast<double>(session.game().stepCount);
    }
    GameStatics::reset();
}
BENCHMARK(BM_FrameOf20000Objects)->Unit(benchmark::kMicrosecond);

void BM_GroupChurnWithHoles(benchmark::State& st) {
    FlxGroup group;
    std::vector<Ref<FlxBasic>> pool;
    for (int i = 0; i < 2000; ++i) pool.push_back(make<FlxBasic>());
    for (auto& b : pool) group.add(b);
    size_t k = 0;
    for (auto _ : st) {
        // Remove one, add it back: the add scans for the first hole.
        auto& b = pool[k++ % pool.size()];
        group.remove(b);
        group.add(b);
    }
}
BENCHMARK(BM_GroupChurnWithHoles);

} // namespace
