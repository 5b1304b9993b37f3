// The song's notes in play: the spawn window, the note pass against the receptors, retirement with
// its one miss, the speed setter's stretching and the count-in.
#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"

#include "core/FlxTypedGroup.h"
#include "sound/FlxSound.h"
#include "tween/FlxTimer.h"
#include "util/Json.h"
#include "util/Trace.h"

#include "../sprites/SpriteContent.h"

#include <gtest/gtest.h>

namespace {

// Drives the note methods of a PlayState by hand, with no game loop: a test sets the static
// Conductor::songPosition, puts sprites from makeNoteSprites into unspawnNotes, lets spawnNotes
// move the due ones into the notes group and then calls notePass on them. The countdown and
// song-loading tests call startCountdown, buildNoteLists or generateSong instead and read the
// resulting clock, lists and traces. Chart, clock, miss count and preferences are static, so they
// outlive a single screen, and cases set the ones they depend on before acting.
class SongNotes : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
        // At 100 bpm a beat lasts 60000 / 100 = 600 ms, the figure behind the 600 in the tests and
        // the count-in of -3000.
        Conductor::changeBPM(100);
        auto parsed = Json::parse(R"({"song":"Unit","bpm":100,"speed":1,"notes":[]})");
        PlayState::SONG = parsed.value;
    }
    // The sinks set by the tests write into local vectors by reference, so the sink has to go
    // before a later trace could reach a vector that no longer exists. This also covers a test
    // that leaves early through an ASSERT.
    void TearDown() override {
        Trace::setSink({});
        SpriteTest::TearDown();
    }

    // A screen with its receptor rows and an empty notes group, as the set-up leaves it.
    Ref<PlayState> screen() {
        auto play = make<PlayState>();
        play->notes = make<FlxTypedGroup<Note>>();
        // Has to be set before the receptors are made: otherwise they start at alpha 0 and wait
        // for a tween, which nothing here advances.
        play->skipArrowStartTween = true;
        play->generateStaticArrows(0);
        play->generateStaticArrows(1);
        // With this flag on, set_songSpeed also stretches the hold pieces already in the lists;
        // with it off they keep their size.
        play->generatedMusic = true;
        return play;
    }
    // prev is the index of the preceding note within the same list handed to makeNoteSprites, and
    // -1 means none. A hold is therefore a chain: the head, a piece with prev 0, the next with
    // prev 1.
    static NoteRecord record(double time, int lane, bool mustPress, bool sustain = false, int prev = -1) {
        NoteRecord r;
        r.strumTime = time;
        r.noteData = lane;
        r.mustPress = mustPress;
        r.isSustainNote = sustain;
        r.prevNote = prev;
        return r;
    }
};

} // namespace

TEST_F(SongNotes, SpawnWindowFollowsSlowSpeedsOnly) {
    struct Case {
        double speed, time;
        bool spawned;
    };
    // The window is 3000 ms with an exclusive end, and only speeds below 1 widen it, to 3000 /
    // speed: 6000 at 0.5 and 12000 at 0.25. Speed 2 keeps the full 3000 rather than shrinking it
    // to 1500.
    const std::vector<Case> cases = {
        {1, 2999, true},   {1, 3000, false},   {2, 2999, true},     {2, 3000, false},
        {0.5, 5999, true}, {0.5, 6000, false}, {0.25, 11999, true},
    };
    for (const auto& c : cases) {
        auto play = screen();
        play->generatedMusic = false;
        play->set_songSpeed(c.speed);
        play->unspawnNotes = play->makeNoteSprites({record(c.time, 0, true)});
        Conductor::songPosition = 0;
        play->spawnNotes();
        EXPECT_EQ(play->notes->length(), c.spawned ? 1 : 0) << c.speed << " " << c.time;
        EXPECT_EQ(play->unspawnNotes.size(), c.spawned ? 0u : 1u);
    }
    // Each spawned note goes to the front of the group.
    auto play = screen();
    // The clock still stands at 0 from the last case, so the note at 9000 is outside the window
    // and stays behind. The other two spawn in time order, which leaves the later one at index 0.
    play->unspawnNotes =
        play->makeNoteSprites({record(100, 0, true), record(200, 1, true), record(9000, 2, true)});
    play->spawnNotes();
    ASSERT_EQ(play->notes->length(), 2);
    EXPECT_DOUBLE_EQ(play->notes->members[0]->strumTime, 200);
    EXPECT_DOUBLE_EQ(play->notes->members[1]->strumTime, 100);
}

