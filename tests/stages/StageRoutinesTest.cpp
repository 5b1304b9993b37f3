// The stock stages' routines: the limo's passing car and henchmen pieces, the lightning of the
// haunted house, the philly train and the cable car's balloons; by hand on a bare screen where the
// numbers matter, and from a chart where the set-up or the beat starts them.
#include "content/ClientPrefs.h"
#include "play/ChartEvent.h"
#include "play/PlayState.h"
#include "play/SetupScreen.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"

#include "core/FlxG.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "util/FlxRandom.h"

#include "support/OggFixture.h"
#include "support/TraceCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Steps the global timers and tweens a sixtieth of a second at a time, with no game behind them.
// Nothing else advances: sprites do not move by their velocity and no screen is updated, so what
// changes across a call comes from a timer or a tween.
void runTimers(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        FlxTimer::globalManager().update(1.0 / 60);
        FlxTween::globalManager().update(1.0 / 60);
    }
}

} // namespace

TEST(StageRoutines, TheCarCrossesInFramesAndComesBackTwoSecondsLater) {
    PlayState::curStage = "limo";
    FlxG::random.setInitialSeed(7);
    // No game loop sets the frame time here, so the test does; the 180 below is 3 times 60 and
    // holds for this value alone.
    FlxG::elapsed = 1.0 / 60;
    auto play = make<PlayState>();
    play->fastCar = make<BGSprite>("", 0, 0);
    TraceCapture traces;
    stages::fastCarDrive(*play);
    // A distance of 170 to 220 px a frame, three times over, at 60 frames a second (200 -> 36000).
    const double perFrame = play->fastCar->velocity.x / 180;
    EXPECT_DOUBLE_EQ(perFrame, std::round(perFrame));
    EXPECT_GE(perFrame, 170);
    EXPECT_LE(perFrame, 220);
    EXPECT_TRUE(traces.saw("carPass")) << "one of the two passing sounds was asked for";
    EXPECT_FALSE(play->fastCarCanDrive);
    ASSERT_NE(play->carTimer, nullptr);

    // 1.9 s and then 0.2 s more put the two-second mark between the checks: too early a return
    // fails the first, too late a one fails the second.
    runTimers(1.9);
    EXPECT_FALSE(play->fastCarCanDrive);
    runTimers(0.2);
    EXPECT_TRUE(play->fastCarCanDrive);
    EXPECT_DOUBLE_EQ(play->fastCar->x, -12600);
    EXPECT_DOUBLE_EQ(play->fastCar->velocity.x, 0);
    EXPECT_EQ(play->carTimer, nullptr);
}

TEST(StageRoutines, KillHenchmenOnlyOnTheFullLimoWithViolence) {
    struct Case {
        const char* stage;
        bool lowQuality, violence;
        int state;
        int after;
    };
    // Row one alone starts the sweep, 0 to 1. The next three each break one condition: low
    // quality, no violence, another stage. The last two fire while the state is already 1 or 3,
    // which must stay, so a second event cannot restart a sweep under way.
    const std::vector<Case> cases = {
        {"limo", false, true, 0, 1},   {"limo", true, true, 0, 0},  {"limo", false, false, 0, 0},
        {"philly", false, true, 0, 0}, {"limo", false, true, 1, 1}, {"limo", false, true, 3, 3},
    };
    const ChartEvent* event = ChartEvent::find("Kill Henchmen");
    ASSERT_NE(event, nullptr);
    for (const Case& c : cases) {
        PlayState::curStage = c.stage;
        ClientPrefs::lowQuality = c.lowQuality;
        ClientPrefs::violence = c.violence;
        auto play = make<PlayState>();
        play->limoMetalPole = make<BGSprite>("", -500, 0);
        play->limoMetalPole->visible = false;
        play->limoKillingState = c.state;
        event->fire(*play, "", "");
        EXPECT_EQ(play->limoKillingState, c.after) << c.stage << c.lowQuality << c.violence << c.state;
        // The pole is shown by the start of a sweep, not by being in state 1: the row that goes
        // from 1 to 1 keeps it hidden.
        EXPECT_EQ(play->limoMetalPole->visible, c.after == 1 && c.state == 0) << c.stage;
    }
}

