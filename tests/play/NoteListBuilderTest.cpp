// The note and event lists built from a chart: sustain pieces, lanes and sides, types, sorting.
#include "play/NoteListBuilder.h"

#include "util/Json.h"
#include "util/Trace.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// A helper that returns a value can't use the fatal ASSERT macros, so a parse error is recorded
// with EXPECT and the test runs on with whatever value the parser left.
Dynamic chart(const char* json) {
    auto parsed = Json::parse(json);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

NoteListBuilder::Layout layout(double speed = 1) {
    NoteListBuilder::Layout l;
    // A beat at this tempo lasts 60000 / 150 = 400 ms, and a step is a quarter of it.
    l.stepCrochet = 100; // 150 beats per minute
    l.songSpeed = speed;
    // Order matters here: older charts store a type as a number, which is an index into this list,
    // so 3 means "Hurt Note".
    l.noteTypeList = {"", "Alt Animation", "Hey!", "Hurt Note"};
    return l;
}

} // namespace

// Checks how one held note is cut up. The head is followed by floor(sustain / step) + 1 pieces, or
// by none when that floor is zero.
TEST(NoteListBuilder, SustainPiecesCountAndTimes) {
    struct Case {
        double sustain;
        double speed;
        std::vector<double> pieceTimes;
    };
    // Piece k is expected at head time + k steps + step / speed. With sustain 250 and speed 2, the
    // floor of 2.5 gives three pieces, and the lead of 100 / 2 = 50 ms puts them at 1050, 1150 and
    // 1250.
    const std::vector<Case> cases = {
        {99, 1, {}},                            // under one step: no pieces
        {200, 1, {1100, 1200, 1300}},           // two steps: three pieces
        {250, 2, {1050, 1150, 1250}},           // the lead is a step over the speed
        {100, 2.004, {1000 + 100 / 2.0, 1150}}, // speed rounded to two decimals for the lead
        {100, 0.5, {1200, 1300}},
    };
    for (const auto& c : cases) {
        NoteListBuilder builder(layout(c.speed));
        Dynamic song = chart(R"({"notes":[{"mustHitSection":true,"sectionNotes":[[1000,2,0]]}]})");
        // The length is patched in after parsing so that one chart text serves all the cases.
        song["notes"][0]["sectionNotes"][0][2] = c.sustain;
        builder.addNotes(song);
        // This has to be fatal, because the loop below indexes one record per expected piece after
        // the head.
        ASSERT_EQ(builder.notes.size(), c.pieceTimes.size() + 1) << "sustain " << c.sustain;
        EXPECT_FALSE(builder.notes[0].isSustainNote);
        // The head keeps the full length from the chart, while its pieces carry zero.
        EXPECT_DOUBLE_EQ(builder.notes[0].sustainLength, c.sustain);
        for (size_t k = 0; k < c.pieceTimes.size(); ++k) {
            const NoteRecord& piece = builder.notes[k + 1];
            EXPECT_TRUE(piece.isSustainNote);
            EXPECT_NEAR(piece.strumTime, c.pieceTimes[k], 1e-9) << "sustain " << c.sustain << " piece " << k;
            EXPECT_EQ(piece.noteData, 2);
            EXPECT_TRUE(piece.mustPress);
            // Links are positions in the list. Piece k sits at k + 1 and points at k, so the first
            // piece links to the head and the rest form a chain.
            EXPECT_EQ(piece.prevNote, static_cast<int>(k));
            EXPECT_DOUBLE_EQ(piece.sustainLength, 0);
        }
    }
}

