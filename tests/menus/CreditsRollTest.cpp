// The credits roll: left alone it ends in the main menu 70.5 s after it opened, the logo's wobble
// ends at exactly 0, and ACCEPT leaves at once with the music still playing.
#include "menus/CreditsRoll.h"
#include "menus/MainMenuState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "input/FlxKey.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "MenuFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class CreditsRollTest : public MenuFixture {
protected:
    static std::unique_ptr<Harness> openRoll() {
        return std::make_unique<Harness>([] {
            saveBeforeStart({});
            return make<CreditsRoll>();
        });
    }
};

} // namespace

TEST_F(CreditsRollTest, LeftAloneItRunsItsTimelineIntoTheMainMenu) {
    auto h = openRoll();
    CreditsRoll* roll = h->stateAs<CreditsRoll>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->credtxt->getText(), CreditsRoll::CREDITS_TEXT);
    EXPECT_EQ(std::count(roll->credtxt->getText().begin(), roll->credtxt->getText().end(), '\n'), 75);
    roll->credtxt->drawFrame();
    EXPECT_GE(roll->credtxt->getPixels()->height, roll->credtxt->textHeight())
        << "the last lines are not cut off";
    h->step(90);
    EXPECT_NEAR(roll->vespinLogo->y, 0, 1) << "the logo is up after 1.5 s";
    h->step(5 * 60);
    EXPECT_TRUE(roll->lolspin);
    h->step(int(7.5 * 60)); // 14 s: the wobble has ended, the logo has left
    EXPECT_FALSE(roll->lolspin);
    EXPECT_EQ(roll->vespinLogo->angle, 0);
    EXPECT_NEAR(roll->vespinLogo->y, -600, 1);
    EXPECT_LT(roll->credtxt->y, 800) << "the text has begun to scroll";
    EXPECT_GT(roll->credtxt->y, 700);
    // To just before 70.5 s in steps of 0.1 s.
    FlxG::timeScale = 6;
    h->step(563);
    FlxG::timeScale = 1;
    EXPECT_NE(h->stateAs<CreditsRoll>(), nullptr);
    EXPECT_TRUE(reach<MainMenuState>(*h, 30));
}

TEST_F(CreditsRollTest, AcceptLeavesAtOnceAndTheMusicPlaysOn) {
    auto h = openRoll();
    h->step(5 * 60);
    Ref<FlxSound> music = FlxG::sound.music;
    ASSERT_TRUE(music && music->playing());
    press(*h, FlxKey::ENTER);
    EXPECT_NE(h->stateAs<MainMenuState>(), nullptr) << "the engine's own switch, without the wipe";
    h->step(5);
    EXPECT_EQ(FlxG::sound.music, music);
    EXPECT_TRUE(music->playing());
}
