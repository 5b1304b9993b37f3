// The game-over overlay run headless: the camera locks on at frame 12 of the death animation, the
// music starts when that animation ends, accept retries (at once, skipping the music) and back
// leaves for the menu.
#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "controls/PlayerSettings.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/Conductor.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "../harness/Harness.h"
#include "../sprites/SpriteContent.h"
#include "support/FakeLua.h"
#include "support/OggFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A screen that dies at once: it opens the overlay on its first frame, as the death check does.
struct DyingScreen : MusicBeatState {
    // The player settings are initialised before the overlay opens. The overlay gets the point
    // (100, 200), from which the first test works out the character's position.
    void create() override {
        MusicBeatState::create();
        PlayerSettings::init();
        openSubState(make<GameOverSubstate>(100, 200));
    }
    std::string_view className() const override { return "DyingScreen"; }
};

class GameOverSubstateTest : public ::testing::Test {
protected:
    // Resets the statics the overlay reads and writes the death character and its tracks into a
    // new content tree. Default key binds are needed because the tests press ENTER to accept and
    // ESCAPE to go back.
    void SetUp() override {
        forgetAssets();
        FreeplayState::bfType = 0;
        savedKeys = ClientPrefs::keyBinds;
        ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
        GameOverSubstate::resetVariables();
        // 20 death frames at 24 fps: frame 12 is shown after half a second, the end after 0.83 s.
        std::vector<FixtureFrame> frames = SpriteContent::seq("BF dies", 20, 16, 20);
        SpriteContent::append(frames, SpriteContent::seq("BF Dead Loop", 4, 16, 20));
        SpriteContent::append(frames, SpriteContent::seq("BF Dead confirm", 4, 16, 20));
        content.atlas("characters/bfdeath", frames);
        content.write("assets/characters/bfdeath.json", R"({"image": "characters/bfdeath",
            "position": [5, -7],
            "animations": [{"anim": "firstDeath", "name": "BF dies", "fps": 24, "loop": false},
                           {"anim": "deathLoop", "name": "BF Dead Loop", "fps": 24, "loop": true},
                           {"anim": "deathConfirm", "name": "BF Dead confirm", "fps": 24, "loop": false}]})");
        // One short tone serves for all three tracks, so the tests tell them apart by file and not
        // by what they contain.
        auto track = ogg_fixture::encode(ogg_fixture::sine(0.2, 440, 0.2, 2, 44100), 2, 44100);
        for (const char* name : {"Foldedpart1", "Foldedloop", "Foldedconfirm"})
            content.write(std::string("assets/music/") + name + ".ogg",
                          std::string(track.begin(), track.end()));
    }
    // The caches are emptied here too, so later tests in the same program do not get this
    // fixture's images or sounds.
    void TearDown() override {
        forgetAssets();
        PlayerSettings::reset();
        ClientPrefs::keyBinds = savedKeys;
        GameOverSubstate::resetVariables();
    }
    // Each test's content tree is new: nothing cached from an earlier one may stand in for it.
    static void forgetAssets() {
        Paths::currentTrackedAssets.clear();
        Paths::currentTrackedSounds.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
    }
    // Gives null when there is no state or its substate is something else. The pointer does not
    // own the overlay, so after a screen change it has to be fetched again.
    static GameOverSubstate* overlay(Harness& h) {
        return h.state() ? dynamic_cast<GameOverSubstate*>(h.state()->subState.get()) : nullptr;
    }
    static std::string animName(GameOverSubstate* over) {
        // There may be no current animation; that case becomes an empty name, so a comparison
        // fails instead of crashing.
        auto* anim = over->boyfriend->animation.curAnim;
        return anim ? anim->name : std::string();
    }
    // The music now playing, by the file it came from ("" when none plays).
    static bool musicIs(const char* key) {
        auto music = FlxG::sound.music;
        // Compares the playing sound with the one Paths gives for the key, which works because a
        // loaded track is cached and handed out again.
        return music && music->playing() && music->sound() == Paths::returnSound("music", key);
    }
    // Only schedules the key: down on the current frame and up two frames later. Nothing happens
    // until the harness is stepped.
    static void press(Harness& h, int key) {
        HeadlessInput::Event down;
        down.kind = HeadlessInput::Event::Kind::KEY_DOWN;
        down.code = key;
        HeadlessInput::schedule(h.frame(), down);
        HeadlessInput::Event up = down;
        up.kind = HeadlessInput::Event::Kind::KEY_UP;
        HeadlessInput::schedule(h.frame() + 2, up);
    }

    SpriteContent content;
    ClientPrefs::KeyMap savedKeys;
};

} // namespace

