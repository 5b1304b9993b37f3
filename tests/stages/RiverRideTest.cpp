// The river ride after the chart events: the tree row and the obstacle reset at any update rate,
// obstacles collide in the lane the boat is taken to be in, and Space from the frame update moves
// the boat.
#include "play/PlayState.h"
#include "play/SetupScreen.h"
#include "stages/StageHooks.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"

#include "support/TraceCapture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives stages::riverRide directly on a bare PlayState, with one call standing for one frame.
// Some tests call SetUp again inside a loop to give each case a fresh state and the same random
// sequence.
class RiverRide : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::random.setInitialSeed(23);
        play = make<PlayState>();
        // The loop goes over the addresses of the fields, so each reference in the PlayState is
        // filled in place before the ride moves the sprites.
        for (auto* sprite : {&play->mountainwall, &play->mountainwallclone, &play->trees, &play->trees2,
                             &play->rock, &play->log, &play->boat})
            *sprite = make<FlxSprite>(-4000, 0);
        play->uppath = true;
        play->boatY = 500;
    }
    // The update rate is global, so a rate chosen by one test must not reach the next.
    void TearDown() override { FlxG::setUpdateFramerate(60); }
    // Frames until `done` holds, at most `limit`; -1 when it never does.
    int framesUntil(const std::function<bool()>& done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            // The ride runs before the check, so the result counts the frame on which the
            // condition became true and is never 0.
            stages::riverRide(*play);
            if (done()) return frame;
        }
        return -1;
    }
    Ref<PlayState> play;
};

} // namespace

TEST_F(RiverRide, TreesAndObstaclesResetAtEveryUpdateRate) {
    for (int fps : {60, 120, 144}) {
        SetUp();
        FlxG::setUpdateFramerate(fps);
        // The distance per frame at a steady 120 px a second: 2 at 60, 1 at 120 and about 0.83 at
        // 144. The 760 px of a tree row then take 380, 760 and 912 frames.
        const double r = 2.0 * 60 / fps;
        // The first frame starts a tree row; it resets after 760 / r frames, give or take one.
        const int trees = framesUntil([&] { return play->treesnotdone && !play->treesgo; }, 2000);
        EXPECT_NEAR(trees, 760 / r, 1.5) << fps;
        EXPECT_DOUBLE_EQ(play->trees->x, -4000);
        EXPECT_DOUBLE_EQ(play->treeposition, 0);

        // Set by name through reflection, so the test also fails if the property can no longer be
        // found.
        ASSERT_TRUE(Reflection::setProperty(*play, "riverobject", Dynamic(true)));
        stages::riverRide(*play);
        ASSERT_TRUE(play->objectmoving);
        EXPECT_FALSE(play->shouldsendanother);
        // The boat keeps to the other lane: no collision.
        play->uppath = !play->objectpath;
        TraceCapture traces;
        const int obstacle = framesUntil([&] { return play->shouldsendanother; }, 4000);
        // 2300 px take 1150, 2300 or 2760 frames, all inside the limit of 4000.
        EXPECT_NEAR(obstacle, 2300 / r, 1.5) << fps;
        EXPECT_TRUE(traces.saw("should be good"));
        EXPECT_FALSE(traces.saw("COLLIDED"));
        EXPECT_FALSE(play->objectmoving);
        EXPECT_DOUBLE_EQ(play->rock->x, -1900);
        EXPECT_DOUBLE_EQ(play->log->x, -2300);
    }
}

TEST_F(RiverRide, AnObstacleCollidesInsideItsWindowInTheBoatsLane) {
    struct Case {
        bool rock;
        bool sameLane;
        double from, to; // the positions at which health drops
    };
    // The bounds themselves do not collide. With steps of 2 px the window from 840 to 1650 first
    // hits at 842 and last at 1648. The zeros of the third case are never compared.
    for (const Case& c :
         {Case{true, true, 840, 1650}, Case{false, true, 910, 1650}, Case{true, false, 0, 0}}) {
        SetUp();
        play->health = 1;
        play->objectmoving = true;
        (c.rock ? play->objectrock : play->objectlog) = true;
        // Obstacle and lane are set by hand instead of being drawn at random, so each case is
        // fixed.
        play->objectpath = true;
        play->uppath = c.sameLane;
        double first = -1, last = -1;
        // 1200 frames of 2 px cover 2400 px, enough for one whole run of 2300.
        for (int frame = 0; frame < 1200; ++frame) {
            stages::riverRide(*play);
            if (play->health == 0) {
                if (first < 0) first = play->objectposition;
                last = play->objectposition;
                // Health is given back after each hit, so that the next frame can show a hit again
                // and the end of the window is found as well.
                play->health = 1;
            }
        }
        if (!c.sameLane) {
            EXPECT_LT(first, 0) << "another lane never collides";
            continue;
        }
        EXPECT_DOUBLE_EQ(first, c.from + 2) << c.rock;
        EXPECT_DOUBLE_EQ(last, c.to - 2) << c.rock;
    }
}

TEST_F(RiverRide, OnHardTheObstacleTakesTheBoatsLane) {
    PlayState::storyDifficulty = 2;
    // SetUp seeds the generator the same way for both rounds, so a lane that was still drawn at
    // random would come out equal twice and fail one of them.
    for (bool upper : {true, false}) {
        SetUp();
        play->uppath = upper;
        play->riverobject = true;
        stages::riverRide(*play);
        EXPECT_EQ(play->objectpath, upper);
        // Rock or log is still the ride's own choice, so the flag tells which sprite to look at.
        const auto& obstacle = play->objectrock ? play->rock : play->log;
        EXPECT_DOUBLE_EQ(obstacle->y, upper ? 470 : 900);
    }
}

using RiverOnStage = SetupScreen;

TEST_F(RiverOnStage, SpaceTakesTheBoatToTheOtherLaneAndTheLaneCountsLater) {
    PlayState& play = start(chart("River Song", R"("stage":"river")"));
    const double wall = play.mountainwall->x;
    frames(2);
    EXPECT_GT(play.mountainwall->x, wall) << "the strips scroll from the frame update";
    // Opens the way for a lane change. The key press below uses it up, and it comes back when the
    // boat has arrived.
    ASSERT_TRUE(Reflection::setProperty(play, "spaceriver", Dynamic(true)));
    // Booked for the coming frame, so the key is down when that frame reads its input. The release
    // is booked for the one after.
    harness->at(harness->frame(), [] { HeadlessInput::keyDown(FlxKey::SPACE); });
    frames(1);
    harness->at(harness->frame(), [] { HeadlessInput::keyUp(FlxKey::SPACE); });
    EXPECT_FALSE(play.spaceriver);
    // boatY is the target and changes at once, while the sprite's own y gets there later.
    EXPECT_EQ(play.boatY, 900);
    EXPECT_TRUE(play.uppath) << "still the upper lane for 0.6 s";
    // Together with the frame of the key press this makes 41 frames, about 0.68 s at 60 a second,
    // just past the 0.6 s delay.
    frames(40);
    EXPECT_FALSE(play.uppath);
    frames(25);
    EXPECT_TRUE(play.spaceriver) << "the boat arrived: another change may start";
    EXPECT_DOUBLE_EQ(play.boat->y, 900);
}
