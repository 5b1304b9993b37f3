// The pause overlay over a running song: the pause key freezes the song, a later time skips the
// notes and the music ahead and resumes, a restart makes a fresh screen.
#include "app/CustomFadeTransition.h"
#include "content/CoolUtil.h"
#include "controls/PlayerSettings.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "sprites/SpriteContent.h"

#include "core/FlxTransitionableState.h"
#include "core/FlxTypedGroup.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Json.h"

#include "BareSong.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

// Runs a real song screen with the overlay on top. The shared statics it changes outlive a test,
// so SetUp gives them known values and TearDown puts back those that would disturb the next one.
class PauseInSong : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
        savedDifficulties = CoolUtil::difficulties;
        // A single difficulty keeps "Change Difficulty" out of the menu.
        CoolUtil::difficulties = {"Normal"};
        // "Skip Time" is listed only in charting mode.
        PlayState::chartingMode = true;
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        // The times lie on both sides of the skip target. The note at 2900 survives as long as the
        // target is at most 2400, since notes within 500 ms after it are dropped.
        auto parsed = Json::parse(R"({"song":"Tiny Tune","bpm":600,"speed":1,"needsVoices":false,
            "validScore":false,"notes":[
            {"mustHitSection":true,"sectionNotes":[[900,0,0],[1500,1,0],[2600,2,0],[2900,3,0]]}]})");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        PlayState::SONG = parsed.value;
        instrumental();
    }
    // A silent four-second instrumental where the song's track is looked up.
    static void instrumental() { silentInstrumental("tiny-tune", 4, 1, 8000); }
    void TearDown() override {
        PlayState::instance = nullptr;
        CoolUtil::difficulties = savedDifficulties;
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        // The callback is static, so one left over from a wipe could otherwise run in a later
        // test.
        CustomFadeTransition::finishCallback = nullptr;
        SpriteTest::TearDown();
    }
    // Takes two frames, one with the key down and one with it up, so that repeated calls with the
    // same key count as separate presses.
    static void press(Harness& h, int key) {
        HeadlessInput::keyDown(key);
        h.step();
        HeadlessInput::keyUp(key);
        h.step();
    }
    std::vector<std::string> savedDifficulties;
};

} // namespace

TEST_F(PauseInSong, SkipAheadDropsPassedNotesAndResumesThere) {
    Harness h([] { return make<BareSongScreen>(); });
    PlayerSettings::init();
    auto* play = h.stateAs<BareSongScreen>();
    ASSERT_NE(play, nullptr);
    // The menu leaves out "Skip Time" while the song is still starting, so the pause has to wait
    // for the start.
    ASSERT_TRUE(h.stepUntil([&] { return !play->startingSong; }, 60));
    h.step(6);

    press(h, FlxKey::ENTER);
    auto pause = std::dynamic_pointer_cast<PauseSubState>(play->subState);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(play->paused);
    EXPECT_FALSE(FlxG::sound.music->playing());
    const double pausedAt = Conductor::songPosition;

    // Three steps down from "Resume" pass "Restart Song" and "Leave Charting Mode".
    for (int i = 0; i < 3; ++i) press(h, FlxKey::DOWN);
    ASSERT_EQ(pause->selectedItem(), "Skip Time");
    press(h, FlxKey::RIGHT);
    press(h, FlxKey::RIGHT);
    // Each press adds 1000 ms. The menu starts from zero if the song position is still negative,
    // hence the max.
    EXPECT_NEAR(pause->curTime, std::max(0.0, pausedAt) + 2000, 1e-6);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, pausedAt) << "the song stays frozen while choosing";

    // Read before ENTER, because that press closes the overlay.
    const double target = pause->curTime;
    press(h, FlxKey::ENTER);
    EXPECT_EQ(play->subState, nullptr);
    EXPECT_FALSE(play->paused);
    // The song is already running again during the frames of the press, so the position may be a
    // little past the target.
    EXPECT_NEAR(Conductor::songPosition, target, 40);
    EXPECT_TRUE(FlxG::sound.music->playing());
    // Notes up to half a second past the new time are gone; the later ones wait.
    std::vector<double> left;
    // Waiting notes and notes already on screen are kept in two lists, and the skip has to clear
    // both.
    for (const Ref<Note>& note : play->unspawnNotes) left.push_back(note->strumTime);
    for (const Ref<Note>& note : *play->notes) left.push_back(note->strumTime);
    for (double t : left) EXPECT_GE(t - 500, target) << t;
    // Without this, the loop above would also pass if the skip had dropped every note.
    EXPECT_FALSE(left.empty());
}

// Goes through a restart twice, with and without the wipe, and checks that the new screen takes
// over the static state.
TEST_F(PauseInSong, RestartMakesAFreshScreenWithOrWithoutTheWipe) {
    for (bool wipe : {true, false}) {
        instrumental(); // a left screen releases the tracks it loaded
        // No wipes around the first screen.
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        Harness h([] { return make<BareSongScreen>(); });
        PlayerSettings::init();
        auto* play = h.stateAs<BareSongScreen>();
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(h.stepUntil([&] { return !play->startingSong; }, 60));
        // A value other than zero, so that the zero checked at the end proves the restart cleared
        // the counter.
        PlayState::songMisses = 3;
        // Set only once the first screen is up, so it governs the restart and not the opening.
        FlxTransitionableState::skipNextTransIn = !wipe;
        press(h, FlxKey::ENTER);
        ASSERT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState));
        press(h, FlxKey::DOWN);
        press(h, FlxKey::ENTER);
        EXPECT_TRUE(play->paused);
        // The old track is silenced at once, even if the screen stays up for the wipe.
        EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0);
        // With the wipe the old screen lives on for a while, so the test waits for a different
        // screen object instead of counting frames.
        ASSERT_TRUE(h.stepUntil([&] { return h.stateAs<BareSongScreen>() != play; }, 120));
        EXPECT_EQ(PlayState::songMisses, 0);
        EXPECT_NE(PlayState::instance, nullptr);
        // The old screen going away must not clear or keep the pointer that now belongs to the new
        // one.
        EXPECT_EQ(PlayState::instance, h.stateAs<BareSongScreen>());
    }
}
