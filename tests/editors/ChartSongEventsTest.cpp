// The chart editor's Song and Events pages: the lists they offer from the content folders, what
// their widgets write into the chart, which buttons ask first, what a broken autosave or events file
// keeps, and the road in from the title.
#include "editors/ChartingState.h"
#include "editors/EditorLists.h"
#include "editors/FileNotice.h"
#include "headless/HeadlessSession.h"
#include "play/Conductor.h"
#include "widgets/FlxUIDropDownMenuCustom.h"
#include "widgets/Prompt.h"

#include "display/FlxText.h"
#include "platform/FileDialog.h"
#include "platform/TempFolder.h"
#include "save/FlxSave.h"
#include "ui/FlxButton.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/Json.h"

#include "ChartEditorFixture.h"
#include "EditorRoad.h"
#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path LISTS = fs::path(VELMORA_FIXTURES) / "editors" / "chart-lists";

class ChartSongEventsTest : public ChartEditorFixture {
protected:
    // The dialog script and the notice outlive a single test. Clearing them here also covers a
    // test that an ASSERT ended early, because gtest still runs TearDown then.
    void TearDown() override {
        FileDialog::clearScript();
        FileNotice::clear();
        ChartEditorFixture::TearDown();
    }
};

template <typename T>
std::vector<Ref<T>> pageWidgets(ChartingState& e, const std::string& page) {
    // Results come in the order of the page's members, and tests index into them by that order.
    // The cast also accepts classes derived from T, so a count covers those too.
    std::vector<Ref<T>> found;
    for (const auto& member : e.UI_box->getTabGroup(page)->members())
        if (auto w = std::dynamic_pointer_cast<T>(member)) found.push_back(w);
    return found;
}

// Takes the first button with that label. A miss is recorded as a non-fatal failure, since a fatal
// gtest assertion cannot be used in a function that returns a value; the fresh button then lets
// the caller fire onUp without a null pointer.
Ref<FlxButton> button(ChartingState& e, const std::string& page, const std::string& label) {
    for (const auto& b : pageWidgets<FlxButton>(e, page))
        if (b->getText() == label) return b;
    ADD_FAILURE() << "no button " << label;
    return make<FlxButton>();
}

// Searches the Song page only, by widget name rather than by label. As with button(), a miss fails
// the test but still returns something usable.
Ref<FlxUINumericStepper> stepper(ChartingState& e, const std::string& name) {
    for (const auto& s : pageWidgets<FlxUINumericStepper>(e, "Song"))
        if (s->name == name) return s;
    ADD_FAILURE() << "no stepper " << name;
    return make<FlxUINumericStepper>();
}

// Row order is kept, so a position in the result is also the row's index in the menu.
std::vector<std::string> labels(const FlxUIDropDownMenuCustom& list) {
    std::vector<std::string> out;
    for (const auto& row : list.list) out.push_back(row->getText());
    return out;
}

// Picks the entry labelled `name` as a click on its row does.
void choose(FlxUIDropDownMenuCustom& list, const std::string& name) {
    // With repeated labels the first one is taken: in bf, gf, bf the name bf means row 0.
    const auto all = labels(list);
    const auto at = std::find(all.begin(), all.end(), name);
    // A fatal assertion leaves only this helper. The calling test carries on, with the failure
    // recorded and no callback run.
    ASSERT_NE(at, all.end()) << name;
    // The callback receives the row's index as text, not its label: the second row sends "1".
    list.callback(std::to_string(at - all.begin()));
}

// Takes a copy, so the caller's list keeps the order that other checks still need.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A name that is not in the list gives list.size(), which is greater than a real index.
size_t position(const std::vector<std::string>& list, const std::string& name) {
    return size_t(std::find(list.begin(), list.end(), name) - list.begin());
}

// Builds the chart's form of an event group, a time and then a list of {name, value 1, value 2}.
// For example group(500, {"Hey!"}) is [500, [["Hey!", "", ""]]].
Dynamic group(double time, std::vector<std::string> names) {
    Dynamic events = Dynamic::array();
    for (auto& n : names) events.push(Dynamic::array({n, "", ""}));
    return Dynamic::array({time, events});
}

} // namespace

