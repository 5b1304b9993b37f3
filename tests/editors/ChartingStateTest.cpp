// The chart editor: the chart it opens and keeps between visits, the grid's geometry and drawing,
// note and event editing, and the road in from free play.
#include "editors/AttachedFlxText.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/StrumNote.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "graphics/Renderer.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/Window.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUITabMenu.h"

#include "ChartEditorFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the shared fixture. The tests open the editor on small charts built by the
// helpers below, call its methods directly or through scripted keys, then compare the chart rows,
// held as live handles, with the sprites drawn from them.
class ChartingStateTest : public ChartEditorFixture {};

// A row as the chart stores it: time in milliseconds, column, hold length. The fourth entry, where
// a note type would go, is left out.
Dynamic note(double time, int column, double sus = 0) {
    return Dynamic::array({time, column, sus});
}

// One time with a list of events, each a name and two values: eventGroup(500, {"A"}) gives [500,
// [["A", "v1", "v2"]]].
Dynamic eventGroup(double time, std::vector<std::string> names) {
    Dynamic events = Dynamic::array();
    for (auto& n : names) events.push(Dynamic::array({n, "v1", "v2"}));
    return Dynamic::array({time, events});
}

// The drawn sprite of the current section at grid column `col` (0 = events), or null.
Ref<Note> drawnAt(ChartingState& e, int col, int nth = 0) {
    // The column is tested before nth--, so only sprites in the wanted column count: nth 1 passes
    // over one match and returns the second.
    for (const auto& n : *e.curRenderedNotes)
        if (n && int(n->x) == col * ChartingState::GRID_SIZE && nth-- == 0) return n;
    return nullptr;
}

} // namespace

TEST_F(ChartingStateTest, WithoutAChartOpensTestAndEachVisitAppendsASection) {
    auto h = openEditor();
    ChartingState& e = editor(*h);
    EXPECT_EQ(e._song["song"].toString(), "Test");
    EXPECT_DOUBLE_EQ(e._song["bpm"].toFloat(), 150);
    EXPECT_EQ(e._song["notes"].size(), 2u) << "the default chart's section and the visit's";
    EXPECT_EQ(e._song.objectPtr(), PlayState::SONG.objectPtr()) << "the editor edits the played chart itself";
    EXPECT_EQ(ChartingState::curSection, 0);
    EXPECT_EQ(e.zoomTxt->getText(), "Zoom: 1x");
    EXPECT_EQ(e.UI_box->getTabGroup("Charting")->name, "Charting");

    // The same song again: the section shown stays; every visit adds one more empty section.
    e.changeSection(1);
    // The shown section is a static of ChartingState, so it outlives this session and is still 1
    // on the next visit.
    h.reset();
    h = openEditor(PlayState::SONG);
    EXPECT_EQ(ChartingState::curSection, 1);
    EXPECT_EQ(editor(*h)._song["notes"].size(), 3u);

    // Another song starts at its first section with the music at 0.
    h.reset();
    h = openEditor(chartOf({sectionOf({}), sectionOf({}), sectionOf({})}, {}, "Other"));
    EXPECT_EQ(ChartingState::curSection, 0);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
}

