// The play screen's tidying: notes and events removed, receptors flashed, events fired in time
// order, the overlay's pause and resume of timers and tweens, and the music fade cancelled.
#include "play/EventNote.h"

#include "core/FlxSubState.h"
#include "tween/FlxTimer.h"

#include "HitFixture.h"
#include "support/FakeLua.h"

namespace {

// Runs the play screen's upkeep methods directly on the screen held by the fixture and reads its
// lists, receptors, timers and scripts back afterwards. Nothing here advances the song: a test
// moves the clock by writing Conductor::songPosition and then calls the method that reads it. The
// pause test depends on order, because the paused flag has to be set before the overlay opens and
// is cleared again when it closes. Players, music and keys are global, so the tests that use them
// put them in a known state first.
class ScriptsHousekeeping : public HitFixture {};

} // namespace

// Fills each place a note or event can wait in: two notes in the live group, one not yet spawned
// and one queued event. One call has to empty them all.
TEST_F(ScriptsHousekeeping, KillNotesEmptiesEveryList) {
    auto a = addNote(100, 0);
    auto b = addNote(200, 1, false);
    play->unspawnNotes.push_back(make<Note>(5000, 2));
    play->eventNotes.push_back({1000, "Hey!", "", ""});
    play->KillNotes();
    EXPECT_EQ(play->notes->length(), 0);
    EXPECT_TRUE(play->unspawnNotes.empty());
    EXPECT_TRUE(play->eventNotes.empty());
    // The test's own references let both notes be inspected after the group has dropped them: they
    // must also be dead and hidden, not just unlisted.
    for (const auto& note : {a, b}) {
        EXPECT_FALSE(note->alive);
        EXPECT_FALSE(note->visible);
    }
    // 5000 lies well past the removed event's time of 1000, so an event that had survived would be
    // due now.
    Conductor::songPosition = 5000;
    play->checkEventNote(); // nothing left to fire
    EXPECT_TRUE(play->eventNotes.empty());
}

TEST_F(ScriptsHousekeeping, StrumPlayAnimFlashesTheNamedReceptor) {
    struct Case {
        bool opponent;
        int id;
        Ref<StrumNote> expected;
    };
    // The id is an index within the chosen side's group, so 2 with the opponent flag means that
    // group's third receptor. 9 lies past the end and -1 before the start, and both must be
    // ignored.
    const std::vector<Case> cases = {
        {true, 2, play->opponentStrums->members[2]}, // the first four of strumLineNotes
        {false, 1, play->playerStrums->members[1]},
        {false, 9, nullptr}, // no such receptor: nothing happens
        {true, -1, nullptr},
    };
    // Every receptor goes back to "static" with a zero timer before each case, so a flash from the
    // case before cannot pass for this one's result.
    for (const auto& c : cases) {
        for (const auto& strum : *play->strumLineNotes) {
            strum->playAnim("static");
            strum->resetAnim = 0;
        }
        play->StrumPlayAnim(c.opponent, c.id, 0.15);
        for (const auto& strum : *play->strumLineNotes) {
            // With a null expectation no receptor compares equal, so the loop then demands that
            // all of them stayed static.
            const bool flashed = strum == c.expected;
            EXPECT_EQ(strum->animation.name(), flashed ? "confirm" : "static") << c.id;
            EXPECT_DOUBLE_EQ(strum->resetAnim, flashed ? 0.15 : 0) << c.id;
        }
    }
}

// An event is due once its time is at or below the song position. At 1000 the entries at 999 and
// both at 1000 go, and only the one at 1000.5 stays.
TEST_F(ScriptsHousekeeping, DueEventsFireInListOrderAndLaterOnesWait) {
    play->eventNotes = {{999, "A", "", ""}, {1000, "B", "", ""}, {1000, "C", "", ""}, {1000.5, "D", "", ""}};
    Conductor::songPosition = 1000;
    play->checkEventNote();
    ASSERT_EQ(play->eventNotes.size(), 1u);
    EXPECT_EQ(play->eventNotes[0].event, "D");
    Conductor::songPosition = 1000.5;
    play->checkEventNote();
    EXPECT_TRUE(play->eventNotes.empty());
}

// Both comparators are three-way and look at time alone. The notes at 100 compare equal although
// their second argument differs, and events at 5 compare equal although their names differ.
TEST_F(ScriptsHousekeeping, Comparators) {
    auto early = make<Note>(100, 0), late = make<Note>(200, 0), same = make<Note>(100, 3);
    EXPECT_EQ(PlayState::sortByShit(early, late), -1);
    EXPECT_EQ(PlayState::sortByShit(late, early), 1);
    EXPECT_EQ(PlayState::sortByShit(early, same), 0);
    EXPECT_EQ(PlayState::sortByTime({5, "x", "", ""}, {6, "y", "", ""}), -1);
    EXPECT_EQ(PlayState::sortByTime({6, "x", "", ""}, {5, "y", "", ""}), 1);
    EXPECT_EQ(PlayState::sortByTime({5, "x", "", ""}, {5, "y", "", ""}), 0);
}

