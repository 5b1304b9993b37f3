// The week editor's week page: reached from the title through the editor menu, the songs text
// rebuilding the rows, the lock switches, the missing title image, and week files loaded and saved
// through scripted dialog answers (a round trip, a refused file and a broken one keep the record).
#include "content/WeekData.h"
#include "editors/FileNotice.h"
#include "editors/MasterEditorMenu.h"
#include "editors/WeekEditorState.h"
#include "menus/MenuFixture.h"
#include "menus/MenuItem.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "platform/FileDialog.h"
#include "platform/FileReference.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "util/Json.h"

#include "EditorRoad.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class WeekEditorTest : public MenuFixture {
protected:
    // The dialog script, the notice and the editor's fields are static. Without this, a notice or
    // a file name from one test would decide the checks of the next.
    void TearDown() override {
        FileDialog::clearScript();
        FileNotice::clear();
        WeekEditorState::loadedWeek.reset();
        WeekEditorState::_file.reset();
        WeekEditorState::weekFileName = "week1";
        MenuFixture::TearDown();
    }
    // Without an argument the editor opens on its own default record; with one, it takes over the
    // record given.
    static std::unique_ptr<Harness> openEditor(std::optional<Dynamic> week = std::nullopt) {
        auto h = std::make_unique<Harness>([week] {
            saveBeforeStart({});
            return make<WeekEditorState>(week);
        });
        h->step(50);
        return h;
    }
    // A click on a box: it toggles, then its callback runs.
    static void click(FlxUICheckBox& box) {
        box.setChecked(!box.getChecked());
        box.callback();
    }
    static WeekEditorState& page(Harness& h) { return *h.stateAs<WeekEditorState>(); }
    // The temporary stream closes at the end of its statement, so the whole text is on disk before
    // the path is returned.
    static std::string write(Harness& h, const std::string& name, const std::string& text) {
        const auto path = h.dataDir() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Answers the open dialog with `path` and lets the page take the record over.
    static void load(Harness& h, const std::string& path) {
        // The answer is queued first, because loadWeek opens the dialog that uses it up.
        FileDialog::scriptAnswers({path});
        WeekEditorState::loadWeek();
        h.step(3);
    }
    // Collects element 0 of each row, so the names can be compared apart from icons and colours.
    static Dynamic names(const Dynamic& week) {
        Dynamic out = Dynamic::array();
        for (size_t i = 0; i < week.get("songs").size(); ++i) out.push(week.get("songs")[i][0]);
        return out;
    }
};

} // namespace

TEST_F(WeekEditorTest, FromTheTitleTheEditorMenuOpensTheWeekEditorAndEscapeReturns) {
    Harness s(Harness::Options{});
    ASSERT_TRUE(EditorRoad::mainMenu(s));
    // Key 55 is the first default key of the debug_1 action, which opens the editor menu from
    // here.
    press(s, 55);
    ASSERT_TRUE(reach<MasterEditorMenu>(s, 120));
    s.step(50);
    press(s, FlxKey::ENTER); // "Week Editor", the first row
    ASSERT_TRUE(reach<WeekEditorState>(s, 120));
    WeekEditorState& week = *s.stateAs<WeekEditorState>();
    EXPECT_EQ(week.txtWeekTitle->getText(), "YOUR NEW WEEK");
    // The names of the default rows are joined with a comma and a space, the same form
    // setSongsFromText takes apart.
    EXPECT_EQ(week.songsInputText->getText(), "Song 1, Song 2, Song 3");
    s.step(50);
    press(s, FlxKey::ESCAPE);
    EXPECT_TRUE(reach<MasterEditorMenu>(s, 120));
}

