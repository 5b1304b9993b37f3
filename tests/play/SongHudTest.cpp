// The frame update's HUD work on a fully set-up play screen: the score line, the time text, the
// health cap and icon frames, and the pause key.
#include "controls/PlayerSettings.h"
#include "play/PauseSubState.h"
#include "sprites/HealthIcon.h"

#include "core/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxCamera.h"
#include "input/HeadlessInput.h"

#include "SetupScreen.h"

namespace {

class SongHud : public SetupScreen {
protected:
    // A two-frame icon: the normal face and the losing one.
    void icon(const std::string& character) {
        BitmapData bmp(300, 150, true, 0xFF808080);
        auto bytes = bmp.encodePng();
        tree.write("assets/images/icons/icon-" + character + ".png", std::string(bytes.begin(), bytes.end()));
    }
};

} // namespace

TEST_F(SongHud, ScoreLineAndTimeTextFollowTheSong) {
    ClientPrefs::timeBarType = "Time Elapsed";
    // Eight seconds of chart: without an instrumental the song lasts as long as its chart.
    PlayState& play =
        start(chart("Hud Song", R"("notes":[{"sectionNotes":[],"lengthInSteps":64,"mustHitSection":true}])"));
    ASSERT_TRUE(play.scoreTxt && play.timeTxt);
    play.songScore = 350;
    frames(1);
    EXPECT_EQ(play.scoreTxt->getText(), "Score: 350 | Misses: 0 | Rating: ?");

    // No instrumental: the clock runs on by itself after the count-in.
    ASSERT_TRUE(harness->stepUntil([&] { return Conductor::songPosition >= 2100; }, 400));
    EXPECT_FALSE(play.startingSong);
    EXPECT_EQ(play.timeTxt->getText(), "0:02");
}

TEST_F(SongHud, HealthIsCappedAndIconsShowWhoIsLosing) {
    icon("face"); // the characters are missing too: both fall back to the stock face
    PlayState& play = start(chart("Hud Song"));
    ASSERT_TRUE(play.iconP1 && play.iconP2 && play.healthBar);
    ASSERT_TRUE(play.iconP1->animation.curAnim && play.iconP2->animation.curAnim);
    struct Case {
        double health;
        int playerFrame, opponentFrame;
    };
    // The bar's percent is the health out of 2.
    for (const auto& c :
         {Case{0.3, 1, 0}, Case{0.4, 0, 0}, Case{1, 0, 0}, Case{1.6, 0, 0}, Case{1.8, 0, 1}}) {
        play.health = c.health;
        frames(1);
        EXPECT_EQ(play.iconP1->animation.curAnim->getCurFrame(), c.playerFrame) << c.health;
        EXPECT_EQ(play.iconP2->animation.curAnim->getCurFrame(), c.opponentFrame) << c.health;
    }
    play.health = 2.5;
    frames(1);
    EXPECT_DOUBLE_EQ(play.health, 2);
}

TEST_F(SongHud, PauseKeyOpensThePauseOverlayOnceCounting) {
    const auto savedKeys = ClientPrefs::keyBinds;
    ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
    PlayerSettings::init();
    ClientPrefs::reloadControls();
    PlayState& play = start(chart("Hud Song"));
    play.startedCountdown = false;
    HeadlessInput::keyDown(13);
    frames(1);
    HeadlessInput::keyUp(13);
    EXPECT_FALSE(play.paused); // not before the count-in
    play.startedCountdown = true;
    frames(2);
    HeadlessInput::keyDown(13);
    frames(1);
    HeadlessInput::keyUp(13);
    EXPECT_TRUE(play.paused);
    EXPECT_FALSE(play.persistentUpdate);
    EXPECT_NE(dynamic_cast<PauseSubState*>(play.subState.get()), nullptr);
    harness.reset();
    PlayerSettings::reset();
    ClientPrefs::keyBinds = savedKeys;
}

TEST_F(SongHud, CameraEasesTowardItsTargetAndZoomsBack) {
    PlayState& play = start(chart("Hud Song"));
    ASSERT_TRUE(play.camFollowPos && play.camFollow && play.camHUD);
    const double startX = play.camFollowPos->x;
    play.camFollow->x = startX + 1000;
    play.camFollow->y = play.camFollowPos->y;
    play.camZooming = true;
    FlxG::camera->setZoom(play.defaultCamZoom + 0.1);
    play.camHUD->setZoom(1.2);
    frames(1);
    const double frame = FlxG::elapsed; // the frame just run
    EXPECT_NEAR(play.camFollowPos->x, startX + 1000 * frame * 2.4 * play.cameraSpeed, 1e-6);
    EXPECT_NEAR(FlxG::camera->getZoom(), play.defaultCamZoom + 0.1 * (1 - frame * 3.125), 1e-9);
    EXPECT_NEAR(play.camHUD->getZoom(), 1 + 0.2 * (1 - frame * 3.125), 1e-9);
}
