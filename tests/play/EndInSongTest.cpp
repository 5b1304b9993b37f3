// Death and retry inside a running song: the frame update's death check opens the game-over
// overlay, and a retry brings up a fresh play screen on the same chart.
#include "play/GameOverSubstate.h"

#include "core/FlxTransitionableState.h"

#include "SetupScreen.h"

TEST_F(SetupScreen, ZeroHealthInTheSongDiesAndARetryStartsItAfresh) {
    PlayState::deathCounter = 0;
    PlayState& play = start(chart("Retry Tune"));
    frames(5);
    play.health = 0;
    frames(2);
    ASSERT_NE(GameOverSubstate::instance, nullptr) << "the frame update asked the death check";
    EXPECT_TRUE(play.isDead);
    EXPECT_EQ(PlayState::deathCounter, 1);
    EXPECT_EQ(harness->state()->subState.get(), GameOverSubstate::instance);

    std::weak_ptr<FlxBasic> dead = play.weak_from_this();
    GameOverSubstate::instance->endBullshit();
    ASSERT_TRUE(harness->stepUntil([&] { return dead.expired() && harness->stateAs<PlayState>(); }, 400));
    PlayState* fresh = harness->stateAs<PlayState>();
    frames(2);
    EXPECT_FALSE(fresh->isDead);
    EXPECT_DOUBLE_EQ(fresh->health, 1);
    EXPECT_EQ(fresh->curSong, "Retry Tune");
    EXPECT_EQ(GameOverSubstate::instance, nullptr);
    EXPECT_EQ(PlayState::deathCounter, 1) << "deaths are counted across retries";
    PlayState::deathCounter = 0;
}
