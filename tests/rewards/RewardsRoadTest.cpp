// The rewards as a player reaches them: a song played from free play pays its coins on the reward
// overlay and ENTER leads back to free play; from the title, the main menu opens the shop and the
// credits, and each returns to the main menu.
#include "headless/HeadlessSession.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"
#include "rewards/ShopState.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"

#include "replay/DemoReplayFixture.h"

#include <gtest/gtest.h>

namespace {

using RewardsRoad = DemoReplayFixture;

void press(HeadlessSession& s, int key) {
    HeadlessInput::keyDown(key);
    s.step(1);
    HeadlessInput::keyUp(key);
    s.step(1);
}

template <typename T>
bool reach(HeadlessSession& s, int frames = 600) {
    return s.stepUntil([&] { return s.stateAs<T>() != nullptr; }, frames);
}

} // namespace

TEST_F(RewardsRoad, APerfectSongPaysItsCoinsAndEnterLeadsBackToFreePlay) {
    bool overlaySeen = false, freeplayAfter = false;
    Dynamic coinsAfter;
    ReplayRunner::Options options;
    options.song = "Tutorial";
    options.input = ReplayScript::load(std::string(VELMORA_FIXTURES) + "/replay/tutorial-perfect.txt");
    ASSERT_TRUE(options.input.ok()) << options.input.error;
    options.maxSeconds = 120;
    options.dataFolder = HeadlessSession::DataFolder::FRESH;
    options.afterFrame = [&](long long) {
        if (FlxG::state() && dynamic_cast<CoinsScreen*>(FlxG::state()->subState.get())) overlaySeen = true;
        if (dynamic_cast<FreeplayState*>(FlxG::state())) {
            freeplayAfter = true;
            coinsAfter = FlxG::save.data.get("coins");
        }
    };
    ReplayRunner::Result result = ReplayRunner::run(options);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.sicks, 34);
    EXPECT_TRUE(overlaySeen);
    EXPECT_TRUE(result.songEnded);
    EXPECT_TRUE(freeplayAfter);
    EXPECT_TRUE(coinsAfter.isFloat());
    EXPECT_EQ(coinsAfter.asFloat(), 56.0) << "50 for accuracy and 6 for 34 sicks";
}

TEST_F(RewardsRoad, FromTheTitleTheMainMenuOpensTheShopAndTheCredits) {
    HeadlessSession s(HeadlessSession::Options{});
    // A first start: the warning, then the title; ENTER skips its credits and then confirms.
    s.step(60);
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<TitleState>(s));
    s.step(90);
    press(s, FlxKey::ENTER);
    s.stepUntil([&] { return s.stateAs<TitleState>() && s.stateAs<TitleState>()->skippedIntro; }, 300);
    s.step(int(3.2 * 60));
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<MainMenuState>(s));
    ASSERT_TRUE(s.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 240));

    press(s, FlxKey::DOWN);
    press(s, FlxKey::DOWN);
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<ShopState>(s));
    EXPECT_FALSE(s.stateAs<ShopState>()->menuItems) << "a new player finds the shop closed";
    s.step(60);
    press(s, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(s, 10));
    ASSERT_TRUE(s.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 240));

    s.step(10);
    press(s, FlxKey::UP); // a new menu starts at its first entry; up wraps to the last
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<CreditsState>(s));
    auto* credits = s.stateAs<CreditsState>();
    ASSERT_GE(credits->curSelected, 0);
    EXPECT_EQ(credits->creditsStuff[size_t(credits->curSelected)][0], "Generated Art")
        << "the demo pack's mods-root credits come first";
    s.step(60);
    press(s, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(s));
}