using StageRoutinesOnStage = SetupScreen;

TEST_F(StageRoutinesOnStage, TheHenchmenPiecesWaitHiddenAtCreateAndAfterTheSweep) {
    ClientPrefs::violence = true;
    PlayState& play = start(chart("Limo Song", R"("stage":"limo")"));
    const std::vector<Ref<BGSprite>> pieces = {play.limoMetalPole, play.limoLight, play.limoCorpse,
                                               play.limoCorpseTwo};
    for (const auto& part : pieces) {
        EXPECT_FALSE(part->visible);
        EXPECT_DOUBLE_EQ(part->x, -500);
    }
    ChartEvent::find("Kill Henchmen")->fire(play, "", "");
    EXPECT_TRUE(play.limoMetalPole->visible);
    // The pole crosses twice the width at 5000 px a second: under a second.
    ASSERT_TRUE(harness->stepUntil([&] { return play.limoKillingState == 2; }, 120));
    for (const auto& part : pieces) {
        EXPECT_FALSE(part->visible);
        EXPECT_DOUBLE_EQ(part->x, -500);
    }
}

TEST(StageRoutines, LightningWaitsItsOffsetThenStrikes) {
    PlayState::curStage = "spooky";
    auto play = make<PlayState>();
    play->lightningStrikeBeat = 10;
    play->lightningOffset = 8;
    // Beats up to 18 never strike whatever the dice say; beat 19 strikes one time in ten.
    int strikes = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        FlxG::random.setInitialSeed(seed);
        // A strike needs curBeat > lightningStrikeBeat + lightningOffset: with 10 + 8, beat 18 is
        // not past 18 and beat 19 is.
        for (int beat = 11; beat <= 19; ++beat) {
            play->curBeat = beat;
            // A strike writes both fields, so they are set again before each call; otherwise one
            // strike would shift the window for the seeds after it.
            play->lightningStrikeBeat = 10;
            play->lightningOffset = 8;
            stages::spookyBeat(*play);
            // A strike stores its own beat here, and no beat tried is 10, so a changed value is
            // the sign of a strike.
            if (play->lightningStrikeBeat != 10) {
                EXPECT_EQ(beat, 19);
                ++strikes;
                break;
            }
        }
    }
    // One in ten over 200 seeds gives about 20. The wide bounds catch a strike that never or
    // always comes, without resting on the exact random sequence.
    EXPECT_GT(strikes, 5);
    EXPECT_LT(strikes, 50);
}

TEST(StageRoutines, LightningFlashAndZoomFollowThePreferences) {
    struct Case {
        bool flashing, camZooms, camZooming;
    };
    // Row one flashes and zooms, and the strike itself brings the zoom back. Row two zooms without
    // a flash and leaves the way back to the song. Row three flashes without a zoom.
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, false}}) {
        // The manager is shared, so tweens left by an earlier row or test would also be stepped by
        // runTimers.
        FlxTween::globalManager().clear();
        ClientPrefs::flashing = c.flashing;
        ClientPrefs::camZooms = c.camZooms;
        FlxG::random.setInitialSeed(3);
        auto play = make<PlayState>();
        play->camHUD = make<FlxCamera>();
        play->halloweenWhite = make<FlxSprite>();
        play->halloweenWhite->alpha = 0;
        play->camZooming = c.camZooming;
        play->curBeat = 30;
        TraceCapture traces;
        stages::lightningStrikeShit(*play);
        EXPECT_TRUE(traces.saw("thunder_"));
        EXPECT_EQ(play->lightningStrikeBeat, 30);
        EXPECT_GE(play->lightningOffset, 8);
        EXPECT_LE(play->lightningOffset, 24);
        EXPECT_DOUBLE_EQ(play->halloweenWhite->alpha, c.flashing ? 0.4 : 0);
        EXPECT_DOUBLE_EQ(play->camHUD->getZoom(), c.camZooms ? 1.03 : 1);
        runTimers(0.6);
        EXPECT_NEAR(play->halloweenWhite->alpha, 0, 1e-9) << "the flash is gone after 0.4 s";
        // Without the song's beat zoom the strike's own tween brings the HUD back.
        EXPECT_NEAR(play->camHUD->getZoom(), c.camZooms && c.camZooming ? 1.03 : 1, 1e-9);
    }
}

