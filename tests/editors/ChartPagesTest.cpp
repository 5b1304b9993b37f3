// The chart editor's side panel: the Section page's operations and the widget events that write
// into the chart, and the note types the mods add.
#include "editors/ChartingState.h"
#include "play/Conductor.h"

#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"

#include "ChartEditorFixture.h"
#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {

class ChartPagesTest : public ChartEditorFixture {};

// A chart row is time in ms, column, hold length, type. Columns 0 to 3 are one side and 4 to 7 the
// other, which is what the swap, mirror and duet checks below count on.
Dynamic note(double time, int column) {
    return Dynamic::array({time, column, 0, ""});
}

// Keeps the rows in chart order, so a comparison checks the order of the notes as well as their
// columns.
std::vector<int> columns(const Dynamic& notes) {
    std::vector<int> out;
    for (int k = 0; k < int(notes.size()); k++) out.push_back(notes[k][1].toInt());
    return out;
}

} // namespace

TEST_F(ChartPagesTest, SectionOperationsMoveNotesAndEvents) {
    std::vector<Dynamic> sections;
    for (int i = 0; i < 6; i++) sections.push_back(sectionOf({}));
    // With 16 steps of 125 ms a section lasts 2000 ms, so section 2 covers 4000 up to but not
    // including 6000. The second event group sits exactly on that end and belongs to section 3.
    sections[2] = sectionOf({note(4000, 0), note(4500, 5)});
    auto h = openEditor(
        chartOf(sections, {Dynamic::array({4000, Dynamic::array({Dynamic::array({"Hey!", "", ""})})}),
                           Dynamic::array({6000, Dynamic::array({Dynamic::array({"Hey!", "", ""})})})}));
    ChartingState& e = editor(*h);
    e.changeSection(2);
    e.copySection();
    ASSERT_EQ(e.notesCopied.size(), 3u)
        << "two notes and the group at the section's start, not the next one's";
    e.changeSection(5);
    // The paste shifts times by (5 - 2) * 2000 = 6000 ms, so 4000 becomes 10000 for the note and
    // for the event group alike.
    e.pasteSection();
    const Dynamic pasted = e._song["notes"][5]["sectionNotes"];
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_DOUBLE_EQ(pasted[0][0].toFloat(), 10000) << "three sections of 16 steps of 125 ms later";
    EXPECT_EQ(e._song["events"].size(), 3u);
    EXPECT_DOUBLE_EQ(e._song["events"][2][0].toFloat(), 10000);

    e.changeSection(2);
    // The handle is taken once and read again after the edits, so the operations have to change
    // this array in place; a replaced array would leave old columns here.
    Dynamic notes = e._song["notes"][2]["sectionNotes"];
    e.swapSectionSides();
    // A swap adds 4 modulo 8: 0 becomes 4, and 5 becomes 9 mod 8 = 1.
    EXPECT_EQ(columns(notes), (std::vector<int>{4, 1}));
    e.swapSectionSides();
    e.mirrorNotes();
    // The second swap restored 0 and 5. Mirroring stays within a side: 0 becomes 3, and 5, the
    // second of 4 to 7, becomes 6.
    EXPECT_EQ(columns(notes), (std::vector<int>{3, 6}));
    e.mirrorNotes();
    EXPECT_EQ(columns(notes), (std::vector<int>{0, 5}));
    e.duetNotes();
    // The duet keeps the two notes and appends their counterparts on the other side.
    EXPECT_EQ(columns(notes), (std::vector<int>{0, 5, 4, 1}));

    e.copyLastSection(0);
    EXPECT_EQ(e._song["notes"][3]["sectionNotes"].size(), 0u) << "0 sections back does nothing";
    e.changeSection(3);
    e.copyLastSection(1);
    EXPECT_EQ(e._song["notes"][3]["sectionNotes"].size(), 4u);
    // One section back is section 2, so its four notes arrive 2000 ms later, the first at 4000 +
    // 2000.
    EXPECT_DOUBLE_EQ(e._song["notes"][3]["sectionNotes"][0][0].toFloat(), 6000);

    e.clearSection();
    EXPECT_EQ(e._song["notes"][3]["sectionNotes"].size(), 0u);
    // The copy also brought the group from 4000 to 6000, making four groups; clearing drops the
    // two at 6000 and leaves 4000 and 10000.
    EXPECT_EQ(e._song["events"].size(), 2u) << "both groups of section 3 (its own and the copied one) went";
}

TEST_F(ChartPagesTest, WidgetEventsWriteIntoTheChart) {
    auto h = openEditor(chartOf({sectionOf({note(500, 1)}), sectionOf({})}));
    ChartingState& e = editor(*h);
    // A handle on the section held by the chart, so what the handlers write shows up here without
    // fetching it again.
    Dynamic sec = e._song["notes"][0];

    e.check_changeBPM->setChecked(true);
    e.getEvent(FlxUICheckBox::CLICK_EVENT, e.check_changeBPM.get(), Dynamic());
    EXPECT_TRUE(sec["changeBPM"].toBool());
    e.check_mustHitSection->setChecked(false);
    e.getEvent(FlxUICheckBox::CLICK_EVENT, e.check_mustHitSection.get(), Dynamic());
    EXPECT_FALSE(sec["mustHitSection"].toBool());

    e.stepperSusLength->setValue(300);
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.stepperSusLength.get(), Dynamic());
    EXPECT_DOUBLE_EQ(e.stepperSusLength->getValue(), 0) << "nothing selected: back to 0";

    // The selection must be the chart's own row, since the stepper writes its hold length through
    // it into index 2.
    e.curSelectedNote = sec["sectionNotes"][0];
    e.stepperSusLength->setValue(250);
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.stepperSusLength.get(), Dynamic());
    EXPECT_DOUBLE_EQ(sec["sectionNotes"][0][2].toFloat(), 250);

    e.strumTimeInputText->setText("");
    e.getEvent(FlxUIInputText::CHANGE_EVENT, e.strumTimeInputText.get(), Dynamic());
    EXPECT_DOUBLE_EQ(sec["sectionNotes"][0][0].toFloat(), 0) << "a cleared time moves the note to 0";

    // The handler goes by the sender's name, so this stepper acts as the song tempo once renamed.
    // At 240 BPM a beat is 60000 / 240 = 250 ms and a step a quarter of that, 62.5.
    e.stepperSectionBPM->name = "song_bpm";
    e.stepperSectionBPM->setValue(240);
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.stepperSectionBPM.get(), Dynamic());
    EXPECT_DOUBLE_EQ(Conductor::bpm, 240);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 62.5);
    EXPECT_DOUBLE_EQ(e.tempBpm, 240);
}

TEST_F(ChartPagesTest, TheModsNoteTypesFollowTheBuiltInOnes) {
    ContentTree tree;
    tree.write("mods/custom_notetypes/a.lua", "");
    tree.write("mods/custom_notetypes/b.lua", "");
    tree.write("mods/custom_notetypes/Hurt Note.lua", "");
    tree.write("mods/custom_notetypes/readme.txt", "");
    // The scripts have to be in place before the editor opens. Built-in types take indices 0 to 6,
    // so a gets 7 and b gets 8, nine entries in total.
    auto h = openEditor(chartOf({sectionOf({note(0, 0)})}));
    ChartingState& e = editor(*h);
    EXPECT_EQ(e.noteTypeMap.size(), 9u) << "Hurt Note is built in; readme.txt is no script";
    EXPECT_EQ(e.noteTypeMap.at("a"), 7);
    EXPECT_EQ(e.noteTypeIntMap.at(8), "b");
}