// Follows one death from start to loop. Waiting on conditions with a frame limit, instead of fixed
// steps, keeps the test independent of the exact frame on which an animation advances.
TEST_F(GameOverSubstateTest, CameraLocksOnAtFrame12ThenTheMusicStarts) {
    GameOverSubstate::loopSoundName = "someScriptTrack"; // the overlay plays its own tracks anyway
    Harness h([] { return make<DyingScreen>(); });
    h.step(2);
    GameOverSubstate* over = overlay(h);
    ASSERT_TRUE(over);
    EXPECT_EQ(GameOverSubstate::instance, over);
    // 100 + 5 from the character file; below, 200 - 7 = 193.
    EXPECT_DOUBLE_EQ(over->boyfriend->x, 105) << "the file's position offsets are added";
    EXPECT_DOUBLE_EQ(over->boyfriend->y, 193);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
    ASSERT_EQ(animName(over), "firstDeath");

    ASSERT_TRUE(h.stepUntil([&] { return over->boyfriend->animation.curAnim->getCurFrame() >= 11; }, 120));
    // The camera holds its target weakly, so an expired pointer means it follows nothing.
    EXPECT_TRUE(FlxG::camera->target.expired()) << "no follow before frame 12";
    EXPECT_FALSE(over->isFollowingAlready);
    EXPECT_DOUBLE_EQ(over->camFollowPos->x, 640);

    ASSERT_TRUE(h.stepUntil([&] { return over->isFollowingAlready; }, 10));
    EXPECT_GE(over->boyfriend->animation.curAnim->getCurFrame(), GameOverSubstate::CAMERA_LOCK_FRAME);
    EXPECT_EQ(FlxG::camera->target.lock(), over->camFollowPos);
    // Frame 12 of 20 is still within the death animation, and the music waits for its end.
    EXPECT_FALSE(musicIs("Foldedpart1"));
    h.step(1);
    EXPECT_NE(over->camFollowPos->x, 640) << "drifts toward the character";

    ASSERT_TRUE(h.stepUntil([&] { return musicIs("Foldedpart1"); }, 60));
    EXPECT_TRUE(over->boyfriend->startedDeath);
    h.step(2);
    EXPECT_EQ(animName(over), "deathLoop");

    // The delay is in seconds and the harness runs 60 frames to the second; five more frames give
    // some room.
    h.step(int(GameOverSubstate::MUSIC_LOOP_DELAY * 60) + 5);
    EXPECT_TRUE(musicIs("Foldedloop"));
}

// Accepting during the death animation must cancel the music that its end would have started.
TEST_F(GameOverSubstateTest, EarlyAcceptRetriesAtOnceWithoutTheMusic) {
    Harness h([] { return make<DyingScreen>(); });
    h.step(5);
    GameOverSubstate* over = overlay(h);
    ASSERT_TRUE(over);
    // Kept to notice the change of screen: it is compared with the current state and not
    // dereferenced.
    FlxState* dead = h.state();
    press(h, FlxKey::ENTER);
    h.step(2);
    EXPECT_TRUE(over->isEnding);
    EXPECT_EQ(animName(over), "deathConfirm");
    press(h, FlxKey::ENTER); // a second accept changes nothing
    // The death animation needs 0.83 s, about 50 frames. With the seven already run this passes
    // its normal end, so silence shows that the confirm animation really replaced it.
    h.step(50);
    EXPECT_FALSE(musicIs("Foldedpart1")) << "the death animation never finished";
    EXPECT_FALSE(over->boyfriend->startedDeath);
    EXPECT_EQ(h.state(), dead) << "the fade has not ended yet";

    ASSERT_TRUE(h.stepUntil([&] { return h.state() != dead; }, 400));
    // A different object of the same type, so the screen was built again and not resumed.
    EXPECT_TRUE(h.stateAs<DyingScreen>()) << "the same screen again, fresh";
}