TEST_F(ChartSongEventsTest, ListsComeFromTheListFilesThenTheModsAndTheAssets) {
    ContentTree tree;
    tree.copy(LISTS);
    // The expected folder names are written in sorted order, because they are compared with a
    // sorted copy of what the lists return.
    struct Case {
        std::string mod;
        std::vector<std::string> folderCharacters; // after the list file's lines, any order
        std::vector<std::string> stages;           // after the list file's lines, any order
        std::vector<std::pair<std::string, std::string>> events;
    };
    const std::pair<std::string, std::string> lightsOff = {"Lights Off",
                                                           "Turns the lights off.\nValue 1: fade time"};
    // The first case selects the mod folder M and expects its extra entries mchar, mstage and
    // Flash. The second expects the same lists without them, which shows that these come from the
    // selected mod alone.
    for (const Case& c : {Case{"M",
                               {"dad", "dead", "mchar", "modchar", "shared"},
                               {"modstage", "mstage"},
                               {lightsOff, {"Flash", "Flashes the screen."}}},
                          Case{"", {"dad", "dead", "modchar", "shared"}, {"modstage"}, {lightsOff}}}) {
        // Set before the lists are asked for, as their content depends on it.
        Paths::currentModDirectory = c.mod;
        const std::vector<std::string> characters = EditorLists::characterList();
        // Guards the begin() + 3 below, which would be undefined on a shorter list.
        ASSERT_GE(characters.size(), 3u) << c.mod;
        EXPECT_EQ(std::vector<std::string>(characters.begin(), characters.begin() + 3),
                  (std::vector<std::string>{"bf", "gf", "bf"}))
            << "the list file's lines as written, repeats kept";
        // Only the part after the list file is sorted, since the order in which a folder yields
        // its files is not something to rely on.
        EXPECT_EQ(sorted(std::vector<std::string>(characters.begin() + 3, characters.end())),
                  c.folderCharacters)
            << "bf-dead, NAME.JSON and the folder x.json never; a name of two folders once";
        // Sorting hides where a repeated name ended up, so this looks at the unsorted list: shared
        // must stand where the first folder put it, ahead of dad from a later one.
        EXPECT_LT(position(characters, "shared"), position(characters, "dad"))
            << "at the first folder's place";

        // Stages differ from characters here: repeated lines of the list file are dropped, leaving
        // hall and stage as the first two.
        const std::vector<std::string> stages = EditorLists::stageList();
        ASSERT_GE(stages.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(stages.begin(), stages.begin() + 2),
                  (std::vector<std::string>{"hall", "stage"}))
            << "the stage list's repeats go";
        EXPECT_EQ(sorted(std::vector<std::string>(stages.begin() + 2, stages.end())), c.stages);

        // Both sides are sorted as pairs, by name and then by description. A wrong description
        // therefore fails as surely as a missing event, which is how the check sees whose text
        // won.
        auto events = EditorLists::customEvents();
        std::sort(events.begin(), events.end());
        auto expected = c.events;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(events, expected)
            << "readme.txt and the folder old.txt are no events; the first folder wins";
    }

    // With no content to read, the character and event lists are empty, but the stage list still
    // offers stage so that there is something to choose.
    ContentTree empty;
    EXPECT_TRUE(EditorLists::characterList().empty());
    EXPECT_EQ(EditorLists::stageList(), std::vector<std::string>{"stage"});
    EXPECT_TRUE(EditorLists::customEvents().empty());
}

TEST_F(ChartSongEventsTest, AnUnreadableEventDescriptionIsEmptyAndTracedOnce) {
    ContentTree tree;
    tree.write("mods/custom_events/Fine.txt", "works");
    // The link's target is never created, so the folder lists Gone.txt although opening it fails.
    // This gives an unreadable file without depending on file permissions.
    fs::create_symlink(fs::path(tree.folder) / "nowhere.txt",
                       fs::path(tree.folder) / "mods/custom_events/Gone.txt");
    // Has to exist before the list is read in order to catch the trace.
    TraceCapture traces;
    auto events = EditorLists::customEvents();
    std::sort(events.begin(), events.end());
    // The event stays on offer under its name; only its description is lost.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"Fine", "works"}, {"Gone", ""}}));
    // Counts just the lines that mention this file, so unrelated traces do not disturb the result.
    EXPECT_EQ(std::count_if(traces.lines.begin(), traces.lines.end(),
                            [](const std::string& l) { return l.find("Gone.txt") != std::string::npos; }),
              1);
}