namespace {

// A philly screen by hand: the train at x, its sound (over five seconds) at a chosen position.
Ref<PlayState> phillyAt(double trainX, double soundMs) {
    PlayState::curStage = "philly";
    auto play = make<PlayState>();
    play->phillyTrain = make<BGSprite>("", trainX, 360);
    play->trainSound = make<FlxSound>();
    // The sound must outlast the 4.7 s mark at which the train sets off, so a real 5.5 s tone is
    // encoded, written and loaded.
    const std::string path = ogg_fixture::writeTemp(
        "train_passes.ogg", ogg_fixture::encode(ogg_fixture::sine(5.5, 220, 0.1, 2, 8000), 2, 8000));
    play->trainSound->loadEmbedded(path);
    stages::trainStart(*play);
    play->trainSound->setTime(soundMs);
    return play;
}

// Steps until the train wraps a car (or resets), how many.
int stepsToNextWrap(PlayState& play) {
    // A wrap shows as a changed car count and a reset as trainMoving going false. The result
    // includes the call that did it; -1 after 99 calls means neither came.
    const int cars = play.trainCars;
    for (int steps = 1; steps < 100; ++steps) {
        stages::updateTrainPos(play);
        if (play.trainCars != cars || !play.trainMoving) return steps;
    }
    return -1;
}

} // namespace

TEST(StageRoutines, TheTrainWaitsForItsSoundThenRunsEightCarsAndResets) {
    auto play = phillyAt(2000, 1000);
    EXPECT_TRUE(play->trainMoving);
    ASSERT_TRUE(play->trainSound->playing());
    stages::updateTrainPos(*play);
    EXPECT_FALSE(play->startedMoving) << "before 4.7 s of sound the train keeps still";
    EXPECT_DOUBLE_EQ(play->phillyTrain->x, 2000);
    // trainStart again while the sound runs leaves it where it is.
    stages::trainStart(*play);
    EXPECT_GE(play->trainSound->time(), 999);

    // Past 4.7 s, so the next call sets startedMoving and already moves 400 px. Ten calls reach
    // exactly -2000, which is not below the limit; the eleventh reaches -2400 and wraps to -1150.
    play->trainSound->setTime(4800);
    EXPECT_EQ(stepsToNextWrap(*play), 11) << "from 2000 at 400 a step to below -2000";
    EXPECT_DOUBLE_EQ(play->phillyTrain->x, -1150);
    // From -1150 three steps give -1550, -1950 and -2350, so the third wraps. The first wrap left
    // 7 cars; these seven bring the count to 0 and set trainFinishing.
    for (int car = 7; car > 0; --car) EXPECT_EQ(stepsToNextWrap(*play), 3) << car;
    EXPECT_TRUE(play->trainFinishing);
    EXPECT_DOUBLE_EQ(play->phillyTrain->x, -1150);
    // The last car runs off without wrapping: below -4000 after 8 steps, and the train resets.
    EXPECT_EQ(stepsToNextWrap(*play), 8);
    EXPECT_FALSE(play->trainMoving);
    EXPECT_FALSE(play->startedMoving);
    EXPECT_FALSE(play->trainFinishing);
    EXPECT_EQ(play->trainCars, 8);
    EXPECT_DOUBLE_EQ(play->phillyTrain->x, FlxG::width + 200);

    // From the reset place the next pass needs 9 steps to its first wrap.
    stages::trainStart(*play);
    play->trainSound->setTime(4800);
    // With a width of 1280 the reset place is 1480: 8 steps reach -1720, the ninth -2120.
    EXPECT_EQ(stepsToNextWrap(*play), 9);
}

