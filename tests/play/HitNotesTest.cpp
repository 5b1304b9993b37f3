// What hits and misses do to the song: the player's and the opponent's hits, hurt notes, misses
// with their stacked copies, and presses with nothing to hit.
#include "util/Json.h"

#include "HitFixture.h"
#include "support/OggFixture.h"

namespace {

using HitNotes = HitFixture;

// Runs one note through goodNoteHit in stages on the same screen, so each later check builds on
// the combo, score and health the earlier hits left behind.
TEST_F(HitNotes, PlayerHitCountsSingsLightsAndRetiresTheNote) {
    play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
    Conductor::songPosition = 1000;
    // The vocals start muted, so the volume of 1 checked below can only come from the hit bringing
    // them back.
    play->vocals->setVolume(0);
    auto head = addNote(1000, 2);
    play->goodNoteHit(head);
    EXPECT_EQ(play->combo, 1);
    EXPECT_EQ(play->songScore, 350);
    // Health starts at 1 and a hit is worth 0.023. The song position equals the note's time, so
    // the hit is dead on and earns the full 350 points.
    EXPECT_NEAR(play->health, 1.023, 1e-9);
    EXPECT_TRUE(head->wasGoodHit);
    EXPECT_TRUE(head->destroyed);
    // The note has left the group and been destroyed, but `head` still holds a reference, which is
    // why its flags can be read here and why it can be hit again below.
    EXPECT_EQ(play->notes->indexOf(head), -1);
    EXPECT_EQ(play->boyfriend->animation.name(), "singUP");
    EXPECT_EQ(play->playerStrums->members[2]->animation.name(), "confirm");
    EXPECT_EQ(play->playerStrums->members[1]->animation.name(), "static");
    EXPECT_DOUBLE_EQ(play->vocals->volume(), 1);

    // A second hit of the same note changes nothing.
    play->goodNoteHit(head);
    EXPECT_EQ(play->combo, 1);
    EXPECT_EQ(play->songScore, 350);

    // A hold piece adds health but no combo, and stays until the frame update retires it.
    auto piece = addNote(1000, 0, true, true);
    play->goodNoteHit(piece);
    EXPECT_EQ(play->combo, 1);
    // 1.023 + 0.023 = 1.046. Had the repeated hit of `head` counted, this would read 1.069.
    EXPECT_NEAR(play->health, 1.046, 1e-9);
    EXPECT_NE(play->notes->indexOf(piece), -1);

    // An alternate-animation note sings the "-alt" set.
    play->goodNoteHit(addNote(1000, 3, true, false, "Alt Animation"));
    EXPECT_EQ(play->boyfriend->animation.name(), "singRIGHT-alt");
}

TEST_F(HitNotes, BotplayLightsTheReceptorForAWhile) {
    play->cpuControlled = true;
    auto head = addNote(1000, 1);
    play->goodNoteHit(head);
    EXPECT_TRUE(head->wasGoodHit);
    EXPECT_EQ(play->songScore, 0);
    // Botplay still judges the note although it scores nothing. The sum of the four counters is 1
    // whichever rating the timing gives, and this test doesn't set the song position.
    EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits, 1);
    EXPECT_EQ(play->playerStrums->members[1]->animation.name(), "confirm");
    EXPECT_DOUBLE_EQ(play->playerStrums->members[1]->resetAnim, 0.15);

    auto piece = addNote(1100, 2, true, true);
    // The new note is dropped at once. What matters is its constructor, which takes the previous
    // note as a raw pointer and changes that note, so `piece` must be alive when this runs.
    make<Note>(1150, 2, piece.get(), true); // makes `piece` a middle piece of its hold
    play->goodNoteHit(piece);
    // A middle piece sets twice the 0.15 of a plain head, so the light lasts until the next piece
    // of the hold arrives.
    EXPECT_DOUBLE_EQ(play->playerStrums->members[2]->resetAnim, 0.3);
}