TEST_F(ChartSongEventsTest, SongPageShowsTheChartAndWritesWhatIsChosen) {
    ContentTree tree;
    tree.copy(LISTS);
    // Must come before openEditor, which fills the menus. The chart names mchar and mstage, and
    // these are listed only while M is the current mod.
    Paths::currentModDirectory = "M";
    Dynamic chart = chartOf({sectionOf({})});
    chart["player1"] = "shared";
    chart["player2"] = "mchar";
    chart["stage"] = "mstage";
    chart["arrowSkin"] = nullptr;
    chart["splashSkin"] = "splashy";
    chart["speed"] = 2.5;
    auto h = openEditor(chart);
    ChartingState& e = editor(*h);

    // Added last, in this order: the opponent, girlfriend and boyfriend lists, then the stages.
    const auto lists = pageWidgets<FlxUIDropDownMenuCustom>(e, "Song");
    // Fatal, because the lines below index the four lists directly.
    ASSERT_EQ(lists.size(), 4u);
    // Compares pointers, which ties the assumed order of the lists to a widget the editor exposes
    // by name.
    EXPECT_EQ(lists[3], e.stageDropDown);
    EXPECT_EQ(lists[0]->getSelectedLabel(), "mchar");
    EXPECT_EQ(lists[1]->getSelectedLabel(), "gf");
    EXPECT_EQ(lists[2]->getSelectedLabel(), "shared");
    EXPECT_EQ(e.stageDropDown->getSelectedLabel(), "mstage");
    // The menu must offer the same entries in the same order as EditorLists, since a choice
    // travels back as an index into them.
    EXPECT_EQ(labels(*lists[0]), EditorLists::characterList());
    EXPECT_EQ(labels(*e.stageDropDown), EditorLists::stageList());
    EXPECT_EQ(e.noteSkinInputText->getText(), "") << "no arrowSkin: empty";
    EXPECT_EQ(e.noteSplashesInputText->getText(), "splashy");
    EXPECT_DOUBLE_EQ(stepper(e, "song_bpm")->getValue(), Conductor::bpm);
    EXPECT_DOUBLE_EQ(stepper(e, "song_speed")->getValue(), 2.5);

    // Four different names go into four fields, so a menu wired to another one's field would be
    // caught by the checks below.
    choose(*lists[2], "dad");
    choose(*lists[1], "modchar");
    choose(*lists[0], "bf");
    choose(*e.stageDropDown, "hall");
    EXPECT_EQ(e._song["player1"].toString(), "dad");
    EXPECT_EQ(e._song["gfVersion"].toString(), "modchar");
    EXPECT_EQ(e._song["player2"].toString(), "bf");
    EXPECT_EQ(e._song["stage"].toString(), "hall");

    auto speed = stepper(e, "song_speed");
    speed->setValue(3.1);
    // The handler is called directly with the stepper as sender; it tells steppers apart by name,
    // here song_speed.
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, speed.get(), Dynamic());
    EXPECT_DOUBLE_EQ(e._song["speed"].toFloat(), 3.1);

    // The note texture waits for its button; the splash texture follows its input at once.
    e.noteSkinInputText->setText("NOTE_alt");
    e.getEvent(FlxUIInputText::CHANGE_EVENT, e.noteSkinInputText.get(), Dynamic());
    // Still null after the change event: typing alone must not touch the chart.
    EXPECT_TRUE(e._song["arrowSkin"].isNull());
    button(e, "Song", "Change Notes")->onUp.fire();
    EXPECT_EQ(e._song["arrowSkin"].toString(), "NOTE_alt");
    e.noteSplashesInputText->setText("sparks");
    e.getEvent(FlxUIInputText::CHANGE_EVENT, e.noteSplashesInputText.get(), Dynamic());
    EXPECT_EQ(e._song["splashSkin"].toString(), "sparks");

    // The page holds exactly one check box, so index 0 is certain to be the voice track one.
    auto voices = pageWidgets<FlxUICheckBox>(e, "Song");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0]->getText(), "Has voice track");
    voices[0]->setChecked(false);
    // This box works through its own callback and not through getEvent. The state is set first
    // because the callback writes the state it finds.
    voices[0]->callback();
    EXPECT_FALSE(e._song["needsVoices"].toBool());
}

