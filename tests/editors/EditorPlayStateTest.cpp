// The chart editor's test play over a chart built here on the demo song's tracks: which chart rows
// become notes, the spawn window, scripted key presses counted exactly (a clean run, one with ghost
// taps and a hurt note, one left by ESC in the lead-in), stacked presses, the judgement thresholds
// and the combo digits; and the road from the title through the editor menu.
#include "content/ClientPrefs.h"
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "menus/MenuFixture.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

#include "EditorRoad.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

// Indexed by lane, 0 to 3, the same numbers the notes carry as noteData.
constexpr int LANE_KEYS[] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};

Dynamic section(bool mustHit, std::vector<Dynamic> rows) {
    return Dynamic::object({{"sectionNotes", Dynamic::array(std::move(rows))},
                            {"mustHitSection", mustHit},
                            {"lengthInSteps", 16}});
}

// The type cell is left out when none is given, so such a row has three cells. A type can be a
// name or a number, the latter being an index into the type list.
Dynamic row(double time, int data, double sustain = 0, Dynamic type = Dynamic()) {
    std::vector<Dynamic> cells = {time, data, sustain};
    if (!type.isNull()) cells.push_back(type);
    return Dynamic::array(std::move(cells));
}

// A chart of the demo song "Tutorial" (its tracks exist) at 100 beats a minute.
Dynamic chartOf(std::vector<Dynamic> sections, double speed = 1) {
    // At 100 beats a minute a beat lasts 600 ms and a step 150 ms; the times in the tests are
    // built on these two lengths.
    return Dynamic::object({{"song", "Tutorial"},
                            {"bpm", 100},
                            {"speed", speed},
                            {"needsVoices", true},
                            {"notes", Dynamic::array(std::move(sections))}});
}

// The helpers wait on the song clock rather than count frames, so a test can name the chart time
// at which it acts. They can be static because all they need is the harness, passed in by the
// test.
class EditorPlayStateTest : public MenuFixture {
protected:
    // The test play of `chart` from `startPos`, as the chart editor opens it.
    static std::unique_ptr<Harness> openTestPlay(const Dynamic& chart, double startPos) {
        // The chart and tempo are set up before the screen is made, which reads them when it
        // opens. Both captures are copies, so the builder does not depend on the caller's
        // variables.
        auto h = std::make_unique<Harness>([chart, startPos] {
            saveBeforeStart({});
            PlayState::SONG = chart;
            Conductor::mapBPMChanges(chart);
            Conductor::changeBPM(chart["bpm"].toFloat());
            return make<EditorPlayState>(startPos);
        });
        // The lead-in starts once the screen's wipe-in is over.
        h->stepUntil([&] { return !h->state()->subState; }, 120);
        return h;
    }
    static EditorPlayState& play(Harness& h) { return *h.stateAs<EditorPlayState>(); }
    // Live and waiting notes together, so a note that spawns does not change the sum; it falls
    // when a note is gone for good.
    static int noteCount(EditorPlayState& p) { return p.notes->length() + int(p.unspawnNotes.size()); }
    static std::vector<Ref<Note>> allNotes(EditorPlayState& p) {
        std::vector<Ref<Note>> all(p.notes->members.begin(), p.notes->members.end());
        all.insert(all.end(), p.unspawnNotes.begin(), p.unspawnNotes.end());
        return all;
    }
    // Presses (and releases a frame later) a lane key once the clock reaches `time`.
    static void pressAt(Harness& h, int lane, double time) {
        // Waiting until half a frame before the target picks the frame nearest to it, so a press
        // lands within about half a frame of the note. Waiting for the full time could be off by
        // almost a whole frame.
        ASSERT_TRUE(
            h.stepUntil([&] { return Conductor::songPosition >= time - Harness::FRAME_MS / 2; }, 60 * 60));
        HeadlessInput::keyDown(LANE_KEYS[lane]);
        h.step(1);
        HeadlessInput::keyUp(LANE_KEYS[lane]);
    }
    static void until(Harness& h, double time) {
        ASSERT_TRUE(h.stepUntil([&] { return Conductor::songPosition >= time; }, 60 * 60));
    }
};

} // namespace