// Hurt notes enter through goodNoteHit like any other note, but end up as a miss: combo lost, miss
// counted and the "hurt" animation instead of a singing one.
TEST_F(HitNotes, HurtNotesTakeTheMissPath) {
    struct Case {
        bool botplay, practice;
        int misses, score;
        double health;
    };
    // The health cost is 0.3, from 1 down to 0.7, far more than the 0.0475 of an ordinary miss.
    // Practice mode spares the 10 points but neither the health nor the counted miss.
    const Case cases[] = {
        {false, false, 1, -10, 0.7},
        {false, true, 1, 0, 0.7},
        {true, false, 0, 0, 1}, // botplay leaves them alone
    };
    for (const Case& c : cases) {
        // songMisses is static and outlives a case; without the reset the practice row would read
        // 2 instead of 1.
        resetStatics();
        play->health = 1;
        play->songScore = 0;
        play->combo = 4;
        play->cpuControlled = c.botplay;
        play->practiceMode = c.practice;
        play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
        const int before = play->length();
        auto hurt = addNote(1000, 0, true, false, "Hurt Note");
        // The note type has to set this flag. Without it the note would be an ordinary hit and
        // none of the checks below would mean anything, so the test stops here.
        ASSERT_TRUE(hurt->hitCausesMiss);
        play->goodNoteHit(hurt);
        EXPECT_EQ(PlayState::songMisses, c.misses) << c.botplay << c.practice;
        EXPECT_EQ(play->songScore, c.score);
        EXPECT_NEAR(play->health, c.health, 1e-9);
        EXPECT_EQ(play->combo, c.botplay ? 4 : 0);
        EXPECT_EQ(play->length(), before); // no pop-up
        // A played hurt note is retired on the spot, while botplay leaves it in place, neither hit
        // nor destroyed.
        EXPECT_EQ(hurt->destroyed, !c.botplay);
        if (!c.botplay) {
            EXPECT_EQ(play->boyfriend->animation.name(), "hurt");
            EXPECT_TRUE(play->boyfriend->specialAnim);
        }
    }
}

TEST_F(HitNotes, HitSoundComesBeforeTheBotplayCheck) {
    const auto pcm = ogg_fixture::sine(0.05, 440, 0.2, 1, 44100);
    const auto bytes = ogg_fixture::encode(pcm, 1, 44100);
    // goodNoteHit needs a sound it can load, so a short tone is encoded and stored under the path
    // of the hit sound.
    content.write("assets/sounds/hitsound.ogg", std::string(bytes.begin(), bytes.end()));
    struct Case {
        double volume;
        bool botplay, hurt, disabled, sounds, hit;
    };
    const Case cases[] = {
        {0.5, false, false, false, true, true},
        {0, false, false, false, false, true},
        {0.5, false, false, true, false, true},
        {0.5, true, true, false, true, false}, // heard, then ignored
    };
    for (const Case& c : cases) {
        ClientPrefs::hitsoundVolume = c.volume;
        play->cpuControlled = c.botplay;
        auto note = addNote(1000, 0, true, false, c.hurt ? "Hurt Note" : "");
        note->hitsoundDisabled = c.disabled;
        int before = 0;
        // playing() is added as 0 or 1, so this counts the sounds already running. Only the
        // difference from the count after the hit belongs to the note.
        FlxG::sound.list.forEachAlive([&](const Ref<FlxSound>& s) { before += s->playing(); });
        play->goodNoteHit(note);
        int after = 0;
        double volume = 0;
        FlxG::sound.list.forEachAlive([&](const Ref<FlxSound>& s) {
            after += s->playing();
            if (s->playing()) volume = s->volume();
        });
        EXPECT_EQ(after - before, c.sounds ? 1 : 0) << c.volume << c.botplay << c.hurt << c.disabled;
        if (c.sounds) {
            EXPECT_DOUBLE_EQ(volume, c.volume);
        }
        EXPECT_EQ(note->wasGoodHit, c.hit);
        // No reset happens between these cases, so the count has to stay at zero through all four,
        // including the hurt note under botplay.
        EXPECT_EQ(PlayState::songMisses, 0);
        // Clears the sound list so a tone still playing from this case isn't counted, or its
        // volume read, in the next one.
        FlxG::sound.destroy();
    }
}