TEST_F(ChartSongEventsTest, OnlyTheButtonsThatThrowWorkAwayAskFirst) {
    TempFolder folder("chart-ask");
    struct Case {
        const char* label;
        bool asks;
    };
    // The order matters in the round without questions: both clears have already run when Reload
    // JSON is pressed, so the counts after the loop also show that the failed reload brought
    // nothing back.
    const Case cases[] = {{"Clear notes", true},    {"Clear events", true},  {"Reload JSON", true},
                          {"Load Autosave", false}, {"Reload Audio", false}, {"Save", false},
                          {"Save Events", false}};
    // Two rounds over the same buttons. With warnings on, the questions are answered No and the
    // note and the event survive; with ignoreWarnings set, the clears run at once and both counts
    // drop to 0.
    for (bool ignore : {false, true}) {
        auto h = openEditor(chartOf({sectionOf({Dynamic::array({0, 1, 0})})}, {group(0, {"Hey!"})}),
                            {{"chart_noAutoScroll", true}, {"ignoreWarnings", ignore}});
        ChartingState& e = editor(*h);
        for (const Case& c : cases) {
            // An answer without a path stands for a cancelled dialog, so the two save buttons
            // write no file.
            FileDialog::scriptAnswers({std::nullopt});
            button(e, "Song", c.label)->onUp.fire();
            // The prompt opens as a substate during the following frames, so the editor has to be
            // stepped before it is looked for.
            h->step(3);
            auto* prompt = dynamic_cast<Prompt*>(e.subState.get());
            // A Prompt without a panel counts as not having asked, so both the type and the panel
            // are tested.
            EXPECT_EQ(prompt && prompt->panel, c.asks && !ignore) << c.label << " ignore=" << ignore;
            if (prompt && prompt->panel) {
                // Answering No and stepping on closes the question before the next button is
                // pressed.
                prompt->buttonNo->onUp.fire();
                h->step(2);
            }
            // Buttons that open no dialog leave the scripted answer unused; it must not pass to
            // the next case.
            FileDialog::clearScript();
        }
        EXPECT_EQ(h->stateAs<ChartingState>(), &e) << "a failed reload keeps the editor";
        EXPECT_EQ(e._song["notes"][0]["sectionNotes"].size(), ignore ? 0u : 1u);
        EXPECT_EQ(e._song["events"].size(), ignore ? 0u : 1u);
    }

    // Accepting the question runs the action.
    auto h = openEditor(chartOf({sectionOf({Dynamic::array({0, 1, 0})})}, {group(0, {"Hey!"})}));
    ChartingState& e = editor(*h);
    button(e, "Song", "Clear notes")->onUp.fire();
    h->step(2);
    auto* prompt = dynamic_cast<Prompt*>(e.subState.get());
    // Fatal, since the prompt is dereferenced right below.
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->theText, "This action will clear current progress.\n\nProceed?");
    prompt->buttonAccept->onUp.fire();
    h->step(2);
    EXPECT_EQ(e._song["notes"][0]["sectionNotes"].size(), 0u);
    EXPECT_EQ(e._song["events"].size(), 1u) << "the events stay";
}

