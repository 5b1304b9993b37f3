/*
 * Plays screen transitions step by step through a Harness: a state is built with an optional in
 * transition and an optional out transition, a switch is requested, and the tests check when the
 * new state takes over. An out transition holds the old state in place while its cover runs in a
 * substate, and an in transition opens with the new state and closes itself. The two static skip
 * flags are consumed only where a matching transition exists, so the fixture clears them after
 * each test.
 */
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "core/Transition.h"
#include "display/FlxSprite.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Screen : FlxTransitionableState {
    using FlxTransitionableState::FlxTransitionableState;
    int updates = 0;
    void update(double elapsed) override {
        ++updates;
        FlxTransitionableState::update(elapsed);
    }
};

std::shared_ptr<TransitionData> fade(double seconds) {
    return std::make_shared<TransitionData>(TransitionType::FADE, 0xFF000000, seconds);
}

class Transitions : public ::testing::Test {
protected:
    void TearDown() override {
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
    }
};

} // namespace

TEST_F(Transitions, WithoutTransitionsSwitchesAtOnceAndLeavesTheFlags) {
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    Harness h([] { return make<Screen>(); });
    EXPECT_EQ(h.state()->subState, nullptr);
    FlxG::switchState(make<Screen>());
    auto* first = h.state();
    h.step(1);
    EXPECT_NE(h.state(), first);
    EXPECT_TRUE(FlxTransitionableState::skipNextTransIn) << "only consumed where a transition exists";
    EXPECT_TRUE(FlxTransitionableState::skipNextTransOut);
}

TEST_F(Transitions, OutTransitionRefusesTheSwitchUntilItEnds) {
    Harness h([] { return make<Screen>(nullptr, fade(0.1)); });
    auto* first = h.stateAs<Screen>();
    h.step(1);
    // The switch is turned down for now and the cover is requested instead. The next step gives
    // the old screen one last update before the cover takes over, hence the count of 2 below.
    FlxG::switchState(make<Screen>());
    h.step(1);
    auto trans = std::dynamic_pointer_cast<Transition>(first->subState);
    ASSERT_TRUE(trans) << "the cover plays in a substate";
    h.step(3);
    EXPECT_EQ(first->updates, 2) << "the screen underneath is frozen once covered";
    EXPECT_EQ(h.state(), first) << "still covering";
    // 0.1 s = 6 steps of tween, one more for the final picture, then the switch applies.
    h.step(6);
    EXPECT_NE(h.state(), first);
}

TEST_F(Transitions, SkipNextTransOutFinishesAtOnceAndIsConsumed) {
    Harness h([] { return make<Screen>(nullptr, fade(1)); });
    auto* first = h.state();
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(make<Screen>());
    // The flag is used up inside switchState itself, before another step has run.
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    h.step(1);
    EXPECT_NE(h.state(), first);
}

TEST_F(Transitions, InTransitionRevealsThenCloses) {
    Harness h([] { return make<Screen>(fade(0.05)); });
    auto* s = h.stateAs<Screen>();
    // 0.05 s is 3 steps of fade, so one step leaves the cover partly transparent, and the six that
    // follow are enough for it to finish and close.
    h.step(1);
    ASSERT_NE(s->subState, nullptr) << "opened by create(), shown from the first step";
    auto trans = std::dynamic_pointer_cast<Transition>(s->subState);
    ASSERT_TRUE(trans);
    auto* cover = dynamic_cast<FlxSprite*>(trans->members[0].get());
    ASSERT_NE(cover, nullptr);
    EXPECT_LT(cover->alpha, 1);
    EXPECT_GT(cover->alpha, 0);
    h.step(6);
    EXPECT_EQ(s->subState, nullptr);
    EXPECT_GT(s->updates, 0);

    FlxTransitionableState::skipNextTransIn = true;
    FlxG::switchState(make<Screen>(fade(1)));
    h.step(1);
    EXPECT_EQ(h.state()->subState, nullptr) << "skipped";
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
}
