// The chart editor's files: the saved chart and events file, a failing save, the autosave, the
// reload by difficulty and what a failed reload keeps; every demo chart survives a save.
#include "content/CoolUtil.h"
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "editors/FileNotice.h"

#include "platform/FileDialog.h"
#include "platform/TempFolder.h"
#include "save/FlxSave.h"
#include "util/Json.h"

#include "ChartEditorFixture.h"
#include "support/ContentTree.h"
#include "support/DemoPack.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Dialog answers and notices are static, so they outlive a test's harness; clearing them in the
// teardown keeps a leftover answer or notice from reaching the next test.
class ChartFilesTest : public ChartEditorFixture {
protected:
    void TearDown() override {
        FileDialog::clearScript();
        FileNotice::clear();
        ChartEditorFixture::TearDown();
    }
};

// Binary mode keeps line ends exactly as written, so the result can be compared byte for byte with
// the editor's text. A file that can't be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Works on a clone, because removing the key from the argument itself would change the chart that
// the caller still holds.
Dynamic withoutValidScore(Dynamic chart) {
    Dynamic copy = chart.clone();
    copy.remove("validScore");
    return copy;
}

} // namespace

TEST_F(ChartFilesTest, SaveOffersTheSortedChartTabIndentedAndAFailureSaysSo) {
    // The events go in at 900 and then 100, so finding 100 first later on proves that a sort took
    // place.
    auto h = openEditor(chartOf(
        {sectionOf({Dynamic::array({0, 1, 0})})},
        {Dynamic::array({900, Dynamic::array()}), Dynamic::array({100, Dynamic::array()})}, "My Song"));
    ChartingState& e = editor(*h);
    TempFolder folder("chart-save");
    const auto target = std::filesystem::path(folder.path()) / "my-song.json";
    // One answer for each save, in order: the chart goes to a writable path, the events to a
    // folder that doesn't exist, which makes that write fail.
    FileDialog::scriptAnswers(
        {target.string(), (std::filesystem::path(folder.path()) / "no/such/x.json").string()});
    e.saveLevel();
    ASSERT_TRUE(h->stepUntil([&] { return std::filesystem::exists(target); }, 30));
    const std::string text = readFile(target);
    EXPECT_EQ(text, e.chartText());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{\n\t\"song\": {", 0), 0u) << text.substr(0, 20);
    EXPECT_NE(text.back(), '\n');
    EXPECT_DOUBLE_EQ(e._song["events"][0][0].toFloat(), 100) << "saving sorts the editor's own events";

    e.saveEvents();
    ASSERT_TRUE(h->stepUntil([&] { return !FileNotice::showing().empty(); }, 30));
    EXPECT_EQ(e._song["notes"][0]["sectionNotes"].size(), 1u) << "the chart is untouched";

    const Dynamic events = Json::parse(e.eventsText()).value["song"];
    EXPECT_EQ(events["notes"].size(), 0u);
    ASSERT_TRUE(events.has("player3"));
    EXPECT_TRUE(events["player3"].isNull());
    EXPECT_FALSE(events["validScore"].toBool());
    EXPECT_EQ(events["events"].size(), 2u);
}

TEST_F(ChartFilesTest, AutosaveIsCompactAndOnDisk) {
    auto h = openEditor(chartOf({sectionOf({})}));
    ChartingState& e = editor(*h);
    e.autosaveSong();
    const std::string stored = FlxG::save.data["autosave"].toString();
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    EXPECT_TRUE(Dynamic::deepEquals(Song::parseJSONshit(stored)["notes"], e._song["notes"]));
    // No frame is stepped after the autosave, so the text can be in the file only if the call
    // itself wrote it out.
    EXPECT_NE(readFile(FlxG::save.filePath()).find("autosave"), std::string::npos) << "flushed at once";
}

TEST_F(ChartFilesTest, ReloadAsksForTheDifficultysChartAndKeepsTheChartWhenNoneLoads) {
    ContentTree tree;
    // The tempo marks which file was loaded: 100 for the plain name, 200 for the hard one.
    auto chartFile = [](double bpm) {
        return "{\"song\": {\"song\": \"My Song\", \"bpm\": " + std::to_string(bpm) +
               ", \"notes\": [], \"speed\": 1}}";
    };
    tree.write("assets/data/my-song/my-song.json", chartFile(100));
    tree.write("assets/data/my-song/my-song-hard.json", chartFile(200));
    // Cut off in the middle of the array: the file is found but doesn't parse, unlike the easy
    // chart, which has no file at all.
    tree.write("assets/data/my-song/my-song-broken.json", "{\"song\": {\"notes\": [");
    auto h = openEditor(chartOf({sectionOf({})}, {}, "My Song"));
    ChartingState& e = editor(*h);
    CoolUtil::difficulties = {"Easy", "Normal", "Hard", "Broken"};

    struct Case {
        int difficulty;
        std::string song;
        double bpm; // 0: nothing loads
    };
    // Difficulty indexes the list above: 1 reads the plain file, 2 the "-hard" one. 0 has no file,
    // 3 is broken, 7 lies past the end of the list, and the last case has a folder step in its
    // name.
    for (const Case& c : {Case{1, "my-song", 100}, Case{2, "my-song", 200}, Case{0, "my-song", 0},
                          Case{3, "my-song", 0}, Case{7, "my-song", 0}, Case{1, "../my-song", 0}}) {
        // A second handle on the same object, not a copy. It undoes the previous case's load, and
        // the pointer comparison below then fails even for an equal chart that was put in its
        // place.
        const Dynamic before = e._song;
        PlayState::SONG = before;
        // Otherwise a notice left by an earlier failing case would satisfy the check for this one.
        FileNotice::clear();
        PlayState::storyDifficulty = c.difficulty;
        e.loadJson(c.song);
        if (c.bpm > 0) {
            EXPECT_DOUBLE_EQ(PlayState::SONG["bpm"].toFloat(), c.bpm) << c.difficulty;
        } else {
            EXPECT_EQ(PlayState::SONG.objectPtr(), before.objectPtr()) << c.difficulty << " " << c.song;
            EXPECT_FALSE(FileNotice::showing().empty()) << c.difficulty << " " << c.song;
        }
    }
}

TEST_F(ChartFilesTest, EveryDemoChartReadsBackAsSaved) {
    namespace fs = std::filesystem;
    int charts = 0;
    // Built directly, without a harness: only its chart field and the text made from it are used
    // here.
    ChartingState e;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(DemoPack::root()) / "assets")) {
        if (entry.path().extension() != ".json" || entry.path().string().find("/data/") == std::string::npos)
            continue;
        const Dynamic chart = Song::parseJSONshit(readFile(entry.path()), entry.path().string());
        if (!chart.isObject()) continue;
        ++charts;
        e._song = chart;
        const Dynamic back = Song::parseJSONshit(e.chartText());
        // The score flag is left out on both sides, so a difference in it alone doesn't count.
        EXPECT_TRUE(Dynamic::deepEquals(withoutValidScore(back), withoutValidScore(chart))) << entry.path();
    }
    // Files that don't parse to an object are skipped above, so without this minimum the test
    // would pass having compared nothing.
    EXPECT_GE(charts, 3);
}
