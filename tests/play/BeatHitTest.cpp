// The play screen's beat and step hooks and its camera direction: a beat handled once, the
// section's tempo and script variables, the zoom bump, the dances, and where the camera looks.
#include "sprites/BGSprite.h"
#include "sprites/HealthIcon.h"

#include "graphics/FlxCamera.h"
#include "sound/Sound.h"

#include "HitFixture.h"
#include "support/FakeLua.h"

namespace {

// Adds two cameras and a fake script to the play screen of HitFixture. The script writes its
// callbacks to `log` under its own name, as in "s:onBeatHit", so tests can count calls and read
// the latest one.
class BeatHit : public HitFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the `play` used below.
        HitFixture::SetUp();
        savedCamera = FlxG::camera;
        FlxG::camera = make<FlxCamera>();
        play->camHUD = make<FlxCamera>();
        script = make<FakeLua>("s", log);
        play->luaArray.push_back(script);
        ClientPrefs::camZooms = true;
        ClientPrefs::lowQuality = false;
        PlayState::curStage = "stage";
    }
    void TearDown() override {
        // The camera is a static shared with other tests, so the earlier one is put back.
        FlxG::camera = savedCamera;
        HitFixture::TearDown();
    }

    // Drives the hook directly, without a running clock. Step and beat are kept in agreement at
    // four steps a beat: beat 4 is step 16, where the second section starts.
    void beat(int number) {
        play->curBeat = number;
        play->curStep = number * 4;
        play->beatHit();
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log->begin(), log->end(), entry));
    }

    static Dynamic section(bool mustHit, bool gfSection = false, double bpm = 0) {
        Dynamic s = Dynamic::object({{"mustHitSection", mustHit},
                                     {"gfSection", gfSection},
                                     {"altAnim", false},
                                     {"sectionNotes", Dynamic::array()}});
        // Without a positive tempo the two tempo fields are left out altogether, as in a section
        // that keeps the current one.
        if (bpm > 0) {
            s.set("changeBPM", true);
            s.set("bpm", bpm);
        }
        return s;
    }

    Ref<FlxCamera> savedCamera;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    Ref<FakeLua> script;
};

} // namespace

TEST_F(BeatHit, ABeatIsHandledOnceAndNeverWhenTheClockStepsBack) {
    PlayState::SONG = Dynamic::object(
        {{"song", "Test"}, {"notes", Dynamic::array({section(false), section(true, false, 150)})}});
    play->iconP1 = make<HealthIcon>("face", true);
    play->iconP2 = make<HealthIcon>("face");
    beat(0);
    EXPECT_DOUBLE_EQ(play->iconP1->scale.x, 1.2) << "the icons bop on the beat";
    EXPECT_DOUBLE_EQ(play->iconP2->scale.y, 1.2);
    EXPECT_EQ(script->globals["curBeat"].toInt(), 0);
    EXPECT_FALSE(script->globals["mustHitSection"].toBool());
    // Four calls are made in this test, but only beats 0 and 4 count: the repeated 0 and the step
    // back to 3 are ignored, so the script hears two and lastBeatHit stays at 4.
    beat(0);
    beat(4); // section 1 changes the tempo
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150);
    EXPECT_DOUBLE_EQ(script->globals["curBpm"].toFloat(), 150);
    EXPECT_DOUBLE_EQ(script->globals["stepCrochet"].toFloat(), Conductor::stepCrochet);
    EXPECT_TRUE(script->globals["mustHitSection"].toBool());
    beat(3);
    EXPECT_EQ(count("s:onBeatHit"), 2);
    EXPECT_EQ(play->lastBeatHit, 4);
}

