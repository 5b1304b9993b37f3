// The death check: zero health (or a miss with instant kill) opens the game-over overlay once, never
// in practice mode, and clears the song's counters.
#include "GameOverSubstate.h"
#include "PlayState.h"

#include <gtest/gtest.h>

namespace {

class EndDeathCheckTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        PlayState::SONG = Dynamic();
        PlayState::deathCounter = 0;
        PlayState::songMisses = 0;
        PlayState::ratingPercent = 0;
        PlayState::resetJudgementCounters();
    }
};

} // namespace

TEST_F(EndDeathCheckTest, WhenTheGameIsOver) {
    struct Case {
        double health;
        bool practice, instakill, fromMiss, over;
    };
    const std::vector<Case> cases = {
        {0, false, false, false, true}, {-0.3, false, false, false, true}, {0.01, false, false, false, false},
        {0, true, false, false, false}, {1, false, true, true, true},      {1, false, true, false, false},
        {1, false, false, true, false}, {1, true, true, true, false},
    };
    for (const auto& c : cases) {
        reset();
        auto play = make<PlayState>();
        play->health = c.health;
        play->practiceMode = c.practice;
        play->instakillOnMiss = c.instakill;
        EXPECT_EQ(play->doDeathCheck(c.fromMiss), c.over)
            << "health " << c.health << " practice " << c.practice << " instakill " << c.instakill;
        EXPECT_EQ(play->isDead, c.over);
        EXPECT_EQ(PlayState::deathCounter, c.over ? 1 : 0);
        EXPECT_EQ(play->paused, c.over);
    }
}

TEST_F(EndDeathCheckTest, DiesOnceAndClearsTheCounters) {
    PlayState::sicks = 7;
    PlayState::goods = 3;
    PlayState::songMisses = 4;
    PlayState::ratingPercent = 0.6;
    PlayState::deathCounter = 2;
    auto play = make<PlayState>();
    play->health = 0;
    play->persistentUpdate = true;
    ASSERT_TRUE(play->doDeathCheck());
    EXPECT_FALSE(play->doDeathCheck()) << "the overlay opens once per screen";
    EXPECT_EQ(PlayState::deathCounter, 3);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::goods, 0);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_DOUBLE_EQ(PlayState::ratingPercent, 0);
    EXPECT_FALSE(play->persistentUpdate);
    EXPECT_FALSE(play->persistentDraw);

    // The overlay that was asked for is the game-over one.
    play->resetSubState();
    EXPECT_TRUE(std::dynamic_pointer_cast<GameOverSubstate>(play->subState));
    play->destroy();
    EXPECT_EQ(GameOverSubstate::instance, nullptr);
}

TEST_F(EndDeathCheckTest, ResetVariablesRestoresTheNames) {
    GameOverSubstate::characterName = "bf-pixel-dead";
    GameOverSubstate::deathSoundName = "vlm_loss_sfx-pixel";
    GameOverSubstate::loopSoundName = "gameOver-pixel";
    GameOverSubstate::endSoundName = "gameOverEnd-pixel";
    GameOverSubstate::resetVariables();
    EXPECT_EQ(GameOverSubstate::characterName, "bf");
    EXPECT_EQ(GameOverSubstate::deathSoundName, "vlm_loss_sfx");
    EXPECT_EQ(GameOverSubstate::loopSoundName, "gameOver");
    EXPECT_EQ(GameOverSubstate::endSoundName, "gameOverEnd");
}