TEST_F(SongNotes, NotesFollowTheirReceptors) {
    auto play = screen();
    play->set_songSpeed(2);
    play->unspawnNotes = play->makeNoteSprites({record(1000, 2, true), record(1000, 1, false)});
    Conductor::songPosition = 500;
    play->spawnNotes();
    // At 500 neither note is late enough to retire, so the pass does not change members while this
    // loop walks over it.
    for (const auto& note : play->notes->members) play->notePass(note, 600);
    // Spawning reverses the order, so index 1 is the first record, the player's note in lane 2.
    const auto& player = play->notes->members[1];
    const auto& strum = play->playerStrums->members[2];
    EXPECT_TRUE(player->mustPress);
    // Works out to 450 pixels: 500 ms still to go, times 0.45, times speed 2. In up-scroll a note
    // yet to come lies that far below its receptor.
    EXPECT_DOUBLE_EQ(player->distance, -0.45 * (500 - 1000) * 2);
    EXPECT_NEAR(player->x, strum->x, 1e-9); // straight down the lane
    EXPECT_NEAR(player->y, strum->y + 450, 1e-9);
    EXPECT_DOUBLE_EQ(player->alpha, strum->alpha);
    const auto& opponent = play->notes->members[0];
    EXPECT_NEAR(opponent->x, play->opponentStrums->members[1]->x, 1e-9);

    // Down-scroll sustain pieces: at speed 1 and 100 bpm only half a lane is added.
    ClientPrefs::downScroll = true;
    auto down = screen();
    auto made = down->makeNoteSprites({record(1000, 0, true), record(1100, 0, true, true, 0)});
    down->unspawnNotes = made;
    Conductor::songPosition = 1000;
    down->spawnNotes();
    // made keeps the order of the records, so a piece can be picked from it by index however the
    // group orders its members.
    const auto& piece = made[1];
    // A hold's last piece shows the "end" animation. Playing the plain one makes this a middle
    // piece for the position check.
    piece->animation.play("purplehold");
    piece->copyAlpha = false;
    down->notePass(piece, 600);
    const auto& receptor = down->playerStrums->members[0];
    // In down-scroll the sign turns: 100 ms early gives -45 pixels, above the receptor, before the
    // half lane is added.
    EXPECT_NEAR(piece->y, receptor->y + 0.45 * (1000 - 1100) + Note::swagWidth / 2, 1e-9);
}

TEST_F(SongNotes, RetiringCountsOneMissForPlayerNotesLetPass) {
    struct Case {
        const char* what;
        bool mustPress, botplay, ignore, ending, wasHit, tooLate;
        int misses;
    };
    // A miss takes a player's note that is neither ignored nor left to the bot, in a song that is
    // not ending, and that was either never hit or marked too late. "hit late" and "hit" differ
    // only in tooLate, which makes a note count although wasGoodHit is set.
    const std::vector<Case> cases = {
        {"let pass", true, false, false, false, false, false, 1},
        {"hit late", true, false, false, false, true, true, 1},
        {"hit", true, false, false, false, true, false, 0},
        {"ignored", true, false, true, false, false, false, 0},
        {"song ending", true, false, false, true, false, false, 0},
        {"botplay", true, true, false, false, false, false, 0},
        {"opponent", false, false, false, false, false, false, 0},
    };
    for (const auto& c : cases) {
        // The count is static and would carry over from the case before.
        PlayState::songMisses = 0;
        auto play = screen();
        play->cpuControlled = c.botplay;
        play->endingSong = c.ending;
        play->unspawnNotes = play->makeNoteSprites({record(1000, 3, c.mustPress)});
        Conductor::songPosition = 1000;
        play->spawnNotes();
        // A counted reference of its own, not one into members: the group drops the note on
        // retirement, and its exists flag is read after that.
        Ref<Note> note = play->notes->members[0];
        note->ignoreNote = c.ignore;
        note->hitByOpponent = true; // keeps the opponent's own hit out of this case
        note->wasGoodHit = c.wasHit;
        note->tooLate = c.tooLate;
        // Left out for botplay, where a note that is due is the bot's to hit and need not stay in
        // the group.
        if (!c.botplay) {
            Conductor::songPosition = 1000 + play->noteKillOffset; // exactly that late: it stays
            play->notePass(note, 600);
            EXPECT_EQ(play->notes->length(), 1) << c.what;
        }
        Conductor::songPosition = 1000 + play->noteKillOffset + 0.001;
        // The second frame shows that a retired note is not counted again: the miss count must be
        // the same as after one pass.
        for (int frame = 0; frame < 2; ++frame)
            play->notes->forEachAlive([&](const Ref<Note>& n) { play->notePass(n, 600); });
        EXPECT_EQ(play->notes->length(), 0) << c.what;
        EXPECT_FALSE(note->exists) << c.what;
        EXPECT_EQ(PlayState::songMisses, c.misses) << c.what;
    }
}