TEST_F(HitNotes, MissRemovesStackedCopiesOfPlayerNotesOnly) {
    auto missed = addNote(1000, 1);
    auto copy = addNote(1000.5, 1);
    auto otherKind = addNote(1000.2, 1, true, true);
    auto otherLane = addNote(1000, 2);
    auto apart = addNote(1001, 1);
    play->noteMiss(missed);
    EXPECT_TRUE(copy->destroyed);
    // The missed note itself is kept as well: noteMiss removes its copies, and retiring the note
    // is left to the caller.
    for (const auto& kept : {missed, otherKind, otherLane, apart}) EXPECT_FALSE(kept->destroyed);
    EXPECT_EQ(PlayState::songMisses, 1);
    EXPECT_EQ(play->totalPlayed, 1);
    EXPECT_EQ(play->songScore, -10);
    EXPECT_DOUBLE_EQ(play->vocals->volume(), 0);
    EXPECT_NEAR(play->health, 1 - 0.0475, 1e-9);

    // The same half-millisecond gap as above, but on the opponent's side, where no copy is
    // removed.
    auto opponent = addNote(2000, 0, false);
    auto opponentCopy = addNote(2000.5, 0, false);
    play->noteMiss(opponent);
    EXPECT_FALSE(opponentCopy->destroyed);
}

TEST_F(HitNotes, MissCostAndSingers) {
    play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
    play->gf = character();
    // healthLoss multiplies the basic cost: 2 * 0.0475 = 0.095.
    play->healthLoss = 2;
    play->combo = 12;
    play->noteMiss(addNote(1000, 0));
    EXPECT_NEAR(play->health, 1 - 0.095, 1e-9);
    EXPECT_EQ(play->combo, 0);
    EXPECT_EQ(play->boyfriend->animation.name(), "singLEFTmiss");

    auto gfNote = addNote(1100, 3, true, false, "Alt Animation");
    // This flag sends the miss animation to gf instead of the boyfriend. The "-alt" of the note
    // type goes after "miss", not before it.
    gfNote->gfNote = true;
    play->noteMiss(gfNote);
    EXPECT_EQ(play->gf->animation.name(), "singRIGHTmiss-alt");

    // One song drains four times as hard late in the song.
    play->health = 1;
    // Back to 1 so that only the fourfold drain shows: 4 * 0.0475 = 0.19 leaves 0.81. With the 2
    // from above it would leave 0.62.
    play->healthLoss = 1;
    play->curSong = "Disco Devil";
    play->curStep = 336;
    play->noteMiss(addNote(1200, 0));
    EXPECT_NEAR(play->health, 1 - 4 * 0.0475, 1e-9);
}

TEST_F(HitNotes, MissPressMatrix) {
    struct Case {
        bool ghost, ending, stunned;
        double health;
        int combo, misses, score, played;
    };
    // An empty press costs a flat 0.05, slightly more than the 0.0475 of a missed note. While the
    // song ends, the 10 points and the played count still apply; only the miss counter is spared.
    const Case cases[] = {
        {true, false, false, 0.95, 8, 0, 0, 0},    // ghost tapping: the health and nothing else
        {false, false, false, 0.95, 0, 1, -10, 1}, // a counted miss press
        {false, true, false, 0.95, 0, 0, -10, 1},  // while the song ends: combo broken, no miss
        {false, false, true, 1, 8, 0, 0, 0},       // a stunned player: nothing
    };
    for (const Case& c : cases) {
        resetStatics();
        ClientPrefs::ghostTapping = c.ghost;
        // New characters for each case, so an animation left over from the previous row can't
        // satisfy the checks at the end.
        play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
        play->boyfriend->stunned = c.stunned;
        play->gf = character();
        play->endingSong = c.ending;
        play->health = 1;
        play->combo = 8;
        play->songScore = 0;
        play->totalPlayed = 0;
        play->noteMissPress(2);
        EXPECT_NEAR(play->health, c.health, 1e-9) << c.ghost << c.ending << c.stunned;
        EXPECT_EQ(play->combo, c.combo);
        EXPECT_EQ(PlayState::songMisses, c.misses);
        EXPECT_EQ(play->songScore, c.score);
        EXPECT_EQ(play->totalPlayed, c.played);
        // `played` also marks the rows where the press goes through as a real miss; only those are
        // expected to show the miss animation and a sad gf.
        if (c.played) {
            EXPECT_EQ(play->boyfriend->animation.name(), "singUPmiss");
            EXPECT_EQ(play->gf->animation.name(), "sad");
        }
    }
}