TEST_F(ChartSongEventsTest, LoadAutosaveKeepsTheChartUnlessTheTextHoldsOne) {
    auto h = openEditor(chartOf({sectionOf({})}, {}, "Kept"));
    ChartingState& e = editor(*h);
    // The brackets balance, but notes holds 300 arrays nested in one another. The loop expects
    // this text to be turned down just like the one that breaks off.
    const std::string deep = "{\"song\": {\"notes\": " + std::string(300, '[') + std::string(300, ']') + "}}";
    // Besides that text, the cases include one that breaks off, a list instead of an object, an
    // object without song, and a song that is a number.
    for (const std::string& text :
         {std::string(""), std::string("{\"song\": {\"notes\": ["), std::string("[1, 2]"),
          std::string("{\"chart\": {}}"), std::string("{\"song\": 3}"), deep}) {
        // Without this, the notice from one text would still be showing and would satisfy the
        // check for the next.
        FileNotice::clear();
        FlxG::save.data.set("autosave", text);
        // Copies the handle only. Comparing objectPtr() afterwards shows that the chart is the
        // very same object, where equal content could also come from a rebuilt one.
        const Dynamic before = PlayState::SONG;
        button(e, "Song", "Load Autosave")->onUp.fire();
        // Leaves time for a change of state to finish, so finding the same editor afterwards means
        // that none was started.
        h->step(40);
        EXPECT_EQ(h->stateAs<ChartingState>(), &e) << text.substr(0, 30);
        EXPECT_EQ(PlayState::SONG.objectPtr(), before.objectPtr()) << text.substr(0, 30);
        EXPECT_FALSE(FileNotice::showing().empty()) << text.substr(0, 30);
    }

    FileNotice::clear();
    // A missing entry is not the same as a stored text that cannot be used: here even the notice
    // stays away.
    FlxG::save.data.remove("autosave");
    button(e, "Song", "Load Autosave")->onUp.fire();
    h->step(40);
    EXPECT_EQ(h->stateAs<ChartingState>(), &e);
    EXPECT_EQ(FileNotice::showing(), "") << "nothing stored: nothing happens";

    // The stored text wraps the chart in an object under song, the key whose absence was refused
    // above.
    FlxG::save.data.set("autosave",
                        Json::stringify(Dynamic::object({{"song", chartOf({sectionOf({})}, {}, "Saved")}})));
    button(e, "Song", "Load Autosave")->onUp.fire();
    // A successful load puts a new editor in place of this one, so the test waits for a
    // ChartingState at another address, for at most 200 frames.
    ASSERT_TRUE(h->stepUntil(
        [&] {
            auto* now = h->stateAs<ChartingState>();
            return now && now != &e;
        },
        200));
    // The reference e belongs to the former editor, so the chart is read through a fresh lookup.
    EXPECT_EQ(editor(*h)._song["song"].toString(), "Saved");
}

TEST_F(ChartSongEventsTest, LoadEventsReplacesTheEventsOnlyWithARecord) {
    ContentTree tree;
    // The folder is the song's name in lower case with a dash for the space: My Song becomes
    // my-song.
    const std::string file = "assets/data/my-song/events.json";
    auto h = openEditor(chartOf({sectionOf({})}, {group(100, {"Hey!"})}, "My Song"));
    ChartingState& e = editor(*h);
    // Clears the notice first, so what is showing afterwards comes from this press.
    auto load = [&] {
        FileNotice::clear();
        button(e, "Song", "Load Events")->onUp.fire();
        h->step(1);
    };
    load();
    EXPECT_EQ(e._song["events"].size(), 1u) << "no events file: nothing happens";
    EXPECT_EQ(FileNotice::showing(), "");

    // Three ways of holding no events: text that breaks off, a list at the top, and an events
    // field that is a number. Unlike a missing file, they must raise a notice.
    for (const std::string& broken : {std::string("{\"song\": {\"events\": ["), std::string("[]"),
                                      std::string("{\"song\": {\"notes\": [], \"events\": 5}}")}) {
        tree.write(file, broken);
        load();
        EXPECT_EQ(e._song["events"].size(), 1u) << broken;
        // The count alone could not tell a kept group from a replaced one; the time 100 occurs
        // only in the original chart.
        EXPECT_DOUBLE_EQ(e._song["events"][0][0].toFloat(), 100) << broken;
        EXPECT_FALSE(FileNotice::showing().empty()) << broken;
    }

    // The loaded groups replace the old one and are not added to it, so the size is 2 and not 3,
    // and index 0 is the group at 500.
    tree.write(file, "{\"song\": {\"notes\": [], \"events\": [[500, [[\"Hey!\", \"BF\", \"\"]]], "
                     "[900, [[\"Set GF Speed\", \"2\", \"\"]]]]}}");
    load();
    ASSERT_EQ(e._song["events"].size(), 2u);
    EXPECT_DOUBLE_EQ(e._song["events"][0][0].toFloat(), 500);
    // The indices read as group 1, its event list, the first event, that event's name.
    EXPECT_EQ(e._song["events"][1][1][0][0].toString(), "Set GF Speed");
}

