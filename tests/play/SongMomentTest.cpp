// The moments of single songs after the chart events: each keyed by the song's display name, each
// by the step it happens on; on a bare screen where the numbers matter, and from a chart where the
// frame update runs them.
#include "content/ClientPrefs.h"
#include "play/DrawingMechanic.h"
#include "play/HitFixture.h"
#include "play/PlayState.h"
#include "play/RubberBand.h"
#include "play/SetupScreen.h"
#include "play/SongMoment.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"
#include "util/FlxRandom.h"

#include "../sprites/SpriteContent.h"
#include "support/TraceCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// The loop advances the shared timer and tween managers in 60ths of a second and touches nothing
// else: no song step passes and no moment runs unless a test calls at(). The small margin keeps
// rounding in the summed time from adding a frame, so 0.5 s gives 30 updates and 1.55 s gives 93.
void runClock(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
        FlxTimer::globalManager().update(1.0 / 60);
        FlxTween::globalManager().update(1.0 / 60);
    }
}

// The play screen here is only constructed, not run as a game state, so a test must set up
// whatever its moment reads. SetUp supplies the HUD camera and the opponent at (100, 200);
// positions expected below are measured from there.
class SongMomentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat from run to run.
        FlxG::random.setInitialSeed(17);
        play = make<PlayState>();
        play->camHUD = make<FlxCamera>();
        play->dad = make<Character>(100, 200, "dad");
    }
    // One frame of the song at `step`.
    void at(const std::string& song, int step) {
        // Song and step are written straight into the screen, with no clock behind them. Calling
        // this twice with the same step therefore stands for two frames of one step, which is how
        // the tests check that a moment does or does not start again.
        play->curSong = song;
        play->curStep = step;
        SongMoment::runAll(*play);
    }
    template <typename T>
    int count() const {
        // The cast also matches classes derived from T, and an empty member slot casts to null and
        // is not counted.
        return static_cast<int>(std::count_if(play->members.begin(), play->members.end(), [](const auto& m) {
            return std::dynamic_pointer_cast<T>(m) != nullptr;
        }));
    }
    SpriteContent content;
    Ref<PlayState> play;
};

} // namespace

TEST_F(SongMomentTest, RowsAreKeyedByTheExactDisplayName) {
    std::set<std::string> songs;
    // Several rows may share a song; the set folds them into one name.
    for (const SongMoment& row : SongMoment::all()) songs.insert(row.song);
    EXPECT_EQ(songs,
              (std::set<std::string>{"Missile Maestro", "MAX Power", "Elastic Entertainer", "Disco Devil",
                                     "Shifty Sticker", "Monopibble", "The Almighty Yape"}));
    // Near misses in case, trailing space and slug form, plus a song without rows. Step 250 is
    // used because it raises startdrawing under the exact name, as the next test shows.
    for (const char* other : {"missile maestro", "Missile Maestro ", "missile-maestro", "Tutorial"}) {
        at(other, 250);
        EXPECT_FALSE(play->startdrawing) << other;
    }
}

