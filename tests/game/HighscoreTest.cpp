/*
 * Checks how scores are keyed, when a new one replaces the old, and that they survive a trip
 * through the save store. The score, rating and week maps are static and read directly by the
 * tests, so the fixture empties them before a test body runs. It also fixes the difficulty list,
 * because the key suffixes come from it: place 1 is Normal and adds no suffix.
 */
#include "content/CoolUtil.h"
#include "content/Highscore.h"

#include <gtest/gtest.h>

namespace {
class HighscoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDifficulties = CoolUtil::difficulties;
        CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
        Highscore::songScores.clear();
        Highscore::songRating.clear();
        Highscore::weekScores.clear();
    }
    void TearDown() override { CoolUtil::difficulties = savedDifficulties; }
    std::vector<std::string> savedDifficulties;
};
} // namespace

TEST_F(HighscoreTest, ScoreKeysUseTheSongPathAndDifficultySuffix) {
    EXPECT_EQ(Highscore::formatSong("Missile Maestro", 1), "missile-maestro");
    EXPECT_EQ(Highscore::formatSong("Missile Maestro", 2), "missile-maestro-hard");
    EXPECT_EQ(Highscore::formatSong("Missile Maestro", 0), "missile-maestro-easy");
}

TEST_F(HighscoreTest, OnlyAStrictlyBetterScoreIsKept) {
    // A missing entry is not the same as a stored 0: the first 0 is kept although it beats
    // nothing.
    Highscore::saveScore("Song", 0, 1, 0.5); // a first score of 0 is stored, rating too
    EXPECT_EQ(Highscore::songScores.at("song"), 0);
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("song"), 0.5);
    Highscore::saveScore("Song", 5000, 1, 0.9);
    Highscore::saveScore("Song", 5000, 1, 0.1); // equal: nothing changes, not even the rating
    EXPECT_EQ(Highscore::songScores.at("song"), 5000);
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("song"), 0.9);
    Highscore::saveScore("Song", 6000, 1); // rating -1 keeps the stored rating
    EXPECT_EQ(Highscore::songScores.at("song"), 6000);
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("song"), 0.9);
    // Week scores follow the same rule under their own keys: place 2 gives "week-1-hard", and 99
    // does not replace 100.
    Highscore::saveWeekScore("Week 1", 100, 2);
    Highscore::saveWeekScore("Week 1", 99, 2);
    EXPECT_EQ(Highscore::weekScores.at("week-1-hard"), 100);
}

TEST_F(HighscoreTest, GettersStoreMissingKeysAsZeroAndResetsZero) {
    EXPECT_EQ(Highscore::getScore("New Song", 1), 0);
    // Asking for an unknown score is not a pure read, since it leaves a 0 under that key.
    EXPECT_EQ(Highscore::songScores.count("new-song"), 1u);
    EXPECT_EQ(Highscore::getRating("New Song", 1), 0);
    EXPECT_EQ(Highscore::getWeekScore("New Week", 0), 0);
    EXPECT_EQ(Highscore::weekScores.count("new-week-easy"), 1u);
    Highscore::saveScore("Old", 10, 1, 0.7);
    Highscore::resetSong("Old", 1);
    EXPECT_EQ(Highscore::getScore("Old", 1), 0);
    EXPECT_EQ(Highscore::getRating("Old", 1), 0);
}

TEST_F(HighscoreTest, FloorDecimal) {
    EXPECT_DOUBLE_EQ(Highscore::floorDecimal(0.98765, 2), 0.98);
    EXPECT_DOUBLE_EQ(Highscore::floorDecimal(2.7, 0), 2);
    // Rounds towards minus infinity, not towards zero, so -2.5 becomes -3. With two decimals,
    // 0.98765 is cut at 98 hundredths.
    EXPECT_DOUBLE_EQ(Highscore::floorDecimal(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(Highscore::floorDecimal(0.5, 1), 0.5);
}

#include "core/FlxG.h"
#include "save/FlxSave.h"

TEST_F(HighscoreTest, EveryChangeReachesTheStoreAndLoadReadsItBack) {
    ASSERT_TRUE(FlxG::save.bind("scores-test", "dorrimew"));
    // Clears what an earlier, interrupted run may have left under this name.
    FlxG::save.erase();
    Highscore::saveScore("Missile Maestro", 1234, 2, 0.875);
    Highscore::saveWeekScore("Week One", 99, 1);
    // The 0 stored by this getter must reach the store too, which is checked after the reload.
    EXPECT_EQ(Highscore::getScore("Never Played", 1), 0);
    // Read as a new process would: forget the store and load the file again.
    FlxSave::forgetStores();
    ASSERT_TRUE(FlxG::save.bind("scores-test", "dorrimew"));
    EXPECT_EQ(FlxG::save.data["songScores"]["never-played"].toInt(), 0);
    // Without emptying the maps, the checks after load would pass on the values still in memory.
    Highscore::songScores.clear();
    Highscore::songRating.clear();
    Highscore::weekScores.clear();
    Highscore::load();
    EXPECT_EQ(Highscore::songScores.at("missile-maestro-hard"), 1234);
    EXPECT_DOUBLE_EQ(Highscore::songRating.at("missile-maestro-hard"), 0.875);
    EXPECT_EQ(Highscore::weekScores.at("week-one"), 99);
    FlxG::save.erase();
    FlxG::save.close();
}
