// One song's state: the rating from the judgement counters, the score line, the scroll speed, and
// the note and event lists built from the chart in PlayState::SONG.
#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "sprites/Character.h"

#include "util/Json.h"

#include "../sprites/SpriteContent.h"

#include <gtest/gtest.h>

namespace {

// Feeds PlayState its inputs directly, as judgement counters, a parsed chart or hand-set steps and
// beats, and reads back what it derives from them. The rating tests go through RecalculateRating
// and then scoreLine, while the chart tests fill the static SONG before buildNoteLists or
// handleBeat reads it. Gameplay settings, the tempo and several counters are static and outlive a
// single PlayState. The fixture therefore saves the settings and the tempo while it is constructed
// and puts them back in TearDown.
class PlayStateSong : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
    }
    void TearDown() override {
        SpriteTest::TearDown();
        ClientPrefs::gameplaySettings = savedSettings;
        Conductor::changeBPM(savedBpm);
    }
    // A clone is needed because a test below writes into gameplaySettings by key; a copy sharing
    // that storage would change along with it and restore nothing. Both saved values are taken
    // before SetUp runs.
    Dynamic savedSettings = ClientPrefs::gameplaySettings.clone();
    double savedBpm = Conductor::bpm;
};

} // namespace

TEST_F(PlayStateSong, RatingNameFromAccuracy) {
    // Each name starts at its lower bound and runs up to, but not including, the next one: 0.19 is
    // still the lowest name, while 0.2 already has the second. "Nice" covers just 0.69 up to 0.7,
    // so 0.6999 checks its upper end.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "You Suck!"}, {0.19, "You Suck!"}, {0.2, "Shit"},    {0.45, "Bad"},      {0.5, "Bruh"},
        {0.6, "Meh"},     {0.69, "Nice"},      {0.6999, "Nice"}, {0.7, "Good"},      {0.85, "Great"},
        {0.9, "Sick!"},   {0.9999, "Sick!"},   {1, "Perfect!!"}, {1.5, "Perfect!!"},
    };
    for (const auto& [accuracy, name] : cases) {
        auto playRef = make<PlayState>();
        PlayState& play = *playRef;
        // The accuracy is totalNotesHit / totalPlayed, and 10000 notes let a value with four
        // decimals be set: 0.6999 becomes about 6999 hits. The last case gives 15000 hits of
        // 10000, which has to be capped at 1.
        play.totalPlayed = 10000;
        play.totalNotesHit = accuracy * 10000;
        play.RecalculateRating();
        EXPECT_EQ(play.ratingName, name) << accuracy;
        EXPECT_DOUBLE_EQ(PlayState::ratingPercent, std::min(accuracy, 1.0)) << accuracy;
    }
}

TEST_F(PlayStateSong, NothingJudgedKeepsQuestionMarkAndAccuracy) {
    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    PlayState::ratingPercent = 0.5; // carried over from the last song until a note is judged
    play.RecalculateRating();
    EXPECT_EQ(play.ratingName, "?");
    EXPECT_EQ(play.ratingFC, "");
    EXPECT_DOUBLE_EQ(PlayState::ratingPercent, 0.5);
    // With nothing judged the line ends at the question mark: neither the percentage nor the combo
    // label is added.
    EXPECT_EQ(play.scoreLine(), "Score: 0 | Misses: 0 | Rating: ?");
}

