/*
 * Tests how week files are gathered into WeekData::weeksList and weeksLoaded, and how the current
 * week and mod folder are picked from them. reloadWeekFiles has to run first, because
 * PlayState::storyWeek is an index into the list it builds. The tests with the fixture read a
 * ready-made tree, while the mod list cases write their own. PlayState::isStoryMode affects the
 * filter, so it is set before each group of reloads.
 */
#include "content/Paths.h"
#include "content/WeekData.h"
#include "play/PlayState.h"

#include "support/ContentTree.h"

#include <gtest/gtest.h>

namespace {
// The fixture tree: stock weeks week1 and week2 (week1 also in mods/weeks), mods/weeks/extra
// (hidden in free play), enabled folders M (weekList order mweek, dup) and N (dup again, nweek hidden
// in story mode), disabled folder "off", and a content folder "images" named in the mod list.
class WeekDataTest : public ::testing::Test {
protected:
    // Remembers the two Paths statics before pointing the root at the fixture tree; TearDown puts
    // them back even if an assertion ends the test early.
    void SetUp() override {
        savedRoot = Paths::root;
        savedMod = Paths::currentModDirectory;
        Paths::root = std::string(VELMORA_FIXTURES) + "/game/weeks";
    }
    void TearDown() override {
        Paths::root = savedRoot;
        Paths::currentModDirectory = savedMod;
    }
    std::string savedRoot, savedMod;
};
} // namespace

TEST_F(WeekDataTest, RegistryOrderFoldersAndFilters) {
    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(false);
    // "extra" is filtered out here, and "dup" is listed once although two folders supply it.
    EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"week1", "week2", "mweek", "dup", "nweek"}));
    EXPECT_EQ(WeekData::weeksLoaded.at("week1")->weekName, "mods week1"); // mods/weeks beats assets/weeks
    // An empty folder name means the week belongs to no mod folder, even though this copy was read
    // from mods/weeks.
    EXPECT_EQ(WeekData::weeksLoaded.at("week1")->folder, "");
    EXPECT_EQ(WeekData::weeksLoaded.at("dup")->folder, "M"); // the earlier directory wins
    EXPECT_EQ(WeekData::weeksLoaded.at("nweek")->folder, "N");
    EXPECT_EQ(WeekData::weeksLoaded.count("offweek"), 0u);

    PlayState::isStoryMode = true;
    WeekData::reloadWeekFiles(true);
    // The filter is reversed: "extra" appears and "nweek" is gone, so a week's index can differ
    // between the modes.
    EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"week1", "week2", "extra", "mweek", "dup"}));

    // The second pass filters by the play screen's flag, not by the argument.
    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(true);
    EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"week1", "week2", "mweek", "dup", "nweek"}));
    WeekData::reloadWeekFiles(std::nullopt);
    EXPECT_EQ(WeekData::weeksList.size(), 5u);
}

TEST_F(WeekDataTest, CurrentWeekAndModFolderSelection) {
    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(false);
    int savedWeek = PlayState::storyWeek;
    // The list is week1, week2, mweek, dup, nweek, so index 2 selects mweek.
    PlayState::storyWeek = 2;
    EXPECT_EQ(WeekData::getWeekFileName(), "mweek");
    ASSERT_TRUE(WeekData::getCurrentWeek());
    EXPECT_EQ(WeekData::getCurrentWeek()->storyName, std::nullopt);
    EXPECT_EQ(WeekData::getCurrentWeek()->songs[0][0].toString(), "M Week");
    WeekData::setDirectoryFromWeek(WeekData::getCurrentWeek().get());
    EXPECT_EQ(Paths::currentModDirectory, "M");
    // Passing null clears the active folder instead of leaving the last one in place.
    WeekData::setDirectoryFromWeek(nullptr);
    EXPECT_EQ(Paths::currentModDirectory, "");
    // The five weeks have indexes 0 to 4, so these are the nearest values outside on either side;
    // both must give no week and not an error.
    for (int outside : {-1, 5}) {
        PlayState::storyWeek = outside;
        EXPECT_EQ(WeekData::getWeekFileName(), std::nullopt);
        EXPECT_EQ(WeekData::getCurrentWeek(), nullptr);
    }
    PlayState::storyWeek = savedWeek;

    WeekData::loadTheFirstEnabledMod(); // off|0, M|1: M
    EXPECT_EQ(Paths::currentModDirectory, "M");
}

// An entry counts as enabled when "1" follows the bar: a bare name or "yes" does not. The first
// enabled entry wins, except that a name which would leave mods/ is skipped and the search goes on
// to the next.
TEST(WeekData, FirstEnabledModNeedsAnExplicitOne) {
    ContentTree tree;
    struct Case {
        const char* list;
        const char* expected;
    } cases[] = {
        {"a|0\nb|1\nc|1\n", "b"},
        {"loose\nb|1\n", "b"},
        {"loose\nother|yes\n", ""},
        {"../evil|1\nsafe|1\n", "safe"},
        {"", ""},
    };
    for (const auto& c : cases) {
        tree.write("modsList.txt", c.list);
        // If no entry is enabled, the old folder has to be cleared, which "stale" would reveal if
        // it were left.
        Paths::currentModDirectory = "stale";
        WeekData::loadTheFirstEnabledMod();
        EXPECT_EQ(Paths::currentModDirectory, c.expected) << c.list;
    }
}

TEST(WeekData, DefaultRecordAndAbsentKeys) {
    Dynamic file = WeekData::createWeekFile();
    EXPECT_EQ(file["songs"].size(), 3u);
    EXPECT_EQ(file["weekCharacters"][1].toString(), "bf");
    EXPECT_TRUE(file["startUnlocked"].asBool());
    // A record holding nothing but songs: missing flags read as false, a missing weekBefore has no
    // value and missing characters are null. The defaults of createWeekFile, such as startUnlocked
    // being true, are not filled in.
    WeekData week(Dynamic::object({{"songs", Dynamic::array()}}), "w");
    EXPECT_FALSE(week.startUnlocked);
    EXPECT_FALSE(week.hideFreeplay);
    EXPECT_EQ(week.weekBefore, std::nullopt);
    EXPECT_TRUE(week.weekCharacters.isNull());
    EXPECT_EQ(week.fileName, "w");
}