TEST_F(EditorPlayStateTest, ChartRowsFromTheStartTimeBecomeNotesOfTheirSide) {
    // With a start at 1000, the rows at 999 and 900 are dropped, the latter although its hold
    // reaches to 1500. The row with lane −1 is an event and gives no note. A hold of 150 ms, one
    // step, gives pieces at 1350 and 1500, while 149 gives none. Type 3 is an index that yields
    // "Hurt Note", and 99 lies past the list.
    const Dynamic chart = chartOf({
        section(true, {row(1000, 0), row(999, 1), Dynamic::array({1000, -1, "Hey", "", ""}),
                       row(1200, 3, 150), row(1300, 0, 149), row(900, 2, 600), row(1400, 1, 0, 3),
                       row(1450, 2, 0, 99), row(1550, 3, 0, "Custom")}),
        section(false, {row(2000, 2), row(2000, 6)}),
    });
    auto h = openTestPlay(chart, 1000);
    EditorPlayState& p = play(*h);
    std::vector<Ref<Note>> all = allNotes(p);
    // Two notes share lane and time at 2000, so the side decides between them, the opponent's
    // first. Without that second key std::sort could leave them in either order.
    std::sort(all.begin(), all.end(), [](const Ref<Note>& a, const Ref<Note>& b) {
        return a->strumTime < b->strumTime || (a->strumTime == b->strumTime && a->mustPress < b->mustPress);
    });
    struct Expect {
        double time;
        int lane;
        bool player;
        bool sustain;
        std::string type;
    };
    const double step = 150; // one step at 100 beats a minute
    // In a section that is not the player's, lane 2 is the opponent's and lane 6 is the player's
    // lane 6 − 4 = 2, which gives the last two entries.
    const std::vector<Expect> expected = {
        // The pieces of a held note start one step (at speed 1) after its head.
        {1000, 0, true, false, ""},           {1200, 3, true, false, ""},
        {1300, 0, true, false, ""},           {1200 + step, 3, true, true, ""},
        {1400, 1, true, false, "Hurt Note"},  {1450, 2, true, false, ""},
        {1200 + 2 * step, 3, true, true, ""}, {1550, 3, true, false, "Custom"},
        {2000, 2, false, false, ""},          {2000, 2, true, false, ""},
    };
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(all[i]->strumTime, expected[i].time) << i;
        EXPECT_EQ(all[i]->noteData, expected[i].lane) << i;
        EXPECT_EQ(all[i]->mustPress, expected[i].player) << i;
        EXPECT_EQ(all[i]->isSustainNote, expected[i].sustain) << i;
        EXPECT_EQ(all[i]->noteType(), expected[i].type) << i;
    }
    EXPECT_FALSE(all[5]->hasNoteType()) << "an index past the type list gives no type";
    EXPECT_TRUE(p.noteTypeMap.empty()) << "cleared once the scripts are loaded";
    EXPECT_TRUE(p.noteTypeScripts().empty()) << "no custom note type, no host";
}

TEST_F(EditorPlayStateTest, TheSpawnWindowWidensBelowSpeedOne) {
    struct Case {
        double speed;
        int spawned;
    };
    // One frame into the lead-in the clock is one beat (600 ms) less a frame before the start.
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{0.5, 2}}) {
        // The clock stands near −600, so the notes are about 1400 and 2900 ms away. The nearer one
        // spawns at all three speeds, while the farther one needs the wider window of speed 0.5.
        // Speed 2 does not narrow the window so far that the nearer note is lost.
        auto h = openTestPlay(chartOf({section(true, {row(800, 0), row(2300, 1)})}, c.speed), 0);
        EXPECT_EQ(play(*h).notes->length(), c.spawned) << c.speed;
        EXPECT_EQ(noteCount(play(*h)), 2);
    }
}

TEST_F(EditorPlayStateTest, ACleanRunCountsEveryHit) {
    // Lanes 4 and 5 in the opponent's section are the player's lanes 0 and 1, so six of the seven
    // notes are the player's. The one at 3600 is the opponent's.
    const Dynamic chart = chartOf({section(true, {row(2400, 0), row(2700, 1), row(3000, 2), row(3300, 3)}),
                                   section(false, {row(3600, 1), row(3900, 4), row(4200, 5)})});
    auto h = openTestPlay(chart, 2400);
    EditorPlayState& p = play(*h);
    EXPECT_TRUE(p.startingSong);
    for (auto [lane, time] : {std::pair{0, 2400.0}, {1, 2700.0}, {2, 3000.0}, {3, 3300.0}})
        pressAt(*h, lane, time);
    // The opponent's note plays itself and lights its receptor.
    until(*h, 3600 + 20);
    // The receptor's timer starts at 0.15 seconds and has run for a frame or so by now, hence the
    // wide tolerance.
    EXPECT_NEAR(p.opponentStrums->members[1]->resetAnim, 0.15, 0.05);
    EXPECT_EQ(p.vocals->volume(), 1);
    for (auto [lane, time] : {std::pair{0, 3900.0}, {1, 4200.0}}) pressAt(*h, lane, time);
    // The extra frames give a note wrongly left over the time to count as a miss before the totals
    // are checked.
    h->step(60);
    EXPECT_EQ(p.songHits, 6);
    EXPECT_EQ(p.songMisses, 0);
    EXPECT_EQ(p.combo, 6);
    EXPECT_EQ(p.scoreTxt->getText(), "Hits: 6 | Misses: 0");
}