TEST_F(ChartingStateTest, GridPlacesEntriesByTimeAcrossZoomsTemposAndSides) {
    const int G = ChartingState::GRID_SIZE;
    // Section 0 has four beats in 2000 ms, 500 ms each. Section 1 changes to 60 BPM, so its four
    // beats take 4000 ms and section 2 starts at 6000.
    auto h = openEditor(chartOf({sectionOf({note(500, 0), note(0, 1)}),
                                 sectionOf({note(2000, 5)}, false, 8, true, 60), sectionOf({})},
                                {eventGroup(2000, {"Hey!"}), eventGroup(0, {"Hey!"})}));
    ChartingState& e = editor(*h);
    EXPECT_DOUBLE_EQ(e.sectionStartTime(1), 2000);
    EXPECT_DOUBLE_EQ(e.sectionStartTime(2), 6000) << "four beats at 60 BPM, whatever the length in steps";

    struct Zoom {
        int index;
        double gridHeight, fourStepsY;
    };
    // At zoom 1 the grid is 32 rows of 40 px, 16 for this section and 16 for the next. The note at
    // 500 ms is a quarter into its 2000 ms section, so y = 640 / 4 = 160. Index 7 multiplies both
    // by 24: 1280 * 24 = 30720 and 160 * 24 = 3840.
    for (const Zoom& z : {Zoom{1, 1280, 160}, Zoom{2, 2560, 320}, Zoom{7, 30720, 3840}}) {
        e.curZoom = z.index;
        e.updateZoom();
        EXPECT_DOUBLE_EQ(e.gridBG->height, z.gridHeight) << z.index;
        ASSERT_TRUE(drawnAt(e, 1)) << z.index;
        EXPECT_DOUBLE_EQ(drawnAt(e, 1)->y, z.fourStepsY) << z.index;
    }
    e.curZoom = 1;
    e.updateZoom();
    EXPECT_EQ(e.zoomTxt->getText(), "Zoom: 1x");

    // The next section's column 5 shows on the left (grid column 2) when the sides swap.
    bool previewAtColumn2 = false, eventInNext = false;
    // With the sides swapped, column 5 becomes 5 - 4 = 1, and the event column in front makes that
    // grid column 2. Sprites with negative noteData are events.
    for (const auto& n : *e.nextRenderedNotes) {
        if (n->noteData >= 0 && int(n->x) == 2 * G) previewAtColumn2 = true;
        if (n->noteData < 0 && n->strumTime == 2000) eventInNext = true;
    }
    EXPECT_TRUE(previewAtColumn2);
    EXPECT_TRUE(eventInNext) << "an event at the next section's start belongs to the next section";
    ASSERT_TRUE(drawnAt(e, 0));
    EXPECT_DOUBLE_EQ(drawnAt(e, 0)->strumTime, 0);
    EXPECT_FALSE(drawnAt(e, 0, 1));
}

TEST_F(ChartingStateTest, DrawingRewritesTypesAndLabelsNumbersAndEvents) {
    // These are handles to the very rows inside the chart, so they show what drawing wrote into
    // them.
    Dynamic empty = Dynamic::array({0, 0, 0, ""});
    Dynamic numeric = Dynamic::array({125, 1, 0, 3});
    Dynamic unknown = Dynamic::array({250, 2, 1, "Gone"});
    auto h = openEditor(chartOf({sectionOf({empty, numeric, unknown})}, {eventGroup(500, {"A", "B"})}));
    ChartingState& e = editor(*h);
    EXPECT_EQ(empty.size(), 3u) << "the empty type is dropped once drawn";
    EXPECT_EQ(numeric[3].toString(), "Hurt Note");
    std::vector<std::string> labels;
    double eventYAdd = -1;
    for (const auto& s : *e.curRenderedNoteType) {
        auto label = std::dynamic_pointer_cast<AttachedFlxText>(s);
        ASSERT_TRUE(label);
        labels.push_back(label->getText());
        if (label->getText().find("Events") != std::string::npos) eventYAdd = label->yAdd;
    }
    // The row with the empty type gets no label, a numbered type shows its number, an unknown name
    // a question mark, and events follow the notes.
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "?", "2 Events:\nA, B"}));
    EXPECT_DOUBLE_EQ(eventYAdd, 8);
    ASSERT_EQ(e.curRenderedSustains->length(), 1);
    EXPECT_GE(e.curRenderedSustains->members[0]->height, 40) << "a short hold still shows a bar";
}

