// The count-in's ticks and the song clock's rules: what each tick plays and shows, who dances,
// when the tracks are realigned, and which notes a later start drops.
#include "play/CountdownTick.h"
#include "play/DanceRules.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/SongClock.h"

#include "util/Json.h"

#include <gtest/gtest.h>

TEST(CountdownTick, SoundsAndImagesPerTick) {
    struct Case {
        int tick;
        std::optional<std::string> sound, image, pixelImage;
    };
    // Tick 0 has a sound but no image, ticks 1 to 3 have both, and from 4 on there is nothing. An
    // empty optional means that no asset is to be played or shown.
    const std::vector<Case> cases = {
        {0, "intro3", std::nullopt, std::nullopt},     {1, "intro2", "ready", "pixelUI/ready-pixel"},
        {2, "intro1", "set", "pixelUI/set-pixel"},     {3, "introGo", "go", "pixelUI/date-pixel"},
        {4, std::nullopt, std::nullopt, std::nullopt}, {9, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountdownTick::soundKey(c.tick, ""), c.sound) << c.tick;
        EXPECT_EQ(CountdownTick::imageKey(c.tick, false), c.image) << c.tick;
        EXPECT_EQ(CountdownTick::imageKey(c.tick, true), c.pixelImage) << c.tick;
    }
    EXPECT_EQ(CountdownTick::soundKey(3, "-pixel"), "introGo-pixel");
    EXPECT_TRUE(CountdownTick::antialiasing(false, true));
    EXPECT_FALSE(CountdownTick::antialiasing(true, true));
    EXPECT_FALSE(CountdownTick::antialiasing(false, false));
}

TEST(CountdownTick, DancesByLoopsLeft) {
    // The rule is given the loops left, not the tick. With five ticks and interval 2, tick 0 has 4
    // left and dances, tick 1 has 3 left and does not, which gives 0, 2 and 4.
    auto dancingTicks = [](int interval) {
        std::vector<int> ticks;
        for (int tick = 0; tick < CountdownTick::TICKS; ++tick)
            if (DanceRules::dancesOn(CountdownTick::TICKS - 1 - tick, interval)) ticks.push_back(tick);
        return ticks;
    };
    EXPECT_EQ(dancingTicks(1), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dancingTicks(2), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(dancingTicks(0), std::vector<int>{}); // a script-set zero skips, never divides
    EXPECT_EQ(dancingTicks(-3), std::vector<int>{});

    // An idle or dance animation may be replaced by a dance. A sing animation, a set second flag
    // or an empty name, meaning nothing is playing, forbids it.
    EXPECT_TRUE(DanceRules::mayDance("idle", false));
    EXPECT_TRUE(DanceRules::mayDance("danceLeft", false));
    EXPECT_FALSE(DanceRules::mayDance("singLEFT", false));
    EXPECT_FALSE(DanceRules::mayDance("idle", true));
    EXPECT_FALSE(DanceRules::mayDance("", false));
}

TEST(SongClock, CountdownStartAndJumps) {
    // The count-in is five beats long: 5 times 600 ms before the song's zero.
    EXPECT_DOUBLE_EQ(SongClock::countdownStart(600), -3000); // 100 beats per minute
    // A jump into the count-in is held at the start of the song.
    EXPECT_DOUBLE_EQ(SongClock::jumpTarget(-100), 0);
    EXPECT_DOUBLE_EQ(SongClock::jumpTarget(9500), 9500);
}

TEST(SongClock, ChartEndIsTheLaterOfLastNoteAndLastSection) {
    // The end is the larger of the last note's end and the summed section lengths. At 120 beats a
    // minute a step is 125 ms, so 16 steps make 2000, past the note at 100. With a tempo of 0 the
    // sections add no time; the negative hold and the malformed entries are ignored, which leaves
    // 700.
    const std::vector<std::pair<const char*, double>> cases = {
        {R"({"bpm":120,"notes":[{"sectionNotes":[[900,0,0],[300,1,250]]}]})", 900},
        {R"({"bpm":120,"notes":[{"sectionNotes":[[900,0,400]]}]})", 1300}, // a hold ends later
        {R"({"bpm":120,"notes":[{"lengthInSteps":16,"sectionNotes":[[100,0,0]]}]})", 2000},
        // The second section runs at 60 beats a minute: 16 steps of 250 ms.
        {R"({"bpm":120,"notes":[{"lengthInSteps":16},{"lengthInSteps":16,"changeBPM":true,"bpm":60}]})",
         6000},
        {R"({"bpm":0,"notes":[{"lengthInSteps":16,"sectionNotes":[[700,0,-50],["x"],7]}]})", 700},
        {R"({"bpm":120})", 0},
    };
    for (const auto& [chart, end] : cases) {
        auto parsed = Json::parse(chart);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_DOUBLE_EQ(SongClock::chartEnd(parsed.value), end) << chart;
    }
}

TEST(SongClock, ResyncOnlyPastTolerance) {
    // Each track may be up to 20 ms off in either direction, the limit included: 1020 and 980
    // pass, 1020.001 does not. The vocals are compared only when the song needs them.
    struct Case {
        double music, vocals;
        bool needsVoices;
        bool resync;
    };
    // Clock at 1010 with an offset of 10: the tracks should be at 1000.
    const std::vector<Case> cases = {
        {1000, 1000, true, false},    {1020, 1000, true, false}, {980, 1000, true, false},
        {1020.001, 1000, true, true}, {979.9, 1000, true, true}, {1000, 1020.5, true, true},
        {1000, 1020.5, false, false}, // without voices only the music counts
        {1000, 0, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SongClock::needsResync(c.music, c.vocals, c.needsVoices, 1010, 10), c.resync)
            << c.music << " " << c.vocals << " " << c.needsVoices;
}

TEST(SongClock, LaterStartDropsNotesBeforeIt) {
    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    std::vector<NoteRecord> records;
    for (double t : {1000.0, 2499.0, 2500.0, 2600.0}) {
        NoteRecord n;
        n.strumTime = t;
        // Links each record to the one before it by index; the first gets -1, for none.
        n.prevNote = static_cast<int>(records.size()) - 1;
        records.push_back(n);
    }
    play.unspawnNotes = play.makeNoteSprites(records);
    // Holds the second note, at 2499, so it can still be inspected once it has left the list.
    const Ref<Note> dropped = play.unspawnNotes[1];
    // The cut falls 500 ms after the given time: 2499 goes and 2500 stays. Notes just after the
    // new start are dropped too, which leaves the player a moment before the first one.
    play.clearNotesBefore(2000);
    ASSERT_EQ(play.unspawnNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(play.unspawnNotes[0]->strumTime, 2500);
    // The links are plain pointers, so removing notes must not move or remake the ones that stay.
    EXPECT_EQ(play.unspawnNotes[1]->prevNote, play.unspawnNotes[0].get());
    EXPECT_TRUE(dropped->ignoreNote);
    EXPECT_FALSE(dropped->alive);
    // The kept note still links to the dropped one, which the screen keeps alive.
    EXPECT_EQ(play.unspawnNotes[0]->prevNote, dropped.get());
}