TEST_F(EditorPlayStateTest, GhostTapsAHurtNoteAndNotesLeftToScrollOff) {
    // With ghost tapping off, a press with no note in reach counts as a miss, which makes stray
    // presses visible.
    ClientPrefs::ghostTapping = false;
    const Dynamic chart = chartOf({section(true, {row(1200, 0), row(1500, 1), row(1800, 2, 0, "Hurt Note"),
                                                  row(2100, 3), row(2400, 0), row(2405, 0)})});
    auto h = openTestPlay(chart, 0);
    EditorPlayState& p = play(*h);
    pressAt(*h, 3, 600); // nothing in reach: a miss with ghost tapping off
    EXPECT_EQ(p.songMisses, 1);
    pressAt(*h, 0, 1200);
    pressAt(*h, 1, 1500);
    EXPECT_EQ(p.combo, 2);
    pressAt(*h, 2, 1800); // the hurt note breaks the combo but counts no miss
    EXPECT_EQ(p.combo, 0);
    EXPECT_EQ(p.songMisses, 1);
    EXPECT_EQ(p.vocals->volume(), 0);
    pressAt(*h, 3, 2100);
    EXPECT_EQ(p.combo, 1);
    // The two notes 5 ms apart scroll off unhit: one miss, the combo kept.
    until(*h, 4000);
    // The hits are the notes at 1200, 1500 and 2100; the hurt note is not among them. The two
    // misses are the early press and the pair that scrolled off.
    EXPECT_EQ(p.songHits, 3);
    EXPECT_EQ(p.songMisses, 2);
    EXPECT_EQ(p.combo, 1);
    EXPECT_EQ(noteCount(p), 0);
}

TEST_F(EditorPlayStateTest, EscapeInTheLeadInReturnsBeforeTheInstrumentalStarts) {
    const Dynamic before = chartOf({section(true, {row(2400, 0)})});
    // The notes are kept as text before the screen opens, so a change made to the shared chart
    // during the test play would show.
    const std::string text = before["notes"].toString();
    auto h = openTestPlay(before, 2400);
    // Five frames are well short of the 600 ms lead-in, so Escape arrives while the song has yet
    // to start.
    h->step(5);
    EXPECT_TRUE(play(*h).startingSong);
    HeadlessInput::keyDown(FlxKey::ESCAPE);
    h->step(1);
    HeadlessInput::keyUp(FlxKey::ESCAPE);
    ASSERT_TRUE(FlxG::sound.music);
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_EQ(FlxG::sound.music->time(), 0) << "the instrumental never started";
    EXPECT_EQ(PlayState::SONG["notes"].toString(), text) << "the chart is handed back untouched";
    ASSERT_TRUE(reach<ChartingState>(*h, 120));
    EXPECT_EQ(EditorPlayState::instance, nullptr);
}

TEST_F(EditorPlayStateTest, OnePressHitsAStackButNotANoteFiftyMsLater) {
    struct Case {
        double second;
        int hits;
    };
    // Notes half a millisecond apart count as one stack and go with a single press; at 50 ms the
    // second note has to wait for a press of its own.
    for (const Case& c : {Case{1500.5, 2}, Case{1550, 1}}) {
        auto h = openTestPlay(chartOf({section(true, {row(1500, 0), row(c.second, 0)})}), 0);
        pressAt(*h, 0, 1500);
        EXPECT_EQ(play(*h).songHits, c.hits) << c.second;
    }
}

TEST_F(EditorPlayStateTest, KeysOfNoLaneAndHeldRepeatsDoNothing) {
    // With ghost tapping off and the one note far away, each press the screen accepts adds one
    // miss, so the miss count is a count of presses.
    ClientPrefs::ghostTapping = false;
    auto h = openTestPlay(chartOf({section(true, {row(3000, 0)})}), 0);
    EditorPlayState& p = play(*h);
    HeadlessInput::keyDown(FlxKey::Q); // bound to no lane
    h->step(1);
    HeadlessInput::keyUp(FlxKey::Q);
    HeadlessInput::keyDown(FlxKey::LEFT);
    h->step(3);
    HeadlessInput::keyDown(FlxKey::LEFT, true); // an auto-repeat of the held key
    h->step(1);
    HeadlessInput::keyUp(FlxKey::LEFT);
    EXPECT_EQ(p.songMisses, 1) << "only the first press of the held key counts";
}