TEST_F(ChartingStateTest, SectionOfLengthZeroCountsAsAboveTheGrid) {
    auto h = openEditor(chartOf({sectionOf({note(300, 0)}, true, 0), sectionOf({note(2100, 1)})}));
    ChartingState& e = editor(*h);
    ASSERT_TRUE(drawnAt(e, 1));
    // A section of no length has no place for its note, so the sprite sits 150 px above the grid's
    // top. The note at 2100 gets no preview either.
    EXPECT_DOUBLE_EQ(drawnAt(e, 1)->y, -150);
    EXPECT_EQ(e.nextRenderedNotes->length(), 0);
}

TEST_F(ChartingStateTest, PlacingSelectingAndRemovingNotesAndEvents) {
    auto h = openEditor(chartOf({sectionOf({}, false), sectionOf({})}));
    ChartingState& e = editor(*h);
    Dynamic notes = e._song["notes"][0]["sectionNotes"];

    HeadlessInput::keyDown(FlxKey::CONTROL);
    // Keys are read once per frame, so a step must follow each press or release before addNote can
    // see it.
    h->step(1);
    e.addNote(500, 2);
    HeadlessInput::keyUp(FlxKey::CONTROL);
    h->step(1);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1][1].toInt(), 6) << "Control mirrors to the other half";
    EXPECT_EQ(e.curSelectedNote.arrayPtr(), notes[0].arrayPtr()) << "the first stays selected";

    e.eventDropDown->setSelectedId("1");
    e.value1InputText->setText("BF");
    // A negative column means an event. Its name comes from the list and its values from the text
    // fields, so both are filled in first.
    e.addNote(0, -1);
    EXPECT_EQ(e._song["events"][0][1][0][0].toString(), "Hey!");
    EXPECT_EQ(e._song["events"][0][1][0][1].toString(), "BF");
    EXPECT_EQ(e.selectedEventText->getText(), "Selected Event: 1 / 1");

    e.curSelectedNote = notes[0];
    e.changeNoteSustain(300);
    // 300 - 1000 would be negative; the length stops at 0.
    e.changeNoteSustain(-1000);
    EXPECT_DOUBLE_EQ(notes[0][2].toFloat(), 0);

    // mustHitSection false: the drawn column 3 sprite (chart column 2) has mustPress false.
    auto sprite = drawnAt(e, 3);
    ASSERT_TRUE(sprite);
    // Both rows have time 500 and lane 2, so only the side, worked out from mustPress and the
    // section's mustHitSection, tells them apart.
    e.deleteNote(*sprite);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0][1].toInt(), 6);
    EXPECT_TRUE(e.curSelectedNote.isNull()) << "the deleted note was the selection";
    sprite = drawnAt(e, 7);
    ASSERT_TRUE(sprite);
    e.deleteNote(*sprite);
    EXPECT_EQ(notes.size(), 0u) << "grid column 7 (mustPress true after the inversion) is chart column 6";

    // Two equal notes: selecting again picks the other one.
    notes.push(note(250, 0));
    notes.push(note(250, 0));
    // Rows pushed straight into the chart have no sprites until the grid is drawn again.
    e.updateGrid();
    e.selectNote(*drawnAt(e, 1));
    EXPECT_EQ(e.curSelectedNote.arrayPtr(), notes[0].arrayPtr());
    e.selectNote(*drawnAt(e, 1));
    EXPECT_EQ(e.curSelectedNote.arrayPtr(), notes[1].arrayPtr());

    // Stepping through an event group wraps both ways; selecting shows its last event.
    e._song["events"] = Dynamic::array({eventGroup(0, {"A", "B", "C"})});
    e.updateGrid();
    e.selectNote(*drawnAt(e, 0));
    EXPECT_EQ(e.selectedEventText->getText(), "Selected Event: 3 / 3");
    e.changeEventSelected(1);
    EXPECT_EQ(e.curEventSelected, 0);
    e.changeEventSelected(-1);
    EXPECT_EQ(e.curEventSelected, 2);

    // The chart has three sections by now, two given and one added by the visit, so index 5 is
    // past the end.
    e.changeSection(5);
    EXPECT_EQ(ChartingState::curSection, 0) << "a section that does not exist shows the first";
}

