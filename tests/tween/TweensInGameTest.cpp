// The timer and tween managers inside a running game: their place in the step, and a state switch.
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
class TimedTweenState : public FlxState {
public:
    // Values of a tween made in a timer callback, and of one made in the state's own update.
    std::vector<double> fromTimer;
    std::vector<double> fromUpdate;
    // How many values each had when the state updated, per step.
    std::vector<std::pair<size_t, size_t>> seenAtUpdate;

    void create() override {
        make<FlxTimer>()->start(0.02, [this](FlxTimer&) {
            FlxTween::num(0, 60, 1, {}, [this](double v) { fromTimer.push_back(v); });
        });
    }
    void update(double elapsed) override {
        FlxState::update(elapsed);
        if (seenAtUpdate.size() == 1)
            FlxTween::num(0, 60, 1, {}, [this](double v) { fromUpdate.push_back(v); });
        seenAtUpdate.emplace_back(fromTimer.size(), fromUpdate.size());
    }
};
} // namespace

TEST(TweensInGame, TimersThenTweensRunBeforeTheStateAndASwitchDropsThem) {
    Harness h([] { return make<TimedTweenState>(); });
    h.step(3);
    auto* state = h.stateAs<TimedTweenState>();
    ASSERT_NE(state, nullptr);
    // Step 2: the timer goes off and its tween moves before the state updates. The tween the
    // state made in that step moves from step 3.
    EXPECT_EQ(state->seenAtUpdate, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_NEAR(state->fromTimer.front(), 1, 1e-9);

    auto kept = make<FlxTimer>();
    int keptCalls = 0;
    kept->start(10, [&](FlxTimer&) { ++keptCalls; });
    FlxG::switchState(make<FlxState>());
    h.step(1);
    EXPECT_EQ(FlxTween::globalManager().size(), 0u);
    EXPECT_EQ(FlxTimer::globalManager().size(), 0u);

    // A dropped timer started again ticks again.
    kept->start(0.01, [&](FlxTimer&) { ++keptCalls; });
    h.step(2);
    EXPECT_EQ(keptCalls, 1);
}