TEST_F(StageRoutinesOnStage, TheTrainRunsFromTheFrameUpdateAndTheBalloonsFromTheFirstBeat) {
    PlayState& philly = start(chart("Philly Song", R"("stage":"philly")"));
    stages::trainStart(philly);
    philly.trainSound->setTime(4800);
    const double x = philly.phillyTrain->x;
    // A step once 1/24 s has gathered: every third frame at 60 frames a second.
    frames(30);
    EXPECT_TRUE(philly.startedMoving);
    // 30 frames give 10 steps, not the 12 that half a second at 24 a second would hold: the time
    // gathered beyond 1/24 s is dropped at each step.
    EXPECT_DOUBLE_EQ(philly.phillyTrain->x, x - 400 * 10);
    harness.reset();

    FlxG::random.setInitialSeed(11);
    TraceCapture traces;
    // An opponent note at 10 s keeps the song, and its beats, going while the balloons fly.
    PlayState& tele =
        start(chart("Cable Song", R"("stage":"teleferic",)"
                                  R"("notes":[{"sectionNotes":[[10000,4,0]],"mustHitSection":true}])"));
    // Despite its name, balloonsnotdone is false before the flight and turns true as it starts;
    // further beats start nothing while it is true.
    EXPECT_FALSE(tele.balloonsnotdone);
    ASSERT_TRUE(harness->stepUntil([&] { return tele.balloonsnotdone; }, 240)) << "the first beat";
    EXPECT_EQ(std::count_if(traces.lines.begin(), traces.lines.end(),
                            [](const std::string& l) { return l.find("Balloons go") != std::string::npos; }),
              1);
    // Balloons 2 and 3 fly in a band from 400 to 450, the other three from 250 to 450.
    auto heights = [&] {
        for (const auto& [balloon, low] :
             {std::pair{tele.balloon1, 250}, std::pair{tele.balloon2, 400}, std::pair{tele.balloon3, 400},
              std::pair{tele.balloon4, 250}, std::pair{tele.balloon5, 250}}) {
            EXPECT_GE(balloon->y, low);
            EXPECT_LE(balloon->y, 450);
        }
    };
    heights();
    frames(60 * 8);
    ASSERT_EQ(harness->stateAs<PlayState>(), &tele);
    EXPECT_GE(tele.curBeat, 12);
    EXPECT_LT(tele.balloon1->x, 3000) << "the balloons drift left";
    EXPECT_EQ(std::count_if(traces.lines.begin(), traces.lines.end(),
                            [](const std::string& l) { return l.find("Balloons go") != std::string::npos; }),
              1)
        << "later beats start no second cycle";
}

TEST(StageRoutines, EveryBalloonFlightStartsAgainFromTheRight) {
    PlayState::curStage = "teleferic";
    FlxG::random.setInitialSeed(5);
    auto play = make<PlayState>();
    // y 550 lies outside both bands, so a height within them later on can only come from a flight
    // having placed the balloon.
    for (auto* balloon :
         {&play->balloon1, &play->balloon2, &play->balloon3, &play->balloon4, &play->balloon5})
        *balloon = make<FlxSprite>(100, 550);
    TraceCapture traces;
    stages::telefericBeat(*play);
    // The second beat must add no flight. The two flights counted at the end, 40.1 s in, are then
    // the first beat's and the one the cycle starts by itself.
    stages::telefericBeat(*play);
    runTimers(34.9);
    for (const auto& b : {play->balloon1, play->balloon2, play->balloon3, play->balloon4, play->balloon5})
        EXPECT_LT(b->x, -450) << "each flight lasts at most 35 s";
    runTimers(5.2);
    int flights = 0;
    for (const auto& line : traces.lines) flights += line.find("Balloons go") != std::string::npos;
    EXPECT_EQ(flights, 2);
    for (const auto& [b, low] :
         {std::pair{play->balloon2, 400}, std::pair{play->balloon3, 400}, std::pair{play->balloon1, 250}}) {
        EXPECT_GT(b->x, 2000) << "back near the right edge";
        EXPECT_GE(b->y, low);
        EXPECT_LE(b->y, 450);
    }
}