TEST_F(SongNotes, SpeedChangeStretchesPiecesButNotEnds) {
    auto play = screen();
    play->set_songSpeed(2);
    // A head, two hold pieces and the tail: the tail is the one that keeps its size. The second
    // half is still waiting to spawn: both lists are stretched.
    auto made = play->makeNoteSprites({record(0, 0, true), record(100, 0, true, true, 0),
                                       record(5000, 0, true, true, 1), record(5100, 0, true, true, 2)});
    play->unspawnNotes = made;
    // With the clock at 0 the notes at 0 and 100 spawn, while those at 5000 and 5100 lie beyond
    // the 3000 ms window. That leaves two in each list.
    Conductor::songPosition = 0;
    play->spawnNotes();
    ASSERT_EQ(play->notes->length(), 2);
    ASSERT_EQ(play->unspawnNotes.size(), 2u);
    ASSERT_EQ(made[3]->animation.name(), "purpleholdend");
    std::vector<double> before;
    for (const auto& n : made) before.push_back(n->scale.y);
    EXPECT_DOUBLE_EQ(play->set_songSpeed(1), 1);
    // The offset is 350 / speed, so a late note is kept for the same distance on screen at any
    // speed.
    EXPECT_DOUBLE_EQ(play->noteKillOffset, 350);
    EXPECT_DOUBLE_EQ(made[0]->scale.y, before[0]); // heads are no pieces
    // Pieces are scaled by new speed / old speed, here 1 / 2, because a slower song brings the
    // receptor and the next piece closer together.
    EXPECT_DOUBLE_EQ(made[1]->scale.y, before[1] / 2);
    EXPECT_DOUBLE_EQ(made[2]->scale.y, before[2] / 2);
    EXPECT_DOUBLE_EQ(made[3]->scale.y, before[3]);
    // Before the lists exist nothing is stretched.
    play->generatedMusic = false;
    play->set_songSpeed(4);
    // Stretching by 4 / 1 would have given twice the first size. The kill offset below still
    // follows the speed, 350 / 4 = 87.5, so only the stretching depends on the flag.
    EXPECT_DOUBLE_EQ(made[1]->scale.y, before[1] / 2);
    EXPECT_DOUBLE_EQ(play->noteKillOffset, 87.5);
}

