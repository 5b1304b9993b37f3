// The victory sequence of a won song: the stage's sound, the camera onto the player, the reward
// overlay with the screen still updating, the HUD fading out, and the cheer with its star.
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"
#include "sprites/Character.h"
#include "stages/StockStage.h"

#include "display/FlxSprite.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

#include "../sprites/SpriteContent.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

// Checks the victory sequence in two ways: the sound table as a plain lookup by stage and
// opponent, and the sequence itself on a hand-made play screen. The fixture supplies the player, a
// HUD camera and two star atlases, then victorysetup or victoryPose is called directly. Timers are
// stepped by hand, so the HUD fade can be looked at halfway and at its end.
TEST(EndVictory, SoundByStage) {
    struct Case {
        const char* stage;
        const char* opponent;
        const char* sound;
    };
    // The studio stage also depends on the opponent: rubber has its own sound, while dad gets the
    // same one as the river stage. An unlisted or empty stage gives an empty name.
    const std::vector<Case> cases = {
        {"bbq", "x", "redvictory"},
        {"disco", "x", "yellowvictory"},
        {"discodevilalt", "x", "devilvictory"},
        {"icecavern", "x", "cavernwin"},
        {"river", "x", "autumnvictory"},
        {"yapestage", "x", "shadyvictory"},
        {"ship", "x", "purplevictory"},
        {"studio", "rubber", "elasticvictory"},
        {"studio", "dad", "autumnvictory"},
        {"teleferic", "x", "missilevictory"},
        {"stage", "x", ""},
        {"", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StockStage::victorySoundFor(c.stage, c.opponent), c.sound) << c.stage << " " << c.opponent;
}

namespace {

class EndVictoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the atlases are written, so images cached by an earlier test cannot stand
        // in for these.
        Paths::currentTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        // The frames are 6 pixels wide here and 12 in the next atlas, so a star's width tells
        // which one it was built from.
        content.atlas("star", SpriteContent::seq("star_normal", 3, 6, 6));
        content.atlas("star_hole", SpriteContent::seq("star_normal", 3, 12, 12));
        play = make<PlayState>();
        play->boyfriend = make<Boyfriend>(200, 300, "bf");
        play->camHUD = make<FlxCamera>();
    }
    void TearDown() override {
        FreeplayState::bfType = 0;
        // Drops timers still pending from a test, such as the HUD fade, so they do not run on into
        // the next one.
        FlxTimer::globalManager().clear();
        Paths::currentTrackedAssets.clear();
        FlxG::bitmap.clearCache();
    }
    // The sprites the screen holds other than the player.
    std::vector<FlxSprite*> addedSprites() {
        std::vector<FlxSprite*> out;
        for (const auto& member : play->members)
            if (auto* sprite = dynamic_cast<FlxSprite*>(member.get()); sprite && member != play->boyfriend)
                out.push_back(sprite);
        return out;
    }
    SpriteContent content;
    Ref<PlayState> play;
};

} // namespace

TEST_F(EndVictoryTest, OpensTheRewardAndFadesTheHud) {
    PlayState::curStage = "river";
    play->spaceriver = true;
    // Starts faded so that the return to full alpha can be seen.
    play->boyfriend->alpha = 0.2;
    TraceCapture traces;
    play->victorysetup();
    EXPECT_FALSE(play->spaceriver);
    EXPECT_TRUE(traces.saw("autumnvictory")) << "the stage's victory sound was asked for";
    ASSERT_TRUE(play->camFollow.has_value());
    EXPECT_DOUBLE_EQ(play->camFollow->y, play->boyfriend->getGraphicMidpoint().y - 100);
    EXPECT_DOUBLE_EQ(play->boyfriend->alpha, 1);
    EXPECT_TRUE(play->persistentUpdate) << "the song keeps running under the reward";
    play->resetSubState();
    EXPECT_TRUE(std::dynamic_pointer_cast<CoinsScreen>(play->subState));

    // Thirty steps make half a second, about five of the ten fade steps, so alpha is near 0.5. The
    // bounds leave room for a step landing one frame early or late.
    for (int i = 0; i < 30; ++i) FlxTimer::globalManager().update(1.0 / 60);
    EXPECT_GT(play->camHUD->alpha, 0.4);
    EXPECT_LT(play->camHUD->alpha, 0.7);
    for (int i = 0; i < 60; ++i) FlxTimer::globalManager().update(1.0 / 60);
    EXPECT_NEAR(play->camHUD->alpha, 0, 1e-9) << "ten steps of 0.1 over one second";
}

TEST_F(EndVictoryTest, StarRisesOnlyForTheSecondOutfit) {
    struct Case {
        int outfit;
        const char* song;
        bool star, visible;
        int starWidth; // the two star atlases differ in frame size
    };
    const std::vector<Case> cases = {
        {0, "Disco Devil", false, false, 0},
        {1, "Disco Devil", true, true, 12},
        {1, "Monopibble", true, false, 6},
        {1, "Tutorial", true, true, 6},
    };
    for (const auto& c : cases) {
        // A fresh screen for each row, or the star added by one row would be counted again in the
        // next.
        SetUp();
        FreeplayState::bfType = c.outfit;
        play->curSong = c.song;
        play->victoryPose();
        auto added = addedSprites();
        ASSERT_EQ(added.size(), c.star ? 1u : 0u) << c.song << " outfit " << c.outfit;
        // Without a star the list is empty, and added[0] below would be out of range.
        if (!c.star) continue;
        // For Monopibble the star is still added to the screen but kept hidden, so its place and
        // size are checked as well.
        EXPECT_EQ(added[0]->visible, c.visible) << c.song;
        EXPECT_DOUBLE_EQ(added[0]->x, play->boyfriend->x + 100);
        // The player stands at (200, 300), which puts the star at (300, 50).
        EXPECT_DOUBLE_EQ(added[0]->y, play->boyfriend->y - 250);
        EXPECT_DOUBLE_EQ(added[0]->width, c.starWidth) << c.song;
    }
}