// Either the section's altAnim or the note's own type picks the "-alt" set, but both depend on the
// chart having a section at the current step. In the last row the note asks for it and still gets
// the plain animation.
TEST_F(HitNotes, OpponentAlternateSetOnlyWhenTheSectionExists) {
    struct Case {
        bool sectionExists, sectionAlt;
        const char* type;
        const char* anim;
    };
    const Case cases[] = {
        {true, false, "", "singDOWN"},
        {true, true, "", "singDOWN-alt"},
        {true, false, "Alt Animation", "singDOWN-alt"},
        {false, false, "Alt Animation", "singDOWN"},
    };
    for (const Case& c : cases) {
        PlayState::SONG = Json::parse(std::string(R"({"song": "Test", "needsVoices": true, "notes": [)") +
                                      (c.sectionExists ? std::string(R"({"lengthInSteps": 16, "altAnim": )") +
                                                             (c.sectionAlt ? "true" : "false") + "}"
                                                       : "") +
                                      "]}")
                              .value;
        play->dad = character();
        // Step 4 lies in the first section of 16 steps, so the section is found when the list has
        // one and is absent when the list is empty.
        play->curStep = 4;
        play->vocals->setVolume(0);
        auto note = addNote(1000, 1, false, false, c.type);
        play->opponentNoteHit(note);
        EXPECT_EQ(play->dad->animation.name(), c.anim) << c.sectionExists << c.sectionAlt << c.type;
        EXPECT_TRUE(note->hitByOpponent);
        EXPECT_TRUE(note->destroyed);
        EXPECT_DOUBLE_EQ(play->vocals->volume(), 1);
        EXPECT_TRUE(play->camZooming);
        EXPECT_EQ(play->opponentStrums->members[1]->animation.name(), "confirm");
        EXPECT_DOUBLE_EQ(play->opponentStrums->members[1]->resetAnim, 0.15);
    }

    // A hold piece keeps the receptor lit longer, except the hold's end, and stays in play.
    auto piece = addNote(1100, 0, false, true);
    auto end = make<Note>(1150, 0, piece.get(), true);
    play->opponentNoteHit(piece);
    EXPECT_DOUBLE_EQ(play->opponentStrums->members[0]->resetAnim, 0.3);
    EXPECT_FALSE(piece->destroyed);
    // The end piece overwrites the longer time still set on the receptor, 0.3 down to 0.15; the
    // larger value isn't kept.
    play->opponentNoteHit(end);
    EXPECT_DOUBLE_EQ(play->opponentStrums->members[0]->resetAnim, 0.15);
}

} // namespace

namespace {

TEST_F(HitNotes, LanesOutsideTheChartRangeAreHarmless) {
    play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
    play->dad = character();
    Conductor::songPosition = 1000;
    for (int lane : {-1, 4, 7, -9}) {
        play->goodNoteHit(addNote(1000, lane));
        play->noteMiss(addNote(1000, lane));
        play->opponentNoteHit(addNote(1000, lane, false));
        play->noteMissPress(lane);
        play->spawnNoteSplash(0, 0, lane);
    }
    // noteMiss doesn't retire the note it is given, so notes with these odd lanes are still in
    // play when keyShit walks the group.
    play->keyShit();
    // Each round misses after it hits, so whatever the hit added to the combo is gone again.
    EXPECT_EQ(play->combo, 0);
    // One miss for each of the four lanes, although every round calls both noteMiss and
    // noteMissPress.
    EXPECT_EQ(PlayState::songMisses, 4);
}

} // namespace