TEST_F(SongMomentTest, TheStormSendsTheOpponentOffAndNineDrawingsAcrossTheHud) {
    at("Missile Maestro", 250);
    EXPECT_TRUE(play->startdrawing);
    runClock(1.55);
    EXPECT_NEAR(play->dad->x, 100, 1e-6) << "back above its old place";
    EXPECT_LT(play->dad->y, -900);
    // This repeats the step 1.55 s into the storm, while the flag is still up. A restart would
    // hold the flag until about 4.55 s, but the check below finds it down at 3.2 s (1.55 + 0.4 +
    // 1.25).
    at("Missile Maestro", 250);
    runClock(0.4);
    EXPECT_EQ(count<BGSprite>(), 0) << "nothing drifts before 2 s";
    runClock(1.25);
    EXPECT_FALSE(play->startdrawing) << "the storm holds the flag 3 s";
    EXPECT_NEAR(play->dad->y, 200, 1e-6);
    runClock(2.5);
    ASSERT_EQ(count<BGSprite>(), 9) << "all nine by 5.5 s, and the step started no second storm";
    for (const auto& member : play->members) {
        auto sprite = std::dynamic_pointer_cast<BGSprite>(member);
        ASSERT_TRUE(sprite && sprite->cameras);
        EXPECT_EQ(sprite->cameras->front(), play->camHUD);
        EXPECT_GE(sprite->x, 100 - 1500) << "from the opponent's x at the time, towards 3000";
    }
    // Ending: no storm, and the flag stays up.
    play->endingSong = true;
    at("Missile Maestro", 390);
    EXPECT_TRUE(play->startdrawing);
    // Six seconds is longer than the 5.5 s a storm needs to send out its drawings, so an unchanged
    // count of nine shows that none was started.
    runClock(6);
    EXPECT_EQ(count<BGSprite>(), 9);
}

TEST(RubberBand, EntryLengthByHealth) {
    // Pairs of health and the last entry frame's index. Upper bounds are inclusive: 0.3 still
    // gives 0 while 0.31 gives 1, and 0.8 gives 4 while 0.81 gives 5. Health above 2 gives -1.
    const std::vector<std::pair<double, int>> cases = {{0, 0},   {0.3, 0},  {0.31, 1}, {0.48, 2}, {0.5, 3},
                                                       {0.8, 4}, {0.81, 5}, {1.44, 8}, {2, 9},    {2.01, -1}};
    for (const auto& [health, last] : cases)
        EXPECT_EQ(mechanics::rubberBandEnterFrames(health), last) << health;
}

// Two flags carry the band's state: okband is false from the attack until the band lets go, and
// wrapstart is true from the end of the entry until the band has left. The cap of 0.8 applies in
// the stretch where the band is wrapped and okband is still false.
TEST_F(SongMomentTest, TheBandCapsHealthForSixSecondsWithOneStretchPerTouch) {
    std::vector<FixtureFrame> frames = SpriteContent::seq("rubberband", 10, 20, 8);
    SpriteContent::append(frames, SpriteContent::seq("start", 3, 20, 8));
    content.atlas("chapters/chapter2/images/background/std/rubberband", frames);
    play->health = 2;
    at("Elastic Entertainer", 484);
    ASSERT_NE(play->rubberband, nullptr);
    EXPECT_FALSE(play->okband);
    EXPECT_FALSE(play->wrapstart);
    EXPECT_TRUE(play->rubberband->animation.getByName("rubberbandenter")) << "health 2: the whole entry";
    runClock(1.7);
    EXPECT_TRUE(play->wrapstart);
    EXPECT_DOUBLE_EQ(play->health, 0.8);
    EXPECT_DOUBLE_EQ(play->kepthealth, 0.8);

    TraceCapture traces;
    auto stretches = [&] {
        return std::count_if(traces.lines.begin(), traces.lines.end(),
                             [](const std::string& l) { return l.find("stretch") != std::string::npos; });
    };
    for (int frame = 0; frame < 3; ++frame) {
        // Health is pushed back over the cap before each frame, so the clamp has work to do three
        // times. The stretch must still play once, because health has not dropped below the cap
        // between frames.
        play->health = 1.5;
        at("Elastic Entertainer", 600);
        EXPECT_DOUBLE_EQ(play->health, 0.8);
    }
    EXPECT_EQ(stretches(), 1) << "one stretch while health stays at the cap";
    // Falling below the cap arms the next stretch. At 0.2 the band shows the animation named after
    // that health, and the rise to 1 then counts as a new touch.
    play->health = 0.2;
    at("Elastic Entertainer", 600);
    EXPECT_EQ(play->rubberband->animation.name(), "0.2");
    play->health = 1;
    at("Elastic Entertainer", 600);
    EXPECT_EQ(stretches(), 2) << "a second touch after falling below";

    // No frame of the song runs during these six seconds, so the release has to come from a timer
    // or tween and not from a later step.
    runClock(6);
    EXPECT_TRUE(play->okband);
    play->health = 1.5;
    at("Elastic Entertainer", 600);
    EXPECT_DOUBLE_EQ(play->health, 1.5) << "no cap once the band lets go";
    runClock(0.8);
    EXPECT_FALSE(play->wrapstart);
    EXPECT_FALSE(play->rubberband->visible);
}

