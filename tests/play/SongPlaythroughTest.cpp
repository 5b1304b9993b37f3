// A whole song run headless: the count-in, the song start on the clock, the tracks kept in step
// with it, and a tiny chart autoplayed to its end.
#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"

#include "core/FlxTypedGroup.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Json.h"

#include "../sprites/SpriteContent.h"
#include "BareSong.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class SongPlaythrough : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
        ClientPrefs::noteOffset = 0;
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        // 600 bpm: a 100 ms beat, so the count-in lasts half a second.
        auto parsed = Json::parse(R"({"song":"Tiny Tune","bpm":600,"speed":1,"needsVoices":false,
            "validScore":false,"notes":[
            {"mustHitSection":true,"sectionNotes":[[100,0,0],[250,1,0],[400,2,50],[300,5,0]]},
            {"mustHitSection":false,"sectionNotes":[[600,0,0],[700,7,0]]}]})");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        PlayState::SONG = parsed.value;
    }
    void TearDown() override {
        PlayState::instance = nullptr;
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        CustomFadeTransition::finishCallback = nullptr;
        SpriteTest::TearDown();
    }
    // A silent instrumental of `ms` milliseconds, found where the song's tracks are looked up.
    static void instrumental(double ms) { silentInstrumental("tiny-tune", ms / 1000, 2, 44100); }
};

} // namespace

TEST_F(SongPlaythrough, ClockStartsTheSongAndKeepsTheTracksInStep) {
    instrumental(3000);
    Harness h([] { return make<BareSongScreen>(); });
    auto* play = h.stateAs<BareSongScreen>();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->startingSong || Conductor::songPosition < 0);
    EXPECT_EQ(play->unspawnNotes.size() + play->notes->length(),
              9u); // six heads and three pieces of the hold

    ASSERT_TRUE(h.stepUntil([&] { return !play->startingSong; }, 60));
    auto music = FlxG::sound.music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->playing());
    EXPECT_DOUBLE_EQ(play->songLength, music->length());
    EXPECT_NEAR(play->songLength, 3000, 1);

    h.step(6);
    // Drift up to the tolerance is left alone; past it the clock goes back to the music.
    const double musicTime = music->time();
    Conductor::songPosition = musicTime + 20;
    EXPECT_FALSE(play->checkTracksSync());
    EXPECT_DOUBLE_EQ(Conductor::songPosition, musicTime + 20);
    Conductor::songPosition = musicTime - 20.5;
    EXPECT_TRUE(play->checkTracksSync());
    EXPECT_NEAR(Conductor::songPosition, musicTime, 1);

    // A jump never lands before the start.
    play->setSongTime(-100);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
    EXPECT_NEAR(music->time(), 0, 1);
}

TEST_F(SongPlaythrough, BotplayHitsEveryNoteAndReachesTheEnd) {
    instrumental(1200);
    Harness h([] {
        auto screen = make<BareSongScreen>();
        screen->botplay = true;
        return screen;
    });
    auto* play = h.stateAs<BareSongScreen>();
    ASSERT_NE(play, nullptr);
    std::set<int> opponentLanesLit;
    int sicks = 0, combo = 0; // the song's end hands the counters on and clears them
    ASSERT_TRUE(h.stepUntil(
        [&] {
            if (play->opponentStrums)
                for (const auto& strum : play->opponentStrums->members)
                    if (strum && strum->animation.name() == "confirm")
                        opponentLanesLit.insert(strum->noteData);
            if (!play->endingSong) {
                sicks = PlayState::sicks;
                combo = play->combo;
            }
            return play->endingSong;
        },
        240));
    EXPECT_EQ(PlayState::songMisses, 0);
    // Every head of the player judged "sick" at its very time; the bot scores no points.
    EXPECT_EQ(sicks, 4);
    EXPECT_EQ(combo, 4);
    EXPECT_TRUE(play->unspawnNotes.empty());
    EXPECT_EQ(opponentLanesLit, (std::set<int>{0, 1})); // the opponent sang its own notes
}