TEST_F(PlayStateSong, FullComboLabelFromCounters) {
    struct Case {
        int sicks, goods, bads, shits, misses;
        const char* label;
    };
    // Without misses the worst judgement present decides: one good turns SFC into GFC, and a
    // single bad or shit makes it FC. Misses override that, with 1 to 9 giving SDCB and 10 giving
    // Clear. All zeros leave the label empty.
    const std::vector<Case> cases = {
        {5, 0, 0, 0, 0, "SFC"},  {5, 1, 0, 0, 0, "GFC"},    {5, 1, 1, 0, 0, "FC"},
        {0, 0, 0, 2, 0, "FC"},   {0, 0, 3, 0, 0, "FC"},     {5, 0, 0, 0, 1, "SDCB"},
        {0, 0, 0, 0, 9, "SDCB"}, {5, 5, 5, 5, 10, "Clear"}, {0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // These counters are static, so each case writes all five; a value left from the previous
        // case would change the label.
        PlayState::sicks = c.sicks;
        PlayState::goods = c.goods;
        PlayState::bads = c.bads;
        PlayState::shits = c.shits;
        PlayState::songMisses = c.misses;
        auto playRef = make<PlayState>();
        PlayState& play = *playRef;
        // totalPlayed is not set here, so the label must come from the counters even while the
        // rating name is still undecided.
        play.RecalculateRating();
        EXPECT_EQ(play.ratingFC, c.label)
            << c.sicks << c.goods << c.bads << c.shits << " misses " << c.misses;
    }
}

TEST_F(PlayStateSong, ScoreLineShowsFlooredAccuracyAndLabel) {
    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    PlayState::sicks = 2;
    PlayState::songMisses = 1;
    play.songScore = 700;
    // 2 / 3 is 66.666... percent, which is cut to 66.66 where rounding would show 66.67. The ratio
    // lies between 0.6 and 0.69, hence "Meh", and the single miss gives SDCB.
    play.totalPlayed = 3;
    play.totalNotesHit = 2;
    play.RecalculateRating();
    EXPECT_EQ(play.scoreLine(), "Score: 700 | Misses: 1 | Rating: Meh (66.66%) - SDCB");
}

TEST_F(PlayStateSong, SpeedSetterMovesRetireOffset) {
    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    EXPECT_DOUBLE_EQ(play.songSpeed, 1);
    EXPECT_DOUBLE_EQ(play.noteKillOffset, 350);
    // The offset is 350 divided by the speed, so 350 / 2.5 = 140. Changing the speed has to go
    // through the setter, which also returns the new value.
    EXPECT_DOUBLE_EQ(play.set_songSpeed(2.5), 2.5);
    EXPECT_DOUBLE_EQ(play.noteKillOffset, 140);
    // The chart's speed comes second and the player's setting third: multiplicative gives 2 * 1.5
    // = 3, constant takes the 1.5 alone, and an unknown type falls back to 1.
    EXPECT_DOUBLE_EQ(PlayState::scrollSpeedFor("multiplicative", 2, 1.5), 3);
    EXPECT_DOUBLE_EQ(PlayState::scrollSpeedFor("constant", 2, 1.5), 1.5);
    EXPECT_DOUBLE_EQ(PlayState::scrollSpeedFor("sideways", 2, 1.5), 1);
}

TEST_F(PlayStateSong, EventPreparation) {
    // Names match in any letter case. "1" and "0" are aliases for slots 2 and 1, not slot numbers,
    // whereas other numbers stand for themselves. "7x" is read by its leading digit, and text
    // without a number falls to slot 0.
    const std::vector<std::pair<std::string, int>> slots = {
        {"gf", 2}, {"GirlFriend", 2}, {"1", 2}, {"DAD", 1}, {"opponent", 1},
        {"0", 1},  {"bf", 0},         {"", 0},  {"7", 7},   {"7x", 7},
    };
    for (const auto& [value, slot] : slots) EXPECT_EQ(PlayState::eventCharacterSlot(value), slot) << value;

    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    play.eventPushed({0, "Change Character", "dad", "spooky"});
    play.eventPushed({10, "Change Character", "dad", "spooky"}); // preloaded once
    play.eventPushed({20, "Hey!", "", ""});
    EXPECT_EQ(play.dadMap.size(), 1u);
    EXPECT_EQ(play.dadMap.count("spooky"), 1u);
    EXPECT_EQ(play.eventPushedMap, (std::map<std::string, bool>{{"Change Character", true}, {"Hey!", true}}));
    // This is how far ahead of its charted time an event fires; buildNoteLists subtracts it from
    // the event's time. Events without a lead give 0.
    EXPECT_DOUBLE_EQ(play.eventNoteEarlyTrigger({0, "Kill Henchmen", "", ""}), 280);
    EXPECT_DOUBLE_EQ(play.eventNoteEarlyTrigger({0, "Hey!", "", ""}), 0);
}

TEST_F(PlayStateSong, BuildsSortedListsFromTheChart) {
    // Notes and events are both written out of time order, so the build has to sort them. A note
    // row holds time, lane, hold length and an optional type; the type 1 is turned into the name
    // "Alt Animation".
    auto parsed = Json::parse(R"({"song":"Unit Chart","bpm":150,"speed":3,"needsVoices":false,
        "notes":[{"mustHitSection":true,"sectionNotes":[[600,5,0],[200,0,200,1]]}],
        "events":[[900,[["Kill Henchmen","",""]]],[100,[["Change Character","gf","pico"]]]]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    PlayState::SONG = parsed.value;
    ClientPrefs::gameplaySettings["scrolltype"] = "constant";
    ClientPrefs::gameplaySettings["scrollspeed"] = 2;

    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    play.gf = make<Character>(0, 0, "gf"); // third-character changes preload only with a third character
    play.buildNoteLists();
    EXPECT_EQ(play.curSong, "Unit Chart");
    // The build takes the tempo from the chart: 60000 / 150 is 400 ms a beat, and a quarter of
    // that is 100 ms a step.
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
    EXPECT_DOUBLE_EQ(play.songSpeed, 2); // the chart's speed has no say with a constant speed
    ASSERT_EQ(play.unspawnNotes.size(), 5u);
    std::vector<double> times;
    for (const auto& n : play.unspawnNotes) times.push_back(n->strumTime);
    // The 200 ms hold spans two steps and yields three pieces, one more than its steps. Each piece
    // is delayed by a step divided by the speed, 100 / 2 = 50, so they land at 250, 350 and 450.
    // With the two notes that makes five entries.
    EXPECT_EQ(times, (std::vector<double>{200, 250, 350, 450, 600}));
    EXPECT_EQ(play.unspawnNotes[1]->noteType(), "Alt Animation");
    EXPECT_TRUE(play.unspawnNotes[1]->isSustainNote);
    EXPECT_EQ(play.unspawnNotes[1]->prevNote, play.unspawnNotes[0].get());
    // Lane 5 lies in the second group of four, which belongs to the other side, so in a
    // mustHitSection it is the opponent's. Its direction is 5 % 4 = 1.
    EXPECT_FALSE(play.unspawnNotes[4]->mustPress);
    EXPECT_EQ(play.unspawnNotes[4]->noteData, 1);
    // The opponent's note keeps its lane's x; the player's are shifted by half the screen.
    EXPECT_DOUBLE_EQ(play.unspawnNotes[0]->x - play.unspawnNotes[4]->x, FlxG::width / 2.0 - Note::swagWidth);
    ASSERT_EQ(play.eventNotes.size(), 2u);
    EXPECT_EQ(play.eventNotes[0].event, "Change Character");
    EXPECT_DOUBLE_EQ(play.eventNotes[1].strumTime, 900 - 280);
    EXPECT_EQ(play.gfMap.count("pico"), 1u);
    EXPECT_EQ(play.noteTypeMap.count("Alt Animation"), 1u);
}

TEST_F(PlayStateSong, BeatHandledOnceWithSectionTempo) {
    // A section lasts 16 steps, so step 16 opens section 1 and step 36 falls in section 2, which
    // is a plain string here.
    auto parsed = Json::parse(R"({"song":"t","bpm":100,"notes":[{"sectionNotes":[]},
        {"changeBPM":true,"bpm":200,"sectionNotes":[]},"broken"]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    PlayState::SONG = parsed.value;
    Conductor::changeBPM(100);

    auto playRef = make<PlayState>();
    PlayState& play = *playRef;
    EXPECT_FALSE(play.handleBeat(-1, -4)); // the count-in's beats are never handled
    EXPECT_TRUE(play.handleBeat(0, 0));
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100);
    EXPECT_FALSE(play.handleBeat(0, 0));
    EXPECT_TRUE(play.handleBeat(4, 16)); // section 1 changes the tempo
    EXPECT_DOUBLE_EQ(Conductor::bpm, 200);
    // Beat 3 is below lastBeatHit, which stays at 4; a beat counts only when it is later than the
    // last one handled.
    EXPECT_FALSE(play.handleBeat(3, 12)); // the clock stepped back: nothing again
    EXPECT_EQ(play.lastBeatHit, 4);
    EXPECT_TRUE(play.handleBeat(9, 36));  // a section that is no record is skipped
    EXPECT_TRUE(play.handleBeat(20, 80)); // past the chart's end
    EXPECT_EQ(PlayState::sectionAt(-1), nullptr);
    EXPECT_EQ(PlayState::sectionAt(1000), nullptr);
    // sectionAt takes a step, not a section index: step 15 is the last one of section 0.
    EXPECT_NE(PlayState::sectionAt(15), nullptr);

    // Through the clock's hooks: every fourth step is a beat; a repeated step is reported once.
    play.curStep = 84;
    // The beat is set by hand to match the step, 84 / 4 = 21, because stepHit is called directly.
    // Step 85 is no multiple of four, so the last beat stays 21.
    play.curBeat = 21;
    play.stepHit();
    EXPECT_EQ(play.lastStepHit, 84);
    EXPECT_EQ(play.lastBeatHit, 21);
    play.curStep = 85;
    play.stepHit();
    EXPECT_EQ(play.lastStepHit, 85);
    EXPECT_EQ(play.lastBeatHit, 21);

    struct Zoom {
        bool zooming, preference;
        double zoom;
        int beat;
        bool due;
    };
    // The zoom must be strictly below 1.35, both flags must be on, and the beat must be a multiple
    // of four. Negative beats qualify too, as -4 % 4 is 0.
    const std::vector<Zoom> zooms = {
        {true, true, 1.34, 8, true},  {true, true, 1.35, 8, false}, {true, true, 1.0, 9, false},
        {false, true, 1.0, 8, false}, {true, false, 1.0, 8, false}, {true, true, 1.0, -4, true},
    };
    for (const auto& z : zooms)
        EXPECT_EQ(PlayState::beatZoomDue(z.zooming, z.preference, z.zoom, z.beat), z.due)
            << z.zoom << " " << z.beat;
}

TEST_F(PlayStateSong, DestroyLetsGoOfTheRunningScreen) {
    auto other = make<PlayState>();
    auto running = make<PlayState>();
    // destroy must compare the pointer with its own object before clearing it, since a second
    // PlayState may be destroyed while this one is still running.
    PlayState::instance = running.get();
    other->destroy(); // another screen going away leaves the running one reachable
    EXPECT_EQ(PlayState::instance, running.get());
    running->destroy();
    EXPECT_EQ(PlayState::instance, nullptr);
}