TEST_F(SongNotes, CountdownStartsFiveBeatsEarlyWithFiveTicks) {
    // Each picture has its own width, so frameWidth tells which one a countdown sprite has loaded.
    content.image("ready", 30, 10);
    content.image("set", 20, 10);
    content.image("go", 10, 10);
    content.image("pixelUI/ready-pixel", 6, 2);
    // The pixel "go" uses this picture: 4 pixels at six times the size make the width of 24
    // expected below.
    content.image("pixelUI/date-pixel", 4, 2);
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });

    struct Case {
        bool pixel;
        std::string suffix;
    };
    for (const auto& c : {Case{false, ""}, Case{true, "-pixel"}}) {
        lines.clear();
        PlayState::isPixelStage = c.pixel;
        // Not built with screen(): startCountdown makes the receptors itself, and their fade-in
        // has to be left on for the alpha check.
        auto play = make<PlayState>();
        play->notes = make<FlxTypedGroup<Note>>();
        play->introSoundsSuffix = c.suffix;
        play->startCountdown();
        EXPECT_TRUE(play->startedCountdown);
        // Five beats of 600 ms before the song's zero.
        EXPECT_DOUBLE_EQ(Conductor::songPosition, -3000);
        EXPECT_EQ(play->strumLineNotes->length(), 8);
        EXPECT_DOUBLE_EQ(play->playerStrums->members[0]->alpha, 0); // faded in by a tween
        ASSERT_TRUE(play->startTimer);
        EXPECT_EQ(play->startTimer->loopsLeft(), 5);
        // The ticks are called directly, with the values the timer would count down through, so no
        // time has to pass.
        for (int loopsLeft = 4; loopsLeft >= 0; --loopsLeft) play->countdownTick(loopsLeft);
        EXPECT_EQ(play->countdownCounter, 5);

        // The sounds asked for are read from the trace lines: whatever follows "sounds/", which is
        // seven characters long.
        std::vector<std::string> sounds;
        for (const auto& line : lines) {
            auto at = line.find("sounds/");
            if (at != std::string::npos) sounds.push_back(line.substr(at + 7));
        }
        const std::string s = c.suffix;
        // Five ticks but four sounds, so one tick is silent.
        EXPECT_EQ(sounds, (std::vector<std::string>{"intro3" + s + ".ogg", "intro2" + s + ".ogg",
                                                    "intro1" + s + ".ogg", "introGo" + s + ".ogg"}));
        ASSERT_TRUE(play->countdownReady && play->countdownSet && play->countdownGo);
        if (!c.pixel) {
            EXPECT_EQ(play->countdownReady->frameWidth, 30);
            EXPECT_EQ(play->countdownSet->frameWidth, 20);
            EXPECT_EQ(play->countdownGo->frameWidth, 10);
            EXPECT_DOUBLE_EQ(play->countdownReady->x, (FlxG::width - 30) / 2.0);
            EXPECT_TRUE(play->countdownReady->antialiasing);
        } else {
            // Six times as large; only "go" updates its hitbox after the scaling.
            EXPECT_DOUBLE_EQ(play->countdownReady->scale.x, 6);
            // The hitbox keeps the picture's own 6 pixels although the sprite is drawn 36 wide.
            EXPECT_DOUBLE_EQ(play->countdownReady->width, 6);
            EXPECT_DOUBLE_EQ(play->countdownGo->width, 24);
            EXPECT_FALSE(play->countdownReady->antialiasing);
        }
        EXPECT_EQ(play->countdownReady->scrollFactor.x, 0);
    }
    PlayState::isPixelStage = false;
}

TEST_F(SongNotes, StartPositionSkipsTheCountdown) {
    PlayState::startOnTime = 10000;
    auto play = make<PlayState>();
    play->notes = make<FlxTypedGroup<Note>>();
    // Notes earlier than 500 ms after the start position are dropped, so with a start at 10000 the
    // one at 10499 goes and the one at 10500 stays.
    play->unspawnNotes = play->makeNoteSprites({record(10499, 0, true), record(10500, 1, true)});
    play->startCountdown();
    EXPECT_TRUE(play->skipArrowStartTween);
    EXPECT_DOUBLE_EQ(play->playerStrums->members[0]->alpha, 1);
    // The clock starts 500 ms ahead of the start position, and no countdown timer is made.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 9500);
    EXPECT_FALSE(play->startTimer);
    ASSERT_EQ(play->unspawnNotes.size(), 1u);
    EXPECT_DOUBLE_EQ(play->unspawnNotes[0]->strumTime, 10500);
    // Asked again, it only tells the scripts.
    Conductor::songPosition = 0;
    // The clock was set to 0 as a marker: a second run of the set-up would move it.
    play->startCountdown();
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
}

TEST_F(SongNotes, ChartWithoutUsableTempoStillCountsIn) {
    // Each text is pasted into the JSON as it stands, giving a zero, a negative number, a string
    // and a null.
    for (const char* bpm : {"0", "-20", "\"fast\"", "null"}) {
        auto parsed = Json::parse(std::string(R"({"song":"Unit","speed":1,"notes":[],"bpm":)") + bpm + "}");
        ASSERT_TRUE(parsed.ok()) << bpm;
        PlayState::SONG = parsed.value;
        auto play = make<PlayState>();
        play->buildNoteLists();
        // The beat of 100 bpm, the tempo set in SetUp. A beat computed from 0 or -20 would be
        // infinite or negative, and the count-in is five beats long.
        EXPECT_DOUBLE_EQ(Conductor::crochet, 600) << bpm;
        play->startCountdown();
        EXPECT_DOUBLE_EQ(Conductor::songPosition, -3000) << bpm;
    }
}