using RubberBandMiss = HitFixture;

TEST_F(RubberBandMiss, AMissFromStep485Attacks) {
    play->curSong = "Elastic Entertainer";
    for (const auto& [step, attacks] : {std::pair{480, false}, std::pair{485, true}}) {
        // An attack clears okband, so it is raised again before each miss; otherwise the result of
        // one pass would leak into the next.
        play->okband = true;
        play->curStep = step;
        play->noteMiss(addNote(1000, 0));
        EXPECT_EQ(!play->okband, attacks) << step;
    }
}

TEST_F(SongMomentTest, CaptionTracksShowTheSongsLinesAtTheirSteps) {
    content.write("assets/data/elastic-entertainer/captions.txt", "One\nTwo\nThree\nFour\n");
    play->eecaption = make<FlxText>(0, 0, 100, "", 8);
    play->eecaption->alpha = 0;
    play->captionicon = make<BGSprite>("", 0, 0);
    play->captionicon->alpha = 0;
    struct Row {
        const char* song;
        int step;
        const char* text;
        double captionAlpha, iconAlpha;
        uint32_t colour;
    };
    // The rows run in order on the same caption and icon, so each starts from the alpha the last
    // one left. Step 427 fades out the caption shown at 400 but leaves its text and the icon
    // alone.
    const std::vector<Row> rows = {
        {"Elastic Entertainer", 400, "One", 1, 1, 0xFFFFFFFF},
        {"Elastic Entertainer", 427, "One", 0, 1, 0xFFFFFFFF},
        {"Elastic Entertainer", 484, "Four", 1, 1, 0xFFFF0000},
        {"Elastic Entertainer", 1070, "", 1, 1, 0xFF000000},
        {"The Almighty Yape", 1024, "", 1, 1, 0xFFFFA500},
    };
    for (const Row& row : rows) {
        // The loaded lines belong to one song. Dropping them keeps the last row, which has another
        // song and no captions written here, from showing Elastic Entertainer's text.
        play->captionLines.reset();
        // Three frames of the step: the fade starts again on each.
        for (int frame = 0; frame < 3; ++frame) at(row.song, row.step);
        runClock(0.5);
        EXPECT_EQ(play->eecaption->getText(), row.text) << row.step;
        EXPECT_NEAR(play->eecaption->alpha, row.captionAlpha, 1e-9) << row.step;
        EXPECT_NEAR(play->captionicon->alpha, row.iconAlpha, 1e-9) << row.step;
        // The mask drops the top byte, so 0xFFFF0000 is compared as 0xFF0000; opacity is checked
        // separately through alpha.
        EXPECT_EQ(play->eecaption->getColor() & 0xFFFFFF, row.colour & 0xFFFFFF) << row.step;
    }
    at("The Almighty Yape", 65);
    EXPECT_FALSE(play->captionicon->visible);
    at("The Almighty Yape", 76);
    EXPECT_TRUE(play->captionicon->visible);
}

