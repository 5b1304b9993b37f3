// The death check: zero health (or a miss with instant kill) opens the game-over overlay once, never
// in practice mode, and clears the song's counters.
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"

#include "util/Reflection.h"

#include "support/FakeLua.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Calls doDeathCheck directly on hand-made play screens, with no running game loop, and reads back
// its answer, the screen's flags and the static counters. Those statics outlive a play screen, so
// each test sets or resets the ones it depends on before the call. The check only requests the
// overlay; resetSubState then puts it into subState, where it can be inspected. A scripted
// onGameOver answer can refuse the death, and the same check is then asked again.
class EndDeathCheckTest : public ::testing::Test {};

} // namespace

TEST_F(EndDeathCheckTest, WhenTheGameIsOver) {
    struct Case {
        double health;
        bool practice, instakill, fromMiss, over;
    };
    // Health of exactly 0 is fatal while 0.01 is not. With instakill on, full health still dies,
    // but only when the call comes from a miss: {1, false, true, true} is over and {1, false,
    // true, false} is not. The last row shows practice mode overriding even that.
    const std::vector<Case> cases = {
        {0, false, false, false, true}, {-0.3, false, false, false, true}, {0.01, false, false, false, false},
        {0, true, false, false, false}, {1, false, true, true, true},      {1, false, true, false, false},
        {1, false, false, true, false}, {1, true, true, true, false},
    };
    for (const auto& c : cases) {
        // deathCounter is static: without this reset the second fatal row would count 2 where 1 is
        // expected.
        PlayState::resetStatics();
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
    // The count started at 2, so 3 means one death from the first call and none from the refused
    // second one.
    EXPECT_EQ(PlayState::deathCounter, 3);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::goods, 0);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_DOUBLE_EQ(PlayState::ratingPercent, 0);
    EXPECT_FALSE(play->persistentUpdate);
    EXPECT_FALSE(play->persistentDraw);

    // The overlay that was asked for is the game-over one.
    play->resetSubState();
    // The cast gives null for any other kind of sub-state, so the assert below guards the
    // dereferences that follow.
    auto over = std::dynamic_pointer_cast<GameOverSubstate>(play->subState);
    ASSERT_TRUE(over);
    // Scripts reach the overlay in place of the play screen while the player is dead.
    EXPECT_EQ(Reflection::getProperty(*over, "isEnding")->asBool(true), false);
    EXPECT_TRUE(Reflection::setProperty(*over, "camFollow.x", 12.5));
    EXPECT_DOUBLE_EQ(over->camFollow.x, 12.5);
    play->destroy();
    // The local pointer still keeps the overlay alive here, so instance is cleared by destroying
    // the play screen, not by the last reference going away.
    EXPECT_EQ(GameOverSubstate::instance, nullptr);
}

TEST_F(EndDeathCheckTest, ResetVariablesRestoresTheNames) {
    GameOverSubstate::characterName = "bf-pixel-dead";
    GameOverSubstate::deathSoundName = "vlm_loss_sfx-pixel";
    GameOverSubstate::loopSoundName = "gameOver-pixel";
    GameOverSubstate::endSoundName = "gameOverEnd-pixel";
    const ReflectedStatic* byName = Reflection::findStatic("GameOverSubstate", "loopSoundName");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->get().asString(), "gameOver-pixel");
    GameOverSubstate::resetVariables();
    EXPECT_EQ(GameOverSubstate::characterName, "bf");
    EXPECT_EQ(GameOverSubstate::deathSoundName, "vlm_loss_sfx");
    EXPECT_EQ(GameOverSubstate::loopSoundName, "gameOver");
    EXPECT_EQ(GameOverSubstate::endSoundName, "gameOverEnd");
}

TEST_F(EndDeathCheckTest, AScriptCanKeepThePlayerAlive) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto script = make<FakeLua>("song", log);
    bool stop = true;
    // The lambda holds stop by reference, so flipping the variable later changes the script's
    // answer without installing a new one.
    script->answer = [&](const std::string& event) {
        return Dynamic(event == "onGameOver" && stop ? ZardleLua::Function_Stop
                                                     : ZardleLua::Function_Continue);
    };
    auto play = make<PlayState>();
    play->luaArray.push_back(script);
    play->health = 0;
    EXPECT_FALSE(play->doDeathCheck());
    EXPECT_FALSE(play->doDeathCheck()) << "asked again every frame while health stays at zero";
    EXPECT_FALSE(play->isDead);
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_DOUBLE_EQ(play->health, 0);
    stop = false;
    EXPECT_TRUE(play->doDeathCheck());
    // Two refused checks and one allowed check each reached the script once.
    EXPECT_EQ(std::count(log->begin(), log->end(), "song:onGameOver"), 3);
}