TEST_F(SongNotes, GenerateSongMakesTracksNotesAndRefusesPathNames) {
    struct Case {
        const char* song;
        bool needsVoices;
        bool refused;
    };
    // Names that climb out of the folder or start at the root are refused. The first of them also
    // asks for voices, to show that a refused name leads to no voice lookup, while notes and
    // events are still built.
    for (const auto& c : {Case{"Unit Song", true, false}, Case{"Unit Song", false, false},
                          Case{"../../outside", true, true}, Case{"/abs/olute", false, true}}) {
        auto parsed = Json::parse(std::string(R"({"bpm":150,"speed":2,"song":")") + c.song +
                                  R"(","needsVoices":)" + (c.needsVoices ? "true" : "false") +
                                  R"(,"notes":[{"mustHitSection":true,"sectionNotes":[[0,0,0],[500,4,0]]}],
                                  "events":[[-10,[["Hey!","",""]]],[900,[["Hey!","",""]]]]})");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        PlayState::SONG = parsed.value;
        std::vector<std::string> lines;
        Trace::setSink([&](const std::string& line) { lines.push_back(line); });
        auto play = make<PlayState>();
        play->generateSong(c.song);
        // Unhooked before lines goes out of scope at the end of this round.
        Trace::setSink({});
        ASSERT_TRUE(play->vocals) << c.song;
        EXPECT_FALSE(play->vocals->hasSound()); // no track files here
        ASSERT_TRUE(play->notes);
        EXPECT_GE(play->indexOf(play->notes), 0);
        EXPECT_EQ(play->unspawnNotes.size(), 2u);
        EXPECT_TRUE(play->generatedMusic);
        EXPECT_EQ(play->eventNotes.size(), 1u) << c.song; // the one before the clock fired at once
        bool refusedTraced = false, voicesLooked = false;
        for (const auto& line : lines) {
            refusedTraced |= line.find("song name") != std::string::npos;
            voicesLooked |= line.find("Voices") != std::string::npos;
        }
        EXPECT_EQ(refusedTraced, c.refused) << c.song;
        EXPECT_EQ(voicesLooked, c.needsVoices && !c.refused) << c.song;
        NameChecker::resetTraced();
    }
}

TEST_F(SongNotes, SustainPiecesAreClippedAtTheReceptorCentre) {
    struct Case {
        const char* what;
        bool downScroll, mustPress, wasHit, ignore;
        bool clipped;
    };
    // A player's piece is clipped only while it is held, that is once wasGoodHit is set; an
    // opponent's piece is clipped unless it is ignored.
    const std::vector<Case> cases = {
        {"player's held piece", false, true, true, false, true},
        {"player's piece not held", false, true, false, false, false},
        {"opponent's piece", false, false, false, false, true},
        {"opponent's ignored piece", false, false, false, true, false},
        {"player's held piece, down-scroll", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        ClientPrefs::downScroll = c.downScroll;
        auto play = screen();
        // Two pieces follow the head, so made[1], the one examined, is a middle piece and not the
        // tail.
        auto made =
            play->makeNoteSprites({record(1000, 0, c.mustPress), record(1100, 0, c.mustPress, true, 0),
                                   record(1200, 0, c.mustPress, true, 1)});
        play->unspawnNotes = made;
        Conductor::songPosition = 1150; // the first piece is half a step past its receptor
        play->spawnNotes();
        const Ref<Note>& piece = made[1];
        piece->wasGoodHit = c.wasHit;
        piece->hitByOpponent = true;
        piece->ignoreNote = c.ignore;
        play->notePass(piece, 600);
        EXPECT_EQ(piece->getClipRect().has_value(), c.clipped) << c.what;
        // In down-scroll only the presence of a clip is checked, since the cut computed below is
        // measured from the piece's top edge.
        if (!c.clipped || c.downScroll) continue;
        const auto& strum = (c.mustPress ? play->playerStrums : play->opponentStrums)->members[0];
        const double center = strum->y + Note::swagWidth / 2;
        // The clip rectangle is in the picture's own pixels, so the distance on screen is divided
        // by the scale.
        const double cut = (center - piece->y) / piece->scale.y;
        EXPECT_NEAR(piece->getClipRect()->y, std::round(cut), 1) << c.what;
    }
    ClientPrefs::downScroll = false;
}