TEST_F(WeekEditorTest, TheSongsTextRebuildsTheRowsByPosition) {
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    // This is a handle on the page's own list, not a copy: the two writes below change row 1 of
    // p.weekFile.
    Dynamic songs = p.weekFile.get("songs");
    songs[1][1] = "pico";
    songs[1][2] = Dynamic::array({1, 2, 3});
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // The cases run in order on one page, each starting from the rows the last one left. Names are
    // trimmed, and row 1 keeps pico and 1,2,3 while it exists, whatever its name becomes. Empty
    // text still gives one row, with an empty name.
    const Case cases[] = {
        {"  a , b ,c ", {"a", "b", "c"}},
        {"x, renamed, c, new", {"x", "renamed", "c", "new"}},
        {"x, renamed", {"x", "renamed"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        p.setSongsFromText(c.text);
        Dynamic want = Dynamic::array();
        for (const std::string& n : c.names) want.push(n);
        EXPECT_EQ(names(p.weekFile).toString(), want.toString()) << c.text;
        // Only the second case reaches a fourth row. It did not exist before, so it gets the
        // default icon and colour.
        if (c.names.size() > 3) {
            EXPECT_EQ(p.weekFile.get("songs")[3].toString(), "[new,dad,[146,113,253]]");
        }
        if (c.names.size() > 1 && c.names[1] == "renamed") {
            EXPECT_EQ(p.weekFile.get("songs")[1].toString(), "[renamed,pico,[1,2,3]]")
                << "icon and colour kept";
        }
    }
    // The empty text left a single row, so row 1 is built anew here and the pico set at the start
    // is gone.
    p.setSongsFromText("a, b");
    EXPECT_EQ(p.weekFile.get("songs")[1][1].toString(), "dad") << "a row cut off comes back as new";
}

TEST_F(WeekEditorTest, TheLockSwitchesAndTheMissingTitleImage) {
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    // The default week starts unlocked: no lock is drawn, and the box that matters only for a
    // locked week is dimmed to 0.4.
    EXPECT_FALSE(p.lock->visible);
    EXPECT_DOUBLE_EQ(p.hiddenUntilUnlockCheckbox->alpha, 0.4);
    click(*p.lockedCheckbox);
    EXPECT_TRUE(p.lock->visible);
    // The box says locked while the record says startUnlocked, so the value is stored inverted.
    EXPECT_FALSE(p.weekFile.get("startUnlocked").toBool());
    EXPECT_DOUBLE_EQ(p.hiddenUntilUnlockCheckbox->alpha, 1);
    // Ticked while the week is locked, then the week is unlocked: this separates dimming the box
    // from clearing its value.
    click(*p.hiddenUntilUnlockCheckbox);
    click(*p.lockedCheckbox);
    EXPECT_FALSE(p.lock->visible);
    EXPECT_DOUBLE_EQ(p.hiddenUntilUnlockCheckbox->alpha, 0.4);
    EXPECT_TRUE(p.weekFile.get("hiddenUntilUnlocked").toBool()) << "dimmed, its value kept";

    // One name has no image and the other would climb out of the image folder. Both end as a
    // missing file, and both are still kept as the typed week name.
    for (const char* name : {"nothing-here", "../x"}) {
        p.weekFileInputText->setText(name);
        p.getEvent(FlxUIInputText::CHANGE_EVENT, p.weekFileInputText.get(), Dynamic(), {});
        EXPECT_FALSE(p.weekThing->visible) << name;
        EXPECT_TRUE(p.missingFileText->visible) << name;
        EXPECT_EQ(p.missingFileText->getText(),
                  std::string("MISSING FILE: images/storymenu/") + name + ".png");
        EXPECT_EQ(WeekEditorState::weekFileName, name);
    }
    // A background name that leaves its folder hides the sprite in the same way.
    p.backgroundInputText->setText("../x");
    p.getEvent(FlxUIInputText::CHANGE_EVENT, p.backgroundInputText.get(), Dynamic(), {});
    EXPECT_FALSE(p.bgSprite->visible);
}

TEST_F(WeekEditorTest, AWeekFileLoadsSavesAndReloadsToTheSameRecord) {
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    Dynamic week = WeekData::createWeekFile();
    week.set("storyName", "Amber Tide");
    week.set("songs", Dynamic::array({Dynamic::array({"Shore", "gf", Dynamic::array({10, 20, 30})})}));
    load(*h, write(*h, "myweek.json", Json::stringify(week, true)));
    // The week's name comes from the file name without its extension, not from a key inside the
    // record.
    EXPECT_EQ(WeekEditorState::weekFileName, "myweek");
    EXPECT_EQ(p.weekFileInputText->getText(), "myweek");
    // Only the shown title is in capitals; the comparison after saving proves that the record
    // keeps "Amber Tide".
    EXPECT_EQ(p.txtWeekTitle->getText(), "AMBER TIDE");
    EXPECT_EQ(p.songsInputText->getText(), "Shore");

    const std::string saved = (h->dataDir() / "saved.json").string();
    // A save takes its target from the same script as a load, so the path is queued before
    // saveWeek.
    FileDialog::scriptAnswers({saved});
    WeekEditorState::saveWeek(p.weekFile);
    h->step(3);
    const Json::ParseResult back = Json::parseFile(saved);
    ASSERT_TRUE(back.ok()) << back.error;
    // The file is parsed afresh and compared with the record built by the test, so a change made
    // by either the load or the save would show.
    EXPECT_EQ(back.value.toString(), week.toString());
    // The file reference is let go once the save is over; otherwise it would still be held when
    // the next dialog opens.
    EXPECT_EQ(WeekEditorState::_file, nullptr);
}

TEST_F(WeekEditorTest, ARefusedOrBrokenFileKeepsTheRecord) {
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    // Kept as text, because a copied Dynamic would share the record and change along with it.
    const std::string before = p.weekFile.toString();
    struct Case {
        const char* text;
    };
    // The cases are a week without weekCharacters, one where it is null, a text that is no JSON,
    // and valid JSON whose top level is a list.
    for (const Case& c :
         {Case{"{\"weekName\": \"w\"}"}, Case{"{\"weekName\": \"w\", \"weekCharacters\": null}"},
          Case{"not json {"}, Case{"[1, 2]"}}) {
        // Cleared each time, or the notice of the previous case would satisfy the check below.
        FileNotice::clear();
        load(*h, write(*h, "odd.json", c.text));
        EXPECT_EQ(p.weekFile.toString(), before) << c.text;
        // The name must stay as well: taking "odd" over while refusing the record would pair the
        // old week with the wrong file name.
        EXPECT_EQ(WeekEditorState::weekFileName, "week1") << c.text;
        EXPECT_NE(FileNotice::showing(), "") << c.text;
    }
}

TEST_F(WeekEditorTest, OddRowsAreTakenOverWithTheDefaults) {
    Dynamic week = WeekData::createWeekFile();
    // The rows are a bare string, one without a colour and one whose colour has two values. An
    // incomplete row falls back as a whole: the last two name gf as icon and still come out with
    // dad.
    week.set("songs", Dynamic::array({"Bare", Dynamic::array({"NoColour", "gf"}),
                                      Dynamic::array({"TwoValues", "gf", Dynamic::array({1, 2})})}));
    // A string where a list belongs is replaced by a list, and the opponent field then shows
    // nothing.
    week.set("weekCharacters", "dad");
    auto h = openEditor(week);
    WeekEditorState& p = page(*h);
    EXPECT_EQ(p.weekFile.get("songs").toString(),
              "[[Bare,dad,[146,113,253]],[NoColour,dad,[146,113,253]],[TwoValues,dad,[146,113,253]]]");
    EXPECT_TRUE(p.weekFile.get("weekCharacters").isArray());
    EXPECT_EQ(p.opponentInputText->getText(), "");
    // With no rows at all, both the songs text and the track list must come out empty, without
    // reading a first row.
    Dynamic empty = WeekData::createWeekFile();
    empty.set("songs", Dynamic::array());
    auto h2 = openEditor(empty);
    EXPECT_EQ(page(*h2).songsInputText->getText(), "");
    EXPECT_EQ(page(*h2).txtTracklist->getText(), "");
}

TEST_F(WeekEditorTest, EachDemoWeekLoadsSavesAndLoadsAgainToTheSameRecord) {
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    // All three weeks pass through one page, so nothing of the week before may remain in the
    // record of the next.
    for (const char* week : {"tutorial", "amberweek", "cascade"}) {
        const std::string file = Paths::root + "/assets/weeks/" + week + ".json";
        const Json::ParseResult original = Json::parseFile(file);
        ASSERT_TRUE(original.ok()) << file << ": " << original.error;
        load(*h, file);
        EXPECT_EQ(WeekEditorState::weekFileName, week);
        // Equality with the plainly parsed file means that loading neither adds, drops nor
        // converts a key in these weeks.
        EXPECT_TRUE(Dynamic::deepEquals(p.weekFile, original.value)) << week;

        // Saved under another name in the data folder, so the demo file itself stays untouched.
        const std::string saved = (h->dataDir() / (std::string(week) + "-saved.json")).string();
        FileDialog::scriptAnswers({saved});
        WeekEditorState::saveWeek(p.weekFile);
        h->step(3);
        load(*h, saved);
        EXPECT_TRUE(Dynamic::deepEquals(p.weekFile, original.value)) << week;
    }
}

TEST_F(WeekEditorTest, ASaveThatCannotBeWrittenShowsTheNoticeAndKeepsTheOldFile) {
    namespace fs = std::filesystem;
    auto h = openEditor();
    WeekEditorState& p = page(*h);
    const fs::path locked = h->dataDir() / "locked";
    fs::create_directories(locked);
    // The old file has to be written before the folder loses its write permission.
    std::ofstream(locked / "week1.json", std::ios::binary) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged run writes into any folder: there the permissions cannot be tried.
    const bool privileged = std::ofstream(locked / "probe").good();
    // The probe exists only if the write succeeded; removing a missing file just returns false and
    // does not throw.
    fs::remove(locked / "probe");
    // A folder bearing the target's name cannot be opened as a file by any user, so this case runs
    // even when privileged.
    fs::create_directories(h->dataDir() / "taken.json");

    struct Case {
        const char* what;
        fs::path target;
        fs::path kept;
        const char* keptText;
    };
    std::vector<Case> cases = {{"the chosen name is a folder", h->dataDir() / "taken.json", {}, nullptr}};
    // With privileges the write would succeed and the expected notice would not appear, so the
    // case is left out.
    if (!privileged)
        cases.push_back(
            {"a folder without write permission", locked / "week1.json", locked / "week1.json", "old"});
    const std::string before = p.weekFile.toString();
    for (const Case& c : cases) {
        FileNotice::clear();
        FileDialog::scriptAnswers({c.target.string()});
        WeekEditorState::saveWeek(p.weekFile);
        h->step(3);
        EXPECT_NE(FileNotice::showing(), "") << c.what;
        EXPECT_EQ(WeekEditorState::_file, nullptr) << c.what;
        EXPECT_EQ(p.weekFile.toString(), before) << c.what;
        // The folder case has no old text to compare; its target is checked after the loop.
        if (c.keptText) {
            EXPECT_EQ(EditorRoad::readFile(c.kept), c.keptText) << c.what;
        }
    }
    EXPECT_TRUE(fs::is_directory(h->dataDir() / "taken.json"));
    // Write permission is given back so that the data folder can be cleared away. It must come
    // before the skip below, which returns from the test.
    fs::permissions(locked, fs::perms::owner_all);
    if (privileged) GTEST_SKIP() << "running privileged: a folder without write permission cannot be tried";
}
