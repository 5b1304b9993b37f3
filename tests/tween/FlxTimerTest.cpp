/*
 * Drives timers by hand: a test starts them on a manager, feeds it chosen step lengths and
 * compares the callbacks that came out. Most tests use the fixture's own manager and record the
 * loops left at each call, so a single list shows the number of calls and their order. Timing
 * therefore depends on the elapsed values passed in and not on a real clock. The last test uses
 * the global manager shared by the whole process, and so has to leave it empty.
 */
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// A manager of its own per test, and a timer that notes loopsLeft at each call.
struct TimerFixture : ::testing::Test {
    FlxTimerManager manager;
    std::vector<int> calls;

    // The timer belongs to the fixture's manager, and its callback writes to the fixture's list. A
    // loop count of 0 means endless.
    Ref<FlxTimer> startRecording(double time, int loops) {
        auto timer = make<FlxTimer>(&manager);
        timer->start(
            time, [this](FlxTimer& t) { calls.push_back(t.loopsLeft()); }, loops);
        return timer;
    }
    void steps(int n, double elapsed) {
        for (int i = 0; i < n; ++i) manager.update(elapsed);
    }
};
} // namespace

TEST_F(TimerFixture, OneCallbackPerLoopWithLoopsStillToCome) {
    auto timer = startRecording(0.5, 5);
    steps(1, 0.25);
    EXPECT_TRUE(calls.empty());
    EXPECT_DOUBLE_EQ(timer->progress(), 0.5);
    EXPECT_DOUBLE_EQ(timer->timeLeft(), 0.25);
    EXPECT_DOUBLE_EQ(timer->elapsedTime(), 0.25);
    // Ten steps of 0.25 s make 2.5 s in total, exactly five periods of 0.5 s.
    steps(9, 0.25);
    EXPECT_EQ(calls, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(timer->elapsedLoops(), 5);
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(manager.size(), 0u);
    // The finished timer has left the manager, so two more seconds must not add a sixth call.
    steps(4, 0.5);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(TimerFixture, AStepSpanningSeveralPeriodsCallsBackForEach) {
    struct Case {
        int loops;
        double step;
        std::vector<int> expected; // loopsLeft at each call after one step
    };
    const Case cases[] = {
        {5, 0.35, {4, 3, 2}},    // three periods in one step
        {3, 1.0, {2, 1, 0}},     // more periods than loops: stops at the last
        {0, 0.35, {-1, -2, -3}}, // endless
        {2, 0.1, {1}},           // exactly one period (non-strict)
    };
    for (const auto& c : cases) {
        calls.clear();
        startRecording(0.1, c.loops);
        // The extra nanosecond keeps rounding from dropping a period that ends right at the step,
        // and is too small to add one to any row.
        manager.update(c.step + 1e-9);
        EXPECT_EQ(calls, c.expected) << "loops " << c.loops << " step " << c.step;
        // The endless row and the rows with loops left would otherwise keep ticking and add their
        // calls to the next row's list.
        manager.clear();
    }
}

TEST_F(TimerFixture, EndlessTimerKeepsGoing) {
    auto timer = startRecording(1, 0);
    steps(50, 1);
    EXPECT_EQ(calls.size(), 50u);
    EXPECT_FALSE(timer->finished);
    EXPECT_EQ(timer->elapsedLoops(), 50);
}

TEST_F(TimerFixture, ZeroSecondTimersGoOffOncePerStep) {
    auto endless = startRecording(0, 0);
    // A period of zero fits into a step without limit, so the timer is held to one call per
    // update.
    steps(3, 1.0 / 60);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(endless->finished);
    endless->cancel();

    calls.clear();
    auto limited = startRecording(0, 2);
    // Even a step of no length sets off a zero-second timer.
    steps(1, 0);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    steps(3, 0);
    EXPECT_EQ(calls, (std::vector<int>{1, 0}));
    EXPECT_TRUE(limited->finished);
}

TEST_F(TimerFixture, CancelFromInsideTheCallback) {
    // Cancelling itself stops the remaining loops of the same step; cancelling another stops it too.
    auto self = make<FlxTimer>(&manager);
    // Declared before the callback that captures it by reference and filled in afterwards, which
    // works because no callback runs until the update.
    Ref<FlxTimer> other;
    int selfCalls = 0;
    self->start(
        0.1,
        [&](FlxTimer& t) {
            ++selfCalls;
            t.cancel();
            other->cancel();
        },
        0);
    other = startRecording(0.1, 0);
    // The step covers three periods of both timers. The first one started also ticks first, so it
    // cancels the other before that has made a call.
    manager.update(0.35);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.size(), 0u);

    // Destroying itself (and so its own callback) from inside is safe as well.
    auto destroyed = make<FlxTimer>(&manager);
    int destroyedCalls = 0;
    destroyed->start(
        0.1, [&](FlxTimer& t) { ++destroyedCalls, t.destroy(); }, 3);
    // One second would cover all three loops, so a single call shows that destroy ended the run.
    manager.update(1);
    EXPECT_EQ(destroyedCalls, 1);
}

TEST_F(TimerFixture, TimersStartedInCallbacksTickFromTheNextStep) {
    Ref<FlxTimer> late;
    auto first = make<FlxTimer>(&manager);
    int restarts = 0;
    first->start(
        0.1,
        [&](FlxTimer& t) {
            if (!late) late = startRecording(0, 1);
            // Restarting from the last loop's callback re-arms it, from the next step.
            if (restarts++ < 1) t.start(0.1, t.onComplete, 1);
        },
        1);
    // The step overshoots the 0.1 s period by 0.15 s. That surplus is not passed on to the
    // restarted timer, or it would have finished again at once.
    manager.update(0.25);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(first->finished);
    manager.update(0.1);
    EXPECT_EQ(calls, (std::vector<int>{0}));
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(first->finished);
}

TEST_F(TimerFixture, PauseAndReset) {
    auto timer = startRecording(1, 2);
    steps(1, 0.5);
    timer->active = false;
    steps(5, 1);
    EXPECT_TRUE(calls.empty());
    timer->active = true;
    // Sets a new period of 2 s and drops the 0.5 s already run. Had that time been kept, the next
    // 1.5 s would have completed the period.
    timer->reset(2);
    steps(1, 1.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(timer->loopsLeft(), 2);
    steps(1, 0.5);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(FlxTimerGlobal, StateSwitchDropsEveryTimerAndTheyCanStartAgain) {
    FlxTimerManager& global = FlxTimer::globalManager();
    int calls = 0;
    auto kept = make<FlxTimer>();
    kept->start(
        0.1, [&](FlxTimer&) { ++calls; }, 0);
    // The test keeps no reference to this timer; the manager's own hold on it is what lets it
    // count in the size below.
    make<FlxTimer>()->start(
        0.1, [&](FlxTimer&) { ++calls; }, 0);
    ASSERT_EQ(global.size(), 2u);

    global.onStateSwitch();
    EXPECT_EQ(global.size(), 0u);
    global.update(1);
    EXPECT_EQ(calls, 0);

    kept->start(
        0.1, [&](FlxTimer&) { ++calls; }, 1);
    global.update(0.1);
    EXPECT_EQ(calls, 1);
    // The callbacks capture a local by reference, so no timer may stay in the shared manager once
    // the test returns.
    global.clear();
}