TEST_F(BeatHit, ZoomBumpsEveryFourthBeatBelowTheCap) {
    struct Case {
        double zoom;
        int beat;
        bool zooming, preference;
        double expected;
    };
    // A bump adds 0.015 and needs a beat divisible by four, a zoom under 1.35, and both switches
    // on. The cap is tested before adding, so 1.34 may end above it at 1.355 while 1.35 stays.
    // Beat -4 is divisible by four too and bumps.
    const std::vector<Case> cases = {
        {1.34, 8, true, true, 1.355}, {1.35, 8, true, true, 1.35}, {1.0, 9, true, true, 1.0},
        {1.0, 8, false, true, 1.0},   {1.0, 8, true, false, 1.0},  {1.0, -4, true, true, 1.015},
    };
    for (const auto& c : cases) {
        // Set far back so that beat -4, and beat 8 when it comes again, still count as new.
        play->lastBeatHit = -100;
        play->camZooming = c.zooming;
        ClientPrefs::camZooms = c.preference;
        FlxG::camera->setZoom(c.zoom);
        play->camHUD->setZoom(1);
        beat(c.beat);
        EXPECT_NEAR(FlxG::camera->getZoom(), c.expected, 1e-9) << c.zoom << " beat " << c.beat;
        // The HUD camera bumps together with the game camera or not at all, by its own amount of
        // 0.03.
        const bool bumped = c.expected != c.zoom;
        EXPECT_NEAR(play->camHUD->getZoom(), bumped ? 1.03 : 1, 1e-9) << c.zoom << " beat " << c.beat;
    }
}

TEST_F(BeatHit, CharactersDanceOnTheirBeatsUnlessSinging) {
    play->gf = character();
    play->dad = character();
    // The cast gives null unless the helper really made a Boyfriend, which its `true` argument
    // asks for.
    play->boyfriend = std::dynamic_pointer_cast<Boyfriend>(character(true));
    // The speed multiplies the character's own interval: 2 times 1 makes gf dance on beats 2 and 4
    // only, while the boyfriend, with interval 1, may dance on each beat.
    play->gfSpeed = 2;
    play->gf->danceEveryNumBeats = 1;
    play->boyfriend->danceEveryNumBeats = 1;
    play->dad->danceEveryNumBeats = 0; // a script may set 0: that dance is skipped
    for (int b = 1; b <= 4; ++b) {
        // "hey" is put back before each beat, so finding "idle" afterwards proves that this beat
        // made the character dance. On beat 3 the boyfriend is singing and must be left alone.
        play->gf->playAnim("hey");
        play->boyfriend->playAnim(b == 3 ? "singLEFT" : "hey");
        play->dad->playAnim("hey");
        beat(b);
        EXPECT_EQ(play->gf->animation.name(), b % 2 == 0 ? "idle" : "hey") << "beat " << b;
        EXPECT_EQ(play->boyfriend->animation.name(), b == 3 ? "singLEFT" : "idle") << "beat " << b;
        EXPECT_EQ(play->dad->animation.name(), "hey") << "beat " << b;
    }
    play->boyfriend->stunned = true;
    play->boyfriend->playAnim("hey");
    beat(5);
    EXPECT_EQ(play->boyfriend->animation.name(), "hey") << "a stunned character does not dance";
}