TEST_F(SongMomentTest, TheHalfHealthBarIsRebuiltOnEveryFrameOfItsStepAndTheOldOnesReleased) {
    // Weak pointers, so that the test does not itself keep replaced bars alive. Below, a bar
    // passes if it has been freed, or if something still holds it but it is marked destroyed.
    std::vector<std::weak_ptr<FlxBasic>> replaced;
    for (int frame = 0; frame < 4; ++frame) {
        if (play->healthBar) replaced.push_back(play->healthBar);
        at("Disco Devil", 327);
        EXPECT_EQ(count<FlxBar>(), 1);
        EXPECT_EQ(count<AttachedSprite>(), 1);
        EXPECT_DOUBLE_EQ(play->healthBarBG->y, 770);
    }
    for (const auto& old : replaced) {
        auto bar = old.lock();
        EXPECT_TRUE(!bar || bar->destroyed);
    }
    const size_t withFlashes = play->members.size();
    runClock(1.6);
    EXPECT_EQ(play->members.size(), withFlashes - 4) << "each frame's white flash is gone after 1.5 s";
    at("Disco Devil", 328);
    EXPECT_EQ(count<FlxBar>(), 1);
}

TEST_F(SongMomentTest, TheHammerAttackFollowsItsSteps) {
    play->tapeboppers = make<FlxSprite>(2400, 800);
    play->spinnyhammer = make<FlxSprite>(2350, 900);
    play->spinnyhammer->visible = false;
    // The hammer must be a member beforehand, or the later index of -1 would prove nothing about
    // its removal.
    play->add(play->spinnyhammer);
    TraceCapture traces;
    at("Shifty Sticker", 574);
    ASSERT_TRUE(play->camFollow.has_value());
    EXPECT_DOUBLE_EQ(play->camFollow->x, play->tapeboppers->getMidpoint().x - 50);
    at("Shifty Sticker", 588);
    // The step shifts the sprite by (-53, -5) from its start at (2400, 800); step 610 must bring x
    // back to 2400.
    EXPECT_DOUBLE_EQ(play->tapeboppers->x, 2347);
    EXPECT_DOUBLE_EQ(play->tapeboppers->y, 795);
    at("Shifty Sticker", 601);
    at("Shifty Sticker", 601);
    EXPECT_TRUE(play->spinnyhammer->visible);
    EXPECT_FALSE(play->IHATEMAXPOWER);
    runClock(0.35);
    EXPECT_LT(play->spinnyhammer->x, 1600) << "past the swing's turn towards (1200, 600)";
    EXPECT_GT(play->spinnyhammer->y, 0);
    runClock(0.35);
    EXPECT_EQ(play->indexOf(play->spinnyhammer), -1) << "the hammer lands and is gone";
    EXPECT_FALSE(play->IHATEMAXPOWER2);
    int crashes = 0, swings = 0;
    for (const auto& line : traces.lines) {
        crashes += line.find("nodicknoballs") != std::string::npos;
        swings += line.find("hammer_sound") != std::string::npos;
    }
    EXPECT_EQ(swings, 1) << "one swing sound for two frames of the step";
    EXPECT_EQ(crashes, 1);
    at("Shifty Sticker", 610);
    EXPECT_DOUBLE_EQ(play->tapeboppers->x, 2400);
}

TEST_F(SongMomentTest, AJumpScarePerFrameEachGoneHalfASecondLater) {
    const size_t before = play->members.size();
    at("Monopibble", 504);
    EXPECT_EQ(play->members.size(), before);
    for (int frame = 0; frame < 3; ++frame) {
        at("Monopibble", 505);
        runClock(1.0 / 60);
    }
    EXPECT_EQ(play->members.size(), before + 3);
    // The three faces are by now three, two and one frames old. Another 30 frames takes even the
    // newest past half a second.
    runClock(0.5);
    EXPECT_EQ(play->members.size(), before);
}