TEST_F(EditorPlayStateTest, JudgementThresholdsAreQuartersOfTheSafeZone) {
    // The bounds belong to the better judgement: an error of exactly a quarter is still "sick",
    // and 0.001 more is "good". With a zone of 160 the bounds would be 40, 80 and 120.
    const double s = Conductor::safeZoneOffset;
    struct Case {
        double error;
        const char* judgement;
    };
    for (const Case& c :
         {Case{0, "sick"}, Case{0.25 * s, "sick"}, Case{0.25 * s + 0.001, "good"}, Case{0.5 * s, "good"},
          Case{0.5 * s + 0.001, "bad"}, Case{0.75 * s, "bad"}, Case{0.75 * s + 0.001, "shit"}})
        EXPECT_EQ(EditorPlayState::judgement(c.error), c.judgement) << c.error;
}

TEST_F(EditorPlayStateTest, ComboDigitsShowAtZeroAndFromTenAndTheComboStopsAt9999) {
    auto h = openTestPlay(chartOf({section(true, {row(5000, 0)})}), 0);
    EditorPlayState& p = play(*h);
    struct Case {
        int combo;
        int digits;
    };
    // Short combos are filled up to three digits, so 0 shows as 000 and 10 as 010, while 1 to 9
    // show nothing. The count is taken from the growth of the screen's member list, so popUpScore
    // may add nothing there but the digits.
    for (const Case& c : {Case{0, 3}, Case{5, 0}, Case{9, 0}, Case{10, 3}, Case{1234, 4}}) {
        auto note = make<Note>(Conductor::songPosition, 0);
        note->mustPress = true;
        p.combo = c.combo;
        const int before = p.length();
        p.popUpScore(note);
        EXPECT_EQ(p.length() - before, c.digits) << c.combo;
    }
    auto note = make<Note>(Conductor::songPosition, 0);
    note->mustPress = true;
    // The combo is set straight to its limit, and one more hit must leave it there.
    p.combo = 9999;
    p.goodNoteHit(note);
    EXPECT_EQ(p.combo, 9999);
}

TEST_F(EditorPlayStateTest, FromTheTitleThroughTheEditorMenuToATestPlayAndBack) {
    Harness s(Harness::Options{});
    ASSERT_TRUE(EditorRoad::mainMenu(s));
    press(s, 55);
    ASSERT_TRUE(reach<MasterEditorMenu>(s, 120));
    s.step(50);
    press(s, FlxKey::UP);
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<ChartingState>(s, 120));
    s.step(50);
    // The chart editor's ESC: the chart it edits, from its current section.
    PlayState::SONG = chartOf({section(true, {row(600, 0), row(900, 1)})});
    Conductor::changeBPM(100);
    MusicBeatState::switchState(make<EditorPlayState>(0.0));
    ASSERT_TRUE(reach<EditorPlayState>(s, 120));
    auto* p = s.stateAs<EditorPlayState>();
    pressAt(s, 0, 600);
    pressAt(s, 1, 900);
    EXPECT_EQ(p->songHits, 2);
    press(s, FlxKey::ESCAPE);
    EXPECT_TRUE(reach<ChartingState>(s, 120));
}

TEST_F(EditorPlayStateTest, TheDemoChartsNoteTypeScriptRunsInTheTestPlay) {
    // The capture has to exist before the screen opens, because the script is loaded, and its
    // message written, during the opening.
    TraceCapture traces;
    auto h = openTestPlay(Song::loadFromJson("tamblewick-battle", "tamblewick-battle"), 0);
    EditorPlayState& p = play(*h);
    EXPECT_TRUE(traces.saw("Lua file loaded succesfully:assets/custom_notetypes/Demo Glow Note.lua"));
    EXPECT_TRUE(p.noteTypeScripts().empty()) << "stopped a tenth of a second later";
    int glowing = 0;
    for (const Ref<Note>& note : allNotes(p))
        if (note && note->noteType() == "Demo Glow Note") {
            // The mask drops the alpha byte, so the colour alone is compared. The script's host is
            // already stopped here, so the tint has to outlast it.
            EXPECT_EQ(note->color & 0xFFFFFFu, 0xFFE0A0u);
            ++glowing;
        }
    // Without this count the loop would also pass if the chart held no such note.
    EXPECT_GT(glowing, 10);
    for (const std::string& line : traces.lines) {
        EXPECT_EQ(line.find("Error on .LUA script!"), std::string::npos) << line;
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    }
}