TEST_F(BeatHit, CameraLooksAtTheSingerWithCharacterAndStageOffsets) {
    play->dad = character();
    play->boyfriend = std::dynamic_pointer_cast<Boyfriend>(character(true));
    play->dad->setPosition(100, 200);
    play->boyfriend->setPosition(700, 300);
    play->dad->cameraPosition = {10, 20};
    play->boyfriend->cameraPosition = {30, 40};
    play->opponentCameraOffset = {1, 2};
    play->boyfriendCameraOffset = {3, 4};
    play->girlfriendCameraOffset = {5, 6};
    PlayState::SONG = Dynamic::object(
        {{"song", "Test"}, {"notes", Dynamic::array({section(false), section(true), section(false, true)})}});
    // Taken after the positions are set, since the midpoints move with them.
    const FlxPoint dadMid = play->dad->getMidpoint(), bfMid = play->boyfriend->getMidpoint();

    struct Case {
        int section;
        double x, y;
        const char* told;
    };
    // The opponent's view is 150 right of and 100 above the midpoint, plus both offsets. The
    // player's side is mirrored in x: the character's own 30 is subtracted while the stage's 3 is
    // still added, which makes -100 - 30 + 3 = -127.
    const std::vector<Case> cases = {
        {0, dadMid.x + 150 + 10 + 1, dadMid.y - 100 + 20 + 2, "dad"},
        {1, bfMid.x - 100 - (30 - 3), bfMid.y - 100 + 40 + 4, "boyfriend"},
        {2, dadMid.x + 150 + 10 + 1, dadMid.y - 100 + 20 + 2, "dad"}, // gfSection without gf falls through
    };
    for (const auto& c : cases) {
        play->moveCameraSection(c.section);
        ASSERT_TRUE(play->camFollow);
        EXPECT_DOUBLE_EQ(play->camFollow->x, c.x) << c.section;
        EXPECT_DOUBLE_EQ(play->camFollow->y, c.y) << c.section;
        EXPECT_EQ(log->back(), "s:onMoveCamera");
        EXPECT_EQ(script->lastArgs.at(0).toString(), c.told);
    }

    play->gf = character();
    play->gf->setPosition(400, 100);
    play->gf->cameraPosition = {7, 8};
    // The same section as before now finds a gf. Her view has no fixed shift, just the midpoint
    // plus her own and the stage's offsets: 7 + 5 across and 8 + 6 down.
    play->moveCameraSection(2);
    const FlxPoint gfMid = play->gf->getMidpoint();
    EXPECT_DOUBLE_EQ(play->camFollow->x, gfMid.x + 7 + 5);
    EXPECT_DOUBLE_EQ(play->camFollow->y, gfMid.y + 8 + 6);
    EXPECT_EQ(script->lastArgs.at(0).toString(), "gf");

    log->clear();
    play->moveCameraSection(3); // past the chart's sections: nothing moves, nobody is told
    EXPECT_DOUBLE_EQ(play->camFollow->x, gfMid.x + 7 + 5);
    EXPECT_TRUE(log->empty());

    play->startdrawing = true;
    // `true` asks for the opponent, but the drawing flag overrides it.
    play->moveCamera(true);
    EXPECT_DOUBLE_EQ(play->camFollow->x, bfMid.x - 100 - (30 - 3)) << "while drawing, the player is shown";

    play->camFollowPos = make<FlxObject>();
    // Snapping moves the target and the object that trails it together, so no glide follows.
    play->snapCamFollowToPos(12, 34);
    EXPECT_DOUBLE_EQ(play->camFollow->x, 12);
    EXPECT_DOUBLE_EQ(play->camFollowPos->y, 34);
}

TEST_F(BeatHit, OnlyTheTutorialZoomsTowardItsSingers) {
    play->dad = character();
    play->boyfriend = std::dynamic_pointer_cast<Boyfriend>(character(true));
    for (const char* song : {"Test", "Tutorial"}) {
        PlayState::SONG = Dynamic::object({{"song", song}});
        FlxG::camera->setZoom(1);
        // In the tutorial, turning to the opponent starts a tween to zoom 1.3 and turning back
        // starts one to 1. Any other song moves the view without a tween.
        play->moveCamera(true);
        const bool tutorial = std::string(song) == "Tutorial";
        EXPECT_EQ(play->cameraTwn != nullptr, tutorial) << song;
        runTweens(2);
        EXPECT_NEAR(FlxG::camera->getZoom(), tutorial ? 1.3 : 1, 1e-6) << song;
        EXPECT_FALSE(play->cameraTwn) << "the tween clears itself when done";
        play->moveCamera(false);
        EXPECT_EQ(play->cameraTwn != nullptr, tutorial) << song;
        runTweens(2);
        EXPECT_NEAR(FlxG::camera->getZoom(), 1, 1e-6) << song;
        play->moveCamera(false);
        EXPECT_FALSE(play->cameraTwn) << "already at the zoom: no tween";
    }
}

TEST_F(BeatHit, StepHitTellsTheScriptsOncePerNewStep) {
    PlayState::SONG = Dynamic::object({{"song", "Test"}});
    // The second 2 is a repeat, so four calls give three callbacks.
    for (int step : {1, 2, 2, 3}) {
        play->curStep = step;
        play->stepHit();
    }
    EXPECT_EQ(count("s:onStepHit"), 3);
    EXPECT_EQ(script->globals["curStep"].toInt(), 3);
}