TEST_F(ChartSongEventsTest, EventsPageStepsThroughTheSelectedGroup) {
    ContentTree tree;
    tree.copy(LISTS);
    // The first group has two events to step through, the second a single one for the removal
    // further down.
    auto h = openEditor(chartOf({sectionOf({Dynamic::array({0, 1, 0})})},
                                {group(0, {"Hey!", "Hey!"}), group(500, {"Hey!"})}));
    ChartingState& e = editor(*h);
    ASSERT_EQ(e.eventStuff.back().first, "Lights Off") << "the mods' kinds follow the built-in ones";
    EXPECT_EQ(e.eventStuff.back().second, "Turns the lights off.\nValue 1: fade time");
    // The menu has one row per entry of eventStuff, so a chosen row's index finds its name and
    // description there.
    EXPECT_EQ(labels(*e.eventDropDown).size(), e.eventStuff.size());
    EXPECT_EQ(e.selectedEventText->getText(), "Selected Event: None");

    // Shares the group with the chart, so two[1] shows what the buttons and inputs do to it.
    Dynamic two = e._song["events"][0];
    e.curSelectedNote = two;
    e.curEventSelected = 1;
    // Setting the fields does not update the page by itself; this call shows index 1, the second
    // of two events.
    e.changeEventSelected();
    auto press = [&](const char* label) {
        button(e, "Events", label)->onUp.fire();
        return e.selectedEventText->getText();
    };
    // The index moves by one and wraps around the group.
    EXPECT_EQ(press("+"), "Selected Event: 3 / 3");
    // From the last index, 2, the step forward wraps to 0, and the step back below wraps from 0 to
    // 2 again.
    EXPECT_EQ(press(">"), "Selected Event: 1 / 3");
    EXPECT_EQ(press("<"), "Selected Event: 3 / 3");
    EXPECT_EQ(press(">"), "Selected Event: 1 / 3");
    // Adding moves the index up by one and not to the end: from 1 of 3 to 2 of 4. Removing takes
    // it back to 1 of 3.
    EXPECT_EQ(press("+"), "Selected Event: 2 / 4");
    EXPECT_EQ(press("-"), "Selected Event: 1 / 3");
    EXPECT_EQ(two[1].size(), 3u);

    // Choosing a kind renames the shown event and shows its description.
    choose(*e.eventDropDown, "Lights Off");
    // The last press left index 0 selected, so the kind goes into the first event of the group and
    // the value below into its slot 1.
    EXPECT_EQ(two[1][0][0].toString(), "Lights Off");
    EXPECT_EQ(e.descText->getText(), "Turns the lights off.\nValue 1: fade time");
    e.value1InputText->setText("0.5");
    e.getEvent(FlxUIInputText::CHANGE_EVENT, e.value1InputText.get(), Dynamic());
    EXPECT_EQ(two[1][0][1].toString(), "0.5");

    // Removing the only event of a group removes the group.
    e.curSelectedNote = e._song["events"][1];
    // Refreshes the page for the newly selected group, so that the next press acts on its one
    // event.
    e.changeEventSelected();
    EXPECT_EQ(press("-"), "Selected Event: None");
    // The selection has to be dropped with the group, or later edits would go to a group that the
    // chart no longer holds.
    EXPECT_TRUE(e.curSelectedNote.isNull());
    ASSERT_EQ(e._song["events"].size(), 1u);
    EXPECT_EQ(press("+"), "Selected Event: None") << "nothing selected: the buttons do nothing";

    // With a note selected only the description follows the list.
    Dynamic note = e._song["notes"][0]["sectionNotes"][0];
    e.curSelectedNote = note;
    choose(*e.eventDropDown, "Hey!");
    // A note is an array as well, so its size is checked: the event's name must not end up as an
    // additional field.
    EXPECT_EQ(note.size(), 3u);
    EXPECT_NE(e.descText->getText().find("\"Hey!\" animation"), std::string::npos);
}