// Lanes 0 to 3 belong to the side the section names and lanes from 4 up to the other side, with
// the column being the lane modulo 4. Lane 5 in a section without mustHitSection is therefore the
// player's column 1.
TEST(NoteListBuilder, LanesSidesThirdCharacterAndShift) {
    struct Case {
        const char* section;
        double lane;
        int noteData;
        bool mustPress;
        bool gfNote;
        double shift;
        bool middleScroll;
    };
    // Player notes are shifted by 640. With middle scroll the opponent's notes move by 310
    // instead, and column 2 gets a further 640 + 25, which leaves a gap in the middle. In the last
    // row the missing flag counts as false, so lane 6.5 flips to the player and 6.5 mod 4 = 2.5
    // becomes column 2.
    const std::vector<Case> cases = {
        {R"({"mustHitSection":true})", 1, 1, true, false, 640, false},
        {R"({"mustHitSection":true})", 5, 1, false, false, 0, false}, // the opponent's lane 1
        {R"({"mustHitSection":false})", 5, 1, true, false, 640, false},
        {R"({"mustHitSection":false,"gfSection":true})", 3, 3, false, true, 0, false},
        {R"({"mustHitSection":true,"gfSection":true})", 5, 1, false, false, 0, false}, // only lanes < 4
        {R"({"mustHitSection":false})", 1, 1, false, false, 310, true},
        {R"({"mustHitSection":false})", 2, 2, false, false, 310 + 640 + 25, true},
        {R"({})", 6.5, 2, true, false, 640, false}, // fractional codes truncate after the modulo
    };
    for (const auto& c : cases) {
        NoteListBuilder::Layout l = layout();
        l.middleScroll = c.middleScroll;
        NoteListBuilder builder(l);
        Dynamic song = Dynamic::object({{"notes", Dynamic::array({chart(c.section)})}});
        // The single note has no sustain, so exactly one record must come out.
        song["notes"][0]["sectionNotes"] = Dynamic::array({Dynamic::array({500, c.lane, 0})});
        builder.addNotes(song);
        ASSERT_EQ(builder.notes.size(), 1u) << c.section << " lane " << c.lane;
        const NoteRecord& n = builder.notes[0];
        EXPECT_EQ(n.noteData, c.noteData) << c.section << " lane " << c.lane;
        EXPECT_EQ(n.mustPress, c.mustPress) << c.section << " lane " << c.lane;
        EXPECT_EQ(n.gfNote, c.gfNote) << c.section << " lane " << c.lane;
        EXPECT_DOUBLE_EQ(n.xShift, c.shift) << c.section << " lane " << c.lane;
    }
}

// The fourth element of a note may be a name or an index. An index outside the list (99 or -1) and
// a missing element both give the empty type.
TEST(NoteListBuilder, NoteTypesByNameAndLegacyIndex) {
    NoteListBuilder builder(layout());
    builder.addNotes(chart(R"({"notes":[{"sectionNotes":[
        [0,0,0,"Hey!"],[1,1,0,3],[2,2,0,99],[3,3,0],[4,0,0,-1],[5,1,0,"Hey!"]]}]})"));
    std::vector<std::string> types;
    for (const auto& n : builder.notes) types.push_back(builder.typeName(n));
    EXPECT_EQ(types, (std::vector<std::string>{"Hey!", "Hurt Note", "", "", "", "Hey!"}));
    // Six notes leave three entries: the repeated "Hey!" is stored once, and the empty type is
    // recorded like the others.
    EXPECT_EQ(builder.noteTypeMap,
              (std::map<std::string, bool>{{"", true}, {"Hey!", true}, {"Hurt Note", true}}));
}

TEST(NoteListBuilder, BrokenChartsAddNothingForTheBrokenParts) {
    NoteListBuilder builder(layout());
    // Covers an empty section, one without notes, one whose notes are a string, and then single
    // bad notes: not an array, empty, a text time and a negative lane.
    builder.addNotes(chart(R"({"notes":[{"sectionNotes":[]},{},{"sectionNotes":"x"},
        {"sectionNotes":[5,[],["a",1],[10,1,"long"],[20,-1,0]]}]})"));
    // The same builder is used again, so the counts below cover all of these calls together.
    builder.addNotes(chart(R"({"song":"no notes"})"));
    builder.addEvents(chart(R"([[1,"x"],"y",[2]])"));
    builder.addEvents(Dynamic());
    // Only [10,1,"long"] is a note: its non-numeric length counts as no sustain.
    ASSERT_EQ(builder.notes.size(), 1u);
    EXPECT_DOUBLE_EQ(builder.notes[0].strumTime, 10);
    EXPECT_TRUE(builder.events.empty());

    // Without a tempo there is no step length to cut sustains into.
    NoteListBuilder::Layout l = layout();
    // Dividing the sustain by a zero step would give no usable piece count, so only the head may
    // remain.
    l.stepCrochet = 0;
    NoteListBuilder noTempo(l);
    noTempo.addNotes(chart(R"({"notes":[{"sectionNotes":[[0,0,500]]}]})"));
    EXPECT_EQ(noTempo.notes.size(), 1u);

    // An absurd sustain is cut, with a trace, instead of making pieces without end.
    std::vector<std::string> traced;
    // The sink holds a reference to the local vector, so it is removed again before the vector
    // goes out of scope.
    Trace::setSink([&](const std::string& line) { traced.push_back(line); });
    NoteListBuilder huge(layout());
    huge.addNotes(chart(R"({"notes":[{"sectionNotes":[[0,0,1e300]]}]})"));
    Trace::setSink(nullptr);
    // A sustain cut to MAX_SUSTAIN_STEPS steps gives one piece more than that, and the head makes
    // it + 2.
    EXPECT_EQ(huge.notes.size(), static_cast<size_t>(NoteListBuilder::MAX_SUSTAIN_STEPS) + 2);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("cut to"), std::string::npos) << traced[0];
}