TEST_F(SongMomentTest, TheInSongCountdownPlaysEachBeatOnceAndTheCrawlRollsOnce) {
    TraceCapture traces;
    // Repeated numbers are further frames of the same step: four beats, four steps apart, over
    // seven frames.
    for (int step : {0, 0, 4, 4, 8, 12, 12}) at("MAX Power", step);
    for (const char* sound : {"intro3", "intro2", "intro1", "introGo"}) {
        EXPECT_EQ(std::count_if(traces.lines.begin(), traces.lines.end(),
                                [&](const std::string& l) { return l.find(sound) != std::string::npos; }),
                  1)
            << sound;
    }
    EXPECT_NE(play->countdownGo, nullptr);

    content.write("assets/data/the-almighty-yape/crawl.txt", "Line one\nLine two");
    for (int frame = 0; frame < 3; ++frame) at("The Almighty Yape", 1298);
    EXPECT_TRUE(play->yapetxtgo);
    ASSERT_EQ(count<FlxText>(), 1);
    for (const auto& member : play->members)
        if (auto text = std::dynamic_pointer_cast<FlxText>(member)) {
            EXPECT_EQ(text->getText(), "Line one\nLine two");
        }
}

using SongMomentInSong = SetupScreen;

TEST_F(SongMomentInSong, TheFrameUpdateRunsTheSongsMomentsAtTheirSteps) {
    // At 600 beats a minute a step is 25 ms; an opponent note at 7 s keeps the song going past step 250.
    PlayState& play =
        start(chart("Missile Maestro", R"("bpm":600,"stage":"teleferic",)"
                                       R"("notes":[{"sectionNotes":[[7000,4,0]],"mustHitSection":true}])"));
    // Step 240 falls at 6000 ms and step 250 at 6250 ms, so the flag is first seen down shortly
    // before its moment.
    ASSERT_TRUE(harness->stepUntil([&] { return play.curStep >= 240; }, 900));
    EXPECT_FALSE(play.startdrawing);
    ASSERT_TRUE(harness->stepUntil([&] { return play.startdrawing; }, 60)) << "the storm at step 250";
    EXPECT_GE(play.curStep, 250);
}

// At 240 updates a second a step lasts several frames; what each frame adds is released again.
TEST_F(SongMomentInSong, LongStepsAtAHighUpdateRateLeaveNothingBehind) {
    struct Case {
        const char* song;
        int step;
    };
    for (const Case& c : {Case{"Disco Devil", 327}, Case{"Monopibble", 505}}) {
        // A step is 12.5 ms at 1200 beats a minute: three frames at 240 a second.
        PlayState::SONG =
            chart(c.song, R"("bpm":1200,"notes":[{"sectionNotes":[[9000,4,0]],"mustHitSection":true}])");
        Harness::Options options;
        options.updateFramerate = 240;
        options.drawFramerate = 240;
        harness = std::make_unique<Harness>([] { return make<PlayState>(); }, options);
        const double frameMs = 1000.0 / 240;
        harness->step(1, frameMs);
        PlayState& play = *harness->stateAs<PlayState>();
        ASSERT_TRUE(harness->stepUntil([&] { return play.curStep == c.step - 1; }, 4000, frameMs)) << c.song;
        // Taken one step early, before the moment has added anything. A rebuilt bar takes the
        // place of the old one, so the count can return to exactly this value.
        const size_t members = play.members.size();
        // Stops on the first frame that reaches the step, which is why the count below starts at
        // 1.
        do harness->step(1, frameMs);
        while (play.curStep < c.step);
        int frames = 1;
        for (harness->step(1, frameMs); play.curStep == c.step; harness->step(1, frameMs)) ++frames;
        EXPECT_GE(frames, 2) << c.song << ": the step lasts several frames";
        // 480 frames are two seconds, longer than the 1.5 s flash and the half-second face. The
        // later case ends near 8.3 s, before the note at 9 s, so the song is still going.
        harness->step(480, frameMs);
        EXPECT_EQ(play.members.size(), members)
            << c.song << ": every flash, bar and face is gone or replaced";
        // Without this, the next pass would build its new harness before the assignment released
        // the old one, and two would be alive at once.
        harness.reset();
    }
}