TEST_F(ScriptsHousekeeping, OverlayFreezesAndResumesTimersAndTweens) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto script = make<FakeLua>("s", log);
    play->luaArray.push_back(script);
    PlayState::SONG = Dynamic::object({{"song", "Test"}});
    play->startingSong = true; // no resync while the countdown runs

    play->startTimer = make<FlxTimer>();
    play->startTimer->start(1, {}, 5);
    play->finishTimer = make<FlxTimer>();
    play->finishTimer->start(1);
    // Cancelling gives the test a timer that is already over, beside the running ones, to show
    // that resuming does not start it again.
    play->finishTimer->cancel(); // finished: stays as it is
    auto scriptTween = FlxTween::num(0, 1, 1);
    play->modchartTweens["t"] = scriptTween;
    auto scriptTimer = make<FlxTimer>();
    scriptTimer->start(2);
    play->modchartTimers["t"] = scriptTimer;
    play->songSpeedTween = FlxTween::num(0, 1, 1);
    play->dad = character();
    play->dad->colorTween = FlxTween::num(0, 1, 1);

    // The flag must be set before the overlay opens, because opening freezes timers and tweens
    // only on a paused screen, as the last part of this test shows.
    play->paused = true;
    play->openSubState(make<FlxSubState>());
    EXPECT_FALSE(play->startTimer->active);
    EXPECT_FALSE(scriptTween->active);
    EXPECT_FALSE(scriptTimer->active);
    EXPECT_FALSE(play->songSpeedTween->active);
    EXPECT_FALSE(play->dad->colorTween->active);
    // The state is recorded rather than asserted, since the point is that closing the overlay
    // leaves it unchanged, whatever it was.
    const bool finishedBefore = play->finishTimer->active;

    play->closeSubState();
    EXPECT_TRUE(play->startTimer->active);
    EXPECT_TRUE(scriptTween->active);
    EXPECT_TRUE(scriptTimer->active);
    EXPECT_TRUE(play->songSpeedTween->active);
    EXPECT_TRUE(play->dad->colorTween->active);
    EXPECT_EQ(play->finishTimer->active, finishedBefore) << "a finished timer is left alone";
    EXPECT_FALSE(play->paused);
    // Comparing the whole log proves that the script heard onResume exactly once and nothing else.
    EXPECT_EQ(*log, (std::vector<std::string>{"s:onResume"}));

    // Not paused (the coin screen over a running song): nothing is touched on either side.
    log->clear();
    // The close above cleared the paused flag, so this second overlay opens over a running screen.
    play->openSubState(make<FlxSubState>());
    EXPECT_TRUE(play->startTimer->active);
    play->closeSubState();
    EXPECT_TRUE(log->empty());
}

TEST_F(ScriptsHousekeeping, CancelMusicFadeTween) {
    FlxG::sound.music->fadeOut(1, 0);
    // Cancelling clears the music's own field, so a separate reference is needed to see that the
    // tween itself was finished too.
    auto fade = FlxG::sound.music->fadeTween;
    ASSERT_TRUE(fade);
    PlayState::cancelMusicFadeTween();
    EXPECT_FALSE(FlxG::sound.music->fadeTween);
    EXPECT_TRUE(fade->finished);

    FlxG::sound.music = nullptr;
    PlayState::cancelMusicFadeTween(); // without music there is nothing to cancel
}

TEST_F(ScriptsHousekeeping, GetControlReadsTheFirstPlayersActionsByName) {
    PlayerSettings::reset();
    EXPECT_FALSE(play->getControl("NOTE_LEFT_P")) << "no players yet";
    PlayerSettings::init();
    FlxG::keys.onKeyDown(FlxKey::A, false);
    FlxG::keys.update(1.0 / 60);
    // Names must match exactly: "noteLeft" and the empty name give false even though the left key
    // is held down.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"NOTE_LEFT_P", true}, {"NOTE_LEFT", true}, {"NOTE_UP_P", false}, {"noteLeft", false}, {"", false}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(play->getControl(name), expected) << name;
    // The key and the players are global, so both are released here and do not reach the next
    // test.
    FlxG::keys.onKeyUp(FlxKey::A);
    PlayerSettings::reset();
}