TEST_F(GameOverSubstateTest, BackLeavesForTheMenuAndForgetsTheDeaths) {
    // Story songs go back to the story menu, the others to free play.
    for (const bool story : {false, true}) {
        // Both start from values the overlay has to change; with 0 and false the checks below
        // would prove nothing.
        PlayState::deathCounter = 4;
        PlayState::seenCutscene = true;
        PlayState::isStoryMode = story;
        Harness h([] { return make<DyingScreen>(); });
        h.step(5);
        ASSERT_TRUE(overlay(h));
        press(h, FlxKey::ESCAPE);
        // The counters are cleared as soon as the key is handled, before the menu appears.
        h.step(2);
        EXPECT_EQ(PlayState::deathCounter, 0);
        EXPECT_FALSE(PlayState::seenCutscene);
        ASSERT_TRUE(h.stepUntil(
            [&] {
                return story ? h.stateAs<StoryMenuState>() != nullptr : h.stateAs<FreeplayState>() != nullptr;
            },
            120))
            << (story ? "story" : "free play");
    }
    PlayState::isStoryMode = false;
}

// Compares the cache after three retries in a row. The first count is the baseline, because the
// first round has to load the graphics.
TEST_F(GameOverSubstateTest, RetriesLeaveNothingBehind) {
    // Loaded graphics persist in the game; a retry must still not pile up bitmaps or old screens.
    bool savedPersist = FlxGraphic::defaultPersist;
    FlxGraphic::defaultPersist = true;
    Harness h([] { return make<DyingScreen>(); });
    std::vector<size_t> cached;
    // Weak pointers, so the test does not itself keep the old screens alive.
    std::vector<std::weak_ptr<FlxBasic>> screens;
    for (int retry = 0; retry < 3; ++retry) {
        ASSERT_TRUE(h.stepUntil([&] { return overlay(h) != nullptr; }, 10));
        FlxState* dead = h.state();
        screens.push_back(dead->weak_from_this());
        // Starts the retry directly, without a key press.
        overlay(h)->endBullshit();
        ASSERT_TRUE(h.stepUntil([&] { return h.state() != dead; }, 400));
        h.step(60); // the incoming wipe has run out
        cached.push_back(FlxG::bitmap.count());
    }
    EXPECT_EQ(cached[1], cached[0]);
    EXPECT_EQ(cached[2], cached[0]);
    for (const auto& screen : screens) EXPECT_TRUE(screen.expired()) << "a dead screen is still held";
    FlxGraphic::defaultPersist = savedPersist;
}

// The overlay reaches the scripts through PlayState::instance, so a play screen is set there
// although the harness runs another state.
TEST_F(GameOverSubstateTest, ScriptsHearTheDeathThroughThePlayScreen) {
    // The script writes its calls here as "name:event", and the test reads their order from it.
    auto log = std::make_shared<std::vector<std::string>>();
    auto script = make<FakeLua>("song", log);
    auto play = make<PlayState>();
    play->luaArray.push_back(script);
    PlayState::instance = play.get();
    Harness h([] { return make<DyingScreen>(); });
    h.step(3);
    EXPECT_TRUE(script->globals["inGameOver"].asBool());
    // Finds the first matching entry, or the end if there is none. It searches anew each time
    // because the log grows, which can invalidate older iterators.
    auto first = [&](const std::string& entry) { return std::find(log->begin(), log->end(), entry); };
    ASSERT_NE(first("song:onGameOverStart"), log->end());
    EXPECT_LT(first("song:onGameOverStart"), first("song:onUpdate"));
    EXPECT_LT(first("song:onUpdate"), first("song:onUpdatePost"));
    // The confirm call belongs to the retry, so it must be absent until endBullshit() runs.
    EXPECT_EQ(first("song:onGameOverConfirm"), log->end());
    overlay(h)->endBullshit();
    ASSERT_NE(first("song:onGameOverConfirm"), log->end());
    EXPECT_TRUE(script->lastArgs.at(0).asBool()) << "true: a retry";
    // Cleared before the local play screen goes away, so the static is not left pointing at a
    // destroyed object.
    PlayState::instance = nullptr;
}