TEST_F(ChartSongEventsTest, NoteTypesOfBothModFoldersFollowTheBuiltInOnesOnce) {
    ContentTree tree;
    tree.copy(LISTS);
    Paths::currentModDirectory = "M";
    auto h = openEditor(chartOf({sectionOf({Dynamic::array({0, 1, 0, ""})})}));
    ChartingState& e = editor(*h);
    // A row's number equals its index. The built-in types fill rows 0 to 6 and the scripts follow
    // from 7, so c gets 9 because b is not counted twice.
    EXPECT_EQ(labels(*e.noteTypeDropDown),
              (std::vector<std::string>{"", "1. Alt Animation", "2. Hey!", "3. Hurt Note", "4. GF Sing",
                                        "5. No Animation", "6. Tape Note", "7. a", "8. b", "9. c"}))
        << "Hurt Note is built in; b of both folders once, at its first index";
    Dynamic note = e._song["notes"][0]["sectionNotes"][0];
    e.curSelectedNote = note;
    // Row 8 is sent as "8", which becomes currentType, while the selected note receives the plain
    // name b without the number.
    choose(*e.noteTypeDropDown, "8. b");
    EXPECT_EQ(e.currentType, 8);
    EXPECT_EQ(note[3].toString(), "b");
}

// The modder's road: the editor menu's row opens the chart editor; on the Song page a boyfriend is
// chosen from the demo pack's list, the chart saved through the dialog, and the notes cleared after
// the question.
TEST(ChartSongPageRoad, FromTheTitleTheSongPageSavesAndClearsTheChart) {
    // Ends the test with the pack's own error text when there is no demo pack to run on.
    ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
    {
        // Declared before the session, so the demo content is in place when the session starts
        // and, as locals are destroyed in reverse, outlasts it.
        EditorRoad::DemoRoot demoRoot;
        HeadlessSession s(HeadlessSession::Options{});
        auto* e = EditorRoad::open<ChartingState>(s, "Chart Editor");
        ASSERT_NE(e, nullptr);
        // Clicks through the mouse input at the target's centre, unlike the tests above that fire
        // onUp directly. Move, press and release get separate frames so that the widget sees them
        // as successive states; the last two frames let the result appear.
        auto click = [&](const FlxObject& target) {
            HeadlessInput::mouseMove(target.x + target.width / 2, target.y + target.height / 2);
            s.step(1);
            HeadlessInput::mouseDown();
            s.step(1);
            HeadlessInput::mouseUp();
            s.step(2);
        };
        for (const auto& tab : e->UI_box->tabs)
            if (tab->getText() == "Song") click(*tab);
        // The widgets clicked below are on this page, so the test stops if the tab did not switch.
        ASSERT_EQ(e->UI_box->getSelectedTabId(), "Song");

        const auto lists = pageWidgets<FlxUIDropDownMenuCustom>(*e, "Song");
        ASSERT_EQ(lists.size(), 4u);
        FlxUIDropDownMenuCustom& boyfriend = *lists[2];
        const auto names = labels(boyfriend);
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"bf", "dad", "gf"}))
            << "the demo pack's character list first";
        // The rows can be clicked only once the menu is open, so the header comes first. Row 1 is
        // dad, by the order just checked.
        click(*boyfriend.header->button);
        ASSERT_TRUE(boyfriend.isOpen());
        click(*boyfriend.getBtnByIndex(1));
        EXPECT_EQ(e->_song["player1"].toString(), "dad");

        // Gives the saved file a note to hold and the later clearing something to remove.
        e->_song["notes"][0]["sectionNotes"].push(Dynamic::array({0, 2, 0}));
        TempFolder folder("chart-road");
        const fs::path target = folder.path() / "test.json";
        // The answer has to be queued before Save is clicked, because the dialog takes its path
        // from it.
        FileDialog::scriptAnswers({target.string()});
        click(*button(*e, "Song", "Save"));
        ASSERT_TRUE(s.stepUntil([&] { return fs::exists(target); }, 30));
        // Nothing edits the chart between the click and this line, so the file must match the
        // editor's text exactly.
        EXPECT_EQ(EditorRoad::readFile(target), e->chartText());

        click(*button(*e, "Song", "Clear notes"));
        auto* prompt = dynamic_cast<Prompt*>(e->subState.get());
        ASSERT_NE(prompt, nullptr);
        click(*prompt->buttonAccept);
        // Accepting must also close the question, not just clear the notes.
        EXPECT_EQ(e->subState, nullptr);
        EXPECT_EQ(e->_song["notes"][0]["sectionNotes"].size(), 0u);
        // This is a plain TEST without the fixture, so no TearDown clears the script for the tests
        // that follow.
        FileDialog::clearScript();
    }
}