TEST_F(BeatHit, NotesAreKeptInDrawingOrder) {
    auto low = addNote(100, 0), high = addNote(200, 1), mid = addNote(300, 2);
    // The names tell where a note is on the screen: y grows downward, so 100 is high and 500 is
    // low.
    low->y = 500;
    high->y = 100;
    mid->y = 300;
    for (bool down : {false, true}) {
        ClientPrefs::downScroll = down;
        // Beat 1 is sent once per scroll direction and would be ignored the second time without
        // this reset.
        play->lastBeatHit = -1;
        beat(1);
        const auto& m = play->notes->members;
        EXPECT_EQ(m[0], down ? high : low) << (down ? "down-scroll: ascending y" : "up-scroll: descending y");
        EXPECT_EQ(m[2], down ? low : high);
    }
    ClientPrefs::downScroll = false;
}

TEST_F(BeatHit, CityLightsChangeEveryFourthBeat) {
    PlayState::curStage = "philly";
    play->phillyCityLights = make<FlxTypedGroup<BGSprite>>();
    for (int i = 0; i < 5; ++i) play->phillyCityLights->add(make<BGSprite>("philly/win" + std::to_string(i)));
    play->trainMoving = true; // keeps the train out of it
    // Starting from the current light means the very first change is checked as well.
    int previous = play->curLight;
    for (int b = 4; b <= 40; b += 4) {
        beat(b);
        int lit = 0;
        for (const auto& light : *play->phillyCityLights) lit += light->visible ? 1 : 0;
        EXPECT_EQ(lit, 1) << "beat " << b;
        EXPECT_TRUE(play->phillyCityLights->members[play->curLight]->visible);
        EXPECT_NE(play->curLight, previous) << "a new light each time";
        previous = play->curLight;
    }
    beat(41);
    EXPECT_EQ(play->curLight, previous) << "other beats leave the lights";
    EXPECT_EQ(play->trainCooldown, 0) << "a moving train holds the cooldown";
}

TEST_F(BeatHit, MallCrowdsFollowLowQualityAndTheHeyTimer) {
    // Three frames under one prefix give the crowd sprites an idle animation that can be played.
    content.atlas("crowd", SpriteContent::seq("crowd idle", 3));
    const std::vector<std::string> idle = {"crowd idle"};
    PlayState::curStage = "mall";
    struct Case {
        bool lowQuality;
        double heyTimer;
        bool upper, bottom;
    };
    // Low quality leaves out the upper crowd only. A running hey timer holds back the bottom crowd
    // only, so that its cheer is not cut short by a dance.
    for (const Case& c :
         {Case{false, 0, true, true}, Case{false, 0.5, true, false}, Case{true, 0, false, true}}) {
        play->upperBoppers = make<BGSprite>("crowd", 0, 0, 1, 1, &idle);
        play->bottomBoppers = make<BGSprite>("crowd", 0, 0, 1, 1, &idle);
        play->santa = make<BGSprite>("crowd", 0, 0, 1, 1, &idle);
        for (const auto& sprite : {play->upperBoppers, play->bottomBoppers, play->santa}) {
            ASSERT_TRUE(sprite->animation.curAnim);
            // Pausing first makes a dance visible: playing the idle again clears the pause, and an
            // untouched sprite stays paused.
            sprite->animation.curAnim->pause();
        }
        ClientPrefs::lowQuality = c.lowQuality;
        play->heyTimer = c.heyTimer;
        // Lets beat 1 count as new for each case.
        play->lastBeatHit = -1;
        beat(1);
        const auto danced = [](const Ref<BGSprite>& s) { return !s->animation.curAnim->paused; };
        EXPECT_EQ(danced(play->upperBoppers), c.upper) << c.lowQuality << " " << c.heyTimer;
        EXPECT_EQ(danced(play->bottomBoppers), c.bottom) << c.lowQuality << " " << c.heyTimer;
        EXPECT_TRUE(danced(play->santa)) << "santa always dances";
    }
}
