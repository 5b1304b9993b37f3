// The menus used for a while, as a player would: a demo song from free play with the bot, back to free
// play, the story menu's first week, back to the story menu and the main menu, then twenty trips
// between the main menu and free play that leave no graphics or tracked assets behind.
#include "content/ClientPrefs.h"
#include "menus/MenuFixture.h"
#include "rewards/CoinsScreen.h"

#include "core/FlxG.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "harness/Harness.h"
#include "support/DemoPack.h"

#include <gtest/gtest.h>

namespace {

class MenuTrips : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        savedSettings = ClientPrefs::gameplaySettings.clone();
        ClientPrefs::gameplaySettings.set("botplay", true);
    }
    void TearDown() override {
        ClientPrefs::gameplaySettings = savedSettings;
        MenuFixture::TearDown();
    }

    // The coin reward after the song, taken with ENTER once it asks for it.
    static bool takeReward(Harness& h) {
        auto asking = [&] {
            auto* coins = h.state() ? dynamic_cast<CoinsScreen*>(h.state()->subState.get()) : nullptr;
            return coins && coins->okpressnowlol;
        };
        if (!h.stepUntil(asking, 60 * 240)) return false;
        press(h, FlxKey::ENTER);
        return true;
    }

    Dynamic savedSettings;
};

} // namespace

TEST_F(MenuTrips, SongsReturnToTheirMenusAndTripsLeaveNothingBehind) {
    Harness h([] {
        saveBeforeStart({{"flashing", true}});
        return make<FreeplayState>();
    });
    h.step(50);
    press(h, FlxKey::ENTER);
    ASSERT_TRUE(reach<PlayState>(h, 120));
    ASSERT_TRUE(takeReward(h));
    ASSERT_TRUE(reach<FreeplayState>(h, 240)) << "the bot's song ends back in free play";

    press(h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(h, 120));
    ASSERT_TRUE(h.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 120));
    press(h, FlxKey::ENTER); // story mode
    ASSERT_TRUE(reach<StoryMenuState>(h, 240));
    h.step(60);
    press(h, FlxKey::ENTER);
    press(h, FlxKey::ENTER);
    ASSERT_TRUE(reach<PlayState>(h, 180));
    while (!h.stateAs<StoryMenuState>() && takeReward(h)) {}
    ASSERT_TRUE(reach<StoryMenuState>(h, 240)) << "the week's last song ends in the story menu";
    EXPECT_FALSE(PlayState::isStoryMode && !PlayState::storyPlaylist.empty());
    h.step(60);
    press(h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(h, 120));

    size_t graphics = 0, tracked = 0;
    for (int trip = 0; trip < 20; ++trip) {
        h.step(30);
        press(h, FlxKey::DOWN);
        press(h, FlxKey::ENTER);
        ASSERT_TRUE(reach<FreeplayState>(h, 240)) << "trip " << trip;
        h.step(50);
        press(h, FlxKey::ESCAPE);
        ASSERT_TRUE(reach<MainMenuState>(h, 240)) << "trip " << trip;
        if (trip == 1) {
            graphics = FlxG::bitmap.count();
            tracked = Paths::currentTrackedAssets.size();
        }
    }
    EXPECT_EQ(FlxG::bitmap.count(), graphics) << "graphics pile up over the trips";
    EXPECT_EQ(Paths::currentTrackedAssets.size(), tracked);
}