// Links are list positions, so sorting has to rewrite them as well as move the records. The
// records are made in the order 800, 400, 0, 100, 200, 400; the first 400 links to position 0
// before the sort and to position 5 after it.
TEST(NoteListBuilder, SortKeepsLinksAndChartOrderOnTies) {
    NoteListBuilder builder(layout());
    // Sections out of time order; the second section has a sustain.
    builder.addNotes(chart(R"({"notes":[
        {"mustHitSection":true,"sectionNotes":[[800,0,0],[400,1,0]]},
        {"mustHitSection":true,"sectionNotes":[[0,2,150],[400,3,0]]}]})"));
    builder.sort();
    std::vector<double> times;
    std::vector<int> lanes;
    for (const auto& n : builder.notes) {
        times.push_back(n.strumTime);
        lanes.push_back(n.noteData);
    }
    EXPECT_EQ(times, (std::vector<double>{0, 100, 200, 400, 400, 800}));
    // The two notes at 400 are told apart by lane: lane 1 came first in the chart, so it stays
    // ahead of lane 3.
    EXPECT_EQ(lanes, (std::vector<int>{2, 2, 2, 1, 3, 0}));
    // Each note still points at the one made just before it, wherever the sort moved it.
    auto indexOf = [&](double t, int lane) {
        for (size_t i = 0; i < builder.notes.size(); ++i)
            if (builder.notes[i].strumTime == t && builder.notes[i].noteData == lane)
                return static_cast<int>(i);
        return -2;
    };
    EXPECT_EQ(builder.notes[indexOf(800, 0)].prevNote, -1);
    EXPECT_EQ(builder.notes[indexOf(400, 1)].prevNote, indexOf(800, 0));
    EXPECT_EQ(builder.notes[indexOf(0, 2)].prevNote, indexOf(400, 1));
    EXPECT_EQ(builder.notes[indexOf(100, 2)].prevNote, indexOf(0, 2));
    // The link goes to the last sustain piece at 200, not to the head at 0, because pieces count
    // as notes made in between.
    EXPECT_EQ(builder.notes[indexOf(400, 3)].prevNote, indexOf(200, 2));
}

TEST(NoteListBuilder, EventsInTimeOrderWithEarlyTriggerAndEmptyForNull) {
    NoteListBuilder::Layout l = layout();
    l.noteOffset = 10;
    NoteListBuilder builder(l);
    std::vector<std::string> pushed;
    // The first hook says how many milliseconds early an event fires, and the second is told of
    // each event as it is added.
    builder.setEventHooks([](const EventNote& e) { return e.event == "Early" ? 300.0 : 0.0; },
                          [&](const EventNote& e) { pushed.push_back(e.event); });
    builder.addEvents(chart(R"([[1000,[["Late",null,"b"],["Early","1",null]]],[500,[["Hey!",2,""]]]])"));
    builder.sort();
    ASSERT_EQ(builder.events.size(), 3u);
    // The hook sees the events in chart order, before the sort puts "Hey!" first.
    EXPECT_EQ(pushed, (std::vector<std::string>{"Late", "Early", "Hey!"}));
    const EventNote& first = builder.events[0];
    EXPECT_EQ(first.event, "Hey!");
    EXPECT_DOUBLE_EQ(first.strumTime, 510);
    EXPECT_EQ(first.value1, "2");
    const EventNote& second = builder.events[1];
    EXPECT_EQ(second.event, "Early");
    // 1000 from the chart + 10 offset - 300 early = 710, which moves it ahead of "Late" at 1010
    // although both share one chart entry.
    EXPECT_DOUBLE_EQ(second.strumTime, 710);
    EXPECT_EQ(second.value2, "");
    EXPECT_EQ(builder.events[2].event, "Late");
    EXPECT_EQ(builder.events[2].value1, "");
    EXPECT_EQ(builder.events[2].value2, "b");
}