TEST_F(ChartingStateTest, KeyboardPlacementRemovesUnderTheStrumLineOrAdds) {
    auto h = openEditor(chartOf({sectionOf({note(0, 0)})}));
    ChartingState& e = editor(*h);
    Dynamic notes = e._song["notes"][0]["sectionNotes"];
    // The frame loop keeps the receptors on the strum line.
    e.strumLine->y = 10;
    for (const auto& r : *e.strumLineNotes) r->y = 10;
    e.doANoteThing(0, 0, std::nullopt);
    EXPECT_EQ(notes.size(), 0u) << "removed, nothing added";
    e.doANoteThing(0, 0, std::nullopt);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(ChartingStateTest, FreePlayWithShiftOpensTheEditorOnTheChosenSong) {
    auto h = std::make_unique<Harness>([] {
        saveBeforeStart({});
        return make<FreeplayState>();
    });
    h->step(50);
    // Shift has to be down while Enter is handled, so it is released only afterwards.
    HeadlessInput::keyDown(FlxKey::SHIFT);
    press(*h, FlxKey::ENTER);
    HeadlessInput::keyUp(FlxKey::SHIFT);
    ASSERT_TRUE(reach<ChartingState>(*h, 200));
    ChartingState& e = editor(*h);
    EXPECT_EQ(e._song.objectPtr(), PlayState::SONG.objectPtr());
    EXPECT_NE(e._song["song"].toString(), "Test");
    EXPECT_GT(e.curRenderedNotes->length() + e.nextRenderedNotes->length(), 0);
}

TEST_F(ChartingStateTest, GridDrawsInOffscreenGLAtZoomOneAndThroughTilesAtZoom24) {
    PlayState::SONG = chartOf({sectionOf({})});
    Harness::Options options;
    options.backend = WindowMode::HEADLESS_GL;
    auto h = std::make_unique<Harness>(
        [] {
            saveBeforeStart({{"chart_noAutoScroll", true}});
            return make<ChartingState>();
        },
        options);
    h->step(60); // past the incoming wipe
    if (!Renderer::instance().usingGL()) GTEST_SKIP() << "no offscreen GL context";
    ChartingState& e = editor(*h);
    // The camera centres on the strum line 360 px right of the grid's left edge: grid (0, 0) sits
    // at (280, 310) on screen.
    auto pixelAt = [&](double gridX, double gridY) {
        // The step draws what was just changed, and only then are the pixels read. Subtracting the
        // scroll turns grid coordinates into screen ones.
        h->step(1);
        auto shot = Renderer::instance().readPixels();
        const FlxPoint scroll = FlxG::camera->scroll;
        return shot->getPixel(int(gridX - scroll.x), int(gridY - scroll.y));
    };
    // (45, 105) is column 1, row 2, and 1 + 2 is odd; (85, 105) is column 2, row 2, which is even.
    EXPECT_EQ(pixelAt(45, 105), 0xD9D5D5u) << "an odd cell of the checkerboard";
    EXPECT_EQ(pixelAt(85, 105), 0xE7E6E6u) << "an even cell";

    e.curZoom = 7;
    e.updateZoom();
    ASSERT_DOUBLE_EQ(e.gridBG->height, 30720);
    // The view moved by hand: without a track the strum line stays at the top.
    FlxG::camera->follow(nullptr);
    // Puts grid y 30600 at screen y 360. The camera must stop following first, or the step inside
    // pixelAt could move it back.
    FlxG::camera->scroll.y = 30600 - 360;
    // Column 2, row 765: the sum 767 is odd. Red 0xD9 is 217, and 217 * 0.6 = 130.2, compared
    // within 3.
    const uint32_t deep = pixelAt(85, 30600);
    EXPECT_NEAR(double((deep >> 16) & 0xFF), 0xD9 * 0.6, 3) << "the darkened odd cell at the grid's bottom";
}
